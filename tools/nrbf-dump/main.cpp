// nrbf-dump FILE            prints the decoded graph of every stream of FILE (back to back, as the
//                            save file holds them) as JSON on stdout, one after the other
// nrbf-dump --rewrite IN OUT decodes IN and writes the same graphs to OUT with the project's writer
// A stream that does not decode exits 1 with one line on stderr: "nrbf-dump: FILE: MESSAGE at byte N".
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Error.h"
#include "engine/nrbf/JsonDump.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: nrbf-dump FILE\n       nrbf-dump --rewrite IN OUT\n");
    return 2;
}

int Fail(const std::string& file, const std::string& message) {
    std::fprintf(stderr, "nrbf-dump: %s: %s\n", file.c_str(), message.c_str());
    return 1;
}

std::optional<std::vector<uint8_t>> Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    bool rewrite = argc == 4 && std::string(argv[1]) == "--rewrite";
    if (!rewrite && argc != 2) return Usage();
    std::string input = rewrite ? argv[2] : argv[1];

    auto bytes = Load(input);
    if (!bytes) return Fail(input, "cannot read the file");
    std::vector<engine::nrbf::Graph> graphs;
    try {
        // The first stream even when the file is empty, so an empty file says why.
        size_t offset = 0;
        do graphs.push_back(engine::nrbf::Reader().Read(*bytes, offset, &offset));
        while (offset < bytes->size());
    } catch (const engine::nrbf::Error& e) {
        return Fail(input, e.what());
    }

    if (!rewrite) {
        for (const auto& graph : graphs) {
            std::string json = engine::nrbf::ToJson(graph);
            std::fwrite(json.data(), 1, json.size(), stdout);
        }
        return std::fflush(stdout) == 0 ? 0 : 1;
    }

    std::string output = argv[3];
    std::vector<uint8_t> out;
    try {
        for (const auto& graph : graphs) engine::nrbf::Writer().Append(graph, out);
    } catch (const engine::nrbf::Error& e) {
        return Fail(output, e.what());
    }
    std::ofstream file(output, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    file.close();
    if (!file) return Fail(output, "cannot write the file");
    return 0;
}
