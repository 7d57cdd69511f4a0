/*
 * Moves a piece's extra bones, meshes and cloth onto a unit's skeleton through a map from name to
 * bone, and takes them off again. Init fills the map, Equip adds the renamed extra bones to it and
 * binds everything through it, and Remove erases those entries. The map has to be filled before
 * Equip, or no bone of the piece finds its match. The info that Equip returns is what Remove works
 * from, so the caller keeps it as long as the piece is worn.
 */
#include "game/units/look/unit_dress.h"

#include <algorithm>

#include "engine/assets/instantiate.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/sys.h"
#include "game/units/look/shown_tree.h"

namespace game {

static const engine::register_component<unit_dress> dress_registration{"unit_dress"};
static const engine::register_component<unit_dress_Test> test_registration{"unit_dress_Test"};

void unit_dress::describe(engine::fields<unit_dress>& f) { f("m_targetAvatar", &unit_dress::m_targetAvatar); }

void unit_dress_Test::describe(engine::fields<unit_dress_Test>& f) {
    f("m_dress", &unit_dress_Test::m_dress)("m_unit_dress", &unit_dress_Test::m_unit_dress);
}

void unit_dress::Init() {
    m_targetAvatarBoneMap.clear();
    engine::object* root = m_targetAvatar.get();
    if (!root) return;
    visit_shown(*root, [this](engine::object& bone) {
        if (!m_targetAvatarBoneMap.try_emplace(bone.name(), &bone).second)
            engine::log::warning("Duplicate bone name :" + bone.name());
        return true;
    });
}

namespace {

// An unknown name and a bone already destroyed both give null.
engine::object* mapped(const engine::bone_map& map, const std::string& name) {
    const auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

}  // namespace

unit_dress_info unit_dress::Equip(engine::object& piece) {
    unit_dress_info info;
    if (sys* root = sys::instance()) info.guid = root->get_guid();
    engine::object* avatar = m_targetAvatar.get();

    // The piece's components are gathered before its bones move out of its tree, and the body's
    // colliders before the piece joins the avatar, so neither list misses or mixes in the other's.
    const auto cloths = piece.get_components_in_children<engine::cloth>();
    const auto piece_colliders = piece.get_components_in_children<engine::cloth_collider>();
    const auto renderers = piece.get_components_in_children<engine::skinned_mesh_renderer>();
    const auto body_colliders =
        avatar ? avatar->get_components_in_children<engine::cloth_collider>() : decltype(piece_colliders){};

    // Automatic building is off until the cloth's transforms have been replaced; build_and_run at
    // the end starts it.
    for (engine::cloth* c : cloths) {
        for (engine::cloth_collider* body : body_colliders) c->add_collider(body);
        c->initialize();
        c->set_auto_build(false);
    }

    // Extra bones hang on under the unit's bone of their parent's name; their children follow
    // with the suffix because the renamed bone is mapped too.
    for (engine::object* t : shown_objects(piece)) {
        // With guid 7, a piece bone "skirt_a" under "Hips" moves to the unit's "Hips" as
        // "skirt_a7". Its child "skirt_b" then finds "skirt_a7" in the map and becomes "skirt_b7".
        engine::object* parent = t->parent();
        if (!parent || m_targetAvatarBoneMap.contains(t->name())) continue;
        engine::object* bone = mapped(m_targetAvatarBoneMap, parent->name());
        if (!bone) continue;
        t->set_parent(bone, false);
        t->set_name(t->name() + std::to_string(info.guid));
        info.m_objects.emplace_back(t);
        m_targetAvatarBoneMap[t->name()] = t;
    }
    if (avatar) piece.set_parent(avatar, false);

    for (engine::skinned_mesh_renderer* r : renderers) {
        const std::string& name = r->owner().name();
        // The new list keeps the length and order of the old one; a bone that cannot be mapped
        // leaves its slot empty.
        std::vector<engine::weak<engine::object>> bones(r->bones().size());
        for (std::size_t j = 0; j < bones.size(); ++j) {
            const engine::object* own = r->bones()[j].get();
            // Extra bones already carry their suffixed names here, and the map knows them by
            // those.
            const std::string bone_name = own ? own->name() : std::string();
            if (engine::object* b = mapped(m_targetAvatarBoneMap, bone_name))
                bones[j] = b;
            else if (bone_name == name)
                bones[j] = &r->owner();
            else
                engine::log::warning("[SkinnedMeshRenderer(" + name + ")] Unable to map bone [" + bone_name +
                                     "] to target skeleton.");
        }
        r->set_bones(std::move(bones));
        if (const engine::object* root_bone = r->m_root_bone.get())
            if (engine::object* b = mapped(m_targetAvatarBoneMap, root_bone->name())) r->m_root_bone = b;
    }
    // This needs the finished map, extra bones included.
    for (engine::cloth* c : cloths) c->replace_transforms(m_targetAvatarBoneMap);
    for (engine::cloth_collider* c : piece_colliders) {
        engine::object* parent = c->owner().parent();
        if (!parent) continue;
        if (engine::object* bone = mapped(m_targetAvatarBoneMap, parent->name()))
            c->owner().set_parent(bone, false);
    }
    for (engine::cloth* c : cloths) c->build_and_run();

    info.equipObject = &piece;
    for (engine::cloth_collider* c : piece_colliders) info.colliderList.emplace_back(c);
    return info;
}

// The piece and its bones are detached as well as destroyed, so they leave the skeleton at once
// and not at the end of the frame.
void unit_dress::Remove(const unit_dress_info& einfo) {
    engine::world& w = get_world();
    if (engine::object* piece = einfo.equipObject.get()) {
        w.destroy(*piece);
        piece->set_parent(nullptr, false);
    }
    for (const auto& handle : einfo.m_objects)
        if (engine::object* bone = handle.get()) {
            bone->set_parent(nullptr, false);
            bone->set_name("delect");
            w.destroy(*bone);
        }
    // Handles compare by identity, so a bone already gone still finds its name.
    std::erase_if(m_targetAvatarBoneMap, [&einfo](const auto& entry) {
        return std::find(einfo.m_objects.begin(), einfo.m_objects.end(), entry.second) !=
               einfo.m_objects.end();
    });
}

void unit_dress_Test::up() {
    unit_dress* dress = m_unit_dress.get();
    const engine::object* piece = m_dress.get();
    if (!dress || !piece) return;
    engine::object& copy = engine::instantiate(*piece);
    // Equip walks shown objects only, so an inactive copy would bring none of its extra bones.
    copy.set_active(true);
    m_info = dress->Equip(copy);
}

// The info is dropped in any case, so a second call does nothing.
void unit_dress_Test::down() {
    if (unit_dress* dress = m_unit_dress.get(); dress && m_info) dress->Remove(*m_info);
    m_info.reset();
}

}  // namespace game
