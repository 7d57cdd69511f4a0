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
#include "game/profile/profile_state.h"

namespace game {

class unit_ex;
class item;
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

    // ---- Kills ------------------------------------------------------------------------------
    // The credit for a kill of a camp-1 unit.
    void kill_enemy(unit_ex* unit);
    // A skill the hero learnt (from a skill book).
    void add_skill(std::int32_t skill_id);

    // ---- The bus ----------------------------------------------------------------------------
    void message(s_message& msg) override;

    // ---- Save and load ----------------------------------------------------------------------
    // The whole document under the save key, the plain entries, then one commit of the store.
    void save();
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

    void add_identify(const item& citem);
    bool is_identify(std::int32_t id) const;
    bool can_open_gift() const;
    bool can_create() const;

    bool buy_item(const std::vector<std::shared_ptr<item>>& items, const std::shared_ptr<item>& exchange);
    bool buy_item(const std::shared_ptr<item>& citem, const std::shared_ptr<item>& exchange);
    bool buy_item(std::int32_t item_id, std::int32_t item_value, std::int32_t exchange_id,
                  std::int32_t price);

    // ---- player_progress ---------------------------------------------------------------------
    std::int32_t main_chapter_id() const override { return m_main_chapter_id; }
    std::int32_t unit_level() const override;
    const std::vector<std::int32_t>& mission_complete() const override { return m_mission_complete; }
    const std::vector<std::int32_t>& mission_record() const override { return m_mission_record; }
    const std::vector<std::int32_t>& first_unlock() const override { return m_first_unlock; }
    const std::vector<std::int32_t>& fashions_id() const override { return m_fashions_id; }
    std::int32_t fashion_progress(std::int32_t) const override { return 0; }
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
    // Removes the bag entry at `pos`: a worn piece is taken off, a cell is removed.
    void remove_at(std::size_t pos);
    void add_handbook(std::int32_t item_id);
    // add_item for the kinds the bag holds; a piece is worn only when `may_wear`.
    bool put_in_bag(const std::shared_ptr<item>& citem, bool cnew, bool may_wear);
    // Shows a tip with the tips' sound.
    static void tip(const std::string& text);
    // The document's pieces, read into `state` and the bag lists, every value checked; false with
    // the fault in `fields`, nothing applied.
    bool read_document(const pugi::xml_node& root, profile_state& state, loaded_bag& bag, xml_fields& fields);

    // The progress elements (tasks, open missions, open costumes) of the loaded document, written
    // back as they were until the progress code reads them.
    pugi::xml_document m_kept_progress;
    // Skill books of the loaded document, written back until the skill code learns them again.
    std::vector<std::int32_t> m_kept_skill_books;
};

}  // namespace game
