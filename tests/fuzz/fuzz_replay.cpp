// Runs the fuzz entry point without libFuzzer, for compilers that have none: once over
// every file of a seed folder, then over a given number of pseudo-random inputs from a fixed
// seed, so every run sees the same inputs and does the same work however busy the machine.
// An input that breaks an invariant aborts the run.
//
//   fuzz_exercise_replay [--inputs N] [SEED_FOLDER...]      (N: 5000 when not given)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// Mostly the bytes that matter to the splitting (CR, LF, NUL, the 0x80-0x9F block),
// some plain letters, and now and then a long run without a break.
std::vector<uint8_t> randomInput(std::mt19937 &random)
{
    std::uniform_int_distribution<int> percent(0, 99);
    const int lengthClass = percent(random);
    const size_t length = lengthClass < 60 ? random() % 64
                        : lengthClass < 95 ? random() % 2048
                                           : 4000 + random() % 6000;
    std::vector<uint8_t> bytes;
    bytes.reserve(length);
    const int breakPercent = 5 + int(random() % 60);
    while (bytes.size() < length) {
        const int kind = percent(random);
        if (kind < breakPercent / 2)
            bytes.push_back('\r');
        else if (kind < breakPercent)
            bytes.push_back('\n');
        else if (kind == 99 && percent(random) < 20)
            bytes.push_back(0);
        else if (kind >= 95)
            bytes.push_back(uint8_t(0x80 + random() % 32));
        else if (kind >= 92)
            bytes.push_back(uint8_t(random()));
        else
            bytes.push_back(uint8_t('a' + random() % 26));
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    int generated = 5000;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--inputs") == 0) {
        generated = std::atoi(argv[2]);
        first = 3;
    }
    size_t seeds = 0;
    for (int i = first; i < argc; ++i) {
        for (const auto &entry : std::filesystem::directory_iterator(argv[i])) {
            if (!entry.is_regular_file())
                continue;
            std::ifstream file(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++seeds;
        }
    }
    if (argc > first && seeds == 0) {
        std::fprintf(stderr, "fuzz_exercise_replay: no seed files found\n");
        return 1;
    }

    std::mt19937 random(20240601);
    for (int i = 0; i < generated; ++i) {
        const std::vector<uint8_t> bytes = randomInput(random);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    std::printf("%s: %zu seed files and %d generated inputs hold\n", argv[0], seeds, generated);
    return 0;
}
