// The layering of src/game, as the comment at the top of CMakeLists.txt states it, checked on the
// `#include "game/..."` lines of every source file. Only includes are read: the opener rule (a
// method of sys, ui_manager or a units/core type whose body needs a higher folder is defined
// beside that higher code) keeps every include pointing down.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct include_line {
    std::string file;  // relative to src/game
    int line;
    std::string target;  // relative to src/game
};

// The folder a file belongs to: its first folder under src/game, except that every screen
// folder (screens/<name>) and every unit folder (units/<name>) stands on its own; data/tables is
// part of data.
std::string folder_of(const std::string& path) {
    const auto slash = path.find('/');
    if (slash == std::string::npos) return "";
    const std::string top = path.substr(0, slash);
    if (top != "screens" && top != "units") return top;
    const auto next = path.find('/', slash + 1);
    return next == std::string::npos ? top : path.substr(0, next);
}

// The unit folders use one another freely; for the layers and circles they count as one.
std::string layer_group_of(const std::string& folder) {
    return folder.starts_with("units/") ? "units" : folder;
}

// The layers, bottom to top; a folder includes only folders of a lower rank, or of its own rank
// without a circle. Every screen folder has the screens' rank.
int rank_of(const std::string& group) {
    static const std::map<std::string, int> ranks = {
        {"data", 0},     {"core", 1},  {"ui", 2},    {"profile", 3}, {"combat", 3},  {"units", 4},
        {"world", 5},    {"survival", 6}, {"story", 6}, {"online", 7}, {"screens", 8}, {"app", 9}};
    const std::string top = group.substr(0, group.find('/'));
    const auto it = ranks.find(top);
    return it == ranks.end() ? -1 : it->second;
}

std::string where(const include_line& i) {
    return i.file + ":" + std::to_string(i.line) + " includes " + i.target;
}

// Every rule broken by the includes, one line each naming the file and line.
std::vector<std::string> layering_problems(const std::vector<include_line>& includes) {
    // The root's message words are registered by the folder that owns each one.
    static const std::set<std::string> core_headers = {"core/sys.h", "core/cmessage_center.h",
                                                       "core/message.h", "core/root_message.h"};
    std::vector<std::string> problems;
    std::map<std::string, std::map<std::string, const include_line*>>
        edges;  // group -> group -> first include
    for (const include_line& i : includes) {
        const std::string from = folder_of(i.file), to = folder_of(i.target);
        if (from == to) continue;
        if (from == "units/core" && to.starts_with("units/"))
            problems.push_back(where(i) + ": units/core (the unit record) includes no other unit folder");
        const std::string from_group = layer_group_of(from), to_group = layer_group_of(to);
        if (from_group == to_group) continue;
        if (from == "data")
            problems.push_back(where(i) + ": data is the bottom layer and includes no other folder");
        else if (from == "core" && to != "data")
            problems.push_back(where(i) + ": core (the root and the bus) includes only data");
        else if (to == "app")
            problems.push_back(where(i) + ": the wiring in app is included by nothing in src/game");
        else if (rank_of(from_group) < 0 || rank_of(to_group) < 0)
            problems.push_back(where(i) + ": a folder outside the layers; add it to the layers first");
        else if (rank_of(to_group) > rank_of(from_group))
            problems.push_back(where(i) + ": " + from_group + " sits below " + to_group);
        if (to == "core" && !core_headers.contains(i.target))
            problems.push_back(where(i) +
                               ": subsystems reach the root through sys.h, cmessage_center.h, message.h and root_message.h");
        edges[from_group].emplace(to_group, &i);
    }
    // Circles between folders: a depth-first walk, reporting each circle once through its first edge.
    std::map<std::string, int> state;  // 1 on the current path, 2 done
    std::vector<std::string> path;
    std::function<void(const std::string&)> walk = [&](const std::string& f) {
        state[f] = 1;
        path.push_back(f);
        for (const auto& [to, first] : edges[f]) {
            if (state[to] == 1) {
                std::string circle;
                for (auto it = std::find(path.begin(), path.end(), to); it != path.end(); ++it)
                    circle += *it + " -> ";
                problems.push_back("folders include each other in a circle: " + circle + to + " (" +
                                   where(*first) + ")");
            } else if (state[to] == 0) {
                walk(to);
            }
        }
        path.pop_back();
        state[f] = 2;
    };
    for (const auto& [f, _] : edges)
        if (state[f] == 0) walk(f);
    return problems;
}

