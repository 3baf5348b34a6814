#pragma once
// The shared game model: the two characters' models, the first player's character, progress
// through the campaign, lives, the checkpoint reached and the letters collected in this level.

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace Game {

enum class Character { None = 0, Woodhew = 1, Bear = 2 };

}  // namespace Game

namespace Game::Model {

using QTools::Modules::ScriptableValues::IntValue;

class WoodhewModel : public engine::DataAsset {
public:
    engine::Ref<IntValue> HealthPoints;
    void Fields(engine::FieldVisitor& v) override;
};

class GameModel : public engine::DataAsset {
public:
    engine::Ref<WoodhewModel> WoodhewModel_;
    engine::Ref<WoodhewModel> BearModel;
    Character MainPlayerCharacter = Character::None;
    engine::Ref<IntValue> UnlockedLevelIndex;
    engine::Ref<IntValue> CurrentLevelIndex;
    engine::Ref<IntValue> Lifes;
    engine::Ref<IntValue> CheckPointIndex;
    std::vector<int> CollectedLettersIndices;

    GameModel() { CollectedLettersIndices.reserve(6); }
    void Fields(engine::FieldVisitor& v) override;

    // Throws std::out_of_range for a character outside the enumeration.
    IntValue* MainPlayerHealthPoints() const;
    IntValue* SecondPlayerHealthPoints() const;
    Character SecondPlayerCharacter() const;
    bool AlreadyCollectedEveryLetter() const { return CollectedLettersIndices.size() == 6; }
};

class CurrencySystem : public engine::DataAsset {
public:
    engine::Event<int> OnAmountUpdated;

    int Amount() const;
    void SetAmount(int value);
    void Give(int amount) { SetAmount(Amount() + amount); }
    bool CanMakeTransaction(int cost) const { return Amount() >= cost; }
    bool MakeTransaction(int cost);
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<IntValue> _intValueAmount;
};

}  // namespace Game::Model
