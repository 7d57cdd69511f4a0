// Effect objects: finding, showing, copying into the world and removing the copies.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/anim/legacy_animation.h"
#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/fx/particle_emitter.h"
#include "engine/physics/character_controller.h"
#include "game/core/sys.h"
#include "game/units/core/action_operands.h"
#include "game/units/core/action_words.h"
#include "game/units/core/common_effect.h"
#include "game/units/core/effect_copy.h"
#include "game/units/core/unit_assets.h"
#include "game/units/core/unit_ex.h"

namespace game {

using operands::name;
using operands::name_of;
using operands::number;
using operands::number_of;
using operands::or_default;
using operands::parse;
using operands::v_number;
using operands::v_text;
using operands::v_whole;
using operands::value;
using operands::whole;
using operands::within;

namespace {

// The scatter grid's half-size: beyond it the grid alone would hold millions of cells.
constexpr int max_scatter_half = 32;

// A copy made where the source is: under its parent with its local placement.
engine::object& copy_beside(const engine::object& source) {
    return engine::instantiate(source, source.parent());
}

// The parent is set first, so the position and scale written afterwards are relative to the new
// parent. The rotation is not written here.
void put_under(engine::object& copy, engine::object& parent, glm::vec3 local_position) {
    copy.set_parent(&parent, false);
    copy.get_transform().set_local_position(local_position);
    copy.get_transform().set_local_scale(glm::vec3(1.0f));
}

// Without a root instance the copy simply goes without a skill, and the callers carry on.
void hand_skill(const std::shared_ptr<skill>& with_skill, engine::object& copy) {
    if (sys* root = sys::instance()) root->set_skill(with_skill, &copy);
}

// Shows a copy, gives it the set's skill and lets it live `lifetime` seconds.
void release_copy(engine::object& copy, float lifetime, const std::shared_ptr<skill>& with_skill) {
    // The lifetime is passed on as it is, with no test for zero or below. copy_effect_object_ex,
    // which must be able to keep a copy indefinitely, therefore does these steps itself.
    copy.set_active(true);
    copy.get_world().destroy(copy, lifetime);
    hand_skill(with_skill, copy);
}

// The direction needs a length above zero, because normalizing a zero vector divides by zero.
// launch_arrow tests the length of its computed vector before it comes here.
glm::quat facing(glm::vec3 direction) {
    return glm::quatLookAtLH(glm::normalize(direction), glm::vec3(0.0f, 1.0f, 0.0f));
}

}  // namespace

// Instantiating beside the source gives the copy the source's placement to start from. It then
// leaves the hierarchy, so it no longer moves with the unit. Activating it is left to the caller.
engine::object& detached_copy(const engine::object& source) {
    engine::object& copy = copy_beside(source);
    copy.set_parent(nullptr, true);
    return copy;
}

// The unit's own lists are searched first, then the shared library. A library hit is copied under
// the owner, hidden, and added to m_effect_objects, so the next call with that name finds the
// unit's copy and makes no second one. Dead handles are skipped, and the result is null when
// neither place knows the name.
engine::object* unit_ex::get_effect_object(std::string_view name) {
    for (const auto* list : {&m_effect_objects, &m_effect_exs})
        for (const auto& e : *list)
            if (engine::object* o = e.get(); o && o->name() == name) return o;
    const sys* root = sys::instance();
    const common_effect* library = root ? root->m_common_effect.get() : nullptr;
    const engine::object* shared = library ? library->get_effect_object(name) : nullptr;
    if (!shared) return nullptr;
    engine::object& copy = copy_beside(*shared);
    // The search above compares object names, so the copy must carry the requested name to be
    // found again.
    copy.set_name(std::string(name));
    copy.set_parent(&owner(), true);
    copy.set_active(false);
    m_effect_objects.emplace_back(&copy);
    return &copy;
}

// The lookup may create the unit's copy of a shared effect, even when the call is only meant to
// hide it. The effect is returned in both cases, so a caller can go on to give it a skill.
engine::object* unit_ex::show_effect_object(std::string_view name, bool show) {
    engine::object* effect = get_effect_object(name);
    if (!effect) return nullptr;
    // Shown first: an emitter's first activation would otherwise override the restart.
    effect->set_active(show);
    // Particles are cleared for hiding as well as showing, so showing an effect that is already
    // visible restarts it from an empty state.
    if (auto* particles = effect->get_component<engine::particle_emitter>()) {
        particles->clear();
        if (show) particles->play();
    }
    return effect;
}

// Destroys every live copy of that name listed in m_copy_effects, and drops dead handles whatever
// their name was. Of the copying words below, copy_effect_object_ex is the one that lists its
// copies there, so the copies of the others are not reached by this.
void unit_ex::remove_copy_effect(std::string_view name) {
    std::erase_if(m_copy_effects, [this, name](const engine::weak<engine::object>& c) {
        engine::object* o = c.get();
        if (!o) return true;
        if (o->name() != name) return false;
        get_world().destroy(*o);
        return true;
    });
}

void unit_ex::remove_all_copy_effect() {
    for (const auto& c : m_copy_effects)
        if (engine::object* o = c.get()) get_world().destroy(*o);
    m_copy_effects.clear();
}

// The path is searched below the owner, not in the effect lists. If the object found is also
// listed in m_effect_objects, its handle goes dead and a later get_effect_object falls through to
// the shared library.
void unit_ex::remove_effect(std::string_view path) {
    if (engine::object* o = owner().find(path)) get_world().destroy(*o);
}

void unit_ex::add_anim_clip(const std::string& path) {
    const engine::object* show = m_show_obj ? m_show_obj.get() : &owner();
    auto* clips = show->get_component_in_children<engine::legacy_animation>(true);
    if (!clips) return;
    // A clip is known by the last part of its path: "anim/hero/run" is looked up as "run", and a
    // path without a slash is used whole. A clip already present returns here, before the asset is
    // read and parsed.
    const std::size_t slash = path.find_last_of('/');
    if (clips->has_clip(slash == std::string::npos ? path : path.substr(slash + 1))) return;
    const std::optional<std::string> text = read_text_asset(path);
    if (!text) {
        engine::log::error("anim_clip null :" + path);
        return;
    }
    std::string error;
    if (const std::optional<engine::legacy_clip> clip = engine::parse_legacy_clip(*text, path, error))
        clips->add_clip(*clip);
    else
        engine::log::error(error);
}

namespace {

void copy_effect_object(unit_ex& u, const s_action& a, s_action_set& set) {
    const std::string* name = name_of(a);
    const float* lifetime = number_of(a);
    engine::object* source = name && lifetime ? u.get_effect_object(*name) : nullptr;
    if (!source) return;
    release_copy(detached_copy(*source), *lifetime, set.m_skill);
}

// Unlike copy_effect_object, this word takes its operands by position, can attach the copy to the
// unit, and lists the copy for removal by name. The name and a readable lifetime are required; the
// mode in the third value is optional.
void copy_effect_object_ex(unit_ex& u, const s_action& a, s_action_set& set) {
    float lifetime = 0.0f;
    if (!value(a, 0) || !parse(value(a, 1), lifetime)) return;
    const std::string& name = *value(a, 0);
    engine::object* source = u.get_effect_object(name);
    if (!source) {
        engine::log::error("copy_effect_object_ex缺少：" + name);
        return;
    }
    engine::object& copy = copy_beside(*source);
    // A third value keeps the copy attached to some parent, while leaving it out detaches the copy
    // into the world.
    if (const std::string* mode = value(a, 2)) {
        if (*mode == "name_height") {
            put_under(copy, u.owner(), glm::vec3(0.0f, u.m_name_height, 0.0f));
        } else if (*mode == "root") {
            put_under(copy, u.owner(), glm::vec3(0.0f));
        } else if (*mode == "accept") {
            // m_accept may be null, for instance after an empty "accept" attribute in the
            // description; the unit's root then takes its place.
            put_under(copy, u.m_accept ? *u.m_accept.get() : u.owner(), glm::vec3(0.0f));
        }
        // "link_res_parent" and any other mode: the copy stays beside its source.
    } else {
        copy.set_parent(nullptr, true);
    }
    // remove_copy_effect matches by object name, so the copy has to bear the name the script used.
    copy.set_name(name);
    copy.set_active(true);
    // A lifetime of 2.5 schedules the destruction after 2.5 seconds. Zero or a negative number
    // schedules none, and the copy then stays until something removes it, such as
    // remove_copy_effect.
    if (lifetime > 0.0f) u.get_world().destroy(copy, lifetime);
    hand_skill(set.m_skill, copy);
    u.m_copy_effects.emplace_back(&copy);
}

// Makes one copy for each live target. The mode places it at the target's root, at its name
// height, at its controller's centre, or free in the world; with an unknown mode it stays beside
// its source.
void copy_effect_object_tagect(unit_ex& u, const s_action& a, s_action_set& set) {
    float lifetime = 0.0f;
    engine::object* source =
        value(a, 0) && parse(value(a, 1), lifetime) ? u.get_effect_object(*value(a, 0)) : nullptr;
    if (!source) return;
    // A record-less object unit (a trap) plays the effect on itself.
    if (!u.m_data && u.m_skill_targets.empty()) u.m_skill_targets.emplace_back(&u);
    const std::string* mode = value(a, 2);
    // The loop runs over its own copy of the target list, so a change to m_skill_targets while
    // effects are being shown cannot invalidate the iteration.
    for (const auto& t : std::vector<engine::weak<unit_ex>>(u.m_skill_targets)) {
        unit_ex* target = t.get();
        if (!target) continue;
        engine::object& copy = copy_beside(*source);
        if (!mode) {
            put_under(copy, target->owner(), glm::vec3(0.0f));
        } else if (*mode == "name_height") {
            put_under(copy, target->owner(), glm::vec3(0.0f, target->m_name_height, 0.0f));
        } else if (*mode == "centre") {
            const auto* cc = target->m_unit_controller.get();
            put_under(copy, target->owner(), cc ? cc->center() : glm::vec3(0.0f));
        } else if (*mode == "position") {
            // Detached, the copy marks the spot where the target stood and does not follow it.
            // put_under is not used here, so the scale is reset separately.
            copy.set_parent(nullptr, true);
            copy.get_transform().set_position(target->position());
            copy.get_transform().set_local_scale(glm::vec3(1.0f));
        }
        release_copy(copy, lifetime, set.m_skill);
    }
}

// Scatters copies over a square grid around the unit, at most one to a cell. With a half-size of
// 2, x and z each run from -2 to 1, which gives 16 cells; a count of 20 then yields 16 copies, and
// a count of 5 yields 5.
void copy_objext_random_pos(unit_ex& u, const s_action& a, s_action_set& set) {
    int count = 0, half = 0;
    float lifetime = 0.0f;
    // At the largest accepted half-size, 32, the grid is 64 by 64, or 4096 cells. The test comes
    // before any cell is built.
    if (!value(a, 0) || !parse(value(a, 1), count) || !parse(value(a, 2), half) || half > max_scatter_half ||
        !parse(value(a, 4), lifetime))
        return;
    if (half <= 0) {
        engine::log::warning("copy_objext_random_pos: half-size " + std::to_string(half) + " gives no cells");
        return;
    }
    engine::object* source = u.get_effect_object(*value(a, 0));
    if (!source) return;
    std::vector<glm::vec3> cells;
    const glm::vec3 centre = u.position();
    for (int x = -half; x < half; ++x)
        for (int z = -half; z < half; ++z)
            cells.push_back(centre + glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)));
    for (int i = 0; i < count && !cells.empty(); ++i) {
        // The index relies on the upper bound being exclusive, since cells[cells.size()] lies
        // outside the vector.
        const auto pick = static_cast<std::size_t>(engine::random::range(0, static_cast<int>(cells.size())));
        engine::object& copy = detached_copy(*source);
        copy.get_transform().set_position(cells[pick]);
        // Removing the chosen cell keeps two copies off the same spot, and is also what ends the
        // loop early when the count exceeds the cells.
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(pick));
        release_copy(copy, lifetime, set.m_skill);
    }
}

