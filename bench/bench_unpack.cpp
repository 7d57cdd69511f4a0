// A downloaded update of 64 MB in 100 packs, unpacked on the unpacker's worker while a world steps
// frames, beside the bare zip library extracting the same archive on one thread. The ratio of the
// two (limit: the unpacker at 0.7 of the bare speed or better) is printed after the table, and the
// longest frame step while unpacking (limit 16.7 ms) is a counter.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/archive_unpacker.h"
#include "engine/core/world.h"
#include "ratio_pairs.h"

namespace {

namespace fs = std::filesystem;
// Generates one zip archive, keeps its bytes in memory and has two benchmarks extract those same
// bytes to disk. The first hands them to the unpacker and steps a world until a result arrives;
// the second reads each entry and writes it out in a plain loop. Both delete their previous output
// inside the timed loop, so that cost falls on each side. The pair registered at the end makes the
// custom main print the ratio of their times.
constexpr int k_packs = 100;
constexpr std::size_t k_pack_bytes = 64u * 1024 * 1024 / k_packs;

struct update_archive {
    update_archive() {
        std::string pattern = (fs::temp_directory_path() / "delve-bench-unpack-XXXXXX").string();
        root = mkdtemp(pattern.data());
        // Half random, half repeated: packs compress a little, as real ones do.
        std::mt19937 random(7);
        // The zip sources point into these strings without copying them, and libzip reads them
        // only in zip_close, so all the packs must stay alive until then.
        std::vector<std::string> data(k_packs);
        const fs::path file = root / "update.zip";
        int code = 0;
        zip* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (int i = 0; i < k_packs; ++i) {
            data[i].resize(k_pack_bytes);
            // Even positions hold the pack's letter, so pack 27 is filled with 'b'; odd ones come
            // from the fixed-seed generator, which gives the same data on each run.
            for (std::size_t b = 0; b < k_pack_bytes; ++b)
                data[i][b] = b % 2 ? static_cast<char>(random()) : static_cast<char>('a' + i % 26);
            zip_source_t* s = zip_source_buffer(z, data[i].data(), data[i].size(), 0);
            zip_file_add(z, ("res_pack_" + std::to_string(i)).c_str(), s, ZIP_FL_ENC_UTF_8);
        }
        zip_close(z);
        std::ifstream in(file, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        bytes = out.str();
    }
    ~update_archive() { fs::remove_all(root); }
    fs::path root;
    std::string bytes;
};

update_archive& archive() {
    // Built on the first call, which both benchmarks make before their timed loops, and removed
    // with its folder at program exit.
    static update_archive a;
    return a;
}

void unpacker_while_a_world_steps(benchmark::State& state) {
    auto& a = archive();
    engine::world w;
    double longest_step = 0.0;
    for (auto _ : state) {
        fs::remove_all(a.root / "out");
        engine::archive_unpacker u;
        u.start_unpack(a.bytes, a.root / "out");
        // Steps run back to back without waiting out a frame. The step that finds the result is
        // measured too, before the loop ends.
        for (;;) {
            const auto before = std::chrono::steady_clock::now();
            w.step(1.0f / 60.0f);
            const bool done = u.take_result().has_value();
            longest_step = std::max(
                longest_step,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count());
            if (done) break;
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * k_packs * k_pack_bytes);
    state.counters["longest_frame_ms"] = longest_step;
}
// Real time is needed because the unpacking happens on another thread, which the main thread's CPU
// time would not show. The reporter takes the median of the three repetitions.
BENCHMARK(unpacker_while_a_world_steps)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

void bare_zip_extraction(benchmark::State& state) {
    auto& a = archive();
    for (auto _ : state) {
        fs::remove_all(a.root / "bare");
        fs::create_directories(a.root / "bare");
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(a.bytes.data(), a.bytes.size(), 0, &error);
        zip* z = zip_open_from_source(source, ZIP_RDONLY, &error);
        std::vector<char> chunk(64 * 1024);
        for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i) {
            zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
            std::FILE* out = std::fopen(
                (a.root / "bare" / zip_get_name(z, static_cast<zip_uint64_t>(i), 0)).c_str(), "wb");
            zip_int64_t got = 0;
            // A pack of 671088 bytes needs at least eleven reads of 64 KiB; zero at the end, or a
            // negative error, stops the loop.
            while ((got = zip_fread(f, chunk.data(), chunk.size())) > 0)
                std::fwrite(chunk.data(), 1, static_cast<std::size_t>(got), out);
            std::fclose(out);
            zip_fclose(f);
        }
        zip_discard(z);
        zip_error_fini(&error);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * k_packs * k_pack_bytes);
}
BENCHMARK(bare_zip_extraction)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

// The names must equal the benchmark function names, which key the reporter's times. The ratio is
// of times, not speeds: 0.7 of the bare speed prints as about 1.43.
const bench::ratio_pair unpack_pair{"unpacker_while_a_world_steps", "bare_zip_extraction"};

}  // namespace

int main(int argc, char** argv) { return bench::run_with_ratios(argc, argv); }
