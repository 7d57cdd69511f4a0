/*
 * Holds the set-up of a cloth and its initialised and running flags; the simulation itself is not
 * done here. With m_auto_build on, start builds it; otherwise build_and_run has to be called,
 * after replace_transforms if the cloth is to run on other bones.
 */
#include "engine/cloth/cloth.h"

#include <algorithm>

#include "engine/cloth/cloth_collider.h"
#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

static const register_component<cloth> registration{"cloth"};

void cloth::describe(fields<cloth>& f) {
    f("m_transforms", &cloth::m_transforms)("m_colliders", &cloth::m_colliders);
    f("m_auto_build", &cloth::m_auto_build);
}

void cloth::add_collider(cloth_collider* c) {
    if (!c) return;
    const weak<cloth_collider> handle(c);
    if (std::find(m_colliders.begin(), m_colliders.end(), handle) == m_colliders.end())
        m_colliders.push_back(handle);
}

void cloth::replace_transforms(const bone_map& bones) {
    for (auto& t : m_transforms) {
        const object* o = t.get();
        // A transform that is gone has no name to look up, so its slot stays empty.
        if (!o) continue;
        if (const auto it = bones.find(o->name()); it != bones.end()) t = it->second;
    }
}

void cloth::build_and_run() {
    initialize();
    // Missing transforms are only counted for the warning; the cloth runs all the same.
    std::size_t gone = 0;
    for (const auto& t : m_transforms)
        if (!t) ++gone;
    if (gone > 0)
        log::warning(owner().path() + ": cloth runs without " + std::to_string(gone) + " of its " +
                     std::to_string(m_transforms.size()) + " transforms");
    m_running = true;
}

void cloth::start() {
    if (m_auto_build) build_and_run();
}

}  // namespace engine
