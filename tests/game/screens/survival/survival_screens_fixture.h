/*
 * Puts the hero on a fresh survival run, runs one frame and then empties the log, so a test reads
 * only messages from its own steps. The helpers address objects by their path under the UI root.
 * Reading text or a sprite and pressing a button go through screen(), which throws on an unknown
 * path, while shown() takes such a path as hidden.
 */
#pragma once
// The started game with the hero on a survival run, and the run's three screens: the level-up
// pick, the card shop and the trap list.
#include <string>

#include "../../units/hero_world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/data/game_data.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/ui_manager.h"

namespace hero_test {

class survival_screens : public hero_world {
protected:
    void SetUp() override {
        hero_world::SetUp();
        control->m_survival = std::make_shared<game::unit_survival_mode>(*hero);
        run = control->m_survival.get();
        ui = root->m_ui_manager.get();
        frame();
        log.clear();
    }
    engine::object& screen(const std::string& path) {
        engine::object* found = root->m_ui_root->find(path);
        if (!found) throw std::runtime_error("no screen " + path);
        return *found;
    }
    bool shown(const std::string& path) {
        engine::object* found = root->m_ui_root->find(path);
        return found && found->active_self();
    }
    std::string text(const std::string& path) {
        const auto* t = screen(path).get_component<engine::text>();
        return t ? t->get_text() : "<no text>";
    }
    std::string sprite(const std::string& path) {
        const auto* i = screen(path).get_component<engine::image>();
        return i ? i->sprite() : "<no image>";
    }
    bool press(const std::string& path) {
        auto* b = screen(path).get_component<engine::button>();
        return b && b->click();
    }
    // The map's script went on (`next_event`) since the last call.
    bool map_went_on() {
        game::scene_manager& map = *root->m_scene_tile;
        const bool went = map.m_record_time >= 0.0f;
        // Reading the mark also resets it, so a second call returns false until the time is set
        // again.
        map.m_record_time = -1.0f;
        return went;
    }
    // The reference is to one static string that the next call overwrites.
    const std::string& language(const char* id) {
        static std::string t;
        t = game::game_data::instance().get_t_language(id);
        return t;
    }

    // Borrowed from control->m_survival: a test that replaces the run must fetch this pointer
    // again.
    game::unit_survival_mode* run = nullptr;
    game::ui_manager* ui = nullptr;
};

}  // namespace hero_test
