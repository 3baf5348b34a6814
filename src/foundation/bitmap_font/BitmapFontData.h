#pragma once
// A pixel-art font: one picture per letter (upper case, digits and signs), the extra advance after
// every letter, the advance of a space and the line height, all in canvas units.

#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class BitmapFontData : public engine::DataAsset {
public:
    struct LetterInfo {
        int Letter = 0;  // a 16-bit character code
        engine::Ref<engine::render::Sprite> Sprite;
        void Fields(engine::FieldVisitor& v);
    };

    std::vector<LetterInfo> Letters;
    float SpaceWidth = 32;

    // The first letter's picture equal to the character, or null.
    engine::render::Sprite* TryGetSpriteForLetter(char16_t letter) const;
    float LineHeight() const { return _lineHeight; }
    float SpaceBetweenLetters() const { return _spaceBetweenLetters; }
    // The font's texture: the one set, else that of its first letter.
    engine::render::Texture* Texture() const;

    void SetSpacing(float spaceBetweenLetters, float lineHeight) {
        _spaceBetweenLetters = spaceBetweenLetters;
        _lineHeight = lineHeight;
    }
    void Fields(engine::FieldVisitor& v) override;

private:
    float _spaceBetweenLetters = 0;
    float _lineHeight = 1;
};