std::vector<include_line> read_includes(const fs::path& root) {
    static const std::regex game_include(R"(^\s*#\s*include\s*"game/([^"]+)\")");
    std::vector<include_line> out;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string file = fs::relative(entry.path(), root).generic_string();
        std::ifstream in(entry.path());
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
            if (std::smatch m; std::regex_search(text, m, game_include)) out.push_back({file, line, m[1]});
    }
    return out;
}

TEST(game_layering, src_game_keeps_its_layers) {
    const fs::path root = fs::path(DELVE_SOURCE_DIR) / "game";
    const auto includes = read_includes(root);
    ASSERT_GT(includes.size(), 100u) << "no includes read under " << root;
    const auto problems = layering_problems(includes);
    std::string listed;
    for (const auto& p : problems) listed += p + "\n";
    EXPECT_TRUE(problems.empty()) << listed;
}

TEST(game_layering, each_rule_is_reported_with_the_file_and_line) {
    struct layering_case {
        std::vector<include_line> includes;
        std::string expected;
    };
    const std::vector<layering_case> cases = {
        {{{"data/tables/a.cpp", 3, "ui/ui_manager.h"}},
         "data/tables/a.cpp:3 includes ui/ui_manager.h: data is the bottom"},
        {{{"core/sys.cpp", 7, "units/unit_ex.h"}}, "core/sys.cpp:7 includes units/unit_ex.h: core"},
        {{{"units/u.cpp", 2, "app/boot.h"}}, "units/u.cpp:2 includes app/boot.h: the wiring"},
        {{{"units/u.cpp", 4, "core/sys_parts.h"}},
         "units/u.cpp:4 includes core/sys_parts.h: subsystems reach"},
        {{{"survival/s.cpp", 5, "story/t.h"}, {"story/t.cpp", 9, "survival/s.h"}},
         "folders include each other in a circle: story -> survival -> story (survival/s.cpp:5"},
        {{{"ui/u.cpp", 6, "screens/story/ui_npc_talk.h"}},
         "ui/u.cpp:6 includes screens/story/ui_npc_talk.h: ui sits below screens"},
        {{{"units/core/unit_ex.cpp", 8, "units/hero/unit_player.h"}},
         "units/core/unit_ex.cpp:8 includes units/hero/unit_player.h: units/core (the unit record)"},
        {{{"audio/a.cpp", 2, "data/game_data.h"}}, "audio/a.cpp:2 includes data/game_data.h: a folder outside"},
        {{{"screens/shop/s.cpp", 1, "screens/crafting/c.h"},
          {"screens/crafting/c.cpp", 1, "screens/shop/s.h"}},
         "circle: screens/crafting -> screens/shop -> screens/crafting"},
    };
    for (const auto& c : cases) {
        const auto problems = layering_problems(c.includes);
        ASSERT_EQ(problems.size(), 1u) << c.expected;
        EXPECT_NE(problems.front().find(c.expected), std::string::npos) << problems.front();
    }
    // Downward includes, including across screen folders in one direction, are fine.
    // The unit folders other than core use one another.
    EXPECT_TRUE(layering_problems({{"units/u.cpp", 1, "combat/skill.h"},
                                   {"units/ai/unit_ai.cpp", 1, "units/hero/unit_player.h"},
                                   {"units/hero/unit_player.cpp", 1, "units/ai/unit_ai.h"},
                                   {"units/hero/unit_player.cpp", 2, "units/core/unit_ex.h"},
                                   {"app/s.cpp", 1, "units/unit_ex.h"},
                                   {"screens/shop/s.cpp", 1, "screens/crafting/c.h"},
                                   {"data/tables/t.cpp", 1, "data/game_data.h"}})
                    .empty());
}

}  // namespace
