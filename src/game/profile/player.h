#pragma once
// The player's saved profile, reached through sys: resources, VIP level, warehouses, daily
// counters, records and progress flags. The hero's level, bag, skills and skill books live in the
// hero's unit record, which the profile saves and changes as its own (`hero`).
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"
#include "game/data/date_time.h"
#include "game/data/enums.h"
#include "game/data/player_progress.h"
#include "game/profile/fashion.h"
#include "game/profile/mission.h"
#include "game/profile/profile_state.h"
#include "game/profile/task.h"

namespace game {

class unit_ex;
class item;
class equip;
class skill;
class skill_book;
struct s_t_skill_book;
class hero_record;
class xml_fields;
struct loaded_bag;
struct s_t_vip;
struct s_t_chapter;

class player : public engine::component, public IMessage, public player_progress, public profile_state {
public:
    void start() override;
    void on_destroy() override;

    // ---- The hero --------------------------------------------------------------------------
    engine::weak<unit_ex> m_unit;
    // The hero's unit record, or null without a live hero.
    hero_record* hero() const;

    // ---- Fields kept for the run (the stored ones are in profile_state) ----------------------
    const s_t_vip* m_t_vip = nullptr;  // cache of get_t_vip
    std::int32_t m_resonance_level = 0;
    const s_t_chapter* m_chapter = nullptr;
    std::shared_ptr<task> m_task;  // the challenge being played; none outside one
    bool in_task() const { return m_task != nullptr; }
    std::int32_t m_play_chapter_id = 0;
    bool m_at_home = false;
    std::map<std::int32_t, std::int32_t> m_unit_handbook;  // item id -> handbook id, 0 for none
    std::int32_t m_last_unlock_id = 0;
    bool m_defeated = false;
    bool m_init_weak = false;
    bool m_init = true;
    // The pieces in resonance, by their items: a piece sold or destroyed reads as gone.
    std::vector<std::weak_ptr<item>> m_resonance;
    std::int32_t m_draw_count = 0;
    std::map<std::int32_t, std::int32_t> m_quick_bar;  // slot -> item id, -1 for empty
    std::int32_t m_reborn_count = 0;

    std::int32_t m_vip() const { return _vip; }
    void set_vip(std::int32_t vip) { _vip = vip; }
    bool m_weak() const { return _weak; }
    // Weakness holds only from level 10 on.
    void set_weak(bool weak);
    std::int32_t m_weak_level() const { return std::min(m_die_times, 10); }
    std::int32_t m_activity() const { return _activity; }
    void set_activity(std::int32_t value) { _activity = std::min(value, 100); }

    // ---- Resources (nothing before load, nothing for a slot outside 0 to 9) ------------------
    std::int32_t get_res(e_res_slot type) const;
    bool has_res(e_res_slot type, std::int32_t value) const;
    // Adds (saturating at the int limits), then the slot's rule, then "updata_res".
    void add_res(e_res_slot type, std::int32_t value);
    // False with nothing changed when the slot holds less, or for a negative value.
    bool sub_res(e_res_slot type, std::int32_t value);
    // Whether the row is a resource item; `id` is its slot (10 when not).
    static bool is_res(std::int32_t item_id, e_res_slot& id);
    // The VIP row of the level; the highest row (logged) when the table lacks it.
    const s_t_vip* get_t_vip();
    void add_exp();
    void update_level(std::int32_t pre, std::int32_t now);
    void add_vip_exp();
    void update_vip(std::int32_t pre, std::int32_t now);

    // ---- The bus ----------------------------------------------------------------------------
    void message(s_message& msg) override;

    // ---- Daily reset, weakness and stamina (player_daily.cpp) --------------------------------
    // The game clock (UTC); year 1 without a root.
    static date_time game_clock();
    // Zeroes the day's counters and records, ends the weakness, rebuilds the daily missions.
    void reset_day();
    // Starts or restarts the weakness (level 10 on); a time above 0 is its seconds left.
    void weak(float time);
    // The weakness dialog after a defeat, and the cure dialog it leads to.
    void show_weak_tip();
    void show_weak_tip2();
    // The cure's price in gold: the level's put_gold times the weak level's price; -1, logged,
    // when either row is missing, which no cure can pay.
    std::int32_t weak_cure_price() const;
    // Catches stamina up with the clock at load.
    void init_food();
    // Starts the stamina timer while food is below the cap (from now when `newstart`), stops it
    // at the cap.
    void update_recover_time(bool newstart);
    // The timer's step: the whole periods since the start, never past the cap.
    void recover_food_countdown();
    // On resuming: the weakness resumed for the time left or ended once its time ran out.
    void update_weak_on_resume();

