// Dressing a unit: parts named in its description put on and taken off one slot at a time,
// skinned meshes rebound onto the unit's own skeleton, rigid meshes hung on bones, and cloth
// handed to the cloth avatar or the bone mapper.
#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/instantiate.h"
#include "engine/assets/prefab.h"
#include "engine/assets/xml_text.h"
#include "engine/cloth/cloth_avatar.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/player.h"
#include "game/units/core/part_rules.h"
#include "game/units/look/shown_tree.h"
#include "game/units/core/unit_assets.h"
#include "game/units/look/unit_dress.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_player.h"
#include "game/units/look/unit_render_part.h"

namespace game {

namespace {

// Bones of models shown in screens are never bound to.
constexpr int screen_model_layer = 11;

// A copy of a part template, built under a hidden holder so nothing of it wakes before it is
// placed; the holder, and whatever of the copy was not moved out of it, goes with this.
class template_copy {
public:
    // A missing template leaves holder and root null. A failed build leaves only the root null,
    // and the holder still goes with the destructor.
    explicit template_copy(const std::string& pack) {
        const std::optional<std::string> text = read_text_asset(pack);
        if (!text) {
            engine::log::error("part template '" + pack + "' is missing");
            return;
        }
        engine::world& w = *engine::world::current();
        m_holder = &w.create_object("template");
        m_holder->set_active(false);
        engine::prefab_result built = engine::build_prefab(w, *text, pack, m_holder);
        if (!built.ok()) engine::log::error(built.error);
        m_root = built.ok() ? built.root() : nullptr;
    }
    ~template_copy() {
        if (m_holder) m_holder->get_world().destroy(*m_holder);
    }
    // Two copies would both destroy the same holder.
    template_copy(const template_copy&) = delete;
    template_copy& operator=(const template_copy&) = delete;

