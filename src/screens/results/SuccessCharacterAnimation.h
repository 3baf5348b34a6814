#pragma once
// A character celebrating on the level-complete screen: its idle clip, broken now and then by one
// of its interstitial clips.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "foundation/model/GameModel.h"

namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class ImageAnimator;
}

namespace Game::UI::Views {

class SuccessCharacterAnimation : public engine::Behaviour {
public:
    struct CharacterInfo {
        Game::Character Character = Game::Character::None;
        engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> IdleAnimationClip;
        std::vector<engine::Ref<SpriteAnimationsSystem::FramesAnimationClip>> InterstitialClips;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr float kIdleAgainDelay = 0.15f;

    // The last entry for that character (unchanged when none), its idle clip from the start.
    void SetCharacter(Game::Character character);
    engine::Routine Co_SetIdleAnimationDelayed(float seconds);

    Game::Character CurrentCharacter() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    const CharacterInfo* Current() const;
    float NextInterstitialDelay() const;
    void PlayIdle();

    engine::Ref<SpriteAnimationsSystem::ImageAnimator> _imageAnimator;
    std::vector<CharacterInfo> _characters;
    engine::Vec2 _minMaxInterstitialDelay{2, 4};
    float _nextInterstitialTimer = 0;
    int _currentCharacter = -1;
};

}  // namespace Game::UI::Views
