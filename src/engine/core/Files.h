#pragma once
// File access for everything the game keeps on disk. Writes are atomic: the bytes go to a temporary
// file in the same folder, are flushed to the disk and renamed over the old file, so a crash or a
// full disk leaves either the old file or the new one, never half of one.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Files {
public:
    // Larger files are refused by ReadAll rather than allocated; each reader passes a limit that
    // fits its file.
    static constexpr std::size_t kMaxReadSize = std::size_t{512} << 20;

    // Reading and writing.
    // The whole file; none when it cannot be read or is larger than maxBytes, with the reason
    // (naming the path) in *error.
    static std::optional<std::string> ReadAll(const std::string& path, std::string* error = nullptr,
                                              std::size_t maxBytes = kMaxReadSize);
    // "16 KiB", "256 MiB", "100 bytes": a limit as messages give it.
    static std::string SizeText(std::size_t bytes);
    // Replaces the file at path (or creates it). False when any step fails, with the reason (naming
    // the path) in *error, or logged when error is null; the old file is then untouched and no
    // temporary file is left behind.
    static bool WriteAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

    // Files and folders.
    static bool Exists(const std::string& path);  // a file (not a folder) is there
    static bool DirectoryExists(const std::string& path);
    // Removes a file; true when it is gone afterwards (also when it was never there).
    static bool Delete(const std::string& path);
    // The files directly in folder whose names end with extension (".lmx" or "lmx"; "" for all), as
    // folder + "/" + name, in ascending order. Empty when the folder does not exist.
    static std::vector<std::string> ListFiles(const std::string& folder, std::string_view extension = {});
    static bool CreateDirectories(const std::string& path);

    // The persistent-data folder (no trailing separator): the one set with SetPersistentDataPath
    // (the --data-dir option), otherwise SDL's preference folder for the game. On first use the
    // temporary files of writes a kill interrupted ("<file>.tmp-XXXXXX") are removed, logged.
    static const std::string& PersistentDataPath();
    // "" returns to SDL's folder. The folder is created when missing.
    static void SetPersistentDataPath(std::string path);
};

}  // namespace engine
