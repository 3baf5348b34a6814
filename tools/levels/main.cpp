// levels [--content DIR] [--out DIR] SOURCE.level...: compiles level sources into level files
// OUT/<name>.lmx (OUT defaults to DIR/Resources/Levels, DIR to "content"). Every fault of every
// source is listed as file:line:column; when there is any, nothing is written.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ContentCatalogue.h"
#include "LevelCompiler.h"
#include "engine/core/Files.h"

// Compiles every source in memory first and writes only after all have passed. Exit codes are 2
// for no sources, 1 for a failure and 0 for success.
int main(int argc, char** argv) {
    std::string content = "content", out;
    std::vector<std::string> sources;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if ((a == "--content" || a == "--out") && i + 1 < argc) (a == "--content" ? content : out) = argv[++i];
        else sources.push_back(a);
    }
    if (sources.empty()) {
        std::fprintf(stderr, "usage: levels [--content DIR] [--out DIR] SOURCE.level...\n");
        return 2;
    }
    // Derived after all arguments are read, so the place of --content among them does not matter.
    if (out.empty()) out = content + "/Resources/Levels";

    std::vector<std::string> errors;
    std::optional<levels::ContentCatalogue> catalogue = levels::ContentCatalogue::Read(content, errors);
    // Printed before the catalogue is tested, so messages appear even if reading went on to
    // succeed.
    for (const std::string& e : errors) std::fprintf(stderr, "levels: %s\n", e.c_str());
    if (!catalogue) return 1;

    // The compiler keeps a reference, so the catalogue must outlive it.
    levels::LevelCompiler compiler(*catalogue);
    std::vector<levels::Fault> faults;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const std::string& source : sources) {
        std::ifstream in(source, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "levels: %s: cannot be read\n", source.c_str());
            // Recording a fault blocks the writing below, while the loop goes on to check the
            // remaining sources.
            faults.push_back({source, 1, 1, "cannot be read"});
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // Only the stem of the source path is kept: "maps/intro.level" becomes "intro.lmx"
        // directly under the output directory.
        if (auto bytes = compiler.Compile(text.str(), source, faults))
            files.emplace_back(out + "/" + std::filesystem::path(source).stem().string() + ".lmx", std::move(*bytes));
    }
    for (const levels::Fault& f : faults) std::fprintf(stderr, "%s\n", f.ToString().c_str());
    if (!faults.empty()) return 1;

    engine::Files::CreateDirectories(out);
    for (auto& [path, bytes] : files) {
        // A failed write ends the run at once; files written earlier in this loop stay.
        if (!engine::Files::WriteAtomic(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) return 1;
        std::printf("wrote %s (%zu bytes)\n", path.c_str(), bytes.size());
    }
    return 0;
}
