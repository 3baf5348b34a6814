/*
 * Steps the game's language through the list of names that LocalizationSystem gives. The selection
 * lives in LocalizationSystem, not here: Step works out the neighbour of the current one, selects
 * it, saves it through the config system and redraws the flag.
 */
#include "screens/options/OptionsMenuItemLanguage.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "foundation/localization/FlagsSpritesSet.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/persistent/ConfigSystem.h"

namespace Game::UI {

WOODHEW_TYPE(OptionsMenuItemLanguage, "Game.UI.OptionsMenuItemLanguage") {}

void OptionsMenuItemLanguage::Fields(engine::FieldVisitor& v) {
    OptionsMenuItem::Fields(v);
    v.Field("_flagImage", _flagImage);
    v.Field("_flagsSpritesSet", _flagsSpritesSet);
    v.Field("_configSystem", _configSystem);
}

void OptionsMenuItemLanguage::InjectDependencies(engine::di::Injector& in) {
    // A config system that is already set is kept, and the injector is not asked.
    if (_configSystem) return;
    Core::Persistent::ConfigSystem* config = nullptr;
    in.Optional(config);
    _configSystem.Reset(config);
}

int OptionsMenuItemLanguage::GetCurrentLanguageIndex() {
    const auto& names = LocalizationSystem::LanguagesNames();
    const auto& selected = LocalizationSystem::SelectedLanguage();
    if (!selected) return 0;
    const auto found = std::find(names.begin(), names.end(), *selected);
    return found == names.end() ? 0 : static_cast<int>(found - names.begin());
}

void OptionsMenuItemLanguage::Step(int direction) {
    const auto& names = LocalizationSystem::LanguagesNames();
    if (names.empty()) return;
    const int count = static_cast<int>(names.size());
    // Adding count keeps the left operand of % from going negative. With five languages, index 0
    // and -1 give 4 % 5 = 4, and index 4 and +1 give 10 % 5 = 0. This holds for steps of one
    // either way.
    const int next = (GetCurrentLanguageIndex() + direction + count) % count;
    LocalizationSystem::SetSelectedLanguage(names[next]);
    // Without a config the language still changes but is not stored.
    if (auto* config = _configSystem ? _configSystem->Config() : nullptr) {
        config->Language = names[next];
        _configSystem->Save();
    }
    // Must come after the selection, because the flag is looked up through the selected language's
    // "flag_sprite" text.
    UpdateFlag();
}

void OptionsMenuItemLanguage::UpdateFlag() {
    if (!_flagImage) return;
    // A flag the set lacks shows none.
    auto* flag = _flagsSpritesSet ? _flagsSpritesSet->Get(LocalizationSystem::Get("flag_sprite").first) : nullptr;
    _flagImage->SetSprite(flag);
    _flagImage->SetEnabled(flag != nullptr);
}

}  // namespace Game::UI
