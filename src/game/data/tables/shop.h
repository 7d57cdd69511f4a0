#pragma once
// Records of the shop, economy and survival tables: "t_shop" and "t_shop_re", "t_price", "t_vip",
// "t_gift", "t_first_charge", "t_goblins", "t_skill_book", "t_fashion", "t_shop_card",
// "t_shop_card_pro", "t_exp_flop", "t_exp_part". Each record reads itself from one row (`read`).
#include <cstdint>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "game/data/tables/record_base.h"

namespace game {

class row_reader;
class player_progress;
struct s_t_first_unlock;

// A row of the dungeon shop ("t_shop").
struct s_t_shop {
    std::int32_t ID = 0;
    std::int32_t type = 0;  // 1: the amount grows with the chapter's gold or iron rate
    std::int32_t item = 0;  // the item sold
    float num = 0;          // the amount sold
    std::string name;
    std::string des;
    std::string icon;
    std::int32_t limit = 0;
    std::int32_t exchange = 0;  // the item paid with
    std::int32_t price = 0;

    static s_t_shop read(const row_reader& r);
};

// A row of the refreshing daily shop ("t_shop_re"): the same columns.
struct s_t_shop_re : s_t_shop {
    static s_t_shop_re read(const row_reader& r);
};

// Prices of the n-th purchase of the day, by purchase count.
struct s_t_price {
    std::int32_t m_num = 0;
    std::int32_t m_shop_price = 0;
    std::int32_t m_stamina_price = 0;
    std::int32_t m_skill_book_price = 0;
    std::int32_t m_reborn_price = 0;
    std::int32_t m_quick_price = 0;
    std::int32_t m_weak_price = 0;

    static s_t_price read(const row_reader& r);
};

// A VIP level and what it grants.
struct s_t_vip {
    std::int32_t m_vip = 0;
    std::int32_t m_exp = 0;  // VIP points that fill this level's progress bar
    std::int32_t m_bag = 0;
    std::int32_t m_warehouse = 0;
    std::int32_t m_stamina = 0;  // stamina cap
    std::int32_t m_collection = 0;
    std::int32_t m_resonance = 0;
    std::int32_t m_stamina_num = 0;
    std::int32_t m_quick = 0;
    std::int32_t m_resource = 0;
    std::int32_t m_shop_ref = 0;
    std::int32_t m_reborn_num = 0;
    std::int32_t m_goblins = 0;
    std::int32_t m_quick_time = 0;  // minutes
    std::vector<std::int32_t> m_reward_id;
    std::vector<std::int32_t> m_reward_num;
    std::vector<std::string> m_add_des;
    std::vector<std::string> m_des;
    std::int32_t m_challenge_num = 0;

    static s_t_vip read(const row_reader& r);
};

// A gift pack.
struct s_t_gift : s_t_base {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    std::int32_t m_type = 0;
    std::int32_t m_vip_points = 0;
    std::int32_t m_dimaonds = 0;
    std::int32_t m_first_bonus = 0;
    float m_price = 0;
    std::string m_price_lang;  // the price as shown

    std::optional<engine::asset> m_icon() const;  // the texture at m_icon_path

    static s_t_gift read(const row_reader& r);
};

// The first-charge reward.
struct s_t_first_charge {
    std::vector<std::int32_t> m_reward_id;
    std::vector<std::int32_t> m_reward_num;
    std::int32_t m_chapter = 0;
    std::int32_t m_level = 0;

    static s_t_first_charge read(const row_reader& r);
};

// A goblin sent out for idle income.
struct s_t_goblins {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    std::string m_icon_path;
    float m_gold = 0;  // percent added to the idle gold rate
    float m_iron = 0;  // percent added to the idle iron rate
    std::vector<std::int32_t> m_item;

    std::optional<engine::asset> m_icon() const;  // the texture at m_icon_path
    // Unlocked when this goblin's first-unlock row exists and is unlocked.
    bool m_unlock(const player_progress& p) const;

    static s_t_goblins read(const row_reader& r);

private:
    mutable const s_t_first_unlock* _unlock = nullptr;
    friend struct first_unlock_search;
};

// A skill book: attribute bonuses and skills learnt, placed on the skill-book screen.
struct s_t_skill_book {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_des;
    glm::vec2 m_pos{0, 0};
    std::int32_t m_type = 0;
    std::string m_icon;
    std::int32_t m_point = 0;
    std::vector<std::int32_t> m_link;
    std::vector<std::int32_t> m_att_type;  // e_unit_attribute
    std::vector<float> m_att_value;
    std::vector<std::int32_t> m_skill_id;
    std::vector<std::int32_t> m_skill_level;
    std::int32_t m_order = 0;

    static s_t_skill_book read(const row_reader& r);
};

// A costume; `m_values` holds its unlock parameters.
struct s_t_fashion : s_t_base {
    std::int32_t m_id = 0;
    std::string m_name;
    std::string m_model_path;
    std::string m_icon_path;
    std::int32_t m_unlock_type = 0;  // e_fashion_unlock_type
    std::string m_unlock_tip;

    std::optional<engine::asset> m_icon() const;  // the texture at m_icon_path
    bool is_unlock(const player_progress& p) const;
    // The unlock condition with the player's progress; empty once unlocked.
    std::string m_des(const player_progress& p) const;

    static s_t_fashion read(const row_reader& r);
};

// A card of the survival card shop; the cards of one family (`m_uid`) are its quality steps.
struct s_t_shop_card {
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;  // e_card_type
    std::int32_t m_quality = 0;
    std::string m_name;
    std::string m_des;
    std::string m_notice;
    std::int32_t m_skill = 0;
    std::string m_icon_path;
    std::int32_t m_uid = 0;
    std::int32_t m_rate = 0;
    std::int32_t m_price = 0;

    std::optional<engine::asset> m_icon() const;  // the texture at m_icon_path
    // The highest quality of this card's family (cards of the same `m_uid`), at least its own.
    std::int32_t m_quality_max() const;

    static s_t_shop_card read(const row_reader& r);

private:
    mutable std::int32_t _quality_max = 0;
};

// Card-shop prices and odds of the n-th card bought in a run.
struct s_t_shop_card_pro {
    std::int32_t m_num = 0;
    std::int32_t m_price = 0;
    std::vector<std::int32_t> m_type_pro;  // card type and weight pairs
    std::int32_t m_quality_max = 0;

    static s_t_shop_card_pro read(const row_reader& r);
};

// A survival level-up card; the lists hold one entry per card level.
struct s_t_exp_flop : s_t_base {
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;  // e_card_type
    std::int32_t m_skill_id = 0;
    std::vector<std::string> m_name;
    std::vector<std::string> m_icon;
    std::vector<std::string> m_des;
    std::vector<std::string> m_item_des;

    // Per-level texts and icon (level counted from 1).
    std::string get_name(std::int32_t level) const;
    std::string get_des(std::int32_t level) const;
    std::string get_item_des(std::int32_t level) const;
    std::optional<engine::asset> get_icon(std::int32_t level) const;
    std::string get_icon_path(std::int32_t level) const;  // empty when the level has none

    static s_t_exp_flop read(const row_reader& r);
};

// A survival level.
struct s_t_exp_part {
    std::int32_t m_level = 0;
    std::int32_t m_exp = 0;            // experience from the level below
    std::vector<std::int32_t> m_rate;  // card type and weight pairs
    std::vector<float> m_recover;      // fractions of hit points and mana restored on reaching it
    std::int32_t m_stars = 0;          // level cap of a card offered at this level

    static s_t_exp_part read(const row_reader& r);
};

}  // namespace game
