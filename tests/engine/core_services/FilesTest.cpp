/*
 * Checks Files on a real folder: atomic writes, whole-file reads with a size limit, listing,
 * deletion and the persistent data folder. Each test works in its own TempDir and compares the
 * names in it, which shows whether a failed write left a temporary file. Failures come back as
 * false or an empty result, with the reason in the caller's error string or in the log, which
 * LogCapture collects.
 */
#include "engine/core/Files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core_services/TempDir.h"

namespace {

using engine::Files;
using engine::LogCapture;
using engine::LogLevel;
using Names = std::vector<std::string>;

class FilesTest : public ::testing::Test {
protected:
    test::TempDir dir;
};

TEST_F(FilesTest, WriteThenReadAllKeepsEveryByte) {
    const std::string path = dir.File("save.bin");
    // The explicit length keeps the zero byte, where a plain C string would end after "a". The \n
    // and \r would expose any line-end conversion.
    const std::string bytes("a\0b\xff\n\r\x01", 7);
    ASSERT_TRUE(Files::WriteAtomic(path, bytes));
    EXPECT_EQ(Files::ReadAll(path), bytes);

    ASSERT_TRUE(Files::WriteAtomic(path, "second"));
    EXPECT_EQ(Files::ReadAll(path), "second");
    ASSERT_TRUE(Files::WriteAtomic(path, ""));
    // An empty file reads as an empty string, which is a result and not the missing value of a
    // failed read.
    EXPECT_EQ(Files::ReadAll(path), "");
    EXPECT_EQ(dir.Entries(), Names{"save.bin"});  // no temporary file left over
}

TEST_F(FilesTest, ReadAllNamesThePathWhenItFails) {
    std::string error;
    EXPECT_FALSE(Files::ReadAll(dir.File("missing.json"), &error));
    EXPECT_NE(error.find(dir.File("missing.json")), std::string::npos) << error;

    EXPECT_FALSE(Files::ReadAll(dir.Path(), &error));
    EXPECT_NE(error.find("folder"), std::string::npos) << error;
}

// A write that fails half-way (here: the file-size limit cuts it off, as a full disk would)
// leaves the old file as it was and no temporary file behind.
TEST_F(FilesTest, InterruptedWriteKeepsTheOldFile) {
    const std::string path = dir.File("settings.json");
    ASSERT_TRUE(Files::WriteAtomic(path, "old contents"));

    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it turns
    // into an error from the write call that WriteAtomic can handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered, so it can be raised again without privileges. The data is
    // 1048576 bytes, so the write is cut off after it has begun.
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);

    LogCapture log;
    bool written = Files::WriteAtomic(path, std::string(1 << 20, 'x'));

    // Put back before anything is checked, as the limit and the signal setting hold for the whole
    // process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Files::ReadAll(path), "old contents");
    EXPECT_EQ(dir.Entries(), Names{"settings.json"});
    EXPECT_TRUE(log.Contains(LogLevel::Error, path)) << "the failure is logged with the path";
}

