// Where the device libraries may be included, checked on the `#include` lines of src/, tests/,
// bench/ and tools/:
//   SDL, GL and epoxy only in src/engine/window/ and tests/window/;
//   SDL_ttf only in src/engine/text/*.cpp (which may use the SDL it stands on, never GL);
//   a window or text header included from elsewhere includes none of them (holds no SDL type);
//   src/game includes neither the window's nor the text rasterer's headers (only the text
//   folder's layout component, content_fitter.h, which a screen sizes its labels with);
//   outside the window backend only src/app, bench and tests/window include its headers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct include_line {
    std::string file;  // relative to the repository
    int line;
    std::string target;  // as written between the quotes or brackets
};

bool starts_with(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

bool is_sdl_ttf(const std::string& target) { return target.find("SDL_ttf") != std::string::npos; }
bool is_device(const std::string& target) {
    return !is_sdl_ttf(target) && (starts_with(target, "SDL") || starts_with(target, "epoxy/") ||
                                   starts_with(target, "GL/") || starts_with(target, "GLES"));
}
bool in_window(const std::string& file) {
    return starts_with(file, "src/engine/window/") || starts_with(file, "tests/window/");
}
bool in_text(const std::string& file) { return starts_with(file, "src/engine/text/"); }
// The folder a backend header belongs to, "" for any other include.
std::string backend_of(const std::string& target) {
    if (starts_with(target, "engine/window/")) return "src/engine/window/";
    if (starts_with(target, "engine/text/")) return "src/engine/text/";
    return "";
}

std::string where(const include_line& i) { return i.file + ":" + std::to_string(i.line) + " includes " + i.target; }

std::vector<std::string> device_problems(const std::vector<include_line>& includes) {
    std::vector<std::string> problems;
    std::set<std::string> public_headers;  // backend headers included from outside their folder
    for (const include_line& i : includes) {
        if (is_sdl_ttf(i.target) && !(in_text(i.file) && i.file.ends_with(".cpp")))
            problems.push_back(where(i) + ": SDL_ttf is included only by src/engine/text/*.cpp");
        const bool text_using_sdl = in_text(i.file) && i.file.ends_with(".cpp") && starts_with(i.target, "SDL");
        if (is_device(i.target) && !in_window(i.file) && !text_using_sdl)
            problems.push_back(where(i) + ": SDL, GL and epoxy stay in src/engine/window/ and tests/window/");
        const std::string backend = backend_of(i.target);
        if (backend.empty()) continue;
        if (starts_with(i.file, "src/game/") && i.target != "engine/text/content_fitter.h")
            problems.push_back(where(i) + ": the game includes neither the window nor the text rasterer");
        else if (backend == "src/engine/window/" && !in_window(i.file) && !starts_with(i.file, "src/app/") &&
            !starts_with(i.file, "bench/"))
            problems.push_back(where(i) + ": only the executable, the benchmarks and tests/window use the window");
        const bool own = starts_with(i.file, backend.c_str()) || (backend == "src/engine/window/" && in_window(i.file));
        if (!own) public_headers.insert("src/" + i.target);
    }
    for (const include_line& i : includes)
        if (public_headers.count(i.file) && (is_device(i.target) || is_sdl_ttf(i.target)))
            problems.push_back(where(i) + ": a header read outside its folder holds no SDL type");
    return problems;
}

std::vector<include_line> read_includes(const fs::path& repository) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::vector<include_line> out;
    for (const char* folder : {"src", "tests", "bench", "tools"}) {
        const fs::path root = repository / folder;
        if (!fs::is_directory(root)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string file = fs::relative(entry.path(), repository).generic_string();
            std::ifstream in(entry.path());
            std::string text;
            for (int line = 1; std::getline(in, text); ++line)
                if (std::smatch m; std::regex_search(text, m, include)) out.push_back({file, line, m[1]});
        }
    }
    return out;
}

TEST(device_includes, sdl_gl_and_the_backends_stay_where_they_belong) {
    const auto includes = read_includes(fs::path(DELVE_SOURCE_DIR).parent_path());
    ASSERT_GT(includes.size(), 1000u);
    const auto problems = device_problems(includes);
    std::string listed;
    for (const auto& p : problems) listed += p + "\n";
    EXPECT_TRUE(problems.empty()) << listed;
}

TEST(device_includes, each_rule_is_reported_with_the_file_and_line) {
    struct device_case {
        std::vector<include_line> includes;
        std::string expected;
    };
    const std::vector<device_case> cases = {
        {{{"src/engine/render/r.cpp", 3, "SDL.h"}}, "src/engine/render/r.cpp:3 includes SDL.h: SDL, GL and epoxy"},
        {{{"tests/engine/t.cpp", 2, "epoxy/gl.h"}}, "tests/engine/t.cpp:2 includes epoxy/gl.h: SDL, GL"},
        {{{"src/engine/text/t.h", 4, "SDL_ttf.h"}}, "src/engine/text/t.h:4 includes SDL_ttf.h: SDL_ttf is included only"},
        {{{"src/engine/window/w.cpp", 4, "SDL2/SDL_ttf.h"}}, "SDL_ttf is included only"},
        {{{"src/engine/text/t.cpp", 5, "epoxy/gl.h"}}, "src/engine/text/t.cpp:5 includes epoxy/gl.h: SDL, GL"},
        {{{"src/engine/text/t.h", 6, "SDL.h"}}, "src/engine/text/t.h:6 includes SDL.h: SDL, GL"},
        {{{"src/game/ui/u.cpp", 1, "engine/text/text_raster.h"}}, "the game includes neither"},
        {{{"src/game/ui/u.cpp", 1, "engine/window/window.h"}}, "the game includes neither"},
        {{{"tools/t.cpp", 1, "engine/window/window.h"}}, "only the executable, the benchmarks and tests/window"},
        {{{"src/app/main.cpp", 9, "engine/window/window.h"}, {"src/engine/window/window.h", 3, "SDL.h"}},
         "src/engine/window/window.h:3 includes SDL.h: a header read outside its folder"},
    };
    for (const auto& c : cases) {
        const auto problems = device_problems(c.includes);
        ASSERT_EQ(problems.size(), 1u) << c.expected;
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
    // The backends' own files, their tests and the executable may do what they need.
    EXPECT_TRUE(device_problems({{"src/engine/window/sdl_input.h", 1, "SDL.h"},
                                 {"src/engine/window/window.cpp", 1, "engine/window/sdl_input.h"},
                                 {"tests/window/t.cpp", 1, "engine/window/sdl_input.h"},
                                 {"tests/window/t.cpp", 2, "SDL.h"},
                                 {"src/engine/text/t.cpp", 1, "SDL_ttf.h"},
                                 {"src/engine/text/t.cpp", 2, "SDL.h"},
                                 {"tests/engine/text/t.cpp", 1, "engine/text/text_raster.h"},
                                 {"src/game/ui/u.cpp", 1, "engine/text/content_fitter.h"},
                                 {"bench/bench_render.cpp", 1, "engine/window/window.h"},
                                 {"src/app/main.cpp", 1, "engine/window/window.h"}})
                    .empty());
}

}  // namespace
