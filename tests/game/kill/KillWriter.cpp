// kill_writer write DIR  rewrites prefs.json, game.cfg, woodhew.save and WrenlyData.dat in DIR through
//                        the game's writers, round after round, until it is killed.
// kill_writer check DIR  reads them as a next start does; exit 0 when each file is absent or one
//                        complete round's version and no temporary file is left, else 1 and a line.
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/persistent/ConfigSystem.h"
#include "foundation/persistent/SaveToFileApi.h"
#include "foundation/save_system/SaveFileFormat.h"
#include "foundation/save_system/SaveRecords.h"
#include "foundation/save_system/SaveSystem.h"
#include "services/content_cache/LocalContent.h"

namespace {

using Core::Persistent::ConfigSystem;
using Core::Persistent::SaveDataGenericValues;
using Core::Persistent::SaveFileFormat;
using Core::Persistent::SaveSystem;
using wrenly::Content::ContentAsset;
using wrenly::Content::LocalContent;

constexpr const char* kVersionKey = "KillTestRound";
// Large enough that a kill often lands inside the write.
constexpr size_t kAssetBytes = 512 * 1024;

std::string CachePath(const std::string& dir) { return dir + "/WrenlyData.dat"; }

ContentAsset AssetOfRound(int round) {
    ContentAsset a;
    a.Id = "round";
    a.Bytes = std::vector<std::uint8_t>(kAssetBytes + static_cast<size_t>(round % 7), static_cast<std::uint8_t>(round));
    a.FileTimestamp = round;
    return a;
}

int Write(const std::string& dir) {
    Core::Persistent::SaveToFileApiDesktop files;
    LocalContent cache(CachePath(dir));
    for (int round = 1;; ++round) {
        engine::Prefs::SetInt(kVersionKey, round);
        engine::Prefs::Save();
        ConfigSystem::ConfigData config;
        config.Language = "round " + std::to_string(round);
        const std::string cfg = ConfigSystem::ToJson(config);
        files.Save(std::vector<uint8_t>(cfg.begin(), cfg.end()), ConfigSystem::FileName);
        std::vector<uint8_t> save;
        SaveFileFormat().Append(SaveDataGenericValues{{{kVersionKey, round}}}, save);
        files.Save(save, SaveSystem::FileName);
        cache.SaveAsset(AssetOfRound(round));
    }
}

int Fail(const std::string& what) {
    std::fprintf(stderr, "kill_writer: %s\n", what.c_str());
    return 1;
}

int Check(const std::string& dir) {
    // The first use of the folder, as at a start: stale temporary files go.
    (void)engine::Files::PersistentDataPath();
    std::vector<std::string> problems;
    // Every reader logs what it could not read: any error is a file that is not whole.
    const int sink = engine::Log::AddSink([&](const engine::LogEntry& e) {
        if (e.level == engine::LogLevel::Error) problems.push_back(e.message);
    });

    (void)engine::Prefs::GetInt(kVersionKey);

    std::string error;
    auto read = [&](const std::string& name, size_t limit) -> std::optional<std::string> {
        if (!engine::Files::Exists(dir + "/" + name)) return std::nullopt;  // not written yet
        auto bytes = engine::Files::ReadAll(dir + "/" + name, &error, limit);
        if (!bytes) problems.push_back(error);
        return bytes;
    };
    if (auto text = read(ConfigSystem::FileName, ConfigSystem::kMaxFileBytes)) {
        ConfigSystem::ConfigData config;
        if (!ConfigSystem::FromJson(*text, config, error)) problems.push_back("game.cfg: " + error);
        else if (config.Language.rfind("round ", 0) != 0) problems.push_back("game.cfg: " + config.Language);
    }

    if (auto bytes = read(SaveSystem::FileName, SaveSystem::kMaxFileBytes)) {
        try {
            int streams = 0;
            std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size());
            SaveFileFormat().ReadAll(view, "woodhew.save", [&](const SaveFileFormat::Loaded&) { ++streams; });
            if (streams != 1) problems.push_back("woodhew.save: " + std::to_string(streams) + " streams");
        } catch (const std::exception& e) {
            problems.push_back(e.what());
        }
    }

    if (engine::Files::Exists(CachePath(dir))) {
        LocalContent cache(CachePath(dir));
        ContentAsset a;
        if (cache.Assets().size() != 1 || !cache.GetAsset("round", a))
            problems.push_back("WrenlyData.dat: " + std::to_string(cache.Assets().size()) + " assets");
        else if (*a.Bytes != *AssetOfRound(static_cast<int>(a.FileTimestamp)).Bytes)
            problems.push_back("WrenlyData.dat: the bytes are not those of round " + std::to_string(a.FileTimestamp));
    }
    engine::Log::RemoveSink(sink);

    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos)
            problems.push_back("left behind: " + entry.path().filename().string());
    if (!problems.empty()) return Fail(problems.front());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return Fail("usage: kill_writer write|check DIR");
    const std::string mode = argv[1], dir = argv[2];
    engine::Files::SetPersistentDataPath(dir);
    if (mode == "write") return Write(dir);
    if (mode == "check") return Check(dir);
    return Fail("unknown mode " + mode);
}