TEST_F(FilesTest, FailedRenameOrMissingFolderLeavesNothingBehind) {
    LogCapture log;
    const std::string blocked = dir.File("blocked");
    // A folder with something in it cannot be replaced by renaming a file onto it, so the write
    // fails at its last step.
    ASSERT_TRUE(Files::CreateDirectories(blocked + "/inside"));
    EXPECT_FALSE(Files::WriteAtomic(blocked, "data"));  // a folder is in the way of the rename
    EXPECT_EQ(dir.Entries(), Names{"blocked"});
    EXPECT_TRUE(Files::DirectoryExists(blocked + "/inside"));

    EXPECT_FALSE(Files::WriteAtomic(dir.File("no/such/folder/file.txt"), "data"));
    // One entry for the blocked rename and one for the missing folder.
    EXPECT_EQ(log.Count("cannot write"), 2u);

    // Asked for the reason, the writer hands it back instead of logging it.
    log.Clear();
    std::string error;
    EXPECT_FALSE(Files::WriteAtomic(blocked, "data", &error));
    EXPECT_EQ(error, blocked + ": rename failed: Is a directory");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(FilesTest, ReadAllRefusesAFileOverTheCallersLimit) {
    const std::string path = dir.File("game.cfg");
    // The limit itself, 1024, is still read; one byte more is refused, and so is a file of 100
    // MiB.
    struct Case {
        std::uintmax_t size;
        bool read;
    } cases[] = {{1024, true}, {1025, false}, {std::uintmax_t{100} << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        {
            // Truncating starts each round from an empty file, and the inner scope closes the
            // stream before the resize.
            std::ofstream create(path, std::ios::binary | std::ios::trunc);
        }
        std::filesystem::resize_file(path, c.size);  // sparse: a far larger file costs no disk
        std::string error;
        auto bytes = Files::ReadAll(path, &error, 1024);
        EXPECT_EQ(bytes.has_value(), c.read);
        if (c.read) EXPECT_EQ(bytes->size(), c.size);
        else EXPECT_EQ(error, path + ": is larger than 1 KiB");
    }
    // 16 << 10 is 16384, a whole number of KiB; 1000 is less than one and stays in bytes.
    EXPECT_EQ(Files::SizeText(16 << 10), "16 KiB");
    EXPECT_EQ(Files::SizeText(256u << 20), "256 MiB");
    EXPECT_EQ(Files::SizeText(1000), "1000 bytes");
}

TEST_F(FilesTest, ListFilesByExtensionInOrder) {
    // Only two names count as .lmx: case matters, and e.lmx.tmp has the extension .tmp. b is
    // created before a, so the order comes from ListFiles.
    for (const char* name : {"b.lmx", "a.lmx", "c.txt", "noext", "d.LMX", "e.lmx.tmp"}) test::WriteFile(dir.File(name), "x");
    // A folder with the matching extension must not be listed.
    ASSERT_TRUE(Files::CreateDirectories(dir.File("sub.lmx")));

    const Names maps{dir.File("a.lmx"), dir.File("b.lmx")};
    EXPECT_EQ(Files::ListFiles(dir.Path(), ".lmx"), maps);
    // The dot before the extension is optional, and a slash after the folder is not doubled in the
    // results.
    EXPECT_EQ(Files::ListFiles(dir.Path(), "lmx"), maps);
    EXPECT_EQ(Files::ListFiles(dir.Path() + "/", ".lmx"), maps);
    EXPECT_EQ(Files::ListFiles(dir.Path()).size(), 6u);  // files only, not the folder
    EXPECT_TRUE(Files::ListFiles(dir.File("missing"), ".lmx").empty());
}

TEST_F(FilesTest, ExistsDeleteAndCreateDirectories) {
    const std::string path = dir.File("a.txt");
    EXPECT_FALSE(Files::Exists(path));
    test::WriteFile(path, "x");
    EXPECT_TRUE(Files::Exists(path));
    EXPECT_FALSE(Files::Exists(dir.Path()));  // a folder is not a file
    EXPECT_TRUE(Files::Delete(path));
    EXPECT_FALSE(Files::Exists(path));
    EXPECT_TRUE(Files::Delete(path));  // already gone

    EXPECT_TRUE(Files::CreateDirectories(dir.File("x/y/z")));
    EXPECT_TRUE(Files::DirectoryExists(dir.File("x/y/z")));
    // Folders that exist already count as success.
    EXPECT_TRUE(Files::CreateDirectories(dir.File("x/y/z")));

    test::WriteFile(dir.File("file"), "x");
    LogCapture log;
    // A regular file stands where the parent folder would have to be.
    EXPECT_FALSE(Files::CreateDirectories(dir.File("file/sub")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, dir.File("file/sub")));
}

TEST_F(FilesTest, PersistentDataPathIsTheDataDirOrSdlsFolder) {
    // The trailing slash is dropped from the path, and the folder exists after the first use.
    Files::SetPersistentDataPath(dir.File("data/"));
    EXPECT_EQ(Files::PersistentDataPath(), dir.File("data"));
    EXPECT_TRUE(Files::DirectoryExists(dir.File("data")));

    // SDL's folder follows XDG_DATA_HOME; point it here so the test leaves nothing in $HOME.
    ::setenv("XDG_DATA_HOME", dir.Path().c_str(), 1);
    // An empty path selects SDL's folder. The variable has to be set before the call below, which
    // looks the folder up.
    Files::SetPersistentDataPath("");
    const std::string sdlFolder = Files::PersistentDataPath();
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_TRUE(sdlFolder.ends_with("/Woodhew/Woodhew")) << sdlFolder;
    EXPECT_TRUE(Files::DirectoryExists(sdlFolder));
}

// A leftover is a file whose name is a non-empty base, then ".tmp-" and six letters or digits. Two
// of these names fit. The others stay: "1" is too short, "ab_def" has an underscore, ".tmp-abcdef"
// has nothing in front, and maps.tmp-Ab12Cd is a folder.
TEST_F(FilesTest, FirstUseOfTheDataFolderRemovesTheTempFilesOfInterruptedWrites) {
    const std::string data = dir.File("data");
    Files::CreateDirectories(data + "/maps.tmp-Ab12Cd");
    for (const char* name : {"prefs.json", "prefs.json.tmp-Ab12Cd", "WrenlyData.dat.tmp-zz9ZZ9", "notes.tmp-1",
                             "a.tmp-ab_def", ".tmp-abcdef", "woodhew.save"})
        test::WriteFile(data + "/" + name, "x");
    Files::SetPersistentDataPath(data);
    // Capturing starts before PersistentDataPath is called, since that call does the removal and
    // logs the warnings.
    LogCapture log;
    EXPECT_EQ(Files::PersistentDataPath(), data);
    std::vector<std::string> left;
    for (auto& e : std::filesystem::directory_iterator(data)) left.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (Names{".tmp-abcdef", "a.tmp-ab_def", "maps.tmp-Ab12Cd", "notes.tmp-1", "prefs.json", "woodhew.save"}));
    EXPECT_EQ(log.Count("left by a write that was interrupted"), 2u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, data + "/prefs.json.tmp-Ab12Cd"));

    // Only once: a write in progress later on is not touched.
    test::WriteFile(data + "/prefs.json.tmp-Ef34Gh", "x");
    (void)Files::PersistentDataPath();
    EXPECT_TRUE(Files::Exists(data + "/prefs.json.tmp-Ef34Gh"));
    // Lets go of the folder inside this test's TempDir, so that later tests do not use it.
    Files::SetPersistentDataPath("");
}

}  // namespace
