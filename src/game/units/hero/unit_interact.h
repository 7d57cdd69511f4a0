#pragma once
// An interactable of a map object (chest, door, NPC spot, teleport stone): offered to the hero
// while the hero stands in its trigger, and used when the hero activates it. The map's words
// configure it when it first starts: required items, beans, guards, an extra condition, and what
// runs on a use.
#include <cstdint>
#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/units/hero/unit_create.h"

namespace game {

class unit_ex;

class unit_interact : public engine::component {
public:
    static void describe(engine::fields<unit_interact>& f);

    std::vector<std::int32_t> m_items;  // required items as pairs: id, count
    // Spawners whose units lock it while one lives (or will revive); shared with a spawner.
    std::shared_ptr<guard_list> m_guards = std::make_shared<guard_list>();
    engine::weak<unit_ex> m_unit;     // the object unit it belongs to (template-set)
    std::string m_player_action;      // what the hero plays when using it
    std::string m_activate_action;    // what the object unit plays when used
    bool m_activate = false;          // used up or asleep: no longer offered
    bool m_single = true;             // used up after one successful use
    bool m_reset = false;             // a use is recorded as a status, not as used up
    std::string m_start_event_id;     // '|' list of interaction events run when it first starts
    std::string m_activate_event_id;  // '|' list run on a successful use
    std::string m_pick = "pick";      // the icon of the HUD's use button
    bool m_chai = true;               // `chain` uses it
    bool m_need_beans = false;        // every bean of the map must be collected first

    // The extra condition; the map's words replace it, so the last one set governs.
    std::function<bool()> CanActivate = [] { return true; };
    std::function<void()> FailActivate;  // a refused use runs it instead of showing a tip
    std::function<void()> Activate;      // runs after a successful use

    // The map file's <interact> settings; absent attributes keep the defaults. False with the
    // reason in `error` when one does not read.
    bool Init(const pugi::xml_node& xe, std::string& error);
    // Whether a use would succeed now; with `ctip` a refusal shows why.
    bool can_activate(bool ctip);
    // A use: when it may, the object plays, the use is recorded, its events run, the unit's loot
    // drops, the items are taken and `Activate` runs; otherwise `FailActivate`.
    void activate(bool tip);
    // Shows the used state without a use (a teleport already unlocked).
    void already();
    void sleep() { m_activate = true; }
    void reset() { m_activate = false; }
    void chain();

    void start() override;
    void on_trigger_enter(engine::component& other) override;
    void on_trigger_exit(engine::component& other) override;
    void on_disable() override;

private:
    // Each non-empty id of a '|' list, run as an interaction event here.
    void run_events(const std::string& ids);
    void use(bool ctip);
    void used_up();
    void play_used();
};

}  // namespace game