void launch_arrow(unit_ex& u, const s_action& a, s_action_set& set) {
    const std::string* name = name_of(a);
    engine::object* source = name ? u.get_effect_object(*name) : nullptr;
    if (!source) return;
    // Only the first target is aimed at. An empty list and a dead first handle are treated alike:
    // the arrow leaves along the unit's forward direction.
    const unit_ex* target = u.m_skill_targets.empty() ? nullptr : u.m_skill_targets.front().get();
    if (!target) {
        engine::object& copy = detached_copy(*source);
        copy.get_transform().set_rotation(facing(u.get_transform().forward()));
        copy.set_active(true);
        return;
    }
    // A target without a body gets no arrow: its copy would only stay hidden for ever.
    const auto* cc = target->m_unit_controller.get();
    if (!cc) return;
    engine::object& copy = detached_copy(*source);
    // The aim runs from the arrow's own start to the target's body centre. With the arrow at (0,
    // 1, 0), the target at (0, 0, 10) and a centre of (0, 1, 0), it is (0, 0, 10).
    const glm::vec3 to = target->position() + cc->center() - copy.get_transform().position();
    // When the arrow starts practically at the aim point there is no direction to normalize, so it
    // keeps the rotation it was copied with.
    if (glm::length(to) > 0.00001f) copy.get_transform().set_rotation(facing(to));
    copy.set_active(true);
    hand_skill(set.m_skill, copy);
}

