/*
 * Turns the text of a level source into map data and, through Compile, into the bytes of a level
 * file. A Compilation first reads all lines, collecting the legend, grid rows, placed objects and
 * general settings, and only then turns the grids into tile positions. Faults are recorded with
 * their place and reading goes on, so one run can report many. Names, ranges and properties are
 * checked against the content catalogue, and a result is returned only if the run added no fault.
 */
#include "LevelCompiler.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <set>

#include "PropertyCheck.h"
#include "flow/level_format/LevelFileFormat.h"

namespace levels {
namespace {

using namespace MapEditor::SavesSystem;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

// One word of a line. For key=value, `text` holds the whole word and `key` and `value` its two
// parts. Columns count from 1, which leaves 0 free to mean that there is no "=".
struct Token {
    std::string text;  // quotes removed from a quoted value
    int column = 1;
    int valueColumn = 0;  // of the text after "=" in key=value, 0 when there is none
    std::string key, value;
};

// Splits at white space; a double-quoted part may hold spaces ("\"" and "\\" inside).
std::vector<Token> Tokenize(std::string_view line, int line0, std::vector<Fault>& faults, const std::string& file) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t') {
            ++i;
            continue;
        }
        Token t;
        t.column = static_cast<int>(i) + 1;
        bool quoted = false;
        // Quotes may open in the middle of a word: text="a b" is one token with key text and value
        // a b.
        while (i < line.size() && (quoted || (line[i] != ' ' && line[i] != '\t'))) {
            if (line[i] == '"') {
                quoted = !quoted;
            } else if (quoted && line[i] == '\\' && i + 1 < line.size()) {
                // Inside quotes a backslash takes the next character literally, so an escaped
                // quote does not close the text.
                t.text += line[++i];
            } else {
                // Only the first "=" outside quotes splits the word, so a=b=c has key a and value
                // b=c. The column is i + 2: one step past the "=" and one more because columns
                // start at 1.
                if (line[i] == '=' && !quoted && t.valueColumn == 0) {
                    t.key = t.text;
                    t.valueColumn = static_cast<int>(i) + 2;
                }
                t.text += line[i];
            }
            ++i;
        }
        // The open quote has swallowed the rest of the line. The token is still kept, so the line
        // is checked further.
        if (quoted) faults.push_back({file, line0, t.column, "a quoted text is not closed"});
        if (t.valueColumn) t.value = t.text.substr(t.key.size() + 1);
        tokens.push_back(std::move(t));
    }
    return tokens;
}