    // Null when the template is missing or did not build, so callers test it first.
    engine::object* root() const { return m_root; }

private:
    engine::object* m_holder = nullptr;
    engine::object* m_root = nullptr;
};

// Hidden children and those being destroyed do not count, so a bone whose piece was just taken off
// reads as empty.
bool has_shown_child(const engine::object& bone) {
    return std::any_of(bone.children().begin(), bone.children().end(),
                       [](const auto& c) { return is_shown(*c); });
}

// Gathers every object of that name, the root and hidden ones included, where a find would give
// one.
void collect_named(engine::object& root, const std::string& name, std::vector<engine::object*>& out) {
    if (root.name() == name) out.push_back(&root);
    for (const auto& c : root.children()) collect_named(*c, name, out);
}

}  // namespace

// A malformed part element is logged with its file and line and its step skipped.
static void report_part(const unit_ex& u, const pugi::xml_node& element, const std::string& why) {
    // The description is read again just to turn the element into a file position; if that fails,
    // the path alone is logged. The climb to the enclosing "part" lets a nested "sub" report the
    // part's name.
    const std::string path = u.description_path();
    const std::optional<std::string> text = read_text_asset(path);
    pugi::xml_node part = element;
    while (part && std::string_view(part.name()) != "part") part = part.parent();
    engine::log::error((text ? engine::place_of(path, *text, element) : path + ": ") + "part '" +
                       part.attribute("name").value() + "': " + why);
}

// Sound elements go on; an unsound one is logged and its step skipped.
static bool sound_part(const unit_ex& u, const pugi::xml_node& element) {
    // An empty answer from part_element_problem means the element is sound.
    const std::string why = part_element_problem(element);
    if (!why.empty()) report_part(u, element, why);
    return why.empty();
}

// Loads the description on first use. The node belongs to the document in m_t_unit and is good
// only while that lives. Without a "unit" element the node is null; looping over its children then
// makes no passes, so callers need no check.
pugi::xml_node unit_ex::description_root() {
    if (!m_t_unit) load_xml();
    const pugi::xml_node root = m_t_unit ? m_t_unit->child("unit") : pugi::xml_node();
    if (!root) engine::log::error("无角色脚本");
    return root;
}

// The unit in m_unit_show changes first, from its own description. Each "part" element of that
// name is applied, not just the first, and a name that matches none changes nothing but the layer.
void unit_ex::change_part(const std::string& name) {
    if (unit_ex* show = m_unit_show.get()) show->change_part(name);
    if (name.empty()) return;
    const pugi::xml_node root = description_root();
    for (const pugi::xml_node& part : root.children("part")) {
        if (name != part.attribute("name").value()) continue;
        for (const pugi::xml_node& mesh : part.children("mesh")) {
            if (!sound_part(*this, mesh)) continue;
            // `type` is the slot and `pack` the template. A mesh that names a bone is hung on it
            // as a rigid piece; one without is skinned to the skeleton.
            const std::string type = mesh.attribute("type").value(), pack = mesh.attribute("pack").value();
            if (const std::string bone = mesh.attribute("bone").value(); !bone.empty())
                change_static_part(type, pack, bone, true);
            else
                change_skin_part(type, mesh.attribute("part").value(), pack,
                                 mesh.attribute("bone_root_name").value());
        }
        for (const char* kind : {"drape", "drape2"}) {
            const bool second = std::string_view(kind) == "drape2";
            for (const pugi::xml_node& drape : part.children(kind)) {
                if (!sound_part(*this, drape)) continue;
                const std::string type = drape.attribute("type").value();
                // The slot is cleared once for the whole drape, and rigid subs below pass `remove`
                // as false so they do not take each other off. A cloth sub clears the slot again
                // in its own method, so it has to stand before the rigid subs that are to stay
                // with it.
                remove_part(type);
                for (const pugi::xml_node& sub : drape.children("sub")) {
                    if (!sound_part(*this, sub)) continue;
                    const std::string bone = sub.attribute("bone").value(),
                                      pack = sub.attribute("pack").value();
                    if (!bone.empty()) {
                        change_static_part(type, pack, bone, false);
                    } else if (second ? !m_unit_dress : !m_drape_avatar) {
                        report_part(*this, sub,
                                    second ? "the unit has no unit_dress" : "the unit has no cloth avatar");
                    } else if (second) {
                        change_DrapeCloth2("", type, pack);
                    } else {
                        change_DrapeCloth("", type, pack);
                    }
                }
            }
        }
    }
    // Comes last so that the pieces just made take the unit's layer too.
    set_layer(m_layer);
}

// Goes by the slots of the part's mesh elements, so it empties those slots whichever part fills
// them now.
void unit_ex::remove_part_name(const std::string& name) {
    for (const pugi::xml_node& part : description_root().children("part"))
        if (name == part.attribute("name").value())
            for (const pugi::xml_node& mesh : part.children("mesh"))
                if (sound_part(*this, mesh)) remove_part(mesh.attribute("type").value());
}

// Empties a slot in three steps. Cloth entries go first, since the cloth avatar or the mapper has
// to let go of them; then shown objects whose name holds the slot's name; then the entries that
// are left, with their objects and added bones.
void unit_ex::remove_part(const std::string& type) {
    if (type.empty()) return;
    const auto of_slot = [&type](const s_part& p) { return p.type == type; };
    if (engine::cloth_avatar* avatar = m_drape_avatar.get())
        std::erase_if(m_parts, [&](const s_part& p) {
            // Id 0 marks an entry that the cloth avatar does not hold.
            if (!of_slot(p) || p.m_drape_cloth_id == 0) return false;
            avatar->detach(p.m_drape_cloth_id);
            return true;
        });
    if (unit_dress* dress = m_unit_dress.get())
        std::erase_if(m_parts, [&](const s_part& p) {
            if (!of_slot(p) || !p.m_unit_dress_info) return false;
            dress->Remove(*p.m_unit_dress_info);
            return true;
        });
    engine::world& w = get_world();
    engine::object& show = show_object();
    for (std::size_t i = 0; i < show.children().size(); ++i)
        visit_shown(*show.children()[i], [&](engine::object& o) {
            // The match is by substring: slot "arm" also takes "arm_01" and "forearm". Slot names
            // must therefore not occur in the names of objects that should stay. Returning false
            // skips the children, which go with their parent.
            if (o.name().find(type) == std::string::npos) return true;
            w.destroy(o);
            return false;
        });
    std::erase_if(m_parts, [&](const s_part& p) {
        if (!of_slot(p)) return false;
        if (engine::object* o = p.obj.get()) w.destroy(*o);
        for (const auto& b : p.bones)
            if (engine::object* bone = b.get()) {
                // Switched off as well, because a destroyed bone lingers until the frame ends.
                bone->set_active(false);
                w.destroy(*bone);
            }
        return true;
    });
}

// Walks the template's chain from the top and copies in the bones the unit lacks. If the unit has
// "Bip" but no "tail_1", the template's "tail_1" is copied under "Bip" with all that hangs on it,
// and the recursion then finds "tail_2" already there. A bone whose parent is not shown on the
// unit is passed over.
void unit_ex::add_part_bone(engine::object& bone_root, s_part& entry) {
    engine::object& show = show_object();
    for (std::size_t i = 0; i < bone_root.children().size(); ++i) {
        engine::object& child = *bone_root.children()[i];
        if (!find_shown(show, child.name()))
            if (engine::object* parent = find_shown(show, bone_root.name())) {
                engine::object& copy = engine::instantiate(child, parent);
                // Later lookups go by name, so the copy has to carry the template bone's name
                // exactly.
                copy.set_name(child.name());
                // Recorded so that remove_part takes the bone off with the piece.
                entry.add_bones(copy);
            }
        add_part_bone(child, entry);
    }
}

void unit_ex::change_skin_part(const std::string& type, const std::string& part, const std::string& pack,
                               const std::string& bone_root_name) {
    // The slot is emptied before anything can fail, so an empty `part` simply undresses it, and a
    // missing template leaves it bare.
    remove_part(type);
    if (part.empty()) return;
    const template_copy copy(pack);
    engine::object* root = copy.root();
    if (!root) return;
    // A `part` equal to `pack` means the template's root object itself.
    engine::object* mesh_object = part == pack ? root : root->find(part);
    if (!mesh_object) return;
    const auto* source = mesh_object->get_component<engine::skinned_mesh_renderer>();
    if (!source) {
        engine::log::error(pack + ": '" + part + "' has no skinned mesh renderer");
        return;
    }
    s_part entry{type, {}, {}, 0, std::nullopt};
    // Has to come before the bones are looked up below, so that the bones just added are found.
    if (!bone_root_name.empty())
        if (engine::object* bone_root = root->find(bone_root_name)) add_part_bone(*bone_root, entry);

    engine::object& show = show_object();
    std::vector<engine::weak<engine::object>> bones;
    std::vector<engine::object*> same_named;
    // The template's skeleton goes when `copy` does, so the mesh is bound to the unit's own bones
    // of the same names.
    for (const auto& b : source->bones()) {
        const engine::object* source_bone = b.get();
        if (!source_bone) continue;
        engine::object* bone = find_shown(show, source_bone->name(), screen_model_layer);
        if (!bone) continue;
        bones.emplace_back(bone);
        // What the piece carries on a bone comes along, named the slot, onto a unit bone that
        // carries nothing yet; a bone of the unit's own chain is left as it is.
        if (has_shown_child(*bone)) continue;
        same_named.clear();
        // The template can hold several objects of the bone's name; the children of each are
        // copied over.
        collect_named(*root, source_bone->name(), same_named);
        for (engine::object* piece_bone : same_named)
            for (std::size_t i = 0; i < piece_bone->children().size(); ++i)
                engine::instantiate(*piece_bone->children()[i], bone).set_name(type);
    }

    // A fresh object named after the slot carries the mesh, since the template's own object does
    // not outlive this call. The name is also what remove_part searches for.
    engine::object& made = owner().create_child(type);
    made.set_layer(mesh_object->layer());
    auto& r = made.add_component<engine::skinned_mesh_renderer>();
    r.m_receive_shadows = false;
    r.m_cast_shadows = source->m_cast_shadows;
    r.m_update_when_offscreen = true;
    r.m_materials = source->m_materials;
    r.set_shared_materials(source->shared_materials());
    r.set_shared_mesh(source->shared_mesh());
    // The root bone is swapped for the unit's bone of that name for the same reason as the others.
    if (const engine::object* source_root = source->m_root_bone.get())
        r.m_root_bone = find_shown(show, source_root->name(), screen_model_layer);
    r.set_bones(std::move(bones));
    // A piece whose template flashes keeps flashing once dressed.
    if (mesh_object->get_component<unit_render_part>()) made.add_component<unit_render_part>();
    // A piece put on in the middle of a fade starts at the unit's current alpha and not at its
    // template's.
    for (const auto& m : r.materials())
        if (m) m->set_float("_alpha", m_alpha);
    // With the entry stored, remove_part can find the mesh object and the added bones again.
    entry.obj = &made;
    m_parts.push_back(std::move(entry));
}

void unit_ex::change_static_part(const std::string& type, const std::string& pack,
                                 const std::string& bone_name, bool remove) {
    // False comes from the drape subs, whose slot change_part has already cleared.
    if (remove) remove_part(type);
    // Looked up after the removal, so a bone that went with the old piece is not picked.
    engine::object* bone = find_shown(show_object(), bone_name);
    if (!bone) {
        engine::log::warning("找到不到骨骼" + bone_name);
        return;
    }
    const template_copy copy(pack);
    engine::object* root = copy.root();
    if (!root) return;
    for (auto* r : root->get_components_in_children<engine::mesh_renderer>(true))
        r->m_receive_shadows = false;
    // Leaving the hidden holder wakes the piece and keeps it from being destroyed with `copy`. The
    // template's own offset, turn and scale are then reset so that it sits exactly on the bone.
    root->set_parent(bone, false);
    engine::transform& t = root->get_transform();
    t.set_local_position(glm::vec3(0.0f));
    t.set_local_euler_angles(glm::vec3(0.0f));
    t.set_local_scale(glm::vec3(1.0f));
    m_parts.push_back({type, root, {}, 0, std::nullopt});
}

// Both cloth kinds: the slot undressed, the template copied and, for the cloth piece itself (no
// bone), handed over by `wear`; the slot's entry is kept either way.
template <class Wear>
static void dress_cloth(unit_ex& u, const std::string& bone, const std::string& type, const std::string& pack,
                        Wear&& wear) {
    // Whatever `wear` leaves under the holder is destroyed when this function returns.
    const template_copy copy(pack);
    engine::object* root = copy.root();
    if (!root) return;
    s_part entry{type, {}, {}, 0, std::nullopt};
    // `wear` fills in the cloth id or the dress info, by which remove_part later knows how to undo
    // the piece.
    if (bone.empty()) wear(*root, entry);
    u.m_parts.push_back(std::move(entry));
}

void unit_ex::change_DrapeCloth(const std::string& bone, const std::string& type, const std::string& pack) {
    // The slot is cleared even when the unit has no cloth avatar to wear the new piece.
    remove_part(type);
    engine::cloth_avatar* avatar = m_drape_avatar.get();
    if (!avatar) return;
    dress_cloth(*this, bone, type, pack, [avatar](engine::object& piece, s_part& entry) {
        entry.m_drape_cloth_id = avatar->attach(&piece);
        // The entry points at the object the avatar reports for that id, not at the template's
        // root.
        entry.obj = avatar->piece(entry.m_drape_cloth_id);
    });
}

void unit_ex::change_DrapeCloth2(const std::string& bone, const std::string& type, const std::string& pack) {
    remove_part(type);
    unit_dress* dress = m_unit_dress.get();
    if (!dress) return;
    dress_cloth(*this, bone, type, pack, [dress](engine::object& piece, s_part& entry) {
        // The mapper gathers the piece's shown parts, so it is woken at the top first.
        piece.set_parent(nullptr, false);
        // The info has to stay with the entry: it lists the moved bones that unit_dress::Remove
        // takes back.
        entry.m_unit_dress_info = dress->Equip(piece);
        entry.obj = &piece;
    });
}

// A null row is logged and replaced by fashion 1; if that is missing too, the unit keeps what it
// wears. The row's m_model_path serves as the part name.
void unit_ex::change_fashion(const s_t_fashion* row) {
    if (!row) {
        engine::log::error("没有该时装");
        row = game_data::instance().get_t_fashion(1);
        if (!row) return;
    }
    change_part(row->m_model_path);
}

void unit_ex::load_default_parts() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    // A hero with a chosen fashion skips the defaults, and the list stays filled for a later call.
    if (m_unit_player && profile && profile->m_select_fashion_id > 0) return;
    for (const std::string& name : m_default_parts) change_part(name);
    // Emptied so that a second call does not dress the unit again over parts changed since.
    m_default_parts.clear();
}

}  // namespace game
