/*
 * Fills the NPC talk panel and decides whether it is shown at all. Init() looks up the NPC's row,
 * clears the old buttons and adds one for each option that option_open() accepts; with none open,
 * the row's story is told and the panel is not activated. An option button opens a tab of the
 * screen named in the row, and the close button hides the panel with the goodbye sound. m_npc
 * carries the row from Init() to the close button.
 */
#include "game/screens/story/ui_npc_talk.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"

namespace game {

static const engine::register_component<ui_npc_talk> registration{"ui_npc_talk"};

namespace {

constexpr std::int32_t click_sound = 83;
constexpr std::int32_t story_sound = 1;
constexpr float option_gap = 20.0f;  // pixels between two option buttons

void play(std::int32_t sound) {
    if (sys* root = sys::instance()) root->play_sound(sound);
}

// The greeting and goodbye of the NPCs that have a voice: {npc, on, off}.
struct voice {
    std::int32_t npc, on, off;
};
constexpr voice voices[] = {{Constants::SmithNpcId, 101, 102}, {Constants::ShopNpcId, 99, 100}};

const voice* voice_of(std::int32_t npc_id) {
    for (const voice& v : voices)
        if (v.npc == npc_id) return &v;
    return nullptr;
}

// An empty unlock list leaves all options open. Otherwise options and unlock ids pair by index,
// and an option without an id, a row or a profile stays closed: with three options and two ids,
// the third is closed.
bool option_open(const s_t_npc& npc, std::size_t i) {
    if (npc.m_unlock_id.empty()) return true;
    const s_t_unlock* row = i < npc.m_unlock_id.size() ? game_data::instance().get_t_unlock(npc.m_unlock_id[i]) : nullptr;
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return row && profile && row->m_unlock(*profile);
}

}  // namespace

void ui_npc_talk::start() {
    if (auto* close = child_widget<engine::button>(owner(), "close"))
        close->on_click().add(*this, [this] {
            owner().set_active(false);
            if (m_npc) play_sound_off(m_npc->m_unit_id);
        });
}

void ui_npc_talk::Init(std::int32_t id) {
    const s_t_npc* npc = game_data::instance().get_t_npc(id);
    if (!npc) {
        engine::log::error("ui_npc_talk: no NPC row " + std::to_string(id));
        return;
    }
    m_npc = npc;
    const game_data& data = game_data::instance();
    if (!npc->m_option.empty()) {
        if (auto* icon = child_widget<engine::raw_image>(owner(), "frame/icon/icon")) icon->set_texture_asset(npc->m_unit_avatar);
        set_child_text(owner(), "frame/icon/name", data.get_t_language(npc->m_npc_name));
        set_child_text(owner(), "frame/des/des", data.get_t_language(npc->m_talk()));
        // Buttons of an earlier NPC go first. A destroyed child can still be in the list for a
        // while, which is why add_option() leaves such children out of its count.
        if (engine::object* root = owner().find("frame/root"))
            for (const auto& c : root->children())
                if (!c->is_destroying()) get_world().destroy(*c);
    }
    bool any_open = false;
    for (std::size_t i = 0; i < npc->m_option.size(); ++i) {
        if (!option_open(*npc, i)) continue;
        add_option(*npc, i);
        any_open = true;
    }
    if (!any_open) {
        show_story(*npc);
        play(story_sound);
        return;
    }
    owner().set_active(true);
    play_sound_on(npc->m_unit_id);
}

void ui_npc_talk::add_option(const s_t_npc& npc, std::size_t index) {
    engine::object* root = owner().find("frame/root");
    const engine::object* tab = owner().find("tab_sub");
    if (!root || !tab) {
        engine::log::error("uiNameError ui_npc_talk/frame/root or tab_sub");
        return;
    }
    // In a row, in the order they open.
    const auto placed = static_cast<float>(std::count_if(root->children().begin(), root->children().end(),
                                                         [](const auto& c) { return !c->is_destroying(); }));
    engine::object& option = engine::instantiate(*tab, root);
    // The name is the option's index in the row, which differs from its place when an earlier
    // option is closed.
    option.set_name(std::to_string(index));
    // With two buttons placed and a width of 100, the third goes to x = 2 * (100 + 20) = 240.
    if (auto* r = option.get_component<engine::rect>()) r->set_anchored_position({placed * (r->size_delta().x + option_gap), 0.0f});
    set_child_text(option, "name", game_data::instance().get_t_language(npc.m_option[index]));
    if (auto* b = option.get_component<engine::button>()) {
        // Copied, so the callback does not depend on the npc reference after this call.
        const std::string screen = npc.m_ui;
        const auto tab_index = static_cast<std::int32_t>(index);
        b->on_click().add(*this, [this, screen, tab_index] {
            const sys* r = sys::instance();
            ui_manager* screens = r ? r->m_ui_manager.get() : nullptr;
            // The panel stays open when show() returns false.
            if (screens && screens->show(screen, tab_index)) owner().set_active(false);
            play(click_sound);
        });
    }
    option.set_active(true);
}

void ui_npc_talk::show_story(const s_t_npc& npc) {
    if (sys* root = sys::instance()) root->talk(npc.m_story_id());
}

void ui_npc_talk::play_sound_on(std::int32_t npc_id) {
    // An NPC without a voice gets the click alone.
    if (const voice* v = voice_of(npc_id)) play(v->on);
    play(click_sound);
}

void ui_npc_talk::play_sound_off(std::int32_t npc_id) {
    if (const voice* v = voice_of(npc_id)) play(v->off);
    play(click_sound);
}

void ui_manager::show_npc_talk(std::int32_t npc_id) {
    if (auto* talk = opener<ui_npc_talk>("ui_others/ui_npc_talk")) talk->Init(npc_id);
}

}  // namespace game
