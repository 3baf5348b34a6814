/*
 * Turns a list of input edges into text and back, so that one run's input can be stored and played
 * again. Save writes what Serialize builds; Load checks the size, reads the file and hands the
 * text to Parse, which cuts it into lines and lets a LineReader take each one apart field by
 * field. Both directions share the kKinds table, and the field order in Serialize's switch has to
 * match the one in Parse's. Parse gives up at the first faulty line, so the caller gets a whole
 * recording or nothing.
 */
#include "engine/input/InputRecording.h"

#include <SDL.h>

#include <bitset>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Files.h"
#include "engine/input/InputTypes.h"

namespace engine::input {
namespace {

using Kind = InputEdge::Kind;

struct KindName {
    Kind kind;
    std::string_view name;
};
// A new kind needs a row here and a case in both switches below. The words must not contain a
// space, because LineReader::Next ends a token there.
constexpr KindName kKinds[] = {
    {Kind::Key, "key"},         {Kind::MouseButton, "mbutton"}, {Kind::MouseMove, "mmove"},
    {Kind::MouseWheel, "wheel"}, {Kind::PadAdded, "pad+"},      {Kind::PadRemoved, "pad-"},
    {Kind::PadButton, "pbutton"}, {Kind::PadAxis, "paxis"},     {Kind::TouchDown, "tdown"},
    {Kind::TouchMove, "tmove"},  {Kind::TouchUp, "tup"},
};

std::string_view NameOf(Kind k) {
    for (auto& e : kKinds)
        if (e.kind == k) return e.name;
    return "?";
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale, so positions and axis values survive the round trip exactly.
void AppendFloat(std::string& out, float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// The longest 64-bit value takes 20 characters with its sign, so the buffer cannot run out. Flags
// passed as bool come out as 0 or 1.
void AppendInt(std::string& out, long long v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

// Reads the space-separated fields of one line, each placed by its column for messages.
class LineReader {
public:
    // Keeps views of the line and the file name, so both must outlive the reader. error may be
    // null; failures are then reported by the return value alone.
    LineReader(std::string_view line, std::string_view file, size_t lineNo, std::string* error)
        : line_(line), file_(file), lineNo_(lineNo), error_(error) {}

    // Returns false in every case, so that a check can end in "return Fail(...)". The column is
    // that of the last token started, counted in bytes from 1.
    bool Fail(std::string_view what) {
        if (error_)
            *error_ = std::string(file_) + ": line " + std::to_string(lineNo_) + ", column " +
                      std::to_string(tokenStart_ + 1) + ": " + std::string(what);
        return false;
    }

    // Skips any run of spaces before the token and leaves pos_ on the space after it, which Rest
    // relies on. In "12 key 4 1" the first call yields "12" and stops at offset 2; the second
    // yields "key".
    bool Next(std::string_view& token, std::string_view what) {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
        tokenStart_ = pos_;
        if (pos_ >= line_.size()) return Fail("missing " + std::string(what));
        size_t end = line_.find(' ', pos_);
        if (end == std::string_view::npos) end = line_.size();
        token = line_.substr(pos_, end - pos_);
        pos_ = end;
        return true;
    }

    bool Int(long long& out, long long lo, long long hi, std::string_view what) {
        std::string_view t;
        if (!Next(t, what)) return false;
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        // The number has to fill the whole token: for "12x" from_chars succeeds but stops at the
        // x, and the pointer check refuses it. A value too large for long long fails through ec.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size())
            return Fail("expected a whole number for " + std::string(what) + ", found \"" + std::string(t) + "\"");
        if (out < lo || out > hi)
            return Fail(std::string(what) + " " + std::string(t) + " is outside " + std::to_string(lo) + ".." +
                        std::to_string(hi));
        return true;
    }

    bool Flag(bool& out, std::string_view what) {
        long long v;
        if (!Int(v, 0, 1, what)) return false;
        out = v != 0;
        return true;
    }

    bool Float(float& out, float lo, float hi, std::string_view what) {
        std::string_view t;
        if (!Next(t, what)) return false;
        auto r = std::from_chars(t.data(), t.data() + t.size(), out);
        // from_chars also accepts "inf" and "nan". A NaN would slip through the range check below,
        // since both comparisons are false for it.
        if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(out))
            return Fail("expected a finite number for " + std::string(what) + ", found \"" + std::string(t) + "\"");
        if (out < lo || out > hi) return Fail(std::string(what) + " " + std::string(t) + " is out of range");
        return true;
    }

    // The rest of the line after one space (a name may hold spaces).
    bool Rest(std::string& out, std::string_view what) {
        // Skips one space only, so further leading spaces belong to the name. With nothing left
        // the name is empty, which is not an error.
        if (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
        tokenStart_ = pos_;
        out.assign(line_.substr(pos_));
        if (out.size() > InputRecording::kMaxNameBytes) return Fail(std::string(what) + " is too long");
        for (char ch : out)
            if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) return Fail(std::string(what) + " holds a control character");
        pos_ = line_.size();
        return true;
    }

    bool End() {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
        tokenStart_ = pos_;
        return pos_ == line_.size() || Fail("unexpected text at the end of the line");
    }

private:
    std::string_view line_, file_;
    size_t lineNo_;
    std::string* error_;
    // pos_ is the next unread byte; tokenStart_ is where the current field began and serves only
    // the column in messages.
    size_t pos_ = 0, tokenStart_ = 0;
};

}  // namespace

std::string InputRecording::Serialize() const {
    std::string out;
    // A rough guess at the final size that saves regrowing the string; longer lines still fit.
    out.reserve(32 + entries.size() * 24);
    out.append(kHeader).append(" ").append(std::to_string(kVersion)).append("\n");
    for (const Entry& e : entries) {
        const InputEdge& d = e.edge;
        AppendInt(out, e.frame);
        out += ' ';
        out.append(NameOf(d.kind));
        auto sp = [&] { out += ' '; };
        switch (d.kind) {
            case Kind::Key: sp(); AppendInt(out, d.index); sp(); AppendInt(out, d.down); break;
            case Kind::MouseButton:
                sp(); AppendInt(out, d.index); sp(); AppendInt(out, d.down);
                sp(); AppendFloat(out, d.x); sp(); AppendFloat(out, d.y); sp(); AppendInt(out, d.fromTouch);
                break;
            case Kind::MouseMove:
                sp(); AppendFloat(out, d.x); sp(); AppendFloat(out, d.y); sp(); AppendInt(out, d.fromTouch);
                break;
            case Kind::MouseWheel: sp(); AppendFloat(out, d.x); sp(); AppendFloat(out, d.y); break;
            // The name goes last because it may hold spaces. The text after the id ends in the
            // single space that Rest skips.
            case Kind::PadAdded: {
                sp(); AppendInt(out, d.device); out.append(d.gameController ? " gc " : " joy ");
                std::string name = d.name.substr(0, kMaxNameBytes);
                // A line break inside a name would split the entry in two, and Rest refuses the
                // other control characters, so each one becomes a space.
                for (char& c : name)
                    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
                out.append(name);
                break;
            }
            case Kind::PadRemoved: sp(); AppendInt(out, d.device); break;
            case Kind::PadButton:
                sp(); AppendInt(out, d.device); sp(); AppendInt(out, d.index); sp(); AppendInt(out, d.down);
                break;
            case Kind::PadAxis: sp(); AppendInt(out, d.device); sp(); AppendInt(out, d.index); sp(); AppendFloat(out, d.x); break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
                sp(); AppendInt(out, d.device); sp(); AppendFloat(out, d.x); sp(); AppendFloat(out, d.y);
                break;
        }
        out += '\n';
    }
    return out;
}

std::optional<InputRecording> InputRecording::Parse(std::string_view text, std::string_view fileName,
                                                    std::string* error) {
    // For faults that concern a whole line or the file, reported without a column. Faults in a
    // field go through LineReader::Fail, which adds one.
    auto fail = [&](size_t lineNo, std::string_view what) -> std::optional<InputRecording> {
        if (error) *error = std::string(fileName) + ": line " + std::to_string(lineNo) + ": " + std::string(what);
        return std::nullopt;
    };
    if (text.size() > kMaxFileBytes) return fail(1, "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");

    InputRecording rec;
    // Which pads are connected and which fingers are down at the current line. They let Parse
    // refuse edges that make no sense in sequence, such as a button of a pad that was never added.
    std::bitset<kMaxPads> pads;
    std::bitset<kMaxFingers> fingers;
    std::int64_t lastFrame = 0;
    size_t pos = 0, lineNo = 0;
    bool header = false;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // On a last line without a line break, end is text.size(), so pos moves past the end and
        // the loop stops.
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.size() > kMaxLineBytes) return fail(lineNo, "the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
        if (line.find('\0') != std::string_view::npos) return fail(lineNo, "the line holds a zero byte");

        LineReader r(line, fileName, lineNo, error);
        // The header has to be the very first line; blank lines and '#' lines are skipped only
        // after it.
        if (!header) {
            std::string_view magic;
            long long version;
            if (!r.Next(magic, "the header")) return std::nullopt;
            if (magic != kHeader) {
                r.Fail("expected the header \"" + std::string(kHeader) + " " + std::to_string(kVersion) + "\"");
                return std::nullopt;
            }
            if (!r.Int(version, 1, kVersion, "the version") || !r.End()) return std::nullopt;
            header = true;
            continue;
        }
        if (line.empty() || line[0] == '#') continue;

        long long frame;
        std::string_view kindName;
        if (!r.Int(frame, 0, kMaxFrame, "the frame")) return std::nullopt;
        // InputSystem::OnBeginFrame plays entries from the front and stops at the first one that
        // lies ahead, so an entry out of order would be played late. Several edges in one frame
        // are fine.
        if (frame < lastFrame) {
            r.Fail("frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame));
            return std::nullopt;
        }
        lastFrame = frame;
        if (!r.Next(kindName, "the kind of edge")) return std::nullopt;
        InputEdge d;
        bool known = false;
        for (auto& k : kKinds) {
            if (k.name == kindName) {
                d.kind = k.kind;
                known = true;
            }
        }
        if (!known) {
            r.Fail("unknown kind of edge \"" + std::string(kindName) + "\"");
            return std::nullopt;
        }

        long long a = 0, b = 0;
        bool ok = true;
        const float c = kMaxCoordinate;
        switch (d.kind) {
            case Kind::Key:
                // The && chain stops at the first bad field, so *error keeps the message for that
                // one. The index is stored even after a failure, but the entry is then dropped
                // with the rest.
                ok = r.Int(a, 0, SDL_NUM_SCANCODES - 1, "the scancode") && r.Flag(d.down, "the key state");
                d.index = static_cast<int>(a);
                break;
            case Kind::MouseButton:
                ok = r.Int(a, 0, kMouseButtonCount - 1, "the mouse button") && r.Flag(d.down, "the button state") &&
                     r.Float(d.x, -c, c, "x") && r.Float(d.y, -c, c, "y") && r.Flag(d.fromTouch, "the touch flag");
                d.index = static_cast<int>(a);
                break;
            case Kind::MouseMove:
                ok = r.Float(d.x, -c, c, "x") && r.Float(d.y, -c, c, "y") && r.Flag(d.fromTouch, "the touch flag");
                break;
            case Kind::MouseWheel: ok = r.Float(d.x, -c, c, "the wheel x") && r.Float(d.y, -c, c, "the wheel y"); break;
            case Kind::PadAdded: {
                std::string_view kind;
                ok = r.Int(a, 0, kMaxPads - 1, "the pad id");
                // pads may be indexed only once Int has accepted the id, as operator[] does not
                // check its range. The bit is set after the name has been read as well.
                if (ok && pads[a]) ok = r.Fail("pad " + std::to_string(a) + " is already connected");
                if (ok) ok = r.Next(kind, "gc or joy");
                if (ok && kind != "gc" && kind != "joy") ok = r.Fail("expected gc or joy, found \"" + std::string(kind) + "\"");
                if (ok) ok = r.Rest(d.name, "the pad name");
                d.device = static_cast<int>(a);
                d.gameController = kind == "gc";
                if (ok) pads[a] = true;
                break;
            }
            case Kind::PadRemoved:
            case Kind::PadButton:
            case Kind::PadAxis:
                ok = r.Int(a, 0, kMaxPads - 1, "the pad id");
                if (ok && !pads[a]) ok = r.Fail("pad " + std::to_string(a) + " is not connected");
                d.device = static_cast<int>(a);
                // Leaves before pads is changed or the second number is read. For pad- that number
                // is not read at all and index stays 0.
                if (!ok) break;
                if (d.kind == Kind::PadRemoved) pads[a] = false;
                else if (d.kind == Kind::PadButton)
                    ok = r.Int(b, 0, SDL_CONTROLLER_BUTTON_MAX - 1, "the pad button") && r.Flag(d.down, "the button state");
                else
                    ok = r.Int(b, 0, SDL_CONTROLLER_AXIS_MAX - 1, "the pad axis") && r.Float(d.x, -1, 1, "the axis value");
                d.index = static_cast<int>(b);
                break;
            case Kind::TouchDown:
            case Kind::TouchMove:
            case Kind::TouchUp:
                ok = r.Int(a, 0, kMaxFingers - 1, "the finger");
                d.device = static_cast<int>(a);
                if (ok && d.kind == Kind::TouchDown && fingers[a]) ok = r.Fail("finger " + std::to_string(a) + " is already down");
                if (ok && d.kind != Kind::TouchDown && !fingers[a]) ok = r.Fail("finger " + std::to_string(a) + " is not down");
                ok = ok && r.Float(d.x, -c, c, "x") && r.Float(d.y, -c, c, "y");
                // tdown and tmove leave the finger marked as down, tup frees it. So "tdown 0, tup
                // 0, tdown 0" is accepted, while a second tdown without the tup is refused.
                if (ok) fingers[a] = d.kind != Kind::TouchUp;
                break;
        }
        if (!ok || !r.End()) return std::nullopt;
        rec.entries.push_back(Entry{frame, std::move(d)});
    }
    // Reached without a header only when the text is empty, since a first line either sets the
    // flag or ends the parse.
    if (!header) return fail(1, "expected the header \"" + std::string(kHeader) + " " + std::to_string(kVersion) + "\"");
    return rec;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string* error) {
    std::error_code ec;
    auto size = std::filesystem::file_size(path, ec);
    // Looks at the size first so that an oversized file is not read into memory. If the size
    // cannot be determined, ReadAll gets to try; Parse checks the length again.
    if (!ec && size > kMaxFileBytes) {
        if (error) *error = path + ": the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return std::nullopt;
    }
    auto text = Files::ReadAll(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}

bool InputRecording::Save(const std::string& path) const { return Files::WriteAtomic(path, Serialize()); }

}  // namespace engine::input
