#include "engine/cloth/cloth_avatar.h"

#include "engine/assets/instantiate.h"
#include "engine/cloth/cloth.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace engine {

static const register_component<cloth_avatar> registration{"cloth_avatar"};

namespace {

// The avatar's bones by name, the first in tree order winning; attached pieces are not entered.
void collect_bones(object& o, bone_map& bones, const std::unordered_map<int, weak<object>>& pieces) {
    for (const auto& [handle, p] : pieces)
        if (p.get() == &o) return;
    bones.emplace(o.name(), &o);
    for (const auto& child : o.children()) collect_bones(*child, bones, pieces);
}

// The avatar's bone of the same name; a bone the avatar lacks stays the piece's own.
weak<object> bone_named(const bone_map& bones, object* bone) {
    if (!bone) return {};
    const auto it = bones.find(bone->name());
    return it == bones.end() ? weak<object>(bone) : it->second;
}

}  // namespace

int cloth_avatar::attach(const object* piece) {
    if (!piece) {
        log::error(owner().path() + ": cloth_avatar: nothing to attach");
        return 0;
    }
    bone_map bones;
    collect_bones(owner(), bones, m_pieces);
    object& copy = instantiate(*piece, &owner());
    copy.set_active(true);  // templates are often kept hidden; a worn piece shows
    for (auto* r : copy.get_components_in_children<skinned_mesh_renderer>(true)) {
        std::vector<weak<object>> mapped;
        for (const auto& b : r->bones()) mapped.push_back(bone_named(bones, b.get()));
        r->m_root_bone = bone_named(bones, r->m_root_bone.get());
        r->set_bones(std::move(mapped));
    }
    for (auto* c : copy.get_components_in_children<cloth>(true)) c->replace_transforms(bones);
    const int handle = m_next++;
    m_pieces.emplace(handle, &copy);
    return handle;
}

bool cloth_avatar::detach(int handle) {
    const auto it = m_pieces.find(handle);
    if (it == m_pieces.end()) return false;
    if (object* p = it->second.get()) get_world().destroy(*p);
    m_pieces.erase(it);
    return true;
}

object* cloth_avatar::piece(int handle) const {
    const auto it = m_pieces.find(handle);
    return it == m_pieces.end() ? nullptr : it->second.get();
}

}  // namespace engine
