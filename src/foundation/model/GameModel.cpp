/*
 * Registers the model types and enums, names the fields they hand to the engine's visitor, and
 * works out each player's character and health. Only the main character is stored; the second is
 * derived as the other one of Woodhew and Bear. Health and currency sit in referenced value
 * objects, and an empty reference reads as null health or an amount of zero.
 */
#include "foundation/model/GameModel.h"

#include <stdexcept>

#include "engine/core/Fields.h"
#include "foundation/model/GameLevel.h"

namespace Game::Model {

WOODHEW_ENUM(Character, "Game.Character", {{"None", 0}, {"Woodhew", 1}, {"Bear", 2}});
// Repeats the names and numbers of the enum in GameLevel.h, so a kind added there needs an entry
// here too.
WOODHEW_ENUM(GameLevel::LevelTypes, "Game.Model.GameLevel+LevelTypes",
             {{"SceneName", 0}, {"LevelAsset", 1}, {"BulldozerBoss", 2}, {"DrillBoss", 3}, {"FinalBoss", 4}});
WOODHEW_TYPE(GameLevel, "Game.Model.GameLevel") {}
WOODHEW_TYPE(WoodhewModel, "Game.Model.WoodhewModel") {}
WOODHEW_TYPE(GameModel, "Game.Model.GameModel") {}
WOODHEW_TYPE(CurrencySystem, "Game.Model.CurrencySystem") {}

void GameLevel::Fields(engine::FieldVisitor& v) {
    v.Field("_levelIndex", _levelIndex);
    v.Field("_levelType", _levelType);
    v.Field("_sceneName", _sceneName);
    v.Field("_levelAsset", _levelAsset);
    v.Field("_musicId", _musicId);
    v.Field("_backgroundId", _backgroundId);
    v.Field("_worldParticlesId", _worldParticlesId);
}

void WoodhewModel::Fields(engine::FieldVisitor& v) { v.Field("HealthPoints", HealthPoints); }

void GameModel::Fields(engine::FieldVisitor& v) {
    v.Field("WoodhewModel", WoodhewModel_);
    v.Field("BearModel", BearModel);
    v.Field("UnlockedLevelIndex", UnlockedLevelIndex);
    v.Field("CurrentLevelIndex", CurrentLevelIndex);
    v.Field("Lifes", Lifes);
    v.Field("CheckPointIndex", CheckPointIndex);
    // Designer-set start value; the character choice of the menus sets it during a run.
    v.Field("MainPlayerCharacter", MainPlayerCharacter);
}

// Null means either that no character is chosen or that a reference on the way to the chosen one's
// health is empty.
IntValue* GameModel::MainPlayerHealthPoints() const {
    switch (MainPlayerCharacter) {
        case Character::None: return nullptr;
        case Character::Woodhew: return WoodhewModel_ ? WoodhewModel_->HealthPoints.get() : nullptr;
        case Character::Bear: return BearModel ? BearModel->HealthPoints.get() : nullptr;
    }
    // Reached only when the stored number matches no enumerator, for instance 3.
    throw std::out_of_range("MainPlayerCharacter");
}

// Crossed against the main player's lookup: with Woodhew as main, this gives the bear's health. It
// must keep the same pairing as SecondPlayerCharacter.
IntValue* GameModel::SecondPlayerHealthPoints() const {
    switch (MainPlayerCharacter) {
        case Character::Woodhew: return BearModel ? BearModel->HealthPoints.get() : nullptr;
        case Character::Bear: return WoodhewModel_ ? WoodhewModel_->HealthPoints.get() : nullptr;
        default: return nullptr;
    }
}

Character GameModel::SecondPlayerCharacter() const {
    switch (MainPlayerCharacter) {
        case Character::Woodhew: return Character::Bear;
        case Character::Bear: return Character::Woodhew;
        default: return Character::None;
    }
}

void CurrencySystem::Fields(engine::FieldVisitor& v) { v.Field("_intValueAmount", _intValueAmount); }

int CurrencySystem::Amount() const { return _intValueAmount ? _intValueAmount->Value() : 0; }

// The value is stored before the event is raised, so handlers run after the change.
void CurrencySystem::SetAmount(int value) {
    if (_intValueAmount) _intValueAmount->SetValue(value);
    OnAmountUpdated.Invoke(value);
}

// Takes the whole cost or nothing: with 50 held, a cost of 50 leaves 0 and returns true, while 51
// returns false without a change or an event.
bool CurrencySystem::MakeTransaction(int cost) {
    if (Amount() < cost) return false;
    SetAmount(Amount() - cost);
    return true;
}

}  // namespace Game::Model
