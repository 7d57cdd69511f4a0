// The profile's steps on arriving in the camp: the rest of the start the first time, the opening
// story, one-time guide flags and the queue of popups shown once the HUD is on top.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"
#include "game/data/constants.h"
#include "game/data/game_data.h"
#include "game/profile/hero_record.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/profile/player.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr std::int32_t first_unlock_id = 200000;
constexpr std::int32_t monthly_card_gift = 100070;

const s_t_guidestory* guide(e_story_type type, std::int32_t value) {
    return game_data::instance().get_t_guidestory(static_cast<std::int32_t>(type), value);
}

// A guide holds the deferred queue while its story plays; the story's end releases it.
void play_guide(const std::string& script) {
    // The hold comes after the talk because the first story to start frees the queue, which would
    // undo a hold set before it.
    if (sys* root = sys::instance()) root->talk(script);
    if (ui_manager* u = screens()) u->set_wait_ui(true);
}

}  // namespace

// Reports each level from 0 up to the current one, so level 3 makes four mission calls. The weak
// state is restored only for a hero who has died. With m_init_weak set, the stored end time
// decides: an end 90 seconds ahead of the game clock gives weak(90), while one equal to the clock
// or past it clears the state.
void player::init_afert_enter_town() {
    for (std::int32_t i = 0; i <= unit_level(); ++i) complete_mission(e_fashion_unlock_type::level, {i});
    if (m_die_times == 0) return;
    if (m_init_weak) {
        const date_time now = game_clock();
        if (now >= m_weak_remain)
            set_weak(false);
        else
            weak(static_cast<float>(m_weak_remain.m_seconds - now.m_seconds));
    } else if (_weak) {
        weak(0.0f);
    }
}

void player::enter_town() {
    ui_manager* ui = screens();
    if (!ui) return;
    // Without a UI the function has already returned, so m_init stays set and the first-entry work
    // waits for a later call.
    if (m_init) {
        init_afert_enter_town();
        m_init = false;
    }
    // Comes before the level guides are gathered, so a level gained from held experience would
    // already be counted by unit_level() on this entry.
    grant_held_exp();
    engine::kv_store& store = get_world().service<engine::kv_store>();
    if (store.has_key("main_story")) {
        // m_last_unlock_id changes here only when the id is newly added, and the unlock guide
        // further down then looks for this id on the same entry.
        if (std::find(m_first_unlock.begin(), m_first_unlock.end(), first_unlock_id) == m_first_unlock.end()) {
            m_first_unlock.push_back(first_unlock_id);
            m_last_unlock_id = first_unlock_id;
        }
        if (!store.has_key("guide_level2")) store.set_string("guide_level2", "1");
        if (!store.has_key("guide_level3") && m_discover_maps.size() > 2) store.set_string("guide_level3", "1");
    } else {
        // The opening story releases the queue when the hero's name is given. It starts first: the
        // story manager's first start switches to adventure mode, which frees the queue.
        if (sys* root = sys::instance()) root->talk("opening");
        ui->set_wait_ui(true);
        const engine::weak<player> self(this);
        ui->next_ui([self] {
            if (!self) return;
            if (ui_manager* u = screens()) u->show_story(false);
            // The opening map is main-chapter row -1.
            const s_t_main_chapter* opening = game_data::instance().get_t_main_chapter(-1);
            if (sys* root = sys::instance(); root && opening) root->create_map(*opening, "0", "rope");
            // The key is written when this queued step runs, not when the story starts. Until
            // then, each entry to the camp begins the opening story again.
            self->get_world().service<engine::kv_store>().set_string("main_story", "");
        });
    }
    const std::string unlock_key = "first_unlock_" + std::to_string(m_last_unlock_id);
    if (const s_t_guidestory* row = guide(e_story_type::Unlock, m_last_unlock_id);
        m_last_unlock_id > 0 && !store.has_key(unlock_key) && row) {
        const engine::weak<player> self(this);
        ui->next_ui([self, unlock_key, script = row->m_script_name] {
            if (!self) return;
            self->get_world().service<engine::kv_store>().set_string(unlock_key, "");
            play_guide(script);
        });
    }
    show_level_story();
    show_after_story();
}

