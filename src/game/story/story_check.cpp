// The content check of the stories: every story reads as it plays, names only language texts the
// tables have and buttons the first scene's screens have, and a story that pauses the game has a
// "skip" label to undo it; every story a
// table, a scene or a map's interactable names exists, and every unlock row an NPC's options name.
#include <pugixml.hpp>

#include <filesystem>
#include <set>

#include "engine/assets/asset_db.h"
#include "engine/assets/xml_text.h"
#include "engine/core/word_table.h"
#include "engine/novel/story.h"
#include "game/data/content_check.h"
#include "game/data/game_data.h"
#include "game/story/fabula_manager.h"
#include "game/world/scene_events.h"

namespace game {

namespace {

bool is_language(const std::string& id) { return game_data::instance().m_languages_s.count(id) > 0; }

constexpr int deepest_include = 16;  // as deep as the first scene's screens nest, and more

// Adds the path (from the UI root) of every object with a button under `node`, following the
// prefabs it includes.
void collect_buttons(engine::asset_db& assets, const pugi::xml_node& node, const std::string& at, int depth,
                     std::set<std::string>& out) {
    if (depth > deepest_include) return;
    for (const pugi::xml_node child : node.children()) {
        const std::string tag = child.name();
        if (tag == "object") {
            const std::string path = (at.empty() ? "" : at + "/") + child.attribute("name").as_string();
            if (child.find_child_by_attribute("component", "type", "button")) out.insert(path);
            collect_buttons(assets, child, path, depth + 1, out);
        } else if (tag == "include") {
            const std::optional<std::string> text = assets.read_text(child.attribute("prefab").as_string());
            pugi::xml_document doc;
            if (text && doc.load_buffer(text->data(), text->size())) collect_buttons(assets, doc.child("prefab"), at, depth + 1, out);
        }
    }
}

// The buttons of the first scene's screens, by their path under the UI root.
std::set<std::string> first_scene_buttons(engine::asset_db& assets) {
    std::set<std::string> buttons;
    const std::optional<std::string> text = assets.read_text("scene/main");
    pugi::xml_document doc;
    if (!text || !doc.load_buffer(text->data(), text->size())) return buttons;
    const pugi::xml_node ui_root = doc.child("prefab").find_child_by_attribute("object", "name", "sys")
                                       .find_child_by_attribute("object", "name", "ui_root");
    collect_buttons(assets, ui_root, "", 0, buttons);
    return buttons;
}

// What one story says wrong beyond its reading.
void check_story(const std::string& file, const engine::novel::story_script& story, const std::set<std::string>& buttons,
                 std::vector<std::string>& out) {
    const auto at = [&](const engine::novel::story_statement& st) { return file + ":" + std::to_string(st.line) + ": "; };
    const engine::novel::story_statement* pause = nullptr;
    for (const engine::novel::story_statement& st : story.statements) {
        if (st.word_name == print_language_word || st.word_name == choice_language_word) {
            for (const char* param : {"text", "speaker"}) {
                const engine::operand_value* v = st.arg(param);
                if (v && !v->text.empty() && !is_language(v->text))
                    out.push_back(at(st) + "no language text '" + v->text + "'");
            }
        }
        if (st.word_name == "PointGuide" && !buttons.count(st.arg("path")->text))
            out.push_back(at(st) + "no button '" + st.arg("path")->text + "' in the first scene's screens");
        const bool pauses = st.word_name == "GamePause" || (st.word_name == "UnitPuase" && st.arg("pause")->number != 0.0);
        if (pauses && !pause) pause = &st;
    }
    if (pause && !story.labels.count("skip"))
        out.push_back(at(*pause) + "pauses the game but has no 'skip' label to undo it on a skip");
}

std::vector<std::string> read_stories(engine::asset_db& assets, std::set<std::string>& names) {
    const engine::novel::story_dialect dialect{print_language_word, choice_language_word};
    const std::set<std::string> buttons = first_scene_buttons(assets);
    return check_builtin_files(assets, "story", [&](const std::string& file, const std::string& bytes) {
        std::vector<std::string> problems;
        const std::string name = std::filesystem::path(file).stem().string();
        names.insert(name);
        std::string error;
        const std::optional<engine::novel::story_script> story = engine::novel::read_story(name, bytes, dialect, error);
        if (!story)
            problems.push_back(error);
        else
            check_story(file, *story, buttons, problems);
        return problems;
    });
}

// The stories the tables name, each with where it is named.
void check_table_names(const std::set<std::string>& stories, std::vector<std::string>& out) {
    const game_data& data = game_data::instance();
    const auto need = [&](const std::string& name, const std::string& where) {
        if (!name.empty() && !stories.count(name)) out.push_back(where + ": no story '" + name + "'");
    };
    for (const s_t_guidestory& row : data.m_guidestory)
        need(row.m_script_name, "config/t_guidestory.txt row id " + std::to_string(row.m_id));
    for (const s_t_npc& row : data.m_npc) {
        const std::string where = "config/t_npc.txt row unit_id " + std::to_string(row.m_unit_id);
        for (const std::string& name : row.m_storys) need(name, where);
        // Without its unlock row an option would never open, and the NPC would only tell stories.
        for (const std::int32_t id : row.m_unlock_id)
            if (!data.get_t_unlock(id)) out.push_back(where + ": unlock id " + std::to_string(id) + " names no t_unlock row");
    }
}

// The stories the scenes' and prefabs' trigger volumes name.
std::vector<std::string> check_scene_names(engine::asset_db& assets, const std::set<std::string>& stories) {
    std::vector<std::string> problems;
    for (const char* folder : {"scene", "prefab"}) {
        auto found = check_builtin_files(assets, folder, [&](const std::string& file, const std::string& bytes) {
            std::vector<std::string> bad;
            if (!file.ends_with(".xml")) return bad;
            pugi::xml_document doc;
            std::string error;
            if (!engine::parse_xml(doc, bytes, file, error)) return std::vector<std::string>{error};
            for (const auto& [type, field] : {std::pair{"DialogueTrigger", "ScriptName"}, {"unit_story_trigger", "m_story_name"}})
                for (const pugi::xpath_node hit : doc.select_nodes(("//component[@type='" + std::string(type) + "']").c_str())) {
                    const std::string name = hit.node().attribute(field).as_string();
                    if (!name.empty() && !stories.count(name))
                        bad.push_back(engine::place_of(file, bytes, hit.node()) + "no story '" + name + "'");
                }
            return bad;
        });
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

// The stories the maps' interactables are given by "add_story" (its failure and success stories;
// "" and "0" name none).
std::vector<std::string> check_map_names(engine::asset_db& assets, const std::set<std::string>& stories) {
    return check_builtin_files(assets, "map", [&](const std::string& file, const std::string& bytes) {
        std::vector<std::string> bad;
        if (!file.ends_with(".xml")) return bad;
        pugi::xml_document doc;
        std::string error;
        if (!engine::parse_xml(doc, bytes, file, error)) return std::vector<std::string>{error};
        for (const pugi::xpath_node hit : doc.select_nodes("//events/event[starts-with(@value, 'add_story|')]")) {
            // A value that does not read is the map check's to report.
            const std::optional<scene_value> value = read_scene_value(hit.node().attribute("value").as_string(), error);
            if (!value) continue;
            for (std::size_t i = 1; i < value->m_args.size(); ++i) {
                const std::string& name = value->text(i);
                if (name.empty() || name == "0" || stories.count(name)) continue;
                bad.push_back(engine::place_of(file, bytes, hit.node()) + "no story '" + name + "'");
            }
        }
        return bad;
    });
}

std::vector<std::string> check_stories(engine::asset_db& assets) {
    std::set<std::string> names;
    std::vector<std::string> problems = read_stories(assets, names);
    check_table_names(names, problems);
    for (const auto& named : {check_scene_names(assets, names), check_map_names(assets, names)})
        problems.insert(problems.end(), named.begin(), named.end());
    return problems;
}

}  // namespace

static const engine::register_words<content_checker> story_check{{"stories", {check_stories}}};

}  // namespace game
