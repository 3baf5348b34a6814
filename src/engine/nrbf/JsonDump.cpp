/*
 * Prints a graph as JSON, walking it depth first from the root with an explicit stack, so nesting
 * depth does not use up the call stack. PrintValue writes simple values at once and passes a class
 * object or array met for the first time to Open, which writes its header fields and pushes a
 * frame. Step then writes one member or item per call and closes the brackets when the frame runs
 * out. A flag per object turns later meetings into references, which also ends cycles.
 */
#include "engine/nrbf/JsonDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {
namespace {

void AppendQuoted(std::string& out, std::string_view text) {
    static const char* kHex = "0123456789abcdef";
    out.push_back('"');
    for (char ch : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would be negative and
        // index kHex out of range.
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 15]);
                } else {
                    out.push_back(ch);
                }
        }
    }
    out.push_back('"');
}

template <class F>
void AppendFloat(std::string& out, F value) {
    // JSON has no number syntax for NaN or the infinities, hence the quoted words.
    if (std::isnan(value)) {
        out += "\"NaN\"";
    } else if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
    } else {
        char buf[64];
        // The overload for F matters: a float 0.1 prints as 0.1, while widened to double it would
        // show extra digits. to_chars adds no terminator, so result.ptr marks the end.
        auto result = std::to_chars(buf, buf + sizeof buf, value);
        out.append(buf, result.ptr);
    }
}

void AppendPrimitive(std::string& out, const Value& v) {
    switch (v.Type()) {
        case PrimitiveType::Boolean: out += v.AsBool() ? "true" : "false"; return;
        case PrimitiveType::Single: AppendFloat(out, v.AsSingle()); return;
        case PrimitiveType::Double: AppendFloat(out, v.AsDouble()); return;
        // Kept out of the default case, where values above INT64_MAX would print as negative.
        case PrimitiveType::UInt64: out += std::to_string(v.AsUInt64()); return;
        case PrimitiveType::Char: {
            std::string text;
            // Goes through UTF-8 and AppendQuoted so that a quote or control character is escaped
            // too.
            AppendUtf8(text, v.AsChar());
            AppendQuoted(out, text);
            return;
        }
        case PrimitiveType::Decimal: AppendQuoted(out, v.AsDecimal().ToString()); return;
        case PrimitiveType::TimeSpan: out += "{\"$ticks\": " + std::to_string(v.AsInt64()) + "}"; return;
        case PrimitiveType::DateTime: {
            DateTime d = v.AsDateTime();
            out += "{\"$ticks\": " + std::to_string(d.Ticks());
            if (d.Kind() == 1) out += ", \"$kind\": \"Utc\"";
            if (d.Kind() == 2) out += ", \"$kind\": \"Local\"";
            // Kind 3 has no name and is printed as its number; kind 0 adds no field.
            if (d.Kind() == 3) out += ", \"$kind\": 3";
            out += "}";
            return;
        }
        // Signed types were sign-extended when stored, so one 64-bit read suits every width.
        default: out += std::to_string(v.AsInt64()); return;
    }
}

std::string ElementName(const MemberType& t) {
    switch (t.type) {
        case BinaryType::Primitive: return std::string(Name(t.primitive));
        case BinaryType::String: return "String";
        case BinaryType::Object: return "Object";
        case BinaryType::SystemClass:
        case BinaryType::Class: return t.className;
        case BinaryType::ObjectArray: return "Object[]";
        case BinaryType::StringArray: return "String[]";
        case BinaryType::PrimitiveArray: return std::string(Name(t.primitive)) + "[]";
    }
    // Reached only by a value outside the enumerators, since the switch covers all of them.
    return "?";
}

constexpr int kMaxIndent = 64;

class Printer {
public:
    // Holds the graph by reference, so the graph must outlive the printer.
    explicit Printer(const Graph& graph) : graph_(graph), printed_(graph.Objects().size(), 0) {}

    std::string Run() {
        // A string root is finished here and leaves the stack empty; a class object or array
        // leaves one frame for the loop.
        PrintValue(Value::Object(graph_.Root()), 0);
        while (!stack_.empty()) Step();
        out_.push_back('\n');
        // Moves the text out, so a Printer is good for one Run.
        return std::move(out_);
    }

private:
    struct Frame {
        uint32_t object;
        size_t next;
        size_t count;
        int depth;  // of the object's braces
    };

