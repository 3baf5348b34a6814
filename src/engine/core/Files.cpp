/*
 * Reads, writes, lists and deletes files through POSIX calls and std::filesystem, and chooses the
 * folder for persistent data. A write fills a temporary file beside its target and then takes the
 * target's name by rename, while a guard object removes the temporary file on an early return. A
 * kill can still leave one behind, so PersistentDataPath sweeps the chosen folder before first
 * handing it out, recognising such files by name alone. The override, SDL's cached folder and the
 * last swept folder share one function-local static.
 */
#include "engine/core/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

std::string ErrnoText(int err) { return std::strerror(err); }

// "a/b.lmx" gives "a", "b.lmx" gives "." and "/b.lmx" gives "/", so the result is never empty and
// can be passed to open.
std::string ParentFolder(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// "/data//" becomes "/data". A lone "/" stays, because an empty path would no longer name the
// root.
std::string WithoutTrailingSlash(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

struct DataPath {
    std::string overridePath;
    std::string sdlPath;  // cached: SDL creates the folder on each call
    std::string swept;    // the folder whose stale temporary files are gone
};

DataPath& Data() {
    static DataPath data;
    return data;
}

const std::string& SdlDataPath() {
    DataPath& data = Data();
    if (data.sdlPath.empty()) {
        if (char* pref = SDL_GetPrefPath("Woodhew", "Woodhew")) {
            // The text is copied before SDL_free releases SDL's buffer.
            data.sdlPath = WithoutTrailingSlash(pref);
            SDL_free(pref);
        } else {
            // This fallback is relative, so it depends on the working directory. It is cached like
            // SDL's answer, which also keeps the warning to a single time.
            data.sdlPath = "woodhew-data";
            Log::Warning(std::string("Files: no preference folder (") + SDL_GetError() + "), using ./" + data.sdlPath);
            Files::CreateDirectories(data.sdlPath);
        }
    }
    return data.sdlPath;
}

constexpr std::string_view kTempMark = ".tmp-";  // WriteAtomic's temporary files: <file>.tmp-XXXXXX

bool IsTempName(const std::string& name) {
    const size_t at = name.rfind(kTempMark);
    // For "save.json.tmp-a1B2c3" the mark is at 9 and 20 - 9 - 5 leaves the 6 characters that
    // mkostemp fills in. A mark at 0 is refused because no target name stands before it.
    if (at == std::string::npos || at == 0 || name.size() - at - kTempMark.size() != 6) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(at + kTempMark.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Only a kill between the write and the rename leaves one; nothing else in the folder uses the name.
void SweepStaleTemps(const std::string& folder) {
    // A missing or unreadable folder sets ec and ends the loop quietly. Type and removal errors
    // have their own codes, so one stubborn file does not stop the sweep.
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (!IsTempName(name) || !it->is_regular_file(typeError)) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            Log::Warning("Files: removed " + it->path().string() + ", left by a write that was interrupted");
        else Log::Error("Files: cannot remove " + it->path().string() + ": " + removeError.message());
    }
}

// Closes a descriptor and removes the temporary file unless the write went through.
class TempFile {
public:
    explicit TempFile(const std::string& target) : path_(target + ".tmp-XXXXXX") {
        // mkostemp overwrites the X characters in place, so from here on path_ holds the real name
        // that is renamed or unlinked later.
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
    }
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!committed_) ::unlink(path_.c_str());
    }
    // A copy would close the same descriptor and unlink the same file a second time.
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    bool Close() {
        int fd = fd_;
        // Cleared even if close fails, so the destructor cannot close a number that has since been
        // given to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Commit() { committed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool committed_ = false;
};

// One write may take only part of the bytes: if 4 of 10 are accepted, p moves on by 4 and the loop
// sends the other 6. On failure errno is left for the caller to report.
bool WriteFully(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

// Uses a larger unit only when it divides evenly, so no limit is rounded: 1536 stays "1536 bytes",
// while 1572864 becomes "1536 KiB" because it is not a whole number of MiB.
std::string Files::SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

std::optional<std::string> Files::ReadAll(const std::string& path, std::string* error, std::size_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = path + ": " + why;
        return std::nullopt;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(ErrnoText(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};

    struct stat st {};
    // Asking the open descriptor rather than the path guarantees that the checks concern the very
    // file being read.
    if (::fstat(fd, &st) != 0) return fail(ErrnoText(errno));
    if (S_ISDIR(st.st_mode)) return fail("is a folder");
    // A caller can lower the limit but not raise it above kMaxReadSize. A file of exactly maxBytes
    // is accepted.
    maxBytes = std::min(maxBytes, kMaxReadSize);
    if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > maxBytes) return fail("is larger than " + SizeText(maxBytes));

    std::string data;
    data.reserve(static_cast<size_t>(st.st_size));
    char buffer[64 * 1024];
    // The size from fstat only sets the reservation; the end of the file is where read returns 0,
    // so a file that shrank or grew is still read as it stands.
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return fail(ErrnoText(errno));
        }
        if (n == 0) break;
        if (data.size() + static_cast<size_t>(n) > maxBytes)  // grew while being read
            return fail("is larger than " + SizeText(maxBytes));
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

bool Files::WriteAtomic(const std::string& path, std::string_view bytes, std::string* error) {
    // The error number is an argument so that it is captured at the call, before building strings
    // or cleaning up can change errno.
    auto fail = [&](const std::string& step, int err) {
        const std::string why = path + ": " + step + ": " + ErrnoText(err);
        if (error) *error = why;
        else Log::Error("Files: cannot write " + why);
        return false;
    };
    TempFile temp(path);
    if (temp.fd() < 0) return fail("cannot create a temporary file", errno);

    // mkostemp makes the file private; keep the mode of the file being replaced, or the usual one.
    struct stat old {};
    // The mask drops the file type bits and keeps the permission bits. fchmod ignores the umask,
    // so a new file gets exactly 0644.
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : 0644;
    ::fchmod(temp.fd(), mode);

    if (!WriteFully(temp.fd(), bytes)) return fail("write failed", errno);
    // The data must reach the disk before the rename does; otherwise a crash could leave the new
    // name on incomplete contents.
    if (::fsync(temp.fd()) != 0) return fail("flush failed", errno);
    // Closed here and not in the destructor, because close can report a late write error that must
    // stop the rename.
    if (!temp.Close()) return fail("close failed", errno);
    if (::rename(temp.path().c_str(), path.c_str()) != 0) return fail("rename failed", errno);
    // Comes after the rename succeeded, since until then the destructor still has a temporary file
    // to remove.
    temp.Commit();

    // Make the rename itself durable; a failure here leaves a complete file either way.
    int dir = ::open(ParentFolder(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

bool Files::Exists(const std::string& path) {
    std::error_code ec;
    // The overload with an error code does not throw, so a path that cannot be examined counts as
    // absent.
    return fs::is_regular_file(path, ec);
}

bool Files::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool Files::Delete(const std::string& path) {
    if (::unlink(path.c_str()) == 0 || errno == ENOENT) return true;
    Log::Error("Files: cannot delete " + path + ": " + ErrnoText(errno));
    return false;
}

std::vector<std::string> Files::ListFiles(const std::string& folder, std::string_view extension) {
    std::string suffix;
    // "lmx" and ".lmx" both give ".lmx", so a file called "filmx" does not match. An empty
    // extension leaves the suffix empty, which every name ends with.
    if (!extension.empty()) suffix = (extension[0] == '.' ? "" : ".") + std::string(extension);
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";

    std::vector<std::string> result;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.size() >= suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            result.push_back(prefix + name);
    }
    // Directory iteration has no specified order, so sorting keeps the result the same from run to
    // run.
    std::sort(result.begin(), result.end());
    return result;
}

bool Files::CreateDirectories(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    std::error_code checkError;
    // The folder's presence decides, not the result of create_directories, which also returns
    // false when the folder already existed.
    if (fs::is_directory(path, checkError)) return true;
    Log::Error("Files: cannot create the folder " + path + ": " + (ec ? ec.message() : "a file is in the way"));
    return false;
}

const std::string& Files::PersistentDataPath() {
    DataPath& data = Data();
    const std::string& path = data.overridePath.empty() ? SdlDataPath() : data.overridePath;
    // Compared by path, so switching to another folder triggers a sweep there, while repeated
    // calls for the same one cost only a comparison.
    if (data.swept != path) {
        data.swept = path;
        SweepStaleTemps(path);
    }
    return path;
}

void Files::SetPersistentDataPath(std::string path) {
    Data().overridePath = WithoutTrailingSlash(std::move(path));
    // Forgetting the swept folder makes the next PersistentDataPath call sweep again, even if the
    // same path was set.
    Data().swept.clear();
    if (!Data().overridePath.empty()) CreateDirectories(Data().overridePath);
}

}  // namespace engine
