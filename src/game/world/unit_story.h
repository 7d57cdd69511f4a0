#pragma once
// Stories a map object plays: `unit_story` on a successful use of its interactable,
// `unit_story_trigger` when the hero walks into its trigger. `Once` plays a story once per
// profile, `Per` once on this visit and then as `Once`, `All` every time.
#include <cstdint>
#include <string>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/enum_values.h"

namespace game {

enum class e_story_trigger : std::int32_t { Once = 0, Per = 1, All = 2 };
constexpr engine::enum_values<e_story_trigger, 3> declared_values(e_story_trigger) {
    return {"e_story_trigger", {e_story_trigger::Once, e_story_trigger::Per, e_story_trigger::All}};
}

class unit_story : public engine::component {
public:
    static void describe(engine::fields<unit_story>&) {}

    e_story_trigger m_type = e_story_trigger::Once;
    std::string m_fail_strory_name;  // kept; a refused use plays nothing
    std::string m_success_story_name;
    bool has_played = false;

    // Reads the type and hooks the success story to the object's interactable.
    void Init(const std::string& type, const std::string& failstory, const std::string& sucessstory);
};

class unit_story_trigger : public engine::component {
public:
    static void describe(engine::fields<unit_story_trigger>& f) {
        f("m_type", &unit_story_trigger::m_type)("m_story_name", &unit_story_trigger::m_story_name);
    }

    e_story_trigger m_type = e_story_trigger::Once;
    std::string m_story_name;
    bool has_played = false;

    void on_trigger_enter(engine::component& other) override;
};

// Plays `name` by the rule of `type`; the profile-wide record is the store key `key_prefix` +
// name. No story for "" or "0".
void play_story(engine::component& self, e_story_trigger type, const std::string& name, bool& has_played,
                const char* key_prefix);

}  // namespace game