    // ---- Save and load ----------------------------------------------------------------------
    // The whole document under the save key and the plain entries, in one commit of the store.
    // False when that commit failed (logged; the changes stay pending and the next save writes
    // them). Inside an open batch: true once queued; the document is built once, from the
    // profile as it is when the outermost batch commits.
    bool save();
    // "skills" and "quick_bar" only.
    void save_local();
    // The document built from the profile, as `save` stores it.
    std::string save_text() const;
    // Reads the saved profile; false for a first run and for a damaged document, which is kept
    // under "<key>_damaged" and logged, leaving the profile untouched.
    bool load();
    // The first run's inventory.
    void init_first();
    // Time-dependent state after a load.
    void init();

    // ---- Bag and warehouses -----------------------------------------------------------------
    // Takes the item: used, stored, counted or dropped into the world when the bag is full.
    bool add_item(std::shared_ptr<item> citem, bool cnew, bool fly_effect);
    // Grants the experience a reward popup held back (m_held_exp), saved with it; nothing when none.
    void grant_held_exp();
    bool need_bag_space(const item& citem) const;
    bool need_bag_space(const item& citem, std::int32_t& remain) const;
    std::int32_t release_bag_space(std::int32_t id, std::int32_t num) const;
    bool is_bag_full(std::int32_t count = 1);
    bool is_bag_full(const item& citem);
    bool is_bag_full(const std::vector<std::shared_ptr<item>>& items);
    bool is_bag_full(const std::vector<std::shared_ptr<item>>& items, std::int32_t& num);
    bool is_bag_full(const std::vector<std::shared_ptr<item>>& items, std::int32_t& num,
                     std::map<std::int32_t, std::int32_t>& index_num);
    bool is_bag_full(const item& citem, const item& exchange);
    bool is_bag_full(const std::vector<std::shared_ptr<item>>& items, const item& exchange);
    bool is_bag_full_release(const std::vector<std::shared_ptr<item>>& items, std::int32_t release_space);
    bool need_warehouse_space(const item& citem) const;
    bool is_warehouse_full(std::int32_t count);
    bool is_warehouse_full(const item& citem);
    bool is_warehouse_full(const std::vector<std::shared_ptr<item>>& items);

    std::shared_ptr<item> get_item(std::int32_t slot) const;
    std::int32_t get_item_num(std::int32_t id) const;
    std::int32_t get_item_num(const item* citem) const;
    bool has_item(std::int32_t id, std::int32_t value) const { return get_item_num(id) >= value; }
    bool has_item(const item* citem, std::int32_t value) const { return get_item_num(citem) >= value; }
    void remove_item(const item* citem);
    void remove_item(std::int32_t id);
    bool consume_item(item& citem, std::int32_t num);
    // All or nothing: false with nothing taken unless the cells (or the resource) cover `num`.
    bool consume_item(std::int32_t id, std::int32_t num);
    bool consume_item_type(std::int32_t type);
    void item_old();
    void item_new() {}

    bool add_warehouse(std::shared_ptr<item> citem);
    void remove_warehouse(const item* citem);
    void up_equip(const std::shared_ptr<item>& citem);
    void down_equip(const std::shared_ptr<item>& citem);
    void default_part();

    void add_identify(const std::shared_ptr<item>& citem);
    bool is_identify(std::int32_t id) const;
    bool can_open_gift() const;
    bool can_create() const;

    bool buy_item(const std::vector<std::shared_ptr<item>>& items, const std::shared_ptr<item>& exchange);
    bool buy_item(const std::shared_ptr<item>& citem, const std::shared_ptr<item>& exchange);
    bool buy_item(std::int32_t item_id, std::int32_t item_value, std::int32_t exchange_id,
                  std::int32_t price);

    // ---- Skills, skill books and the quick bar (beside the units: units/player_skills.cpp) ---
    // A fresh copy of the skill for the hero; a held one of a lower level is replaced in place,
    // one of the same or a higher level stays and nothing is posted.
    void add_skill(const std::shared_ptr<skill>& cskill, bool cnew);
    void add_skill(unit_ex* cunit, std::int32_t id, std::int32_t level);
    // A skill given by a piece that left its position: kept at the level of another worn piece
    // carrying it, else removed and the freed buttons filled.
    void remove_skill(const skill* cskill);
    // In use while at most three slot skills are.
    bool up_skill(skill& cskill);
    void set_skill_use_status(skill& cskill, bool use);
    // The highest-level skill of that id among the worn pieces; null when none carries it.
    const skill* get_equip_skill(std::int32_t id) const;
    // The worn pieces' skills, then the order and use flags of the "skills" entry.
    void init_equip_skill();
    void add_skill_book(const s_t_skill_book& cbook, bool cnew);
    // An auto-use item: the hero plays the action of the skill its first value names, at level 0.
    void use_item(const item& citem);
    skill_book* get_skill_book(std::int32_t id) const;
    bool has_complete_skill_book() const { return false; }

