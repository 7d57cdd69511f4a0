#pragma once
// Map-template pieces that hurt units, guard loot and announce rooms: a flying bolt, a damage
// zone, a plate that makes a trap unit act, a guarded chest, a room volume and a volume that
// spawns one enemy. Their numbers are set in the templates.
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/core/message.h"
#include "game/data/enums.h"

namespace game {

class unit_ex;
class unit_create;

// What a trap's hit does beyond the damage, as both traps set it.
struct trap_hit {
    float attack = 0.1f;        // share of the unit's maximum hit points
    std::int32_t buffer_id = 0;  // a buff laid on the unit when above 0
    float blast = 0.0f;         // knock-back strength, away from `from`
    glm::vec3 from{0.0f};       // the trap's position
};
// Hurts `u` by a trap: the damage shown in red over its name, the buff, the knock-back.
void apply_trap_hit(unit_ex& u, const trap_hit& hit);
// The unit on `c`'s object or a parent, only one with its record.
unit_ex* unit_with_record(const engine::component& c);

// A bolt flying along its own axes; what its path meets it strikes or stops at.
class scene_trap_bow : public engine::component {
public:
    static void describe(engine::fields<scene_trap_bow>& f);

    glm::vec3 m_move{0.0f};  // displacement per second in its own axes
    float m_destroy_time = 10.0f;
    engine::weak<engine::object> m_hit_effect;
    bool m_penetrate = false;
    std::vector<std::string> m_sounds;
    float m_sound_time = 0.0f;
    float m_attack = 0.1f;
    bool m_boss = false;  // bosses take nothing
    float m_blast = 0.0f;

    std::optional<engine::raycast_hit> m_hit_info;
    glm::vec3 m_old_pos{0.0f};  // world position at the end of the last step

    void start() override;
    void update() override;

private:
    // A penetrating bolt strikes each unit once on its way.
    std::vector<engine::weak<unit_ex>> m_struck;
    void hit_effect(glm::vec3 pos);
};

// A zone that hurts every unit inside it at once and then each `m_interval` seconds.
class scene_trap_range : public engine::component {
public:
    static void describe(engine::fields<scene_trap_range>& f);

    engine::weak<engine::object> m_hit_effect;
    std::vector<std::string> m_sounds;
    float m_sound_time = 0.0f;
    float m_attack = 0.1f;
    float m_interval = 1.0f;
    bool m_boss = false;           // bosses are not hurt
    e_camp m_camp = e_camp::None;  // units of this camp are not hurt
    std::int32_t m_buffer_id = 0;
    std::vector<engine::weak<unit_ex>> m_units;  // inside
    float m_blast = 0.0f;

    void start() override;
    void on_disable() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void attack();

private:
    void hit(unit_ex& u);
};

// A plate: any unit stepping on it makes the trap unit play its action.
class scene_trap_trigger : public engine::component {
public:
    static void describe(engine::fields<scene_trap_trigger>& f) {
        f("m_unit", &scene_trap_trigger::m_unit)("m_action", &scene_trap_trigger::m_action);
    }
    engine::weak<unit_ex> m_unit;
    std::string m_action;
    void on_trigger_enter(engine::component& other) override;
};

// A chest whose first opening releases its guard wave; opened once they all died, it goes.
class scene_chest : public engine::component, public IMessage {
public:
    static void describe(engine::fields<scene_chest>& f) {
        f("m_unit_creates", &scene_chest::m_unit_creates)("m_id", &scene_chest::m_id);
    }
    std::vector<engine::weak<unit_create>> m_unit_creates;
    std::int32_t m_id = 0;
    bool m_activate = false;  // the wave was released

    void start() override;
    void on_destroy() override;
    void on_trigger_enter(engine::component& other) override;
    void message(s_message& msg) override;
    void open();

private:
    bool m_listening = false;
};

// A room volume announcing the player's entry and exit on the bus.
class room_activate : public engine::component {
public:
    static void describe(engine::fields<room_activate>& f) {
        f("m_activate", &room_activate::m_activate)("m_auto", &room_activate::m_auto);
    }
    engine::weak<engine::box_collider> m_box;
    std::string m_activate;
    bool m_auto = false;

    void start() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
};

// A volume that spawns one enemy when the hero's side steps in, then switches itself off.
class trigger_create_unit : public engine::component {
public:
    static constexpr std::int32_t spawned_unit_id = 10001002;
    static void describe(engine::fields<trigger_create_unit>&) {}
    void on_trigger_enter(engine::component& other) override;
};

}  // namespace game
