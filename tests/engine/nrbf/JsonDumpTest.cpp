// The JSON view of a graph, and the nrbf-dump tool that prints it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sys/wait.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/nrbf/JsonDump.h"

namespace {

using namespace engine::nrbf;

// The graph is built by hand and compared with the full printed text, so member order, spacing and
// the final newline are all part of what is checked.
TEST(JsonDump, PrintsEveryKindOfValue) {
    Graph g;
    uint32_t lib = g.AddLibrary("L");
    uint32_t x = g.AddClassObject(g.AddClass({"X", lib, {"v"}, {MemberType::Primitive(PrimitiveType::Int32)}}), {Value::Int32(1)});
    // Holds a quote, a backslash, a newline, the control byte 1 and the two UTF-8 bytes of é. The
    // first four must come out escaped and the é unchanged.
    uint32_t text = g.AddString("a\"b\\\n\x01\xC3\xA9");
    ArrayInfo rect;
    rect.kind = ArrayKind::RectangularOffset;
    rect.lengths = {1, 2};
    rect.lowerBounds = {3, 4};
    rect.element = MemberType::Primitive(PrimitiveType::Int16);
    uint32_t grid = g.AddArray(rect);
    // Primitive items are kept as little-endian bytes: 01 00 is 1 and FF FF is -1. Lengths 1 and 2
    // multiply to two Int16 items, hence four bytes.
    g.MutableObject(grid).raw = {1, 0, 0xFF, 0xFF};
    // Some values are picked for their edges. 0.1f must print as 0.1 and not as its longer double
    // expansion, NaN and infinity have no JSON number and become strings, and the 64-bit extremes
    // must keep every digit. The DateTime packs its kind into the top two bits, so (1 << 62) | 5
    // is kind 1, Utc, with 5 ticks.
    std::vector<std::pair<std::string, Value>> members = {
        {"i", Value::Int32(-5)},
        {"f", Value::Single(0.1f)},
        {"d", Value::Double(1e21)},
        {"nan", Value::Double(std::nan(""))},
        {"inf", Value::Single(-std::numeric_limits<float>::infinity())},
        {"b", Value::Boolean(false)},
        {"c", Value::Char(U'\u00E9')},
        {"m", Value::Decimal(*Decimal::Parse("1.50"))},
        {"t", Value::TimeSpan({10})},
        {"dt", Value::DateTime({(1ull << 62) | 5})},
        {"u", Value::UInt64(std::numeric_limits<uint64_t>::max())},
        {"l", Value::Int64(std::numeric_limits<int64_t>::min())},
        {"s", Value::Object(text)},
        {"again", Value::Object(text)},
        {"z", Value()},
        {"x", Value::Object(x)},
        {"same", Value::Object(x)},
        {"grid", Value::Object(grid)},
    };
    // Each member is declared as Object, so one class can carry values of all these kinds.
    ClassInfo root{"R", MemberType::kNoLibrary, {}, {}};
    std::vector<Value> values;
    for (auto& [name, value] : members) {
        root.memberNames.push_back(name);
        root.memberTypes.push_back(MemberType::Object());
        values.push_back(value);
    }
    uint32_t r = g.AddClassObject(g.AddClass(root), values);
    // Ids are set apart from the indices that the Add calls return. The expected text shows these
    // ids, as in "$ref": 2 for the second use of x.
    g.MutableObject(r).id = 1;
    g.MutableObject(x).id = 2;
    g.MutableObject(grid).id = 3;
    g.SetRoot(r);

    // An object met again prints as a reference, while a shared string is written out in full both
    // times.
    EXPECT_EQ(ToJson(g), R"({
  "$id": 1,
  "$class": "R",
  "$library": null,
  "members": {
    "i": -5,
    "f": 0.1,
    "d": 1e+21,
    "nan": "NaN",
    "inf": "-Infinity",
    "b": false,
    "c": "é",
    "m": "1.50",
    "t": {"$ticks": 10},
    "dt": {"$ticks": 5, "$kind": "Utc"},
    "u": 18446744073709551615,
    "l": -9223372036854775808,
    "s": "a\"b\\\n\u0001é",
    "again": "a\"b\\\n\u0001é",
    "z": null,
    "x": {
      "$id": 2,
      "$class": "X",
      "$library": "L",
      "members": {
        "v": 1
      }
    },
    "same": {"$ref": 2},
    "grid": {
      "$id": 3,
      "$array": "Int16",
      "$lengths": [1, 2],
      "$lowerBounds": [3, 4],
      "items": [
        1,
        -1
      ]
    }
  }
}
)");
}

