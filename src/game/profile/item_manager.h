#pragma once
// The maker of items, beside the root object, and the keeper of the pickups lying in the world.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/core/message.h"
#include "game/data/enums.h"

namespace pugi {
class xml_node;
}

namespace engine {
class object;
}

namespace game {

class item;
class stone;
class unit_ex;
class xml_fields;
struct s_t_item;

class item_manager : public engine::component, public IMessage {
public:
    // Every pickup made here and not yet destroyed, in creation order.
    std::vector<engine::weak<engine::object>> m_drops;

    // Becomes the root's item factory when it has none.
    void awake() override;
    void start() override;
    void on_destroy() override;
    void message(s_message&) override {}

    // A new item of that row, count 1, rolled; none (logged) when the item table lacks the id.
    std::shared_ptr<item> create_item(std::int32_t id, bool identify = false);
    std::shared_ptr<item> create_item(std::int32_t id, std::int32_t num, bool identify);
    // An item read from its stored element. None for an id the item table lacks (logged, so the
    // reader skips it) or for a fault, which `fields` then holds.
    std::shared_ptr<item> create_item(const pugi::xml_node& element, xml_fields& fields);
    // An equipment piece at that star and level; none (logged) for an id that is not equipment.
    std::shared_ptr<item> create_equip(std::int32_t id, std::int32_t star, std::int32_t level);
    // A random equipment piece of that slot and quality, or none when no item row fits.
    std::shared_ptr<item> create_random_item(e_item_slot slot, std::int32_t quality);
    // The item of a chest group's draw; none (logged) when the group yields nothing.
    std::shared_ptr<item> create_random_item(std::int32_t id);
    // A gem part with nothing rolled.
    std::unique_ptr<stone> create_stone(std::int32_t slot);

    // The row a chest group's draw gives; none when the group or its drawn tier holds nothing.
    const s_t_item* open_chest(std::int32_t id);
    // The same for a drop group, with the hero's wealth rune making the low tiers likelier.
    const s_t_item* drop_item(std::int32_t id);
    // The tier pick with the draw given: the smallest threshold of the group at least `r` (1 when
    // none is), then a uniform draw among its rows whose item exists.
    static const s_t_item* pick_tier(std::int32_t group, float r);
    // A resource item whose count grows with `value` (gold, iron and experience by the constants).
    std::shared_ptr<item> drop_res(std::int32_t id, float value);

    // The drops of a killed unit: each drop group of its row at the unit's level.
    void create_drop(unit_ex* cunit);
    // A pickup of one draw from a drop group; nothing when the draw gives nothing.
    void create_drop(glm::vec3 pos, std::int32_t id, float value);
    // A pickup carrying `citem`, at the player's height when `check_pos`.
    void create_drop(glm::vec3 pos, std::shared_ptr<item> citem, bool check_pos);
    glm::vec3 get_drop_pos(glm::vec3 pos) const;
    // The first pickup strictly nearer than `dis`, or none.
    engine::object* has_drop(glm::vec3 pos, float dis) const;
    // Forgets the pickup and destroys it; a pickup already forgotten is left alone.
    void remove_drop(engine::object* obj);

private:
    // The pickup object carrying `citem`, listed in m_drops; none when the asset is missing.
    engine::object* make_pickup(std::shared_ptr<item> citem, glm::vec3 pos);
};

}  // namespace game
