#pragma once
// A rich-text label made of several translated keys, each with a prefix and a suffix around it and
// the language's line height; follows every language selection while enabled.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

class MultiLocalizedText : public engine::Behaviour {
public:
    struct LocalizationData {
        std::string Prefix;
        std::string Suffix;
        std::string Key;

        // The key's translation in the selected language between Prefix and Suffix, wrapped in the
        // language's line height.
        std::string Result() const;
        void Fields(engine::FieldVisitor& v);
    };

    // Unset: the rich-text label on the same object.
    engine::Ref<engine::ui::Text> Text;
    std::vector<LocalizationData> Translations;

    // Shows every entry's Result, in list order.
    void UpdateText();
    void SetText(const std::string& text);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};
