/*
 * Checks how the level records of a fixture folder become an ordered catalogue, which index faults
 * the content checker reports for the same folder, and which values the game model works out from
 * its fields. The first two tests read the same five records from two sides: the catalogue accepts
 * gaps and repeats, while the checker lists them. The model test needs no content and wires its
 * objects by hand.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Content.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/EngineFixture.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"

namespace {

using namespace Game::Model;
using QTools::Modules::LevelsSystem::LevelsManager;
using enginetest::EngineFixture;

class Levels : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        // The tests give the manager a relative folder, Levels/, so the content root has to be set
        // before one is made.
        ASSERT_TRUE(engine::Content::Initialize(std::string(WOODHEW_FIXTURES_DIR) + "/foundation/levels", error)) << error;
    }
};

TEST_F(Levels, CatalogueSortsStablyAndSkipsWhatIsNoLevel) {
    LevelsManager levels("Levels/");
    ASSERT_EQ(levels.Levels().size(), 5u) << "the .lmx file beside the records is not a level";
    std::vector<std::string> scenes;
    for (auto* l : levels.Levels()) scenes.push_back(static_cast<GameLevel*>(l)->SceneName());
    // The record without an index sorts first; the two index-1 records keep their file order.
    EXPECT_EQ(scenes, (std::vector<std::string>{"", "Level_B", "Level_C", "Level_D", "Level_A"}));
    EXPECT_EQ(levels.Levels()[0]->Index(), INT_MIN);
    // Two records hold index 1, and the lookup answers with the first in file order, Level_C and
    // not Level_D.
    EXPECT_EQ(levels.GetLevelByIndex<GameLevel>(1)->SceneName(), "Level_C");
    // Index 2 is the highest one present, so no level follows it and the answer is null.
    EXPECT_EQ(levels.GetNextLevel(*levels.GetLevelByIndex(2)), nullptr);
    auto* fileLevel = static_cast<GameLevel*>(levels.Levels()[0]);
    EXPECT_EQ(fileLevel->LevelType(), GameLevel::LevelTypes::LevelAsset);
    ASSERT_NE(fileLevel->LevelAsset(), nullptr);
    EXPECT_EQ(fileLevel->LevelAsset()->text(), "not a level");
}

// The fixture's records hold 2, 0, 1, 1 and no index: a repeat, one outside 0..4, 3 and 4 missing.
TEST_F(Levels, ContentCheckReportsIndicesMissingOrRepeated) {
    const std::string dir = std::string(WOODHEW_FIXTURES_DIR) + "/foundation/levels";
    std::vector<std::string> found;
    for (const engine::ContentProblem& p : engine::ContentChecker::CheckAll(dir))
        if (p.file.find("Resources/Levels") != std::string::npos) found.push_back(p.ToString());
    const std::string levels = dir + "/Resources/Levels";
    // Missing indices come first, then the faults of single records. A repeat is reported on the
    // later file and names the earlier one; a record without an index counts as INT_MIN, which is
    // out of range.
    EXPECT_EQ(found, (std::vector<std::string>{
                         levels + ": no level record has index 3 (the 5 records must hold 0..4 once each)",
                         levels + ": no level record has index 4 (the 5 records must hold 0..4 once each)",
                         levels + "/level_d.asset.json: /fields/_levelIndex: level index 1 is also the index of "
                                  "Resources/Levels/level_c.asset.json",
                         levels + "/level_e.asset.json: /fields/_levelIndex: level index -2147483648 is outside 0..4 "
                                  "(5 level records)"}));
}

TEST_F(Levels, GameModelDerivedValues) {
    GameModel model;
    WoodhewModel woodhew, bear;
    IntValue woodhewHp, bearHp;
    woodhew.HealthPoints = &woodhewHp;
    bear.HealthPoints = &bearHp;
    model.WoodhewModel_ = &woodhew;
    model.BearModel = &bear;
    struct Row {
        Game::Character main;
        IntValue* mainHp;
        IntValue* secondHp;
        Game::Character second;
    };
    for (const Row& r : {Row{Game::Character::None, nullptr, nullptr, Game::Character::None},
                         Row{Game::Character::Woodhew, &woodhewHp, &bearHp, Game::Character::Bear},
                         Row{Game::Character::Bear, &bearHp, &woodhewHp, Game::Character::Woodhew}}) {
        model.MainPlayerCharacter = r.main;
        // Pointers are compared, so the model has to hand out the character's own value object and
        // not a copy.
        EXPECT_EQ(model.MainPlayerHealthPoints(), r.mainHp);
        EXPECT_EQ(model.SecondPlayerHealthPoints(), r.secondHp);
        EXPECT_EQ(model.SecondPlayerCharacter(), r.second);
    }
    // 7 matches none of the characters above: the main lookup throws, while the second player's
    // answers null.
    model.MainPlayerCharacter = static_cast<Game::Character>(7);
    EXPECT_THROW(model.MainPlayerHealthPoints(), std::out_of_range);
    EXPECT_EQ(model.SecondPlayerHealthPoints(), nullptr);
    // Exactly 6 letters count as complete; 7 gives false just as 5 does.
    for (size_t n : {5u, 6u, 7u}) {
        model.CollectedLettersIndices.assign(n, 0);
        EXPECT_EQ(model.AlreadyCollectedEveryLetter(), n == 6) << n;
    }
}

}  // namespace