// The whole text has to be a number that fits an int. "-3" is accepted; "", "+5", "12x" and an
// overflowing number give none.
std::optional<int> ParseInt(const std::string& text) {
    int v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Spaces count as empty as well, so grid rows can be indented or have gaps. A tab does not, and is
// reported as an unknown tile character.
bool IsEmptyCell(char c) { return c == '.' || c == ' '; }

struct GridRow {
    int line;
    std::string text;
};
// The rows of one layer in source order, top row first. `layer` points into the catalogue.
struct LayerBlock {
    const ContentCatalogue::Layer* layer;
    std::vector<GridRow> rows;
};

// The state of one run over one source. It keeps references to its arguments, so it must not
// outlive them, and Run moves the collected objects out, so an instance serves for a single run.
class Compilation {
public:
    Compilation(const ContentCatalogue& catalogue, const std::string& file, std::vector<Fault>& faults)
        : catalogue_(catalogue), file_(file), faults_(faults) {}

    std::optional<MapSaveData> Run(std::string_view text) {
        const size_t before = faults_.size();
        ReadLines(text);
        MapSaveData data;
        // Grids are resolved only after the last line is read, so the legend may come after the
        // layers that use it.
        data.Layers = BuildLayers();
        data.Prefabs = std::move(prefabs_);
        CheckGeneral();
        // Faults of the whole source have no line of their own; placed at 1:1 they sort to the
        // front.
        if (starts_ == 0) Fail(1, 1, std::string("no ") + LevelCompiler::kStartTemplate + " is placed");
        if (finishes_ == 0) Fail(1, 1, std::string("no ") + LevelCompiler::kFinishTemplate + " is placed");
        // The 0 is used only when no background was read, and CheckGeneral has then recorded a
        // fault, so it does not reach a caller.
        data.GeneralData = GeneralMapData{background_.value_or(0), music_};
        // Grid faults are found last but belong to earlier lines, so this run's faults are put in
        // source order. Those already in the caller's list stay where they are, and the stable
        // sort keeps the order of faults at the same place.
        std::stable_sort(faults_.begin() + static_cast<std::ptrdiff_t>(before), faults_.end(),
                         [](const Fault& a, const Fault& b) { return std::pair(a.line, a.column) < std::pair(b.line, b.column); });
        if (faults_.size() != before) return std::nullopt;
        return data;
    }

private:
    enum class Block { None, Legend, Layer };

    // Only records the fault; the caller decides whether the rest of its line can still be
    // checked.
    void Fail(int line, int column, std::string message) { faults_.push_back({file_, line, column, std::move(message)}); }

    void ReadLines(std::string_view text) {
        Block block = Block::None;
        int blockLine = 0, line = 0;
        size_t at = 0;
        while (at <= text.size()) {
            size_t end = text.find('\n', at);
            if (end == std::string_view::npos) end = text.size();
            std::string_view raw = text.substr(at, end - at);
            if (raw.ends_with('\r')) raw.remove_suffix(1);
            ++line;
            at = end + 1;
            // A final newline leaves an empty last piece, which is not a line. An empty line in
            // the middle still goes through, since it may be a grid row.
            if (end == text.size() && raw.empty()) break;
            std::string_view trimmed = Trim(raw);
            // Tested before the grid rows are taken, so a row holding only "end" closes the block
            // and cannot be part of a grid.
            if (block != Block::None && trimmed == "end") {
                block = Block::None;
                continue;
            }
            if (block == Block::Layer) {
                // Rows are stored untrimmed and before the test for blanks and comments, because
                // leading spaces set the x position and a blank row still takes up a y. If the
                // layer line was wrong, currentLayer_ is null and the rows are skipped without
                // more faults.
                if (currentLayer_) currentLayer_->rows.push_back({line, std::string(raw)});
                continue;
            }
            // This applies inside a legend too, so a legend line starting with '#' is a comment
            // and '#' cannot stand for a tile.
            if (trimmed.empty() || trimmed.starts_with('#')) continue;
            if (block == Block::Legend) {
                LegendLine(raw, line);
                continue;
            }
            std::vector<Token> tokens = Tokenize(raw, line, faults_, file_);
            // There is at least one token, since the trimmed line is not empty.
            const std::string& word = tokens[0].text;
            if (word == "legend" || word == "layer") {
                block = word == "legend" ? Block::Legend : Block::Layer;
                blockLine = line;
                if (block == Block::Layer) LayerLine(tokens, line);
                else if (tokens.size() > 1) Fail(line, tokens[1].column, "\"legend\" takes nothing after it");
            } else if (word == "music") {
                MusicLine(tokens, line);
            } else if (word == "background") {
                BackgroundLine(tokens, line);
            } else if (word == "place") {
                PlaceLine(tokens, line);
            } else {
                Fail(line, tokens[0].column, "unknown line \"" + word + "\" (music, background, legend, layer or place)");
            }
        }
        // Reported at the line that opened the block, as the end of the text does not show which
        // block was left open.
        if (block != Block::None) Fail(blockLine, 1, std::string(block == Block::Legend ? "legend" : "layer") + " block has no \"end\"");
    }

    void LegendLine(std::string_view raw, int line) {
        // Blank lines were filtered out by ReadLines, so a character is always found.
        const size_t at = raw.find_first_not_of(" \t");
        const int column = static_cast<int>(at) + 1;
        const char symbol = raw[at];
        std::string_view rest = Trim(raw.substr(at + 1));
        // "g Grass" passes, while "gr Grass" fails because the second character is not white
        // space.
        if (at + 1 < raw.size() && raw[at + 1] != ' ' && raw[at + 1] != '\t') {
            Fail(line, column, "a legend line is one character, then a tile name");
            return;
        }
        if (IsEmptyCell(symbol)) {
            Fail(line, column, "'.' stands for an empty cell and cannot name a tile");
            return;
        }
        if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos) {
            Fail(line, column + 1, std::string("expected one tile name after '") + symbol + "'");
            return;
        }
        // `rest` is already trimmed, so the name's column has to be looked up in the raw line.
        const int nameColumn = static_cast<int>(raw.find_first_not_of(" \t", at + 1)) + 1;
        if (!catalogue_.HasTile(std::string(rest))) {
            Fail(line, nameColumn, "unknown tile \"" + std::string(rest) + "\" (not labelled \"Tile\")");
            return;
        }
        // On a repeated symbol emplace keeps the first tile, and the second line becomes a fault.
        if (!legend_.emplace(symbol, std::string(rest)).second)
            Fail(line, column, std::string("'") + symbol + "' is in the legend twice");
    }

    void LayerLine(const std::vector<Token>& tokens, int line) {
        // Reset first, so that after a faulty layer line the rows that follow are not added to the
        // previous layer.
        currentLayer_ = nullptr;
        if (tokens.size() != 2) {
            Fail(line, tokens[0].column, "expected \"layer NAME\"");
            return;
        }
        const ContentCatalogue::Layer* layer = catalogue_.FindLayer(tokens[1].text);
        if (!layer) {
            Fail(line, tokens[1].column, "unknown layer \"" + tokens[1].text + "\" (no MapEditorLayer of that name)");
            return;
        }
        for (const LayerBlock& b : layers_)
            if (b.layer == layer) {
                Fail(line, tokens[1].column, "layer \"" + tokens[1].text + "\" is given twice");
                return;
            }
        layers_.push_back({layer, {}});
        currentLayer_ = &layers_.back();
    }

    void MusicLine(const std::vector<Token>& tokens, int line) {
        if (tokens.size() != 2) return Fail(line, tokens[0].column, "expected \"music ID\"");
        if (music_) return Fail(line, tokens[0].column, "music is given twice");
        // Stored before the check, so an unknown id is not also reported as a source without
        // music.
        music_ = tokens[1].text;
        if (!catalogue_.HasMusic(*music_)) Fail(line, tokens[1].column, "unknown music id \"" + *music_ + "\"");
    }

    void BackgroundLine(const std::vector<Token>& tokens, int line) {
        if (tokens.size() != 2) return Fail(line, tokens[0].column, "expected \"background N\"");
        if (background_) return Fail(line, tokens[0].column, "background is given twice");
        std::optional<int> id = ParseInt(tokens[1].text);
        const int count = catalogue_.BackgroundCount();
        if (!id) return Fail(line, tokens[1].column, "background \"" + tokens[1].text + "\" is not a whole number");
        // Kept even when out of range, for the same reason as the music id. With 3 backgrounds,
        // the accepted values are 0 to 2.
        background_ = *id;
        if (*id < 0 || *id >= count)
            Fail(line, tokens[1].column, "background " + tokens[1].text + " is out of range 0.." + std::to_string(count - 1));
    }

    void PlaceLine(const std::vector<Token>& tokens, int line) {
        if (tokens.size() < 4) return Fail(line, tokens[0].column, "expected \"place TEMPLATE X Y [key=value ...]\"");
        const Token& name = tokens[1];
        const ContentCatalogue::Template* t = catalogue_.FindTemplate(name.text);
        std::optional<int> x = ParseInt(tokens[2].text), y = ParseInt(tokens[3].text);
        // Bad numbers do not end the line, so its other faults are reported too. An unknown
        // template does, because the properties cannot be checked without it.
        if (!x) Fail(line, tokens[2].column, "x \"" + tokens[2].text + "\" is not a whole number");
        if (!y) Fail(line, tokens[3].column, "y \"" + tokens[3].text + "\" is not a whole number");
        if (!t) return Fail(line, name.column, "unknown template \"" + name.text + "\" (no Templates/" + name.text + ".template.json)");
        if (!t->uniqueId) Fail(line, name.column, "template \"" + name.text + "\" has no UniqueId");
        // Exactly one start is allowed: a second is a fault here and none is a fault in Run.
        // Finishes are only counted, and one or more will do.
        if (name.text == LevelCompiler::kStartTemplate && ++starts_ > 1)
            Fail(line, name.column, std::string("a second ") + LevelCompiler::kStartTemplate);
        if (name.text == LevelCompiler::kFinishTemplate) ++finishes_;

        // The template's entries with the source's texts over them, as the editor saves a placed object.
        std::optional<std::vector<KeyValue>> entries = t->properties;
        std::set<std::string> given;
        for (size_t i = 4; i < tokens.size(); ++i) {
            const Token& p = tokens[i];
            // Catches words without "=" as well as those with nothing before it, such as "=5".
            if (!p.valueColumn || p.key.empty()) {
                Fail(line, p.column, "expected key=value, got \"" + p.text + "\"");
                continue;
            }
            if (!given.insert(p.key).second) {
                Fail(line, p.column, "property \"" + p.key + "\" is given twice");
                continue;
            }
            // Points into `entries`, this object's own copy, so the template in the catalogue
            // stays unchanged for the next place line.
            KeyValue* entry = nullptr;
            if (entries)
                for (KeyValue& e : *entries)
                    if (e.Key == p.key) {
                        entry = &e;
                        break;
                    }
            if (!entry) {
                Fail(line, p.column, "template \"" + name.text + "\" has no property \"" + p.key + "\"");
                continue;
            }
            std::string why;
            // The text returned by the check is stored, not the one from the source. Properties
            // that the line does not name keep the template's value.
            if (std::optional<std::string> stored = CheckPropertyText(*entry, p.value, why)) entry->Value = *stored;
            else Fail(line, p.valueColumn, "property \"" + p.key + "\": " + why);
        }

        // Cell 3 4 gives the position (3.5, 4.5, 0). A coordinate that could not be read counts as
        // 0 here, but its fault already keeps the result from being returned.
        PrefabInfo info;
        info.Guid = t->uniqueId;
        // An object stands at the centre of its cell.
        info.WorldPosition = SerializableVector3{static_cast<float>(x.value_or(0)) + 0.5f,
                                                 static_cast<float>(y.value_or(0)) + 0.5f, 0};
        // A template without a property bag leaves Properties unset, while one with an empty bag
        // gets an empty list.
        if (entries) {
            info.Properties.emplace();
            for (KeyValue& e : *entries) info.Properties->push_back(std::make_shared<KeyValue>(std::move(e)));
        }
        prefabs_.push_back(std::move(info));
    }

    void CheckGeneral() {
        if (!music_) Fail(1, 1, "no music line");
        if (!background_) Fail(1, 1, "no background line");
    }

    // One layer record per layer of the level scene, in its order; the bottom grid row is y 0.
    // Cells are listed x fastest, then y, as the editor visits them.
    std::vector<LayerInfo> BuildLayers() {
        std::vector<LayerInfo> out;
        std::set<int> seen;
        for (const ContentCatalogue::Layer& layer : catalogue_.Layers()) {
            // Scene layers that share an id give one record, at the place of the first. A layer
            // without a block in the source still gets a record, with no tiles.
            if (!seen.insert(layer.id).second) continue;
            LayerInfo info{layer.id, std::vector<TileInfo>()};
            for (const LayerBlock& block : layers_) {
                // Compared by id and not by pointer, so blocks for two layer names with the same
                // id end up in the same record.
                if (block.layer->id != layer.id) continue;
                std::map<std::string, size_t> index;
                const int height = static_cast<int>(block.rows.size());
                // Walks the rows from the bottom up: with 3 rows, r = 2 becomes y 0 and r = 0
                // becomes y 2.
                for (int r = height - 1; r >= 0; --r) {
                    const GridRow& row = block.rows[r];
                    for (size_t c = 0; c < row.text.size(); ++c) {
                        const char symbol = row.text[c];
                        if (IsEmptyCell(symbol)) continue;
                        auto tile = legend_.find(symbol);
                        if (tile == legend_.end()) {
                            Fail(row.line, static_cast<int>(c) + 1, std::string("unknown tile character '") + symbol + "'");
                            continue;
                        }
                        // Offers the next free place in Tiles. If the tile was seen before in this
                        // block, emplace returns its old place, so two symbols for one tile share
                        // an entry and entries stand in order of first use.
                        auto [it, fresh] = index.emplace(tile->second, info.Tiles->size());
                        if (fresh) info.Tiles->push_back({tile->second, std::vector<SerializableVector3Int>()});
                        (*info.Tiles)[it->second].Positions->push_back({static_cast<int32_t>(c), height - 1 - r, 0});
                    }
                }
            }
            out.push_back(std::move(info));
        }
        return out;
    }

    const ContentCatalogue& catalogue_;
    const std::string& file_;
    std::vector<Fault>& faults_;
    std::map<char, std::string> legend_;
    std::deque<LayerBlock> layers_;  // keeps currentLayer_ valid as blocks are added
    // Null while no accepted layer line applies; rows read then are dropped.
    LayerBlock* currentLayer_ = nullptr;
    std::vector<PrefabInfo> prefabs_;
    // None means that no such line has been accepted yet, which is how repeated and absent lines
    // are told apart from valid ones.
    std::optional<std::string> music_;
    std::optional<int> background_;
    int starts_ = 0, finishes_ = 0;
};

}  // namespace

std::optional<MapSaveData> LevelCompiler::Build(std::string_view text, const std::string& file,
                                                std::vector<Fault>& faults) const {
    // Each call gets its own Compilation, so nothing carries over from one source to the next.
    return Compilation(catalogue_, file, faults).Run(text);
}

// Writes the level format only for a source without faults; otherwise there are no bytes and the
// reasons are in `faults`.
std::optional<std::vector<uint8_t>> LevelCompiler::Compile(std::string_view text, const std::string& file,
                                                           std::vector<Fault>& faults) const {
    std::optional<MapSaveData> data = Build(text, file, faults);
    if (!data) return std::nullopt;
    return LevelFileFormat().Write(*data);
}

}  // namespace levels