// The template argument turns one body into a show and a hide handler with the plain signature the
// table needs. The skill is given only when showing, after the effect is active.
template <bool show>
void effect_object_by_name(unit_ex& u, const s_action& a, s_action_set& set) {
    const std::string* name = name_of(a);
    engine::object* effect = name ? u.show_effect_object(*name, show) : nullptr;
    if (effect && show) hand_skill(set.m_skill, *effect);
}

template <bool show>
void effect_object_by_value(unit_ex& u, const s_action& a, s_action_set& set) {
    engine::object* effect = value(a, 0) ? u.show_effect_object(*value(a, 0), show) : nullptr;
    if (effect && show) hand_skill(set.m_skill, *effect);
}

}  // namespace

// Each row joins a word to the operands it reads and the function that plays it. The handlers test
// their operands again, so a missing or unreadable value makes the word do nothing.
static const register_action_words effect_words{
    {"show_effect_object", {{name("name")}, effect_object_by_name<true>}},
    {"hide_effect_object", {{name("name")}, effect_object_by_name<false>}},
    {"show_effect_object_ex", {{v_text(0)}, effect_object_by_value<true>}},
    {"hide_effect_object_ex", {{v_text(0)}, effect_object_by_value<false>}},
    {"copy_effect_object", {{name("name"), number("remove_time")}, copy_effect_object}},
    {"copy_effect_object_ex", {{v_text(0), v_number(1), v_text(2)}, copy_effect_object_ex}},
    {"copy_effect_object_tagect", {{v_text(0), v_number(1), v_text(2)}, copy_effect_object_tagect}},
    {"copy_objext_random_pos",
     {{v_text(0), v_whole(1), within(v_whole(2), std::numeric_limits<int>::min(), max_scatter_half), v_whole(3), v_number(4)},
      copy_objext_random_pos}},
    {"remove_copy_effect_object",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          if (value(a, 0)) u.remove_copy_effect(*value(a, 0));
      }}},
    {"skill_bow", {{name("name"), number("speed")}, launch_arrow}},
    {"particle_rate",
     {{v_text(0), v_number(1)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          float f = 0.0f;
          // The rate is written to the unit's own effect object, so copies already in the world
          // keep theirs.
          engine::object* effect =
              value(a, 0) && parse(value(a, 1), f) ? u.get_effect_object(*value(a, 0)) : nullptr;
          if (auto* particles = effect ? effect->get_component<engine::particle_emitter>() : nullptr)
              particles->m_rate_multiplier = f;
      }}},
    {"add_interact",
     {{v_text(0)},
      [](unit_ex& u, const s_action& a, s_action_set&) {
          if (!value(a, 0)) return;
          if (engine::object* o = instantiate_asset(*value(a, 0)).root())
              o->get_transform().set_position(u.position());
      }}},
    // Read, without effect when played.
    {"show_effect_object_trail", {{name("name")}, nullptr}},
    {"hide_effect_object_trail", {{name("name")}, nullptr}},
    {"entity", {{name("name"), number("remove_time")}, nullptr}},
    {"target_entity", {{name("name"), number("remove_time")}, nullptr}},
    {"entity_bone",
     {{name("name"), name("bone"), number("remove_time"), or_default(whole("follow"), 1)}, nullptr}},
    {"target_entity_bone",
     {{name("name"), name("bone"), number("remove_time"), or_default(whole("follow"), 1)}, nullptr}},
    {"target_copy_effect_object",
     {{name("name"), name("bone"), number("remove_time"), or_default(whole("follow"), 1)}, nullptr}},
    {"entity_link", {{name("name"), name("bone"), number("remove_time")}, nullptr}},
    {"entity_cast",
     {{name("name"), name("bone"), name("effect"), name("skill"), name("action"), number("speed")}, nullptr}},
    {"skill_export", {{number("export")}, nullptr}},
};

}  // namespace game