TEST(JsonDump, DeepNestingPrintsWithoutDeepRecursion) {
    // 100000 arrays inside each other: beyond the call stack if printed recursively, and quadratic
    // in size if every level were indented further.
    Graph g;
    // Built from the inside out, because an array needs the index of the item it holds.
    uint32_t inner = g.AddArray({});
    for (int i = 0; i < 100000; ++i) {
        ArrayInfo a;
        a.lengths = {1};
        inner = g.AddArray(a, {Value::Object(inner)});
    }
    g.SetRoot(inner);
    std::string json = ToJson(g);
    // Two more spaces a level would add up to about 10^10 bytes of indentation for a single line
    // per level, far above this bound of 10^8.
    EXPECT_LT(json.size(), size_t{100000} * 1000);  // linear: a few indented lines a level
    // The end of the text shows that all levels were closed, back to the outermost array.
    EXPECT_EQ(json.substr(json.size() - 4), "]\n}\n");
}

#ifdef NRBF_DUMP_EXE

// Reads raw bytes without newline translation. A file that cannot be opened gives an empty string,
// not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

struct ToolRun {
    int status;
    std::string out, err;
};

// ctest runs the cases as parallel processes: each gets its own scratch folder.
const std::string& Scratch() {
    // The initializer runs once per process, so the cases of one process share the folder.
    static const std::string dir = [] {
        std::string d = testing::TempDir() + "/nrbf-dump-" + std::to_string(::getpid());
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

// Runs the tool to its end with both outputs redirected to files, then reads them back. Each run
// overwrites the two files, so a result has to be copied into ToolRun before the next call.
ToolRun Dump(const std::string& args) {
    const std::string& dir = Scratch();
    std::string out = dir + "/nrbf-dump.out", err = dir + "/nrbf-dump.err";
    int raw = std::system((std::string(NRBF_DUMP_EXE) + " " + args + " >" + out + " 2>" + err).c_str());
    // The raw value from system is a wait status, so the exit code has to be extracted; -1 stands
    // for anything but a normal exit.
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

const std::string kExample = std::string(WOODHEW_FIXTURES_DIR) + "/nrbf/example.nrbf";

TEST(NrbfDump, PrintsTheExampleStream) {
    ToolRun run = Dump(kExample);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Slurp(std::string(WOODHEW_FIXTURES_DIR) + "/nrbf/example.json"));
    EXPECT_EQ(run.err, "");
}

TEST(NrbfDump, PrintsAndRewritesEveryStreamOfAFile) {
    // The save file holds one stream per record, back to back.
    const std::string one = Slurp(kExample);
    const std::string two = Scratch() + "/two.nrbf";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool opens it.
    std::ofstream(two, std::ios::binary) << one << one;
    ToolRun run = Dump(two);
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string json = Slurp(std::string(WOODHEW_FIXTURES_DIR) + "/nrbf/example.json");
    // The documents follow each other with no separator, in stream order.
    EXPECT_EQ(run.out, json + json);

    const std::string back = Scratch() + "/two-back.nrbf";
    EXPECT_EQ(Dump("--rewrite " + two + " " + back).status, 0);
    EXPECT_EQ(Slurp(back), one + one);

    // The second stream is now cut after 40 bytes. Its fault lies 22 bytes into that stream, but
    // the tool must count from the start of the file, hence one.size() + 22.
    std::ofstream(two, std::ios::binary) << one << one.substr(0, 40);
    run = Dump(two);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("at byte " + std::to_string(one.size() + 22)), std::string::npos) << run.err;
}

TEST(NrbfDump, AStreamThatDoesNotDecodeIsOneLineAndExitOne) {
    std::string bytes = Slurp(kExample);
    std::string cut = Scratch() + "/cut.nrbf";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, 40);
    ToolRun run = Dump(cut);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    // The header takes 17 bytes, the library record's type 1 and its id 4, so the name starts at
    // byte 22. Its length prefix takes one more byte, which leaves 40 - 23 = 17.
    EXPECT_EQ(run.err, "nrbf-dump: " + cut + ": a library name of 62 bytes is longer than the 17 bytes left at byte 22\n");

    ToolRun missing = Dump(Scratch() + "/no-such-file");
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot read the file"), std::string::npos);
}

TEST(NrbfDump, RewriteWritesTheSameGraphBack) {
    std::string out = Scratch() + "/rewritten.nrbf";
    ToolRun run = Dump("--rewrite " + kExample + " " + out);
    EXPECT_EQ(run.status, 0) << run.err;
    // Equality of bytes is stricter than equality of graphs: ids and record order must survive
    // too.
    EXPECT_EQ(Slurp(out), Slurp(kExample));
}

#endif

}  // namespace
