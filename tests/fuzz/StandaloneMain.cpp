// Without libFuzzer (the normal gcc build), a fuzz target still runs as a smoke test: every seed file
// given on the command line, then a fixed number of byte-flipped variants of each, must not crash.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::mt19937 rng(12345);
    int runs = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "fuzz smoke: cannot open %s\n", argv[i]);
            return 1;
        }
        std::vector<uint8_t> seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(seed.data(), seed.size());
        ++runs;
        for (int m = 0; m < 2000 && !seed.empty(); ++m) {
            auto bytes = seed;
            int flips = 1 + static_cast<int>(rng() % 4);
            for (int f = 0; f < flips; ++f) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
            if (rng() % 4 == 0) bytes.resize(rng() % (bytes.size() + 1));
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++runs;
        }
    }
    std::printf("fuzz smoke: %d inputs, no crash\n", runs);
    return 0;
}
