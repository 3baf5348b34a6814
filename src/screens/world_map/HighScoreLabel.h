#pragma once
// The best score under a completed tile, with a cup beside the number.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}

namespace Game::UI::Views {

class HighScoreLabel : public engine::Behaviour {
public:
    // Thousands grouped by "," without decimals, as "N0" writes them in "en-US".
    static std::string FormatScore(int score);
    // Writes the score and puts the cup just right of the text's middle.
    void SetScore(int score);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::ui::Text> _text;
    engine::Ref<engine::ui::Image> _cupImage;
};

}  // namespace Game::UI::Views
