/*
 * Deals level-up cards one at a time while the run is paused, applies the one clicked and lets the
 * map script go on. Opening it resets the slots and finds a row, then a chain of delayed steps
 * fills slot after slot and wires the card buttons to the pick. A pick cuts the chain short and
 * starts a timed close. A missing run, a missing row or an empty deal ends in the same close,
 * which lifts the pause.
 */
#include "game/screens/survival/ui_select_card.h"

#include <string>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/unit_survival_mode.h"
#include "game/ui/ui_manager.h"
#include "game/ui/widget_paths.h"
#include "game/world/scene_manager.h"

namespace game {

static const engine::register_component<ui_select_card> registration{"ui_select_card"};

namespace {

constexpr std::int32_t deal_sound = 118;
constexpr std::int32_t pick_sound = 117;
constexpr std::int32_t last_card_sound = 2;
constexpr float deal_gap = 0.08f;
constexpr float pick_wait = 0.5f;
// The delayed calls are named so that a pick can cancel the pending deal alone; the bare
// cancel_invoke in show and close drops both.
constexpr const char* dealing = "deal";
constexpr const char* waiting = "wait";

struct card_kind {
    std::int32_t effect;  // the parent's "ui_card" + effect + "_show" / "_pick"; 0: none
    std::size_t look;
};

// Types from FillSkill up are caught by the comparison and share the buffs' effect and look. A
// lower type with no case gets effect 0, which show_effect ignores.
card_kind kind_of(std::int32_t type) {
    if (type >= static_cast<std::int32_t>(e_card_type::FillSkill)) return {2, 2};
    switch (static_cast<e_card_type>(type)) {
        case e_card_type::Skill: return {3, 0};
        case e_card_type::Buff:
        case e_card_type::AttFixed:
        case e_card_type::OnceSkill: return {2, 2};
        case e_card_type::Trap:
        case e_card_type::uav: return {1, 1};
        default: return {0, 0};
    }
}

// Round `level`'s row, else the highest row below it (logged); null when there is none.
const s_t_exp_part* row_of_round(std::int32_t level) {
    const game_data& data = game_data::instance();
    if (const s_t_exp_part* row = data.get_t_exp_part(level)) return row;
    const s_t_exp_part* below = nullptr;
    // One pass finds the highest level below the wanted one, whatever the row order: with rows 1,
    // 5 and 3, round 4 ends on row 3.
    for (const s_t_exp_part& row : data.m_exp_part)
        if (row.m_level < level && (!below || row.m_level > below->m_level)) below = &row;
    engine::log::error("ui_select_card: no card row for round " + std::to_string(level) +
                       (below ? "; dealing row " + std::to_string(below->m_level) : std::string("; nothing to deal")));
    return below;
}

void show_effect(engine::object* parent, std::int32_t effect, const char* when, bool on) {
    if (!parent || effect <= 0) return;
    if (engine::object* fx = parent->find("ui_card" + std::to_string(effect) + when)) fx->set_active(on);
}

}  // namespace

void ui_select_card::show(std::int32_t level) {
    cancel_invoke();
    m_level = level;
    owner().set_active(true);
    if (sys* root = sys::instance()) root->m_game_pause = true;
    // Kept as long as m_cards, because pick checks its index against this list and then uses it on
    // m_cards.
    m_show_cards.assign(m_cards.size(), nullptr);
    m_next = 0;
    m_picked = false;
    for (const auto& card : m_cards) {
        engine::object* node = card.get();
        if (!node) continue;
        node->set_active(false);
        node->get_transform().set_local_scale(glm::vec3(m_orignal_scale));
    }
    hide_effects();
    m_part = current_run("ui_select_card") ? row_of_round(level) : nullptr;
    // The popup is already active and the pause set, so leaving goes through close, which undoes
    // both and moves the map on.
    if (!m_part) {
        close();
        return;
    }
    deal_next();
}

void ui_select_card::hide_effects() {
    for (const auto& card : m_cards) {
        engine::object* node = card.get();
        engine::object* parent = node ? node->parent() : nullptr;
        for (std::int32_t effect = 1; effect <= 3; ++effect) {
            show_effect(parent, effect, "_show", false);
            show_effect(parent, effect, "_pick", false);
        }
    }
}

// Fills one slot per call, then books the next. The run is fetched anew on each step, since it
// could be gone after the gap.
void ui_select_card::deal_next() {
    unit_survival_mode* run = current_run("ui_select_card");
    if (!run || !m_part) {
        close();
        return;
    }
    while (m_next < m_cards.size()) {
        // Advanced before the checks, so a slot without an object or a card is passed over at once
        // and not tried again in this deal.
        const std::size_t index = m_next++;
        engine::object* node = m_cards[index].get();
        if (!node) continue;
        const card_limits limits{SKILL_COUNT, BUFF_COUNT, TRAP_COUNT, LEVEL_MAX};
        const level_card_slot slot(game_data::instance().m_exp_flop, *m_part, run->m_card, m_show_cards, limits);
        const s_t_exp_flop* card = slot.deal();
        if (!card) continue;  // left empty
        m_show_cards[index] = card;
        // From FillSkill up, n stays 1. Otherwise a count of 2 gives n = 3: icon, name and text
        // are fetched for 3 and the "new" mark is off.
        const std::int32_t n = card->m_type >= static_cast<std::int32_t>(e_card_type::FillSkill)
                                   ? 1
                                   : slot.count_of(card) + 1;
        dress(*node, index, *card, n);
        play_card_sound(deal_sound);
        // Booked after the last slot too; that extra call finds nothing to fill and plays the
        // final sound. Three cards come at about 0, 0.08 and 0.16 s, the sound at 0.24 s.
        invoke(dealing, deal_gap, [this] { deal_next(); });
        return;
    }
    play_card_sound(last_card_sound);
    // With nothing dealt there is no card to click, and the game would stay paused.
    bool dealt = false;
    for (const s_t_exp_flop* card : m_show_cards) dealt = dealt || card;
    if (!dealt) close();
}

void ui_select_card::dress(engine::object& node, std::size_t index, const s_t_exp_flop& card, std::int32_t n) {
    const card_kind kind = kind_of(card.m_type);
    dress_card(node, {m_backgrouds, m_name_colors, m_des_colors}, kind.look, card.get_icon_path(n), card.get_name(n),
               card.get_des(n));
    set_shown(node, "new", n == 1);
    show_effect(node.parent(), kind.effect, "_show", true);
    if (auto* b = node.get_component<engine::button>()) {
        // The card objects are reused by later deals, so handlers from earlier ones would pile up
        // here.
        b->on_click().clear();
        b->on_click().add(*this, [this, index] { pick(index); });
        b->set_interactable(true);
    }
    node.set_active(true);
    restart_animations(node);
    set_shown(node, "starb", false);
    set_shown(node, "stars", true);
    if (engine::object* stars = node.find("stars")) light_stars(*stars, n, n, n - 1);
}

void ui_select_card::pick(std::size_t index) {
    if (m_picked || index >= m_show_cards.size() || !m_show_cards[index]) return;
    const s_t_exp_flop& card = *m_show_cards[index];
    m_picked = true;
    cancel_invoke(dealing);  // a pick ends the deal
    play_card_sound(pick_sound);
    unit_survival_mode* run = current_run("ui_select_card");
    if (!run) {
        close();
        return;
    }
    run->add_flop(card);
    engine::object* node = m_cards[index].get();
    const card_kind kind = kind_of(card.m_type);
    if (node) {
        show_effect(node->parent(), kind.effect, "_pick", true);
        if (auto* b = node->get_component<engine::button>()) b->set_interactable(false);
    }
    for (std::size_t i = 0; i < m_cards.size(); ++i)
        if (engine::object* other = m_cards[i].get(); other && i != index) other->set_active(false);
    // Held weakly because the object may be destroyed during the wait; show_effect then gets a
    // null parent and does nothing.
    const engine::weak<engine::object> picked(node);
    invoke(waiting, pick_wait, [this, picked, kind] {
        engine::object* shown = picked.get();
        close();
        show_effect(shown ? shown->parent() : nullptr, kind.effect, "_pick", false);
        show_effect(shown ? shown->parent() : nullptr, kind.effect, "_show", false);
    });
}

void ui_select_card::close() {
    cancel_invoke();
    owner().set_active(false);
    sys* root = sys::instance();
    if (!root) return;
    // Cleared before next_event, so an event that pauses the game again keeps its pause.
    root->m_game_pause = false;
    if (scene_manager* map = root->m_scene_tile.get())
        map->next_event();
    else
        engine::log::error("ui_select_card: no map manager");
}

void ui_manager::show_select_card(std::int32_t level) {
    if (auto* cards = opener<ui_select_card>("ui_others/ui_select_card")) cards->show(level);
}

}  // namespace game
