/*
 * Writes a score into the text and then shifts the cup by the width that the new text asks for,
 * which is why the text is set before the cup is placed.
 */
#include "screens/world_map/HighScoreLabel.h"

#include "engine/core/Fields.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Game::UI::Views {

WOODHEW_TYPE(HighScoreLabel, "Game.UI.Views.HighScoreLabel") {}

void HighScoreLabel::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_text", _text);
    v.Field("_cupImage", _cupImage);
}

// The engine's number format is culture-free and groups with ",", which is what "en-US" gives.
std::string HighScoreLabel::FormatScore(int score) { return engine::FormatNumber(score, "N0"); }

void HighScoreLabel::SetScore(int score) {
    auto* text = _text.get();
    if (!text) return;
    text->SetText(FormatScore(score));
    auto* cup = _cupImage.get();
    if (!cup) return;
    auto& rect = engine::ui::RequireRect(cup->gameObject());
    const engine::Vec2 at = rect.anchoredPosition();
    // Half the text's width plus one full cup width: a text 80 wide and a cup 30 wide give x = 40
    // + 30 = 70. The height stays as laid out.
    rect.SetAnchoredPosition({text->preferredWidth() * 0.5f + rect.rect().width, at.y});
}

}  // namespace Game::UI::Views
