// Start-up table loading: every table from the shipped packs, and from the built-in folder with the
// content as it is and scaled up by generated rows, to show load time grows with the row count.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/csv_parser.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/cvs.h"
#include "game/data/game_data.h"

namespace {

namespace fs = std::filesystem;

void load_all(benchmark::State& state, const fs::path& builtin, const std::string& shipped) {
    engine::log::set_level(engine::log::level::error);
    const fs::path data_dir = fs::temp_directory_path() / "delve_bench_data";
    fs::create_directories(data_dir);
    for (auto _ : state) {
        engine::world w;
        auto& app = w.service<engine::application>();
        app.set_data_path(data_dir.string());
        app.set_streaming_assets_path(shipped);
        w.service<engine::asset_db>().set_builtin_root(builtin);
        std::string error;
        auto& data = game::game_data::instance();
        if (!data.Init_mainAB(error) || !data.load_txt(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(data.m_unit.size());
    }
}

std::string csv_cell(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted(1, '"');
    for (char c : text) {
        if (c == '"') quoted.push_back('"');
        quoted.push_back(c);
    }
    quoted.push_back('"');
    return quoted;
}

// A copy of the content whose tables hold `factor` times their data rows. Copies shift an integer
// key in column 0 past the table's largest (so unique keys and the enhance ids 1..N hold) and give
// a text key a suffix; where the shift would overflow, the copy repeats the key.
fs::path scaled_content(int factor) {
    const fs::path root =
        fs::temp_directory_path() / fs::path("delve_bench_content_x").concat(std::to_string(factor));
    fs::remove_all(root);
    fs::copy(DELVE_CONTENT_DIR, root, fs::copy_options::recursive);
    for (const char* folder : {"config", "update"}) {
        for (const auto& entry : fs::directory_iterator(root / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            engine::csv_rows rows;
            engine::csv_error bad;
            if (!engine::parse_csv(text.str(), rows, bad) || rows.size() < 2) continue;
            const bool language =
                entry.path().stem().string().find("t_lang") == 0 || entry.path().stem() == "t_localization";
            const bool single =
                entry.path().stem() == "t_first_charge" || entry.path().stem() == "t_att_base";
            if (single) continue;
            long long largest = std::numeric_limits<long long>::min();
            long long smallest = std::numeric_limits<long long>::max();
            bool numeric = true;
            for (std::size_t y = 1; y < rows.size(); ++y) {
                int v = 0;
                if (rows[y].empty() || !game::parse_table_int(rows[y][0], v)) numeric = false;
                largest = std::max<long long>(largest, v);
                smallest = std::min<long long>(smallest, v);
            }
            // Ids 1..N continue as N+1..2N, ids 0..N as N+1..2N+1.
            const long long offset = numeric ? largest - smallest + 1 : 0;
            const bool shift =
                numeric && !language && largest + offset * factor < std::numeric_limits<std::int32_t>::max();
            std::ofstream out(entry.path(), std::ios::binary);
            for (int k = 0; k < factor; ++k) {
                for (std::size_t y = (k == 0 ? 0 : 1); y < rows.size(); ++y) {
                    auto row = rows[y];
                    if (k > 0 && !row.empty() && y > 0) {
                        if (shift)
                            row[0] = std::to_string(std::stoll(row[0]) + k * offset);
                        else if (!numeric)
                            row[0].append("_").append(std::to_string(k));
                    }
                    for (std::size_t x = 0; x < row.size(); ++x) out << (x ? "," : "") << csv_cell(row[x]);
                    out << '\n';
                }
            }
        }
    }
    return root;
}

void BM_load_tables_from_packs(benchmark::State& state) {
    load_all(state, DELVE_CONTENT_DIR, DELVE_SHIPPED_DIR);
}
BENCHMARK(BM_load_tables_from_packs)->Unit(benchmark::kMillisecond);

void BM_load_tables_builtin(benchmark::State& state) {
    const int factor = static_cast<int>(state.range(0));
    const fs::path root = factor == 1 ? fs::path(DELVE_CONTENT_DIR) : scaled_content(factor);
    load_all(state, root, "");
    state.counters["scale"] = factor;
}
BENCHMARK(BM_load_tables_builtin)->Arg(1)->Arg(10)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
