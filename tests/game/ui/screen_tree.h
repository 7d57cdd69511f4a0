#pragma once
// A small screen root with the screens the screen manager's tests and the screen words open,
// and a screen manager on it.
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "game/screens/story/ui_npc_talk.h"
#include "game/ui/ui_fade.h"
#include "game/ui/ui_manager.h"

namespace ui_test {

inline game::ui_manager& make_screens(engine::world& w) {
    engine::object& root = w.create_object("ui_root");
    for (const char* name : {"main_gui", "ui_player_bag", "ui_win", "ui_main_chapter", "mask_enabled"})
        root.create_child(name).set_active(false);
    engine::object& black = root.create_child("mask_black");
    black.add_component<engine::image>();
    black.add_component<game::ui_fade>();
    black.set_active(false);
    engine::object& others = root.create_child("ui_others");
    others.create_child("ui_buy_card").set_active(false);
    engine::object& talk = others.create_child("ui_npc_talk");
    talk.add_component<game::ui_npc_talk>();
    talk.set_active(false);
    auto& ui = w.create_object("ui_manager").add_component<game::ui_manager>();
    ui.m_root = &root;
    return ui;
}

inline bool shown(const engine::world& w, const char* path) {
    const engine::object* o = w.find(std::string("ui_root/") + path);
    return o && o->active_self();
}

}  // namespace ui_test
