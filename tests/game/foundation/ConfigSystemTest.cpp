/*
 * Tests how ConfigSystem loads, repairs and saves the player's settings in game.cfg. Each test may
 * write a file first, then makes a component, calls Load or Save and compares the record, the log
 * and the text on disk. The common rule is that a missing, broken or oversized file still leaves a
 * usable record of defaults. Loading creates a file when there is none but does not overwrite one
 * that it could not read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/EngineFixture.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "foundation/persistent/ConfigSystem.h"

namespace {

using Core::Persistent::ConfigSystem;
using enginetest::EngineFixture;

class Config : public EngineFixture {
protected:
    // Does not load anything: the component has no record until Load is called.
    ConfigSystem& Make() { return engine::GameObject::Create("Config").AddComponent<ConfigSystem>(); }
    std::string FilePath() const { return (dataDir_ / "game.cfg").string(); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so a Load
    // right after it sees all the text.
    void Write(const std::string& text) { std::ofstream(FilePath()) << text; }
    std::string Read() const {
        std::ifstream in(FilePath());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(Config, FirstStartWritesTheDefaults) {
    auto& c = Make();
    c.Load();
    EXPECT_TRUE(c.NewConfigCreated);
    ASSERT_NE(c.Config(), nullptr);
    EXPECT_EQ(c.Config()->Language, "English");
    auto text = Read();
    // Looks for each name with its quotes, so only a complete key counts.
    for (const char* key : {"VolumeMasterLinear", "VolumeMusicLinear", "VolumeSfxLinear", "MuteMaster", "MuteMusic",
                            "MuteSfx", "Language"})
        EXPECT_NE(text.find(std::string("\"") + key + "\""), std::string::npos) << key;
    EXPECT_LT(text.find("VolumeMasterLinear"), text.find("Language")) << "members in the record's order";
}

TEST_F(Config, MissingMembersKeepDefaultsAndSaveRewritesTheWholeFile) {
    // Mixes a known member with an unknown one: the first must be taken, the second ignored
    // without failing the load.
    Write(R"({"Language": "Japanese", "Unknown": 3})");
    auto& c = Make();
    c.Load();
    EXPECT_FALSE(c.NewConfigCreated);
    EXPECT_EQ(c.Config()->Language, "Japanese");
    EXPECT_FLOAT_EQ(c.Config()->VolumeMusicLinear, 1);
    EXPECT_FALSE(c.Config()->MuteMaster);
    // Config() gives the live record, so this edit is what Save writes.
    c.Config()->MuteMusic = true;
    c.Save();
    ConfigSystem::ConfigData back;
    std::string error;
    ASSERT_TRUE(ConfigSystem::FromJson(Read(), back, error)) << error;
    EXPECT_TRUE(back.MuteMusic);
    EXPECT_EQ(back.Language, "Japanese");
}

TEST_F(Config, BrokenFilesGiveDefaultsAndStayUntilTheNextSave) {
    struct Row {
        const char* text;
    };
    // In turn: an object cut short, a root that is not an object, text where a flag belongs, null
    // where a number belongs, and very deep nesting. The last one must end in an ordinary parse
    // error rather than exhaust the stack.
    for (const char* text : {"{\"Language\": ", "[1, 2]", "{\"MuteMaster\": \"yes\"}", "{\"VolumeSfxLinear\": null}",
                             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]"}) {
        Write(text);
        // A new capture for each text, so an error from an earlier round cannot satisfy the check.
        engine::LogCapture log;
        auto& c = Make();
        c.Load();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't parse config file: ")) << text;
        EXPECT_EQ(c.Config()->Language, "English") << text;
        EXPECT_EQ(Read(), text) << "the broken file is left alone";
    }
}

TEST_F(Config, TheParseErrorNamesTheFileAndThePlace) {
    Write("{\n  \"Language\": \"German\",\n  \"MuteMaster\": yes\n}");
    engine::LogCapture log;
    Make().Load();
    // On the third line two blanks, the 12 characters of the quoted name, the colon and one blank
    // fill columns 1 to 16, so the bad value starts at column 17.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't parse config file: game.cfg: line 3, column 17: "));
}

TEST_F(Config, AFileOverItsLimitGivesDefaultsAndStays) {
    // Padded with blanks: at the limit the file is still read, past it never parsed.
    const std::string object = R"({"Language": "German"})";
    // Exactly the limit must still load, one byte more must not, and 100 MiB shows that the size
    // alone decides.
    struct Case {
        size_t size;
        bool read;
    } cases[] = {{ConfigSystem::kMaxFileBytes, true},
                 {ConfigSystem::kMaxFileBytes + 1, false},
                 {size_t{100} << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        // The object is 22 characters long and the rest is blanks, which JSON allows after a
        // value. At most one byte over the limit is really written.
        Write(object + std::string(std::min(c.size, ConfigSystem::kMaxFileBytes + 1) - object.size(), ' '));
        // Changes nothing for the first two sizes. For the third it extends the file to 100 MiB
        // without writing the data out.
        std::filesystem::resize_file(FilePath(), c.size);  // sparse beyond that
        engine::LogCapture log;
        auto& config = Make();
        config.Load();
        EXPECT_EQ(config.Config()->Language, c.read ? "German" : "English");
        // Comparing with !c.read also checks the opposite: a file exactly at the limit must log
        // neither error.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, FilePath() + ": is larger than 16 KiB"), !c.read);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "Couldn't parse config file: game.cfg: "), !c.read);
        EXPECT_EQ(std::filesystem::file_size(FilePath()), c.size) << "the file is left alone";
    }
}

TEST_F(Config, SaveWithoutARecordIsAnError) {
    engine::LogCapture log;
    // Load was never called, so there is no record. Save must report that and not leave an empty
    // file behind, which a later start would take for a broken one.
    Make().Save();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot save. Config cannot be null!"));
    EXPECT_FALSE(engine::Files::Exists(FilePath()));
}

}  // namespace