// True when at least one guide up to the current level has not been played, which it can answer
// even without a UI. Steps are queued for played guides too, since each checks its key when it
// runs. At level 3, with rows for 2 and 3 and only the key for 2 stored, the first step returns
// early and the second plays.
bool player::show_level_story() {
    ui_manager* ui = screens();
    engine::kv_store& store = get_world().service<engine::kv_store>();
    bool pending = false;
    for (std::int32_t i = 1; i <= unit_level(); ++i) {
        const s_t_guidestory* row = guide(e_story_type::Level, i);
        if (!row) continue;
        const std::string key = "first_level_guide_" + std::to_string(i);
        if (!store.has_key(key)) pending = true;
        if (!ui) continue;
        const engine::weak<player> self(this);
        ui->next_ui([self, key, script = row->m_script_name] {
            if (!self) return;
            engine::kv_store& s = self->get_world().service<engine::kv_store>();
            // Two calls can queue the same guide before either step runs. The first to run writes
            // the key, and the other stops here.
            if (s.has_key(key)) return;
            s.set_string(key, "");
            play_guide(script);
        });
    }
    return pending;
}

// The first three steps test their conditions when their turn comes, so progress made since they
// were queued counts. The weak tip is decided at queue time instead.
void player::show_after_story() {
    ui_manager* ui = screens();
    if (!ui) return;
    const engine::weak<player> self(this);
    ui->next_ui([self] {
        const sys* root = sys::instance();
        const auto& charge = game_data::instance().m_t_first_charge;
        if (!self || !root || root->m_platform != e_platform::Google || !charge) return;
        engine::kv_store& store = self->get_world().service<engine::kv_store>();
        // Reaching the row's chapter is enough here, while the advice below needs a chapter past
        // its limit. With both numbers at 3, chapter 3 opens this popup and the advice waits for
        // chapter 4.
        if (self->m_first_charge_get || self->m_main_chapter_id < charge->m_chapter || store.has_key("first_charge"))
            return;
        if (ui_manager* u = screens()) u->show("ui_first_charge");
        store.set_string("first_charge", "");
    });
    ui->next_ui([self] {
        if (!self) return;
        const auto& c = game_data::instance().m_const;
        const auto tips = c.find("unlock_tips");
        engine::kv_store& store = self->get_world().service<engine::kv_store>();
        if (tips == c.end() || self->m_main_chapter_id <= static_cast<std::int32_t>(tips->second) ||
            store.has_key("advise"))
            return;
        if (ui_manager* u = screens()) u->show_advise();
        store.set_string("advise", "");
    });
    ui->next_ui([self] {
        if (self && self->m_monthly_card_end > game_clock() && !self->m_monthly_card_get)
            self->get_monthly_card(monthly_card_gift);
    });
    if (_weak && m_defeated)
        ui->next_ui([self] {
            if (self) self->show_weak_tip();
        });
}

void player::get_monthly_card(std::int32_t card_id) {
    const s_t_gift* row = game_data::instance().get_t_gift(card_id);
    // Returning here leaves m_monthly_card_get unset, so a missing row does not use up the gift.
    if (!row) {
        engine::log::error("get_monthly_card: no gift row " + std::to_string(card_id));
        return;
    }
    sys* root = sys::instance();
    item_manager* items = root ? root->m_item_manager.get() : nullptr;
    if (std::shared_ptr<item> diamonds = items ? items->create_item(Constants::DiamondId, row->get_value_int(0), false) : nullptr)
        root->show_add_reward({diamonds}, true, nullptr);
    m_monthly_card_get = true;  // whatever the reward screen answered: diamonds need no space
}

std::int32_t player::return_camp() {
    m_play_chapter_id = 1;
    return 1;
}

}  // namespace game
