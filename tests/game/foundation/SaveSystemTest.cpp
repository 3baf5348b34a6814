/*
 * Exercises saving and loading of progress, from the exact bytes of the file to the values and
 * scores that come back. A save asks the providers on the object for their records and writes one
 * stream per record, end to end; a load reads the streams in order and hands each record to the
 * parser for its type. Because a stream is applied before the next is read, a fault later in the
 * file leaves the earlier ones in force. Most tests clear the shared assets between save and load,
 * so that what they find afterwards can only come from the file.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/di/Container.h"
#include "engine/nrbf/StreamBuilder.h"
#include "engine/nrbf/Writer.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/save_system/GenericSaveDataController.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/HighScoresSaveDataController.h"
#include "foundation/save_system/SaveSystem.h"
#include "foundation/model/GameModel.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace {

using Core::HighScoreEntry;
using Core::HighScoresData;
using Core::Persistent::HighScoreEntriesContainer;
using Core::Persistent::SaveDataGenericValues;
using Core::Persistent::SaveFileFormat;
using Core::Persistent::SaveSystem;
using engine::LogLevel;
using QTools::Modules::ScriptableValues::IntValue;
using enginetest::EngineFixture;
using Bytes = std::vector<uint8_t>;

// The reason follows the opening colour tag directly, so tests can match the fixed start alone or
// the start with a reason.
constexpr const char* kStopping = "Stopping deserializing save file. Reason: <color=#fff>";

class Save : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(std::string(WOODHEW_FIXTURES_DIR) + "/foundation/save_system", error)) << error;
        // These are the same asset objects that the templates' components use, so a test can set
        // progress here and see what a load writes back.
        unlocked_ = engine::Content::Load<IntValue>("Data/IntValue_Game_UnlockedLevelIndex.asset.json");
        current_ = engine::Content::Load<IntValue>("Data/IntValue_Game_CurrentLevelIndex.asset.json");
        lifes_ = engine::Content::Load<IntValue>("Data/IntValue_Lifes.asset.json");
        scores_ = engine::Content::Load<HighScoresData>("Data/HighScoresData.asset.json");
        ASSERT_TRUE(unlocked_ && current_ && lifes_ && scores_);
    }
    void TearDown() override {
        engine::Content::Reset();
        EngineFixture::TearDown();
    }

    // A save system object made from one of the fixture's templates ("SaveSystem", "ValuesOnly", "Empty").
    SaveSystem& Make(const std::string& name = "SaveSystem") {
        auto* t = engine::Content::LoadTemplate("Templates/" + name + ".template.json");
        EXPECT_NE(t, nullptr);
        // The save system lives on the new engine object, so callers keep a reference and do not
        // delete it.
        return *engine::Instantiate(*t).GetComponent<SaveSystem>();
    }
    std::string FilePath() const { return (dataDir_ / SaveSystem::FileName).string(); }
    Bytes ReadFile() const {
        std::ifstream in(FilePath(), std::ios::binary);
        // A missing file also reads as no bytes. Tests that must tell an empty file from an absent
        // one ask DoesSaveExists as well.
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    void WriteFile(const Bytes& b) const {
        // The temporary stream truncates the old file and closes at the end of the statement, so a
        // following load sees exactly these bytes.
        std::ofstream(FilePath(), std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    }
    void SetProgress(int unlocked, int current, int lifes) {
        unlocked_->SetValue(unlocked);
        current_->SetValue(current);
        lifes_->SetValue(lifes);
    }
    // Encodes one record as it would stand in the file. Joining several results gives the expected
    // bytes of a whole save, and the size of one gives the place where the next begins.
    static Bytes Stream(const std::any& record) {
        Bytes out;
        SaveFileFormat().Append(record, out);
        return out;
    }

    IntValue* unlocked_ = nullptr;
    IntValue* current_ = nullptr;
    IntValue* lifes_ = nullptr;
    HighScoresData* scores_ = nullptr;
};

// The file's first stream, byte for byte, as the standard writer lays out two stored pairs.
TEST_F(Save, ValuesStreamHasTheStandardLayout) {
    nrbf_test::StreamBuilder b;
    using engine::nrbf::RecordType;
    b.Header().Library(2, SaveFileFormat::kLibraryName);
    b.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "Core.Persistent.SaveDataGenericValues", {"IntValues"})
        .U8(4).Str("Core.Persistent.GenericSaveValueInt[]").I32(2).I32(2);
    // The list is reached by reference: object 1 points to array 3, whose two slots point to
    // objects 4 and 5. The pairs themselves are written after the array.
    b.Ref(3).ClassArray(3, 2, "Core.Persistent.GenericSaveValueInt", 2).Ref(4).Ref(5);
    b.ClassHead(RecordType::ClassWithMembersAndTypes, 4, "Core.Persistent.GenericSaveValueInt", {"Name", "Value"})
        .U8(1).U8(0).U8(8).I32(2);
    b.String(6, "IntValue_Game_UnlockedLevelIndex").I32(7);
    // The second pair does not repeat its member names and types but refers back to those of
    // object 4. The number is stored in place, while the name is a string object with its own id.
    b.ClassWithId(5, 4).String(7, "IntValue_Game_CurrentLevelIndex").I32(-2);
    b.End();
    EXPECT_EQ(Stream(SaveDataGenericValues{{{"IntValue_Game_UnlockedLevelIndex", 7}, {"IntValue_Game_CurrentLevelIndex", -2}}}),
              b.bytes);

    nrbf_test::StreamBuilder s;
    s.Header().Library(2, SaveFileFormat::kLibraryName);
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "Core.Persistent.HighScoreEntriesContainer", {"Entries"})
        .U8(4).Str("Core.HighScoreEntry[]").I32(2).I32(2);
    // Score entries sit directly in the array instead of behind references. They carry negative
    // ids, and the second entry takes its layout from the first through -4.
    s.Ref(3).ClassArray(3, 2, "Core.HighScoreEntry", 2);
    s.ClassHead(RecordType::ClassWithMembersAndTypes, -4, "Core.HighScoreEntry", {"LevelIndex", "Score"})
        .U8(0).U8(0).U8(8).U8(8).I32(2).I32(0).I32(120);
    s.ClassWithId(-5, -4).I32(3).I32(80).End();
    EXPECT_EQ(Stream(HighScoreEntriesContainer{{{0, 120}, {3, 80}}}), s.bytes);
}

TEST_F(Save, SaveThenLoadRestoresEveryProvidersRecord) {
    auto& save = Make();
    SetProgress(4, 2, 1);
    // The asset already holds level 1 with 50 points, so the saved scores are that entry followed
    // by this one.
    scores_->RegisterScore(3, 900);
    ASSERT_TRUE(save.Save());
    Bytes file = ReadFile();
    EXPECT_EQ(file, [&] {
        Bytes both = Stream(SaveDataGenericValues{{{"IntValue_Game_UnlockedLevelIndex", 4},
                                                   {"IntValue_Game_CurrentLevelIndex", 2},
                                                   {"IntValue_Lifes", 1}}});
        Bytes second = Stream(HighScoreEntriesContainer{{{1, 50}, {3, 900}}});
        both.insert(both.end(), second.begin(), second.end());
        return both;
    }()) << "one stream per provider, in component order, nothing between";

    // Each value now differs from the saved one, so a load that did nothing would be noticed.
    SetProgress(0, 0, 3);
    scores_->Set({});
    std::vector<int> raised;
    current_->OnValueChanged += {this, [&](int v) { raised.push_back(v); }};
    engine::LogCapture log;
    EXPECT_TRUE(save.Load());
    EXPECT_EQ(unlocked_->Value(), 4);
    EXPECT_EQ(current_->Value(), 2);
    EXPECT_EQ(lifes_->Value(), 1);
    EXPECT_EQ(raised, std::vector<int>{2}) << "values are set through their setter";
    EXPECT_EQ(scores_->GetEntries(), (std::vector<HighScoreEntry>{{1, 50}, {3, 900}}));
    // The empty search text fits any message, so this asks for no error of any kind.
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

    // One extra zero byte is taken for the start of another stream, which cannot be read, and the
    // load answers false.
    WriteFile([&] {
        file.push_back(0);
        return file;
    }());
    EXPECT_FALSE(save.Load()) << "true only when the last stream ends at the end of the file";
}

TEST_F(Save, ReadsASaveFileOfAnotherWriter) {
    // Written by an independent implementation of the format, with its own library name.
    std::ifstream in(std::string(WOODHEW_FIXTURES_DIR) + "/foundation/save_system/peer.save", std::ios::binary);
    // The library name inside a stream therefore must not decide whether its classes are
    // recognised.
    WriteFile(Bytes(std::istreambuf_iterator<char>(in), {}));
    ASSERT_FALSE(ReadFile().empty());
    EXPECT_TRUE(Make().Load());
    EXPECT_EQ(unlocked_->Value(), 4);
    EXPECT_EQ(current_->Value(), 2);
    EXPECT_EQ(scores_->GetEntries(), (std::vector<HighScoreEntry>{{0, 120}, {3, 80}}));
}

TEST_F(Save, AFileOfOnlyTheValuesStreamLeavesTheScoresAlone) {
    SetProgress(6, 5, 2);
    // This object has no scores provider, so the file ends after the values. A full save system
    // must take that as a complete file.
    ASSERT_TRUE(Make("ValuesOnly").Save());
    SetProgress(0, 0, 2);
    auto& save = Make();
    EXPECT_TRUE(save.Load());
    EXPECT_EQ(unlocked_->Value(), 6);
    EXPECT_EQ(current_->Value(), 5);
    EXPECT_EQ(scores_->GetEntries(), (std::vector<HighScoreEntry>{{1, 50}})) << "the asset's designer entries stay";
}

TEST_F(Save, StoredNamesAndRecordsWithoutAReceiverAreSkipped) {
    // A value whose asset was dropped from the list, and a null name.
    Bytes file = Stream(SaveDataGenericValues{{{"IntValue_Removed", 9}, {std::nullopt, 8}, {"IntValue_Lifes", 1}}});
    Bytes scores = Stream(HighScoreEntriesContainer{{{2, 70}}});
    file.insert(file.end(), scores.begin(), scores.end());
    WriteFile(file);
    engine::LogCapture log;
    EXPECT_TRUE(Make("ValuesOnly").Load()) << "no parser for the scores: logged, and the rest of the file reads";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find int value: <color=#fff>IntValue_Removed</color>!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find int value: <color=#fff></color>!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Couldn't find parser for type: <color=#fff>Core.Persistent.HighScoreEntriesContainer</color>"));
    EXPECT_EQ(lifes_->Value(), 3) << "IntValue_Lifes is not in that object's list";

    log.Clear();
    // The same file read by the full object now finds receivers for the lives and the scores. The
    // two unknown names still do not make the load fail.
    EXPECT_TRUE(Make().Load());
    EXPECT_EQ(lifes_->Value(), 1);
    EXPECT_EQ(scores_->GetScore(2), 70);
}

TEST_F(Save, ACutFileAppliesTheStreamsBeforeTheCutAndAnswersFalse) {
    auto& save = Make();
    SetProgress(4, 2, 1);
    scores_->RegisterScore(3, 900);
    ASSERT_TRUE(save.Save());
    const Bytes whole = ReadFile();
    // Encoding the same record again gives the length of the first stream, which is the one cut
    // that leaves a valid file.
    const size_t firstEnd = Stream(SaveDataGenericValues{{{"IntValue_Game_UnlockedLevelIndex", 4},
                                                          {"IntValue_Game_CurrentLevelIndex", 2},
                                                          {"IntValue_Lifes", 1}}})
                                .size();
    // Tries each shorter length, including 0. Before firstEnd nothing applies, at firstEnd the
    // load succeeds, and after it the values apply while the scores stay empty, since a record is
    // handed over only once its stream is complete.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        WriteFile(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut)));
        // Starting each turn from cleared state keeps the result of one cut from passing for that
        // of the next.
        SetProgress(0, 0, 3);
        scores_->Set({});
        engine::LogCapture log;
        // Cut right after the first stream, the file is a whole file of one stream.
        EXPECT_EQ(save.Load(), cut == firstEnd) << cut;
        if (cut != firstEnd) {
            ASSERT_TRUE(log.Contains(LogLevel::Error, kStopping)) << cut;
            EXPECT_TRUE(log.Contains(LogLevel::Error, "woodhew.save, stream at byte ")) << "names the file and the place";
        }
        bool firstApplied = unlocked_->Value() == 4 && current_->Value() == 2 && lifes_->Value() == 1;
        EXPECT_EQ(firstApplied, cut >= firstEnd) << cut;
        EXPECT_TRUE(scores_->GetEntries().empty()) << cut;
    }
}

TEST_F(Save, ForeignAndMalformedStreamsStopTheLoad) {
    using namespace engine::nrbf;
    // Well-formed bytes whose class the save format does not know: the fault lies in the content
    // and not in the encoding.
    Graph foreign;
    uint32_t lib = foreign.AddLibrary("Other");
    uint32_t cls = foreign.AddClass({"Evil.Payload", lib, {"X"}, {MemberType::Primitive(PrimitiveType::Int32)}});
    foreign.SetRoot(foreign.AddClassObject(cls, {Value::Int32(1)}));
    Graph nulls;  // a values record whose list is null
    lib = nulls.AddLibrary("Other");
    cls = nulls.AddClass({"Core.Persistent.SaveDataGenericValues", lib, {"IntValues"},
                          {MemberType::Class("Core.Persistent.GenericSaveValueInt[]", lib)}});
    // The class and member names are the right ones, but the list they lead to is null. The
    // reported reason has to name that member.
    nulls.SetRoot(nulls.AddClassObject(cls, {Value()}));
    struct Case {
        const char* what;
        Bytes file;
        const char* reason;
    } cases[] = {
        {"unknown class", Writer().Write(foreign), "unknown class Evil.Payload"},
        {"null list", Writer().Write(nulls), "IntValues"},
        {"not the format", Bytes{'{', '}'}, "woodhew.save, stream at byte "},
    };
    auto& save = Make();
    for (auto& c : cases) {
        // A good stream goes first in each case, so the test can tell a load that stops at the
        // fault from one that refuses the whole file.
        Bytes file = Stream(SaveDataGenericValues{{{"IntValue_Lifes", 1}}});
        file.insert(file.end(), c.file.begin(), c.file.end());
        WriteFile(file);
        lifes_->SetValue(3);
        engine::LogCapture log;
        EXPECT_FALSE(save.Load()) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, kStopping)) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason)) << c.what;
        EXPECT_EQ(lifes_->Value(), 1) << "the stream before the fault stays applied: " << c.what;
        // Describing is all or nothing: after a fault the result is empty, even though the first
        // stream was readable.
        EXPECT_TRUE(save.SoftLoad().empty()) << c.what;
    }
}

TEST_F(Save, ResetEmptiesTheFileWhichThenLoadsAsNothing) {
    auto& save = Make();
    EXPECT_FALSE(save.DoesSaveExists());
    {
        engine::LogCapture log;
        // An absent file is the normal state before the first save, so it gives false without a
        // message. An empty file, further down, gives false and an error.
        EXPECT_FALSE(save.Load());
        EXPECT_TRUE(save.SoftLoad().empty());
        EXPECT_TRUE(log.Entries().empty()) << "no file: nothing to say";
    }
    SetProgress(4, 2, 1);
    ASSERT_TRUE(save.Save());
    // Resetting writes an empty file and does not delete it, so DoesSaveExists stays true.
    save.ResetProgress();
    EXPECT_TRUE(save.DoesSaveExists());
    EXPECT_TRUE(ReadFile().empty());
    EXPECT_EQ(unlocked_->Value(), 4) << "the progress in memory is the caller's business";
    engine::LogCapture log;
    EXPECT_FALSE(save.Load());
    EXPECT_TRUE(log.Contains(LogLevel::Error, kStopping));
}

TEST_F(Save, AProviderWithNothingToGiveFailsTheSaveAndKeepsTheOldFile) {
    // Three arbitrary bytes play the old save. They show whether the file was touched before all
    // records had been collected.
    WriteFile({1, 2, 3});
    auto& save = Make();
    // The scores provider without its asset has no record to give.
    auto& go = engine::GameObject::Create("Broken");
    // The provider is added before the save system, which looks for its providers and parsers when
    // it comes to life.
    go.AddComponent<Core::Persistent::HighScoresSaveDataController>();
    auto& broken = go.AddComponent<SaveSystem>();
    try {
        // A missing record is raised as an exception, unlike a failed write, for which Save
        // answers false.
        broken.Save();
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "One of the save data providers returned a null object.");
    }
    EXPECT_EQ(ReadFile(), (Bytes{1, 2, 3}));
    EXPECT_TRUE(save.DoesSaveExists());
}

TEST_F(Save, AnObjectWithoutProvidersOrParsersSaysSoAndWritesAnEmptyFile) {
    // The capture has to begin before Make, because both messages are logged while the object is
    // being created.
    engine::LogCapture log;
    auto& save = Make("Empty");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no save data providers!"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "There is no save data parsers!"));
    // With no records there are no streams, so the save succeeds and leaves a file of zero bytes.
    ASSERT_TRUE(save.Save());
    EXPECT_TRUE(save.DoesSaveExists());
    EXPECT_TRUE(ReadFile().empty());
}

TEST_F(Save, WithoutFileAccessNothingHappens) {
    auto& save = Make();
    // Without a file interface each operation answers false, and none of them creates a file.
    save.SetSaveToFileApi(nullptr);
    EXPECT_FALSE(save.Save());
    EXPECT_FALSE(save.DoesSaveExists());
    EXPECT_FALSE(save.Load());
    EXPECT_FALSE(std::filesystem::exists(FilePath()));
}

// A file that is there but cannot be read or written.
struct BrokenFiles : Core::Persistent::ISaveToFileApi {
    // Answering true takes the load past the check for a missing file, so that it reaches the
    // failing read.
    bool Exists(const std::string&) const override { return true; }
    bool Save(const std::vector<uint8_t>&, const std::string&) override { return false; }
    std::optional<std::vector<uint8_t>> Load(const std::string&, std::size_t) const override { return std::nullopt; }
};

TEST_F(Save, AnUnreadableFileIsNullData) {
    BrokenFiles files;
    auto& save = Make();
    save.SetSaveToFileApi(&files);
    engine::LogCapture log;
    EXPECT_FALSE(save.Load());
    EXPECT_TRUE(save.SoftLoad().empty());
    // Load and SoftLoad each log it once.
    EXPECT_EQ(log.Count("Got null data"), 2u);
    EXPECT_FALSE(save.Save()) << "a failed write is not reported as saved";
}

TEST_F(Save, AFileOverItsLimitIsNotRead) {
    auto& save = Make();
    struct Case {
        std::uintmax_t size;
        // The limit itself is still accepted; one byte more is not. The last size, 4294967296, has
        // only zeros in its low 32 bits, so a size cut down to 32 bits would look like an empty
        // file.
        bool read;
    } cases[] = {{SaveSystem::kMaxFileBytes, true}, {SaveSystem::kMaxFileBytes + 1, false}, {std::uintmax_t{1} << 32, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFile(Stream(SaveDataGenericValues{{{"IntValue_Lifes", 2}}}));
        std::filesystem::resize_file(FilePath(), c.size);  // zeros after the stream: sparse
        lifes_->SetValue(3);
        engine::LogCapture log;
        // The load is false in all three cases, for two reasons: within the limit the zeros after
        // the stream are no valid stream, and above it the file is not read. The lives tell them
        // apart, 2 when the first stream was applied and 3 when not.
        EXPECT_FALSE(save.Load());
        EXPECT_EQ(lifes_->Value(), c.read ? 2 : 3) << "the stream before the padding applies only when read";
        EXPECT_EQ(log.Contains(LogLevel::Error, FilePath() + ": is larger than 1 MiB"), !c.read);
        EXPECT_EQ(std::filesystem::file_size(FilePath()), c.size) << "the file is left alone";
    }
}

TEST_F(Save, SoftLoadDescribesWithoutApplying) {
    auto& save = Make();
    SetProgress(4, 2, 1);
    scores_->RegisterScore(3, 900);
    ASSERT_TRUE(save.Save());
    SetProgress(0, 0, 3);
    auto described = save.SoftLoad();
    // The scores share one key, with a comma after each level:score pair, including the last.
    EXPECT_EQ(described, (std::map<std::string, std::string>{{"IntValue_Game_UnlockedLevelIndex", "4"},
                                                             {"IntValue_Game_CurrentLevelIndex", "2"},
                                                             {"IntValue_Lifes", "1"},
                                                             {"HiScores", "1:50,3:900,"}}));
    EXPECT_EQ(unlocked_->Value(), 0) << "nothing applied";

    // Two streams naming one value: the same value collapses, another value is a fault.
    for (auto [second, ok] : {std::pair{4, true}, std::pair{5, false}}) {
        Bytes file = Stream(SaveDataGenericValues{{{"IntValue_Game_UnlockedLevelIndex", 4}}});
        Bytes again = Stream(SaveDataGenericValues{{{"IntValue_Game_UnlockedLevelIndex", second}}});
        file.insert(file.end(), again.begin(), again.end());
        WriteFile(file);
        engine::LogCapture log;
        // Stored twice as 4, the name gives one entry. Stored as 4 and then 5, the description
        // would be ambiguous, so it comes back empty with an error.
        EXPECT_EQ(save.SoftLoad().size(), ok ? 1u : 0u) << second;
        EXPECT_EQ(log.Contains(LogLevel::Error, kStopping), !ok) << second;
    }
}

TEST_F(Save, HighScoresKeepTheBestPerLevel) {
    HighScoresData scores;
    EXPECT_EQ(scores.GetScore(7), 0);
    struct Step {
        // For level 3 the lower 80 leaves 100 in place and 120 replaces it. Level 4 has no entry
        // yet, so -5 is stored although an unknown level reads as 0: absence must not be treated
        // as a score of 0.
        int level, score, expected;
    } steps[] = {{3, 100, 100}, {3, 80, 100}, {3, 120, 120}, {3, 120, 120}, {4, -5, -5}};
    for (auto s : steps) {
        scores.RegisterScore(s.level, s.score);
        EXPECT_EQ(scores.GetScore(s.level), s.expected) << s.level << " " << s.score;
    }
    EXPECT_EQ(scores.GetEntries(), (std::vector<HighScoreEntry>{{3, 120}, {4, -5}}));
    // Set takes the entries as given and does not merge repeats, so the lookup has to settle on
    // one.
    scores.Set({{5, 1}, {5, 2}});
    EXPECT_EQ(scores.GetScore(5), 1) << "the first entry of a level counts";
}

TEST_F(Save, StoredPlayTimeAndJoystickOption) {
    using Prefs = SaveSystem::StoredPrefs;
    EXPECT_EQ(Prefs::GetTimePlayed().count(), 0);
    EXPECT_FALSE(SaveSystem::TouchJoystickFollow::GetFollow());
    // Seconds are rounded to the nearest whole number, and halves go to the even one: 90.5 gives
    // 90, 91.5 gives 92 and 0.5 gives 0. A hundred years is 3153600000 seconds, more than a signed
    // 32-bit integer can hold, hence the 64-bit preference.
    struct Case {
        double seconds;
        int64_t stored;
    } cases[] = {{90.5, 90}, {91.5, 92}, {91.4999, 91}, {0.5, 0}, {86400.0 * 365 * 100, 3153600000}};
    for (auto c : cases) {
        Prefs::SetTimePlayed(std::chrono::duration<double>(c.seconds));
        EXPECT_EQ(Prefs::GetTimePlayed().count(), c.stored) << c.seconds;
        EXPECT_EQ(engine::Prefs::GetInt64("TimePlayed"), c.stored);
    }
    SaveSystem::TouchJoystickFollow::SetFollow(true);
    ASSERT_TRUE(engine::Prefs::Save());
    // Dropping the state in memory after writing it out forces the next reads to come from the
    // stored file.
    engine::Prefs::ResetForTests();
    EXPECT_TRUE(SaveSystem::TouchJoystickFollow::GetFollow()) << "kept across a restart";
    EXPECT_EQ(Prefs::GetTimePlayed().count(), 3153600000);
}

// The game's own save object keeps the game model's progress and the best scores.
class GameSave : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // This uses the game's real content folder in place of the fixtures, so it also checks
        // that the shipped template and assets are wired together.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    }
    void TearDown() override {
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(GameSave, TheContentsSaveObjectKeepsTheProgress) {
    auto* model = engine::Content::Load<Game::Model::GameModel>("Data/GameModel.asset.json");
    auto* scores = engine::Content::Load<HighScoresData>("Data/HighScoresData.asset.json");
    auto* t = engine::Content::LoadTemplate("Templates/SaveSystem.template.json");
    ASSERT_TRUE(model && scores && t);
    auto& save = *engine::Instantiate(*t).GetComponent<SaveSystem>();
    // The test writes through the model, while the save object works from its own list of values.
    // The round trip succeeds only if both refer to the same assets.
    model->UnlockedLevelIndex->SetValue(7);
    model->CurrentLevelIndex->SetValue(6);
    scores->RegisterScore(6, 4200);
    ASSERT_TRUE(save.Save());
    model->UnlockedLevelIndex->SetValue(0);
    model->CurrentLevelIndex->SetValue(0);
    scores->Set({});
    engine::LogCapture log;
    EXPECT_TRUE(save.Load());
    EXPECT_EQ(model->UnlockedLevelIndex->Value(), 7);
    EXPECT_EQ(model->CurrentLevelIndex->Value(), 6);
    EXPECT_EQ(scores->GetScore(6), 4200);
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// Applies the values record with its own message, as a parser of another build might.
class RefusingParser : public engine::Behaviour, public Core::Persistent::ISaveDataParser {
public:
    // The declared type is what leads a values record to this parser, so its exception is raised
    // in the middle of a load.
    std::type_index ParseDataType() const override { return typeid(SaveDataGenericValues); }
    void ParseSaveData(const std::any&) override { throw std::invalid_argument("Wrong data type!"); }
    std::map<std::string, std::string> SoftParseSaveData(const std::any&) const override { return {}; }
};

TEST_F(Save, RestoredLevelIndicesStayInsideTheCampaign) {
    using QTools::Modules::LevelsSystem::LevelsManager;
    engine::di::Container container;
    // The limits come from the catalogue: three levels allow an unlocked index of 0 to 3 and a
    // current index of 0 to 2.
    container.Bind<LevelsManager>().FromNew([] { return std::make_shared<LevelsManager>("Levels/"); });
    ASSERT_EQ(container.TryResolve<LevelsManager>()->Levels().size(), 3u);
    auto& save = Make();
    // Injection hands the controller the catalogue. Without it stored indices are restored
    // unchanged, as in the test that gets back 6 and 5 from these same fixtures.
    container.Inject(*save.GetComponent<Core::Persistent::GenericSaveDataController>());
    struct Case {
        int unlocked, current;
        // Each index is moved to its nearest limit on its own: 99999 becomes 3 while -7 becomes 0.
        // The 32-bit extremes check that the comparison does not overflow.
        int expectUnlocked, expectCurrent;
    } cases[] = {
        {3, 2, 3, 2},            // at the limits: every level done, the last one current
        {4, 3, 3, 2},            // just over
        {99999, -7, 3, 0},       // far over and under
        {INT32_MIN, INT32_MAX, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.unlocked) + " " + std::to_string(c.current));
        WriteFile(Stream(SaveDataGenericValues{{{"IntValue_Game_UnlockedLevelIndex", c.unlocked},
                                                {"IntValue_Game_CurrentLevelIndex", c.current}}}));
        engine::LogCapture log;
        ASSERT_TRUE(save.Load());
        EXPECT_EQ(unlocked_->Value(), c.expectUnlocked);
        EXPECT_EQ(current_->Value(), c.expectCurrent);
        const bool clamped = c.unlocked != c.expectUnlocked || c.current != c.expectCurrent;
        // Correcting an index gives a warning and not an error, and the load still counts as
        // successful. Values already in range must not warn.
        EXPECT_EQ(log.Contains(LogLevel::Warning, "is outside the campaign"), clamped);
    }
}

TEST_F(Save, MessagesReadAsWritten) {
    auto& save = Make();
    {
        // A failed write: one line, the reason after the path.
        std::filesystem::create_directories(FilePath());
        engine::LogCapture log;
        EXPECT_FALSE(save.Save());
        // The count is asserted first because the next line reads the second entry.
        ASSERT_EQ(log.Entries().size(), 2u) << "\"Saving game progress\" and the failure";
        EXPECT_EQ(log.Entries()[1].message, "couldn't save file: " + FilePath() + ": rename failed: Is a directory");
        // The path must be free again, since the next block writes an ordinary file there.
        std::filesystem::remove_all(FilePath());
    }
    {
        // Roots no parser takes are named and passed over; the streams after them still apply.
        using namespace engine::nrbf;
        Graph ints;
        ints.SetRoot(ints.AddPrimitiveArray(PrimitiveType::Int32, {1, 0, 0, 0}));
        Graph text;
        text.SetRoot(text.AddString("hello"));
        Bytes file = Writer().Write(ints);
        Bytes more = Writer().Write(text);
        file.insert(file.end(), more.begin(), more.end());
        // The values stream goes last, behind two roots without a parser, so the lives change only
        // if both were passed over.
        more = Stream(SaveDataGenericValues{{{"IntValue_Lifes", 2}}});
        file.insert(file.end(), more.begin(), more.end());
        WriteFile(file);
        engine::LogCapture log;
        EXPECT_TRUE(save.Load());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find parser for type: <color=#fff>System.Int32[]</color>"));
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Couldn't find parser for type: <color=#fff>System.String</color>"));
        EXPECT_EQ(lifes_->Value(), 2);
    }
    {
        // A parser's own message is not dressed up as a fault of the bytes.
        auto& go = engine::GameObject::Create("Refusing");
        // While inactive, the object can receive its parser and its save system before either
        // wakes; activation then lets the save system find the parser.
        go.SetActive(false);
        go.AddComponent<RefusingParser>();
        auto& refusing = go.AddComponent<SaveSystem>();
        go.SetActive(true);
        WriteFile(Stream(SaveDataGenericValues{{{"IntValue_Lifes", 2}}}));
        engine::LogCapture log;
        EXPECT_FALSE(refusing.Load());
        // The closing tag follows the message at once, so no file path or byte position has been
        // added, as happens for faults in the encoding.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Stopping deserializing save file. Reason: <color=#fff>Wrong data type!</color>"));
    }
}

}  // namespace
