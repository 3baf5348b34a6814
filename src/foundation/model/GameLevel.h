#pragma once
// One campaign level: how it starts (a scene, a level file, or one of the three boss fights), its
// scene or file, and its music, background and world particles.

#include <climits>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/TextAsset.h"
#include "foundation/levels/ILevel.h"

namespace Game::Model {

class GameLevel : public QTools::Modules::LevelsSystem::LevelAssetBase {
public:
    enum class LevelTypes { SceneName = 0, LevelAsset = 1, BulldozerBoss = 2, DrillBoss = 3, FinalBoss = 4 };

    int Index() const override { return _levelIndex; }
    LevelTypes LevelType() const { return _levelType; }
    const std::string& SceneName() const { return _sceneName; }
    engine::TextAsset* LevelAsset() const { return _levelAsset.get(); }
    const std::string& MusicId() const { return _musicId; }
    int BackgroundId() const { return _backgroundId; }
    const std::string& WorldParticlesId() const { return _worldParticlesId; }
    // Five levels to a world, both counted from 1.
    int WorldNumber() const { return Index() / 5 + 1; }
    int LevelNumberInWorld() const { return Index() % 5 + 1; }

    void Fields(engine::FieldVisitor& v) override;

private:
    int _levelIndex = INT_MIN;  // a record never given an index matches no real level
    LevelTypes _levelType = LevelTypes::SceneName;
    std::string _sceneName;
    engine::Ref<engine::TextAsset> _levelAsset;
    std::string _musicId;
    int _backgroundId = 0;
    std::string _worldParticlesId;
};

}  // namespace Game::Model
