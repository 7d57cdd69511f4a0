#pragma once
// Enumerations shared by the tables and the subsystems that read them. Values are the integers
// stored in the tables; several value names repeat across enums, hence the scoped enums.
#include <cstdint>

#include "engine/core/enum_values.h"

namespace game {

enum class e_unit_attribute : std::int32_t {
    e_max_hp = 1,
    e_max_mp = 2,
    e_physical_attack = 3,
    e_magic_attack = 4,
    e_physical_def = 5,
    e_magic_def = 6,
    e_critice_value = 7,
    e_critica_pe = 8,
    e_hit = 9,
    e_avd = 10,
    e_block = 11,
    e_attack_speed = 12,
    e_move_speed = 13,
    e_max_mp_pe = 14,
    e_max_hp_pe = 15,
    e_physical_attack_pe = 16,
    e_magic_attack_pe = 17,
    e_physical_def_pe = 18,
    e_magic_def_pe = 19,
    e_final_pdamage_plus_pe = 20,
    e_final_mdamage_plus_pe = 21,
    e_final_pdamage_reduced_pe = 22,
    e_final_mdamage_reduced_pe = 23,
    e_final_damage_plus_pe = 24,
    e_final_damage_reduced_pe = 25,
    e_skill_cool_pe = 26,
    e_move_speed_pe = 27,
    e_mp_heal_pe = 28,
    e_suck_blood = 29,
    e_build_num = 30,
    e_att_max = 31,  // a count, not an attribute
};

enum class e_unit_type : std::int32_t {
    soldier = 1,
    defend = 2,
    trap = 3,
    container = 4,
    npc = 5,
    tool = 6,
    uav = 7
};

// The store build the game runs as.
enum class e_platform { Google = 0, TapTap = 1 };
constexpr engine::enum_values<e_platform, 2> declared_values(e_platform) {
    return {"e_platform", {e_platform::Google, e_platform::TapTap}};
}

enum class e_unit_rank : std::int32_t { ordinary = 1, elite = 2, boss = 3 };

enum class e_camp : std::int32_t { Player = 0, Enemy = 1, None = 9 };
constexpr engine::enum_values<e_camp, 3> declared_values(e_camp) {
    return {"e_camp", {e_camp::Player, e_camp::Enemy, e_camp::None}};
}

enum class e_skill_slot : std::int32_t {
    attack = 0,
    skill = 1,
    build = 2,
    uav = 3,
    amulet_1 = 4,
    amulet_2 = 5,
    amulet_3 = 6,
    amulet_4 = 7,
};

enum class e_skill_type : std::int32_t {
    single = 1,
    range = 2,
    long_range = 3,
    medic = 4,
    summon = 5,
    medic_per = 6,
    home = 7,
    mp_add_per = 8,
    hp_cost_per = 9,
    mp_cost_per = 10,
    skill_cool = 11,
    create_unit = 12,
    random_flash_move = 13,
    stun = 14,
};

// Item row `m_type`; there is no value 6.
enum class e_item_type : std::int32_t {
    e_item_res = 1,
    e_item_usable = 2,
    e_item_equip = 3,
    e_item_material = 4,
    e_item_stone = 5,
    e_item_build = 7,
    e_item_autouse = 8,
    e_item_oil = 9,
    e_item_random_chest = 10,
    e_item_gift_pack = 11,
    e_item_fragment = 12,
    e_item_ticket = 13,
    e_item_survival_exp = 14,
    e_item_activity = 15,
    e_item_survival_coin = 16,
};

// Item row `m_slot`: the equipment positions of the bag.
enum class e_item_slot : std::int32_t {
    e_item_null = 0,
    e_item_slot_head = 1,
    e_item_slot_shoulder = 2,
    e_item_slot_glove = 3,
    e_item_slot_weapon = 4,
    e_item_slot_armor = 5,
    e_item_slot_shoes = 6,
    e_item_slot_bag = 10,
    e_item_slot_store = 100,
    e_item_slot_max = 200,
};

enum class e_item_quality : std::int32_t {
    e_item_white = 1,
    e_item_blue = 2,
    e_item_purple = 3,
    e_item_golden = 4
};

enum class e_item_status : std::int32_t {
    e_item_pick = 0,
    e_item_click = 1,
    e_item_use = 2,
    e_item_remove = 3
};

// Item row `m_warehouse`: the warehouse tab.
enum class e_item_warehouse : std::int32_t {
    e_item_other = 0,
    e_item_equip = 1,
    e_item_food = 2,
    e_item_build = 3,
    e_item_wakerock = 4,
};

enum class e_stone_slot : std::int32_t {
    e_stone_slot_null = 0,
    e_stone_slot_0 = 1,
    e_stone_slot_1 = 2,
    e_stone_slot_2 = 3,
    e_stone_slot_3 = 4,
    e_stone_slot_4 = 5,
    e_stone_slot_max = 20,
};

enum class e_res_slot : std::int32_t {
    e_res_slot_gold = 1,
    e_res_slot_iron = 2,
    e_res_slot_diamond = 3,
    e_res_slot_food = 4,
    e_res_slot_exp = 5,
    e_res_slot_vip = 6,
    e_res_slot_skill = 7,
    e_res_slot_essence = 8,
    e_res_slot_starcoin = 9,
    e_res_slot_max = 10,  // the count of slots
};

enum class e_draw_type : std::int32_t { e_normal = 0, e_allowance = 1 };

enum class e_first_unlock_type : std::int32_t { Forge = 1, Create = 2, Goblin = 3 };

// Survival card kinds (shop cards and level-up cards).
enum class e_card_type : std::int32_t {
    Skill = 1,
    Buff = 2,
    Trap = 3,
    AttFixed = 4,
    OnceSkill = 5,
    uav = 6,
    Item = 7,
    FillSkill = 100,
    FillItem = 101,
    Max = 102,
};

// What unlocks a costume.
enum class e_fashion_unlock_type : std::int32_t {
    killunit_id = 1,
    subres_num = 2,
    level = 3,
    killunit_num = 4
};

// Mission row `m_type`: the tab of the missions screen.
enum class e_mission : std::int32_t { task = 0, achivement = 1, day = 2, week = 3, month = 4 };

// Mission row `m_mission_type`: the game event that advances the mission.
enum class e_mission_type : std::int32_t {
    main_chapter = 0,
    enhance = 1,
    forge = 2,
    sale = 3,
    create = 4,
    decompose = 5,
    learn_skill = 6,
    buy_stamina = 7,
    buy_gold = 8,
    collection = 9,
    warehouse = 10,
    startup = 11,
    enhance_level = 12,
    target = 13,
    kill_unit = 14,
    reset_map = 15,
    hangup = 16,
    buy_item = 17,
    up_flop = 18,
    clear_map = 19,
};

// Story row `m_type`: what triggers the story.
enum class e_story_type : std::int32_t {
    ClearDungeon = 1,
    EnterDungeon = 2,
    Interact = 3,
    Kill = 4,
    UI = 5,
    Unlock = 6,
    Level = 7,
};

// What a challenge task counts (the task row's m_type_1).
enum class e_task_type_1 : std::int32_t {
    e_die = 1,        // kills: unit id, number, unit id, number, ...
    e_map_event = 2,  // a map event named by value 0
};

// Why the player lost the map: shown by the defeat screen.
enum class e_defeated_reason : std::int32_t {
    PlayerDied = 0,
    GuardFall = 1,
    FollowDied = 2,
};

// What a gift pack's first value asks before it opens (its second value is the amount).
enum class e_item_pack_need : std::int32_t { e_need_level = 1, e_need_task = 2, e_need_vip = 3 };

}  // namespace game
