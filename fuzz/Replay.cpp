// The fuzz targets as plain programs, built by the ordinary build and run by the test suite, so that every
// target keeps compiling and still accepts what it was written for: each file of the seed folders named on
// the command line, the empty input, then a fixed series of pseudo-random inputs (the same every run). A
// fault stops the program as it would stop the fuzzer; a target that returns normally for all of them passes.
//
//   replay_<target> [--random N] [--max-len BYTES] [seed folder or file ...]

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

std::vector<std::uint8_t> readAll(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// A small generator of our own, so that the inputs do not depend on the C library's.
struct Xorshift {
    std::uint64_t s;
    std::uint64_t next()
    {
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    long randomCount = 64;
    std::size_t maxLen = 512;
    std::vector<std::filesystem::path> seeds;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--random") && i + 1 < argc)
            randomCount = std::strtol(argv[++i], nullptr, 10);
        else if (!std::strcmp(argv[i], "--max-len") && i + 1 < argc)
            maxLen = std::size_t(std::max(1L, std::strtol(argv[++i], nullptr, 10)));
        else
            seeds.emplace_back(argv[i]);
    }
    if (LLVMFuzzerInitialize) {
        int n = 1;
        char** args = argv;
        LLVMFuzzerInitialize(&n, &args);
    }

    std::vector<std::filesystem::path> files;
    for (const auto& s : seeds) {
        std::error_code ec;
        if (std::filesystem::is_directory(s, ec)) {
            for (const auto& e : std::filesystem::directory_iterator(s, ec))
                if (e.is_regular_file(ec))
                    files.push_back(e.path());
        } else if (std::filesystem::is_regular_file(s, ec)) {
            files.push_back(s);
        }
    }
    std::sort(files.begin(), files.end());

    long count = 0;
    for (const auto& f : files) {
        const std::vector<std::uint8_t> bytes = readAll(f);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++count;
    }
    LLVMFuzzerTestOneInput(nullptr, 0);
    ++count;

    // Random bytes, and seeds with a few of their bytes changed (what the fuzzer tries first).
    Xorshift rng{0x9E3779B97F4A7C15ull};
    for (long i = 0; i < randomCount; ++i) {
        std::vector<std::uint8_t> bytes;
        if (!files.empty() && i % 2 == 1) {
            bytes = readAll(files[rng.next() % files.size()]);
            for (int k = 0, edits = 1 + int(rng.next() % 8); k < edits && !bytes.empty(); ++k)
                bytes[rng.next() % bytes.size()] = std::uint8_t(rng.next());
        } else {
            bytes.resize(1 + rng.next() % maxLen);
            for (auto& b : bytes)
                b = std::uint8_t(rng.next());
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        ++count;
    }
    std::printf("replay: %ld inputs, no fault\n", count);
    return 0;
}
