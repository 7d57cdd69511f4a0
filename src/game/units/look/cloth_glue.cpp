/*
 * Hands colliders to cloth once, when the component starts. One component picks lists from the
 * unit above it by its zone flags, the other uses its own list, and both end in `feed`, which adds
 * the entries one by one. Colliders that join a list after the start reach the cloth only through
 * another add_collider call.
 */
#include "game/units/look/cloth_glue.h"

#include "engine/cloth/cloth.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/core/object.h"
#include "game/units/core/unit_ex.h"

namespace game {

static const engine::register_component<drape_addcollider> drape_registration{"drape_addcollider"};
static const engine::register_component<add_collider> add_registration{"add_collider"};

namespace {

void feed(engine::cloth& target, const cloth_collider_list& list) {
    for (const auto& c : list) target.add_collider(c.get());
}

}  // namespace

// The strings are the keys under which the data names the fields, so their spelling,
// "m_heards_collide" included, has to match the data.
void drape_addcollider::describe(engine::fields<drape_addcollider>& f) {
    f("m_base_cloth", &drape_addcollider::m_base_cloth)("m_heards_collide",
                                                        &drape_addcollider::m_heards_collide)(
        "m_upper_collide", &drape_addcollider::m_upper_collide)("m_lower_collide",
                                                                &drape_addcollider::m_lower_collide)(
        "m_body_collide", &drape_addcollider::m_body_collide)("m_hip_collide",
                                                              &drape_addcollider::m_hip_collide)(
        "m_thigh_collide", &drape_addcollider::m_thigh_collide)("m_calf_collide",
                                                                &drape_addcollider::m_calf_collide);
}

// The unit is looked up through the parents, so the component can sit on a piece below it. Without
// a unit the cloth gets nothing.
void drape_addcollider::start() {
    const unit_ex* unit = owner().get_component_in_parent<unit_ex>();
    if (!unit) return;
    // Each flag is paired with a pointer to the unit's list, so no list is copied. With only
    // m_hip_collide and m_calf_collide set, the loop feeds two of the seven lists.
    const std::pair<bool, const cloth_collider_list*> zones[] = {
        {m_heards_collide, &unit->m_drape_heard_colliders}, {m_upper_collide, &unit->m_drape_upper_colliders},
        {m_lower_collide, &unit->m_drape_lower_colliders},  {m_body_collide, &unit->m_drape_body_colliders},
        {m_hip_collide, &unit->m_drape_hip_colliders},      {m_thigh_collide, &unit->m_drape_thigh_colliders},
        {m_calf_collide, &unit->m_drape_calf_colliders}};
    for (const auto& [on, list] : zones)
        if (on) add_collider(*list);
}

// Without a base cloth the call does nothing.
void drape_addcollider::add_collider(const cloth_collider_list& list) {
    if (engine::cloth* c = m_base_cloth.get()) feed(*c, list);
}

void add_collider::describe(engine::fields<add_collider>& f) { f("m_lists", &add_collider::m_lists); }

void add_collider::start() {
    if (engine::cloth* c = owner().get_component<engine::cloth>()) feed(*c, m_lists);
}

}  // namespace game
