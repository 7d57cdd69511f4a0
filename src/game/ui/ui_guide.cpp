/*
 * Shows one page of the guide at a time. Each call to show() sets the language picture, switches
 * all children off, then switches on the guide, the named page and the close button, whose click
 * handlers are rebuilt from nothing.
 */
#include "game/ui/ui_guide.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/data/game_data.h"

namespace game {

static const engine::register_component<ui_guide> registration{"ui_guide"};

namespace {

// Both pages show the same picture; no picture in this language leaves the layout's.
void show_language_picture(engine::object& guide) {
    game_data& data = game_data::instance();
    // The texture is checked before its path is used, so a missing picture does not replace the
    // one on the pages.
    if (!data.get_language_texture("main_guide")) return;
    const std::string path = data.get_language_texture_path("main_guide");
    for (const char* page : {"main", "task"}) {
        engine::object* child = guide.find(page);
        if (auto* shown = child ? child->get_component<engine::raw_image>() : nullptr) shown->set_texture_asset(path);
    }
}

}  // namespace

engine::button* ui_guide::show(const std::string& name) {
    show_language_picture(owner());
    // Clears whatever page an earlier call left on; "close" goes off too and is switched on again
    // below.
    for (const auto& child : owner().children()) child->set_active(false);
    owner().set_active(true);
    if (engine::object* page = owner().find(name))
        page->set_active(true);
    else
        engine::log::error("uiNameError " + owner().name() + "/" + name);
    engine::object* close = owner().find("close");
    auto* b = close ? close->get_component<engine::button>() : nullptr;
    if (!b) {
        engine::log::error("uiNameError " + owner().name() + "/close");
        return nullptr;
    }
    close->set_active(true);
    // Handlers would otherwise pile up with each show. It also drops those added by callers, so a
    // caller must add its own to the returned button after every call.
    b->on_click().clear();
    // Held by this component: never called once the guide is gone.
    b->on_click().add(*this, [this] { owner().set_active(false); });
    return b;
}

}  // namespace game