    const Graph& graph_;
    std::string out_;
    // Indexed like Graph::Objects(). Strings are never marked, because PrintValue writes them
    // before looking here.
    std::vector<uint8_t> printed_;
    std::vector<Frame> stack_;

    void NewLine(int depth) {
        // Past a fixed depth the indent stops growing, so a deep graph prints in linear size.
        out_.push_back('\n');
        out_.append(static_cast<size_t>(std::min(depth, kMaxIndent)) * 2, ' ');
    }

    // Writes the comma first, so it can only follow an earlier field; Open starts with "$id" for
    // that reason. `name` brings its own quotes, colon and any opening bracket.
    void Field(const char* name, int depth) {
        out_.push_back(',');
        NewLine(depth);
        out_ += name;
    }

    void PrintValue(const Value& v, int depth) {
        if (v.IsNull()) {
            out_ += "null";
        } else if (v.IsPrimitive()) {
            AppendPrimitive(out_, v);
        } else {
            const Object& o = graph_.At(v.Index());
            if (o.kind == ObjectKind::String) {
                AppendQuoted(out_, o.text);
            } else if (printed_[v.Index()]) {
                out_ += "{\"$ref\": " + std::to_string(o.id) + "}";
            } else {
                Open(v.Index(), depth);
            }
        }
    }

    void Open(uint32_t index, int depth) {
        // Marked before any member is printed, so a member that leads back to this object becomes
        // a "$ref" instead of an endless walk.
        printed_[index] = 1;
        const Object& o = graph_.At(index);
        out_ += "{";
        NewLine(depth + 1);
        out_ += "\"$id\": " + std::to_string(o.id);
        size_t count;
        if (o.kind == ObjectKind::Class) {
            const ClassInfo& info = graph_.ClassOf(o);
            Field("\"$class\": ", depth + 1);
            AppendQuoted(out_, info.name);
            Field("\"$library\": ", depth + 1);
            if (info.IsSystem()) out_ += "null";
            else AppendQuoted(out_, graph_.Libraries()[info.library].name);
            Field("\"members\": {", depth + 1);
            count = o.values.size();
        } else {
            Field("\"$array\": ", depth + 1);
            const ArrayInfo& info = graph_.ArrayOf(o);
            AppendQuoted(out_, ElementName(info.element));
            if (info.lengths.size() > 1) List("\"$lengths\": [", info.lengths, depth + 1);
            if (!info.lowerBounds.empty()) List("\"$lowerBounds\": [", info.lowerBounds, depth + 1);
            Field("\"items\": [", depth + 1);
            count = graph_.ItemCount(o);
        }
        // Only the opening part is written so far; the contents and closing brackets come from
        // later Steps.
        stack_.push_back({index, 0, count, depth});
    }

    void List(const char* name, const std::vector<int32_t>& numbers, int depth) {
        Field(name, depth);
        for (size_t i = 0; i < numbers.size(); ++i) out_ += (i ? ", " : "") + std::to_string(numbers[i]);
        out_ += "]";
    }

    void Step() {
        Frame& frame = stack_.back();
        const Object& o = graph_.At(frame.object);
        bool isClass = o.kind == ObjectKind::Class;
        if (frame.next == frame.count) {
            // Skipped for an empty object or array, which closes on the same line as {} or [].
            if (frame.count > 0) NewLine(frame.depth + 1);
            out_ += isClass ? "}" : "]";
            NewLine(frame.depth);
            out_ += "}";
            stack_.pop_back();
            return;
        }
        // Advanced before printing, because PrintValue may push a frame and reallocate the stack
        // under `frame`.
        size_t i = frame.next++;
        // Braces sit at depth, fields one level deeper, and members or items two.
        int depth = frame.depth + 2;
        if (i > 0) out_.push_back(',');
        NewLine(depth);
        if (isClass) {
            // Names and values are paired by position, so the class needs a name for each value.
            AppendQuoted(out_, graph_.ClassOf(o).memberNames[i]);
            out_ += ": ";
            PrintValue(o.values[i], depth);  // may push, moving `frame`
        } else {
            PrintValue(graph_.Item(o, i), depth);
        }
    }
};

}  // namespace

std::string ToJson(const Graph& graph) {
    // The root starts out as an index no object has, so a graph without SetRoot prints null.
    if (!graph.HasRoot()) return "null\n";
    return Printer(graph).Run();
}

}  // namespace engine::nrbf