    // ---- Town entry (player_town.cpp) ----------------------------------------------------------
    // The first camp arrival's catch-up: level costumes, then the weakness resumed or ended.
    void init_afert_enter_town();
    // On every map load in the camp.
    void enter_town();
    // Queues the level guides up to the hero's level; true when one has not run yet.
    bool show_level_story();
    // Queues the first-charge offer, the review advice, the monthly card and, after a defeat
    // while weak, the weakness dialog.
    void show_after_story();
    // The monthly card's diamonds of the gift row; a missing row is logged and gives nothing.
    void get_monthly_card(std::int32_t card_id);
    std::int32_t return_camp();

    // ---- Resonance (player_resonance.cpp) ----------------------------------------------------
    // The best piece of a slot in the bag (and warehouse); pieces in resonance yield unless
    // `cantains_resonance`. Null when the player owns none.
    equip* get_highest_equip(e_item_slot slot, bool contains_warehouse, bool cantains_resonance) const;
    // The lowest best piece over the slots that have one (0 when none has); a best piece in
    // resonance leaves it. A drop evicts the pieces above the new level.
    void update_resonance_level();
    void update_m_resonance();

    // ---- Missions, costume unlocks and kills (player_missions.cpp) ----------------------------
    std::map<std::int32_t, std::unique_ptr<mission_base>> m_mission_count;  // open missions by id
    std::map<std::int32_t, std::unique_ptr<fashion_base>> m_fashions_count;  // locked costumes by id
    // One progress object per mission row, then per daily row; an id already open is left as
    // it is and logged (the tables keep their ids apart).
    void init_missions();
    void init_fashions();
    // Passes the event to every open mission (costume), last to first, so one may leave.
    void complete_mission(e_mission_type type, const std::vector<std::int32_t>& objs);
    void complete_mission(e_fashion_unlock_type type, const std::vector<std::int32_t>& objs);
    // The day's rebuild: daily missions leave the open, completed and rewarded ones, and every
    // daily row gets a fresh one.
    void init_missions_daily();
    // Moves a completed mission to the rewarded ones; false, logged, when it is not completed.
    bool get_mission_reward(std::int32_t mission_id);
    bool has_complete_mission() const { return !m_mission_complete.empty(); }
    // An enemy's death: the kill missions and costumes, and a main-chapter stage cleared when it
    // was the stage's target (defined beside the units).
    void kill_enemy(unit_ex* _unit);
    // The same for a unit-table id.
    void kill_enemy_id(std::int32_t unit_id);

    // ---- player_progress ---------------------------------------------------------------------
    std::int32_t main_chapter_id() const override { return m_main_chapter_id; }
    std::int32_t unit_level() const override;
    const std::vector<std::int32_t>& mission_complete() const override { return m_mission_complete; }
    const std::vector<std::int32_t>& mission_record() const override { return m_mission_record; }
    const std::vector<std::int32_t>& first_unlock() const override { return m_first_unlock; }
    const std::vector<std::int32_t>& fashions_id() const override { return m_fashions_id; }
    std::int32_t fashion_progress(std::int32_t fashion_id) const override;
    std::int64_t get_res(std::int32_t slot) const override;

private:
    // The slot's entry, or null before load and outside 0 to 9.
    std::int32_t* res_slot(e_res_slot type);
    const std::int32_t* res_slot(e_res_slot type) const;
    // The dry run: how much of `count` fits into the existing stacks of `id` in `list`.
    // True when all of `left` fits; otherwise `left` is what stays over.
    static bool fits_in_stacks(const std::vector<std::shared_ptr<item>>& list, const item& citem,
                               std::int32_t& left);
    std::int32_t cells_in_use() const;
    std::int32_t count_needing_space(const std::vector<std::shared_ptr<item>>& items) const;
    // Empties an equipment position and ends the rune of the piece that was there.
    std::shared_ptr<item> take_off(std::size_t slot);
    // Removes the bag entry at `pos`: a worn piece is taken off, a cell is removed. Equipment
    // recounts the resonance level, unless it only moves to a cell (`to_cell`).
    void remove_at(std::size_t pos, bool to_cell = false);
    void add_handbook(std::int32_t item_id);
    // add_item for the kinds the bag holds; a piece is worn only when `may_wear`.
    bool put_in_bag(const std::shared_ptr<item>& citem, bool cnew, bool may_wear, bool fly_effect);
    // Shows a tip with the tips' sound.
    static void tip(const std::string& text);
    // Outside the camp, a gained amount floats over the hero in the display style of its resource.
    void float_amount(std::int32_t value, const char* style) const;
    // The document's pieces, read into `state` and the bag lists, every value checked; false with
    // the fault in `fields`, nothing applied.
    bool read_document(const pugi::xml_node& root, profile_state& state, loaded_bag& bag, xml_fields& fields);

    // Takes the piece out of resonance and starts its cool-down.
    void leave_resonance(equip& piece);
    // Applies the document's open-mission, costume and task progress; false with the fault.
    // The loaded state says which are already completed or unlocked.
    bool read_progress(const pugi::xml_node& root, const profile_state& state, xml_fields& fields);
};

}  // namespace game
