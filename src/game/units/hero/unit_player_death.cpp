// The hero's death, the defeat that follows a second later, revival, and the reset for a new map.
#include "engine/core/world.h"
#include "game/combat/skill.h"
#include "game/combat/skill_book.h"
#include "game/combat/skill_manager.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"

namespace game {

namespace {

// Each entry point stands alone and works on the same few things: the hero's unit, its data, the
// animator flags and the run held in m_survival. Death raises the "die" flag, and restart is where
// it is lowered again; revive leaves the flag alone and casts the run's permanent cards anew.
// Restart empties the map's lists, ends a run if there is one and rebuilds the skills, then
// refills the unit and saves the profile.
constexpr std::int32_t permanent_card = 2;  // a card whose skill holds past a revive

}  // namespace

// The event name carries the played chapter less one, so chapter 3 reports "die_main_chapter_2".
// Movement stops even when no unit is found.
void unit_player::die() {
    const player* p = profile();
    const std::int32_t chapter = p ? p->m_play_chapter_id : 0;
    game_data::instance().custon_event("die_main_chapter_" + std::to_string(chapter - 1), "", "");
    if (unit_ex* u = hero_unit()) {
        u->m_activate = false;
        u->set_animator_bool("start_attack", false);
        u->set_animator_bool("dffanse", false);
        u->set_animator_bool("die", true);
    }
    stop_move(true);
}

// Other screens are hidden before the main one is brought back, so the defeat screen is shown
// last. The message goes out even without a screen manager.
void unit_player::defeated(e_defeated_reason reason) {
    const sys* root = sys::instance();
    if (ui_manager* screens = root ? root->m_ui_manager.get() : nullptr) {
        screens->hide_confirm();
        screens->hide_others_ui();
        screens->hide_detailed();
        if (!screens->is_open("main_gui")) screens->show_main_gui();
        screens->show_defeated(reason);
    }
    post_message("game_defeated");
}

void unit_player::revive(float) {
    m_stun_time = 0.0f;
    unit_ex* u = hero_unit();
    // The stun is cleared before this check, so it also ends outside a run, where no cards are
    // cast.
    if (!m_survival || !u) return;
    for (const auto& [id, card] : m_survival->m_shop_card)
        if (card && card->m_type == permanent_card)
            skill_manager::release_skill(card->m_skill, card->m_quality, u, u);
    // The run's cards map to their level, which becomes the level of the cast: a card held at 3
    // casts its skill at 3, with the hero as both unit arguments.
    for (const auto& [card, level] : m_survival->m_card)
        if (card && card->m_type == permanent_card) skill_manager::release_skill(card->m_skill_id, level, u, u);
}

void unit_player::restart() {
    m_drops.clear();
    m_interacts.clear();
    unit_ex* u = hero_unit();
    unit_data* data = u ? u->m_data.get() : nullptr;
    if (data) {
        data->restart();
        data->refresh_skill();
        data->remove_all_buffer();
    }
    m_beans.clear();
    m_triggers.clear();
    m_stun_time = 0.0f;
    if (m_dash_skill) m_dash_skill->reset_cool();
    if (unit_ex* drone = m_uav.get()) get_world().destroy(drone->owner());
    if (m_survival) {
        // The run gets the skill list while this controller still holds it; the next line lets go,
        // and reset_skills then tests nothing about the run.
        if (data) m_survival->reset(data->m_skills);
        m_survival.reset();
        reset_skills();
    }
    player* p = profile();
    if (p) p->m_reborn_count = 0;
    if (u) u->revive(1.0f);
    if (data) data->set_durability(data->get_att(e_unit_attribute::e_max_hp));
    post_message("restart_ui_skill");
    post_message("refresh_quick_bar");
    if (u) u->set_animator_bool("die", false);
    if (p) p->save();
}

void unit_player::add_row_skills() {
    unit_ex* u = hero_unit();
    unit_data* data = u ? u->m_data.get() : nullptr;
    if (!data) return;
    if (data->m_t_unit)
        for (std::int32_t id : data->m_t_unit->m_skills)
            if (std::shared_ptr<skill> s = skill_manager::create_skill(id, 0)) {
                // Set before the push, since the push moves the pointer away and leaves s empty.
                s->m_release = u;
                data->m_skills.push_back(std::move(s));
            }
    // The first skill is queued: it goes off once the controls are free.
    m_skill = data->m_skills.empty() ? nullptr : data->m_skills.front();
}

// Skills are only appended here, so a second call would list the row's skills twice. Without a
// profile the row's skills are still added, but the books' are not.
void unit_player::reset_skills() {
    unit_ex* u = hero_unit();
    unit_data* data = u ? u->m_data.get() : nullptr;
    if (!data || !data->m_t_unit) return;
    add_row_skills();
    player* p = profile();
    if (!p) return;
    for (const auto& book : data->m_skill_books)
        if (book)
            if (std::shared_ptr<skill> s = book->get_skill()) p->add_skill(s, false);
}

}  // namespace game
