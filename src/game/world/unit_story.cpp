/*
 * Decides whether a story is due and has the sys root tell it. Both components end in play_story:
 * unit_story through a handler it hooks onto the interactable, unit_story_trigger straight from
 * its trigger. Each passes its own has_played flag for the visit and its own key prefix for the
 * profile-wide record.
 */
#include "game/world/unit_story.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/kv_store.h"
#include "game/core/sys.h"
#include "game/units/core/action_operands.h"
#include "game/units/hero/unit_interact.h"
#include "game/units/hero/unit_player.h"

namespace game {

static const engine::register_component<unit_story> story_registration{"unit_story"};
static const engine::register_component<unit_story_trigger> trigger_registration{"unit_story_trigger"};

void play_story(engine::component& self, e_story_trigger type, const std::string& name, bool& has_played,
                const char* key_prefix) {
    if (name.empty() || name == "0") return;
    sys* root = sys::instance();
    if (!root) return;
    // On a fresh profile Per can play twice in one visit: the first call sets has_played and talks
    // without touching the store, the second finds no key, records it and talks again, and the
    // third stops at the key check.
    if (type == e_story_trigger::All || (type == e_story_trigger::Per && !has_played)) {
        has_played = true;
        root->talk(name);
        return;
    }
    engine::kv_store& store = self.get_world().service<engine::kv_store>();
    // The prefixes keep the two records apart: a story "intro" is stored as "Istory_intro" for a
    // use and "T_story_intro" for a trigger.
    const std::string key = key_prefix + name;
    if (store.has_key(key)) return;
    store.set_string(key, "");
    root->talk(name);
}

void unit_story::Init(const std::string& type, const std::string& failstory, const std::string& sucessstory) {
    int raw = 0;
    if (!operands::parse(&type, raw) || !engine::enum_from_number(raw, m_type))
        engine::log::error(owner().path() + ": story type '" + type + "' is not 0, 1 or 2; it plays once");
    m_fail_strory_name = failstory;
    m_success_story_name = sucessstory;
    unit_interact* interact = owner().get_component<unit_interact>();
    if (!interact) return;
    const engine::weak<unit_story> self(this);
    // The handler already present is moved into the new one and runs first, so earlier hooks keep
    // working. Each Init wraps once more, so a second call would run play_story twice per use.
    interact->Activate = [before = std::move(interact->Activate), self] {
        if (before) before();
        if (unit_story* s = self.get())
            play_story(*s, s->m_type, s->m_success_story_name, s->has_played, "Istory_");
    };
    // The failure story is kept by name only.
    interact->FailActivate = [before = std::move(interact->FailActivate)] {
        if (before) before();
    };
}

void unit_story_trigger::on_trigger_enter(engine::component& other) {
    if (other.owner().get_component<unit_player>())
        play_story(*this, m_type, m_story_name, has_played, "T_story_");
}

}  // namespace game
