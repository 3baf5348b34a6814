/*
 * Turns a marked-up string into a list of text runs, each with one complete style. Parse walks the
 * text once, gathering characters into the current run and keeping a stack of styles whose top
 * applies to that run. A recognised start tag pushes a changed copy of the top style, and its end
 * tag pops it. Text that is not a recognised tag passes through as literal characters, so Parse
 * has no failure result.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace engine::ui {

namespace {

// A complete style, not a difference from the one below it, so closing a tag needs only a pop. The
// zeros in size and the line fields are passed on to TextRun, where they mean the default.
struct Style {
    bool hasColor = false;
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;
    float lineScale = 0;
    float lineUnits = 0;
};

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays and makes the value fail to
// parse later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

// Writes out only on success. Names are matched exactly, so "Red" is refused.
bool RichText::ParseColor(std::string_view v, Color& out) {
    v = Unquote(v);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return false;
        float ch[4] = {1, 1, 1, 1};
        // Each step reads the two digits after index i. "#FF8000" gives 1, 128/255 (about 0.5) and
        // 0, and alpha keeps its preset 1 because the loop ends before a fourth pair.
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            int hi = Hex(v[i + 1]), lo = Hex(v[i + 2]);
            if (hi < 0 || lo < 0) return false;
            ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {ch[0], ch[1], ch[2], ch[3]};
        return true;
    }
    static const std::pair<std::string_view, Color> names[] = {
        {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},         {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"orange", {1, 0.65f, 0, 1}},  {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.65f, 0.16f, 0.16f, 1}},
    };
    for (auto& [name, c] : names)
        if (name == v) {
            out = c;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view text, bool richText) {
    std::vector<TextRun> runs;
    if (!richText) {
        runs.push_back({std::string(text)});
        return runs;
    }
    std::vector<Style> stack{Style{}};
    std::vector<std::string> open;  // tag names on the stack, for matching end tags
    std::string current;
    // Ends the current run under the top style, so it must be called before the stack changes.
    // Empty text adds no run: "<b></b>" yields nothing.
    auto flush = [&] {
        if (current.empty()) return;
        const Style& s = stack.back();
        runs.push_back({std::move(current), s.hasColor, s.color, s.bold, s.italic, s.size, s.lineScale, s.lineUnits});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            current += text[i++];
            continue;
        }
        size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos) {
            current.append(text.substr(i));
            break;
        }
        std::string_view tag = text.substr(i + 1, close - i - 1);
        bool handled = false;
        if (!tag.empty() && tag[0] == '/') {
            std::string_view name = tag.substr(1);
            // Only the innermost open tag can be closed. In "<b><i>x</b>" the end tag stays as
            // text and both styles run on.
            if (!open.empty() && open.back() == name) {
                flush();
                open.pop_back();
                stack.pop_back();
                handled = true;
            }
        } else {
            Style s = stack.back();
            size_t eq = tag.find('=');
            std::string_view name = tag.substr(0, eq);
            std::string_view value = eq == std::string_view::npos ? std::string_view{} : tag.substr(eq + 1);
            if (name == "b" && eq == std::string_view::npos) {
                s.bold = true;
                handled = true;
            } else if (name == "i" && eq == std::string_view::npos) {
                s.italic = true;
                handled = true;
            } else if (name == "color" && ParseColor(value, s.color)) {
                s.hasColor = true;
                handled = true;
            } else if (name == "size") {
                value = Unquote(value);
                int n = 0;
                auto r = std::from_chars(value.data(), value.data() + value.size(), n);
                // The whole value must be a number, so "12px" is refused and the tag shows as
                // text.
                if (r.ec == std::errc() && r.ptr == value.data() + value.size() && n > 0 && n <= 512) {
                    s.size = n;
                    handled = true;
                }
            } else if (name == "line-height") {
                value = Unquote(value);
                float scale = 1, number = 0;
                bool units = true;
                if (value.ends_with('%')) {
                    scale = 0.01f;
                    units = false;
                    value.remove_suffix(1);
                } else if (value.ends_with("em")) {
                    units = false;
                    value.remove_suffix(2);
                }
                auto r = std::from_chars(value.data(), value.data() + value.size(), number);
                if (r.ec == std::errc() && r.ptr == value.data() + value.size() && number >= 0 && number <= 10000) {
                    // Only one of the two fields is set, replacing an outer line height: "150%"
                    // and "1.5em" both give scale 1.5, and "40" gives 40 units. A value of 0
                    // leaves both at 0, which means the default.
                    s.lineScale = units ? 0 : number * scale;
                    s.lineUnits = units ? number : 0;
                    handled = true;
                }
            }
            if (handled) {
                flush();
                stack.push_back(s);
                open.emplace_back(name);
            }
        }
        // For an unrecognised tag only the '<' is taken as text and scanning resumes right after
        // it, so in "a<b c<i>x</i>" the inner <i> still works.
        if (handled) i = close + 1;
        else current += text[i++];
    }
    flush();
    return runs;
}

}  // namespace engine::ui
