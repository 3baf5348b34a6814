#pragma once
// A TrueType font file opened at the pixel sizes asked for (each size once). The bold and italic
// faces are the family's files beside it when there are ("DejaVuSans.ttf" -> "DejaVuSans-Bold.ttf",
// "-Oblique" or "-Italic", "-BoldOblique" or "-BoldItalic"), else the font drawn in that style.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui {

class Font {
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // DejaVu Sans; null (an error logged once) when the file is missing.
    static std::shared_ptr<Font> Default();
    // By file path, or by a file name in the system's DejaVu folder ("DejaVuSansMono"); cached.
    static std::shared_ptr<Font> Find(std::string_view nameOrPath);

    ~Font();
    const std::string& path() const { return path_; }
    // The face at a pixel size; null when the file cannot be opened.
    TTF_Font* Get(int pixelSize, bool bold, bool italic = false);

    explicit Font(std::string path);

private:
    std::string path_;
    std::string styled_[4];  // files by style (bit 0 bold, bit 1 italic); empty: draw the style
    std::map<std::pair<int, int>, TTF_Font*> faces_;
};

}  // namespace engine::ui
