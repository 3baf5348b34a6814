/*
 * Loads the shipped level records through LevelsManager and compares each with values worked out
 * from its index alone. The index picks the world and tells boss levels from file levels. A boss
 * record must name a scene, while a file level's asset is also parsed, and its general data must
 * repeat the record's background and music. A change to a record therefore has to be made in its
 * level file too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "flow/level_format/LevelFileFormat.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/model/GameLevel.h"

namespace {

const std::string kContent = WOODHEW_CONTENT_DIR;

// The fifteen records: indices 0-14 once each, five to a world with a boss closing worlds 1 and 2
// and the final boss last; each level file's general record is its record's music and background.
class CampaignRecords : public enginetest::EngineFixture {};

TEST_F(CampaignRecords, EveryRecordLoadsAndEachLevelFileMatchesItsRecord) {
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(kContent, error)) << error;
    QTools::Modules::LevelsSystem::LevelsManager levels("Levels/");
    // Fatal, because the loop below indexes the list from 0 to 14.
    ASSERT_EQ(levels.Levels().size(), 15u);
    using Type = Game::Model::GameLevel::LevelTypes;
    const char* music[] = {"m_level_1", "m_level_2", "m_level_3"};
    const char* particles[] = {"leaves", "rain", "snow"};
    for (int i = 0; i < 15; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        auto* level = dynamic_cast<Game::Model::GameLevel*>(levels.Levels()[i]);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(level->Index(), i);
        // Integer division gives the world: level 7 is in world 1, so it expects "m_level_2",
        // background 1 and "rain".
        const int world = i / 5;
        // True for 4, 9 and 14, the last level of each world.
        if (i % 5 == 4) {
            const Type boss = i == 4 ? Type::BulldozerBoss : i == 9 ? Type::DrillBoss : Type::FinalBoss;
            EXPECT_EQ(level->LevelType(), boss);
            EXPECT_EQ(level->MusicId(), "m_boss_bulldozer");
            EXPECT_EQ(level->BackgroundId(), i == 9 ? 1 : 0);
            EXPECT_EQ(level->WorldParticlesId(), "");
            EXPECT_FALSE(level->SceneName().empty());
            // Boss levels are done here; the checks below need a level asset.
            continue;
        }
        EXPECT_EQ(level->LevelType(), Type::LevelAsset);
        EXPECT_EQ(level->MusicId(), music[world]);
        EXPECT_EQ(level->BackgroundId(), world);
        EXPECT_EQ(level->WorldParticlesId(), particles[world]);
        ASSERT_NE(level->LevelAsset(), nullptr);
        MapEditor::SavesSystem::MapSaveData data =
            MapEditor::SavesSystem::LevelFileFormat().Read(level->LevelAsset()->bytes(), "level " + std::to_string(i));
        EXPECT_EQ(data.GeneralData, (MapEditor::SavesSystem::GeneralMapData{level->BackgroundId(), level->MusicId()}));
    }
    engine::Content::Reset();
}

}  // namespace
