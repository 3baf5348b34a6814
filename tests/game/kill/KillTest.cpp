// The game's data files survive a kill at any moment: each is then the old or the new complete
// version, and the next start leaves no temporary file. Bounded: 30 kills, each within 80 ms.
#include <gtest/gtest.h>
#include <signal.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

extern char** environ;

namespace {

namespace fs = std::filesystem;

int RunChecker(const fs::path& dir) {
    const std::string cmd = std::string(KILL_WRITER_EXE) + " check '" + dir.string() + "' >'" +
                            (dir.parent_path() / "check.log").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(KillTest, EveryDataFileIsWholeAfterAKillAndNoTemporaryFileOutlivesTheNextStart) {
    const fs::path root = fs::temp_directory_path() / ("woodhew-kill-" + std::to_string(::getpid()));
    const fs::path dir = root / "data";
    fs::remove_all(root);
    fs::create_directories(dir);
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> wait(5, 80);

    int leftTemps = 0;
    for (int kill = 0; kill < 30; ++kill) {
        char mode[] = "write";
        std::string path = dir.string();
        char exe[] = KILL_WRITER_EXE;
        char* argv[] = {exe, mode, path.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        ASSERT_EQ(posix_spawn(&pid, exe, &actions, nullptr, argv, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        std::this_thread::sleep_for(std::chrono::milliseconds(wait(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos) ++leftTemps;
        ASSERT_EQ(RunChecker(dir), 0) << "kill " << kill << ": see " << (root / "check.log");
    }
    // Not a rule of the game, a sign the test hits writes: some kills must land inside one.
    std::printf("temporary files left by the kills: %d\n", leftTemps);
    fs::remove_all(root);
}

}  // namespace
