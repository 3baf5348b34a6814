// The content checker: one fixture folder with a fault of each kind, and the exact list of
// problems it must report (nothing missing, nothing extra).

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ContentFixture.h"
#include "TestTypes.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/LayerNames.h"

namespace contenttest {
namespace {

// Each problem as "file: where: message", the file relative to the checked folder.
std::vector<std::string> Lines(const std::vector<engine::ContentProblem>& problems, const std::string& dir) {
    // Only the file part is shortened. Messages keep the full folder path, which is why the
    // expected lines about missing files add dir themselves.
    std::vector<std::string> out;
    // Each problem is copied, since the list belongs to the caller and is const while p.file is
    // rewritten below.
    for (auto p : problems) {
        // The slash belongs to the prefix, so a folder "x/check" does not match "x/check2/a.json",
        // and the + 1 drops it, leaving "Data/Deep.asset.json" and not "/Data/Deep.asset.json". A
        // file outside dir keeps its whole path.
        if (p.file.starts_with(dir + "/")) p.file = p.file.substr(dir.size() + 1);
        out.push_back(p.ToString());
    }
    return out;
}

// Used for failure output only: every line is indented by two spaces and ends with a newline, so
// an empty list gives an empty string.
std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += "  " + l + "\n";
    return out;
}

// Runs the whole check on the "check" folder and compares the result with the list in both
// directions: a line that is expected but not reported fails, and so does one that is reported but
// not expected. Adding a fault to the fixture, or rewording a message, therefore needs a matching
// change in the list.
TEST(ContentCheck, ReportsEveryFaultWithFileAndPath) {
    const std::string dir = FixtureDir("check");
    // The lines are grouped here by kind of file for the reader, not in the order of the report;
    // they are searched for, so their order is free. The text must match to the character,
    // including line and column numbers, so reformatting a fixture file that is quoted by position
    // changes what is expected here.
    const std::vector<std::string> expected = {
        // Settings files.
        "build.json: /scenes/1/path: no such file \"Scenes/Gone.scene.json\"",
        "labels.json: /Tiles: broken reference \"Data/NoSuch.asset.json\": no such file (" + dir + "/Data/NoSuch.asset.json)",
        "layers.json: /9: layer name \"Player\" is already layer 8",
        // Data assets.
        "Data/BadFields.asset.json: /fields/_count: expected an integer, got \"many\"",
        "Data/BadFields.asset.json: /fields/_title: expected a string, got 5",
        "Data/BadFields.asset.json: /fields/_next: broken reference \"Data/NoSuch.asset.json\": no such file (" + dir +
            "/Data/NoSuch.asset.json)",
        "Data/BadFields.asset.json: /fields/_colour: unknown field \"_colour\" of Tests.Content.Settings",
        "Data/Deep.asset.json: line 1, column 141: nested deeper than 100 levels",
        "Data/Duplicate.asset.json: /fields: duplicate key \"_count\"",
        "Data/NotAnAsset.asset.json: /type: Tests.Content.Mover is not a data asset",
        "Data/NotJson.asset.json: line 2, column 26: syntax error while parsing object key - unexpected ','; expected string literal",
        "Data/UnknownType.asset.json: /type: unknown type \"Tests.Content.Nope\"",
        // A scene.
        "Scenes/Main.scene.json: /objects/0/componets: unknown key \"componets\"",
        "Scenes/Main.scene.json: /objects/0/layer: unknown layer \"Nowhere\"",
        "Scenes/Main.scene.json: /objects/0/components/0/type: unknown type \"Tests.Content.Nothing\"",
        "Scenes/Main.scene.json: /objects/0/components/1/type: ambiguous type \"Twin\" (Tests.Content.A.Twin, "
        "Tests.Content.B.Twin): use the full name",
        "Scenes/Main.scene.json: /objects/0/components/2/type: Tests.Content.Settings is a data asset, not a component",
        "Scenes/Main.scene.json: /objects/1/template: broken template reference \"Templates/Missing.template.json\": no such file (" +
            dir + "/Templates/Missing.template.json)",
        "Scenes/Main.scene.json: /objects/2/id: id \"a\" is already used at /objects/0",
        "Scenes/Main.scene.json: /objects/3/components/0/path: no child \"Nope\" in the template",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_speed: expected a number, got \"fast\"",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_direction: expected [x, y] or {\"x\": .., \"y\": ..} "
        "(element 1: expected a number, got \"up\")",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_tint: expected [r, g, b, a], {\"r\": .., \"g\": .., \"b\": .., "
        "\"a\": ..} or \"#RRGGBBAA\", got \"#12345\"",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_mask: unknown layer \"Ghosts\"",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_size: unknown name \"Giant\" for Tests.Content.Size (Small, Big, Huge)",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_target: reference \"#a-health\" is Tests.Content.Health 'A', "
        "which is not (and holds no) Engine.GameObject",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_buddy: broken reference \"#nobody\": no object or component "
        "with id \"nobody\" in this file",
        "Scenes/Main.scene.json: /objects/0/components/3/fields/_settings: reference \"#a\" is Engine.GameObject 'A', which is "
        "not (and holds no) Tests.Content.Settings",
        // Templates.
        "Templates/BadId.template.json: /UniqueId: expected 32 lowercase hexadecimal digits grouped 8-4-4-4-12, got "
        "\"6F9619FF-8B86-4011-B42D-00CF4FC964FF\"",
        "Templates/Copy.template.json: /UniqueId: UniqueId \"6f9619ff-8b86-4011-b42d-00cf4fc964ff\" is also the id of "
        "Templates/Good.template.json",
        "Templates/Event.template.json: /components/0/fields/_onHit/calls/1/method: unknown method \"Jump\" of Tests.Content.Mover",
        "Templates/Event.template.json: /components/0/fields/_onHit/calls/2/method: the call names no method",
        "Templates/Loop.template.json: /children/0/template: broken template reference \"Templates/Loop.template.json\": the "
        "template contains an instance of itself",
    };
    // The counter is static and shared by all tests in the process. Setting it to zero first makes
    // the check at the end measure this run alone.
    Counter::afterLoads = 0;
    // Both arguments are the same dir: the checker puts it in front of the file names and Lines
    // takes it off again.
    auto actual = Lines(engine::ContentChecker::CheckAll(dir), dir);
    // A missing line prints the whole report with it, so a message that was merely reworded can be
    // found beside the one expected.
    for (const auto& line : expected)
        EXPECT_NE(std::find(actual.begin(), actual.end(), line), actual.end()) << "missing: " << line << "\nreported:\n" << Join(actual);
    // The opposite direction. Without it the checker could raise false alarms on sound fixture
    // files and the test would still pass.
    for (const auto& line : actual)
        EXPECT_NE(std::find(expected.begin(), expected.end(), line), expected.end()) << "unexpected: " << line;
    // Problems come grouped by file, in path order.
    EXPECT_TRUE(std::is_sorted(actual.begin(), actual.end(), [](const std::string& a, const std::string& b) {
        // Only the text before the first colon, the file path, is compared, so problems within one
        // file may come in any order. The comparison is by character code, where capitals come
        // before small letters: "Templates/..." sorts before "build.json", and a sort that ignores
        // case would fail here.
        return a.substr(0, a.find(':')) < b.substr(0, b.find(':'));
    }));
    EXPECT_EQ(Counter::afterLoads, 0) << "the checker must not run load callbacks";
}

// Compares the complete result as a list, so one further problem fails the test as surely as a
// missing one. It guards against false alarms on forms the loader accepts.
TEST(ContentCheck, WellFormedFilesRaiseNothing) {
    // The scene tests' folder: scenes, templates, sub-assets, assets naming each other, resources.
    // Its one fault is deliberate (a label naming a missing asset).
    const std::string dir = FixtureDir("game");
    EXPECT_EQ(Lines(engine::ContentChecker::CheckAll(dir), dir),
              (std::vector<std::string>{"labels.json: /Data: broken reference \"Data/Missing.asset.json\": no such file (" + dir +
                                        "/Data/Missing.asset.json)"}));
}

// The return value is a process exit code and not a count: 0 with no output for an empty list, and
// 1 for one problem or for several, as the two problems at the end show.
TEST(ContentCheck, PrintsOneProblemPerLineAndReturnsTheExitCode) {
    std::ostringstream clean;
    EXPECT_EQ(engine::ContentChecker::Print({}, clean), 0);
    EXPECT_EQ(clean.str(), "");
    std::ostringstream check;
    // Covers the path that checks a folder and prints in one call. One line is enough to show that
    // the report reached the stream, as the full list is compared in the first test.
    EXPECT_EQ(engine::Content::CheckAndPrint(FixtureDir("check"), check), 1);
    EXPECT_NE(check.str().find("Data/NotJson.asset.json: line 2, column 26: "), std::string::npos) << check.str();
    std::ostringstream out;
    // The second problem has an empty place. Its separator must go with it, giving
    // "content/b.asset.json: worse" and not "content/b.asset.json: : worse".
    std::vector<engine::ContentProblem> problems = {{"content/a.scene.json", "/objects/0", "bad"},
                                                    {"content/b.asset.json", "", "worse"}};
    EXPECT_EQ(engine::ContentChecker::Print(problems, out), 1);
    EXPECT_EQ(out.str(), "content/a.scene.json: /objects/0: bad\ncontent/b.asset.json: worse\n");
}

// The text is passed in directly, and the given name decides how it is read: ".scene.json" as a
// scene, ".asset.json" as a data asset. The folder serves to resolve references from the text.
TEST(ContentCheck, SingleTextIsCheckedAsTheKindItsNameSays) {
    const std::string dir = FixtureDir("game");
    // The short type name "Mover" is accepted because only one type bears it. The number 1.5 has a
    // fraction, so it is refused for an integer field, whereas 3.0 would be taken as 3.
    auto scene = engine::ContentChecker::CheckText(R"({"objects": [{"components": [{"type": "Mover", "fields": {"_count": 1.5}}]}]})",
                                                   "Scenes/Probe.scene.json", dir);
    ASSERT_EQ(scene.size(), 1u);
    EXPECT_EQ(scene[0].where, "/objects/0/components/0/fields/_count");
    EXPECT_EQ(scene[0].message, "expected an integer, got 1.5");

    // The reference in _next is looked up in the "game" folder, so this passes only while
    // Data/Settings.asset.json exists there.
    auto asset = engine::ContentChecker::CheckText("{\"type\": \"Settings\", \"fields\": {\"_next\": \"Data/Settings.asset.json\"}}",
                                                   "Data/Probe.asset.json", dir);
    // The streamed part is evaluated only when the expectation fails, so asset[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(asset.empty()) << asset[0].ToString();

    // Text that cannot be parsed has no JSON path, so the place is a line and column. The second
    // line holds 10 characters (two spaces, "type" in quotes, a colon and a space), and the error
    // lies one past its end, at column 11.
    auto broken = engine::ContentChecker::CheckText("{\n  \"type\": ", "Data/Probe.asset.json", dir);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].where, "line 2, column 11");
}

// A faulty table must be refused as a whole: the names it does hold are not taken over, and the
// names known before loading stay. The last part loads a correct table to show that the refusals
// come from the faults alone.
TEST(LayerNamesFile, ATableThatIsNotThirtyTwoNamesIsReportedAndNotUsed) {
    nlohmann::json good = nlohmann::json::array();
    // Layer 8 is the only one named. Layer 0 is left empty on purpose, which the checks on
    // "Default" below depend on.
    for (int i = 0; i < 32; ++i) good.push_back(i == 8 ? "Player" : "");
    nlohmann::json shortList = good;
    // Drops the last entry, so 31 remain and "Player" still stands at index 8. Only the length is
    // wrong.
    shortList.erase(31);
    // The length is right here, but entry 3 is a number, so this case reaches the check of the
    // single entries and its problem names the place "/3".
    nlohmann::json withNumber = good;
    withNumber[3] = 3;
    // Each message starts at the colon after the file name, because the first two concern the
    // whole document and have no place, while the third has one.
    const std::pair<nlohmann::json, std::string> cases[] = {
        {nlohmann::json{{"8", "Player"}}, ": expected a list of 32 layer names (\"\" for an unnamed layer), got an object"},
        {shortList, ": expected a list of 32 layer names (\"\" for an unnamed layer), got 31 entries"},
        {withNumber, ": /3: expected a layer name, got 3"},
    };
    for (const auto& [doc, message] : cases) {
        // A new table for each case, so names left by one case cannot hide a fault in the next.
        engine::LayerNames names;
        std::vector<std::string> problems;
        names.Load(doc, "layers.json", [&](engine::ContentProblem p) { problems.push_back(p.ToString()); });
        EXPECT_EQ(problems, (std::vector<std::string>{"layers.json" + message})) << doc.dump();
        // Two of the three documents do hold "Player" at index 8, so -1 shows that nothing was
        // taken from them. "Default" at 0 is the built-in name, still in force.
        EXPECT_EQ(names.IndexOf("Player"), -1);
        EXPECT_EQ(names.IndexOf("Default"), 0);
    }
    engine::LayerNames names;
    // The callback turns any reported problem into a test failure, since this table must load
    // without one.
    names.Load(good, "layers.json", [](engine::ContentProblem p) { ADD_FAILURE() << p.ToString(); });
    EXPECT_EQ(names.IndexOf("Player"), 8);
    EXPECT_EQ(names.IndexOf("Default"), -1);  // the file names layer 0 nothing
    EXPECT_EQ(names.NameOf(8), "Player");
}

// A folder without build.json must make Initialize return false with a message naming the file,
// and leave the build list empty.
TEST(ContentInitialize, NeedsABuildList) {
    std::string error;
    EXPECT_FALSE(engine::Content::Initialize(FixtureDir("none"), error));
    EXPECT_EQ(error, FixtureDir("none") + "/build.json: no such file: the content folder needs its build list");
    EXPECT_TRUE(engine::SceneManager::Get().BuildList().empty());
    // This test has no fixture class, so it clears the shared scene manager and content state by
    // hand, as ContentFixture does in TearDown. Otherwise later tests in the process could see
    // what is left over.
    engine::SceneManager::Get().SetBuilder(nullptr);
    engine::Content::Reset();
}

}  // namespace
}  // namespace contenttest
