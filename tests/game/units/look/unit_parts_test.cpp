// Dressing a unit on the sample skeleton: parts from its description, skins rebound onto its
// bones, rigid pieces on bones, cloth through the avatar and the bone mapper.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/cloth/cloth.h"
#include "engine/cloth/cloth_avatar.h"
#include "engine/cloth/cloth_collider.h"
#include "engine/render/material.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/profile/player.h"
#include "game/units/core/unit_assets.h"
#include "game/units/look/unit_dress.h"
#include "game/units/unit_fixture.h"

namespace {

using game::unit_ex;

class dressing : public unit_test::unit_world {
protected:
    // The dresser of the fixtures (the sample hero's skeleton), started with its default parts.
    unit_ex& dresser(bool started = true) {
        engine::prefab_result built = game::instantiate_asset("prefab/unit/test_dress");
        EXPECT_TRUE(built.ok()) << built.error;
        unit_ex& u = *built.root()->get_component<unit_ex>();
        // Set before the start, because the parts put on there take the unit's layer.
        u.set_layer(unit_ex::unit_layer);
        // Without this frame the default parts are not on yet, which leaves the caller time to set
        // what the start depends on.
        if (started) frame();
        return u;
    }

    // The pointers lead into m_parts, so a later change of parts can invalidate them: ask again
    // after dressing or undressing. One part can put several entries in a slot.
    static std::vector<const game::s_part*> slot(const unit_ex& u, const std::string& type) {
        std::vector<const game::s_part*> out;
        for (const auto& p : u.m_parts)
            if (p.type == type) out.push_back(&p);
        return out;
    }

    // For entries whose own object carries the skinned renderer; it isn't meant for rigid pieces.
    static engine::skinned_mesh_renderer& skin(const game::s_part& p) {
        return *p.obj.get()->get_component<engine::skinned_mesh_renderer>();
    }

    static std::vector<std::string> bone_names(const engine::skinned_mesh_renderer& r) {
        std::vector<std::string> out;
        // An empty handle becomes an empty string and keeps its place, so an index here is still
        // the index in the bone list.
        for (const auto& b : r.bones()) out.push_back(b ? b->name() : "");
        return out;
    }
};

TEST_F(dressing, default_parts_are_rebound_onto_the_units_own_bones_with_the_sources_look) {
    unit_ex& u = dresser();
    ASSERT_EQ(slot(u, "body").size(), 1u);
    ASSERT_EQ(slot(u, "head").size(), 1u);
    // The start uses the list up, so the defaults are not put on a second time.
    EXPECT_TRUE(u.m_default_parts.empty());
    const game::s_part& body = *slot(u, "body")[0];
    engine::object* made = body.obj.get();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->name(), "body");
    EXPECT_EQ(made->parent(), &u.owner());
    EXPECT_EQ(made->layer(), unit_ex::unit_layer);
    const auto& r = skin(body);
    EXPECT_EQ(bone_names(r),
              (std::vector<std::string>{"Bip01", "Bip01 Spine1", "Bip01 L Thigh", "Bip01 R Thigh"}));
    // Equal names would also fit the source piece's own bones. Comparing the objects shows that
    // the skin was really moved to this unit's skeleton.
    engine::object* spine = u.get_bone("Bip01 Spine1");
    EXPECT_EQ(r.bones()[1].get(), spine);
    EXPECT_EQ(r.m_root_bone.get(), u.get_bone("Bip01"));
    EXPECT_FALSE(r.m_receive_shadows);
    EXPECT_TRUE(r.m_update_when_offscreen);
    EXPECT_EQ(r.m_materials, std::vector<std::string>{"material/cloth"});
    ASSERT_EQ(r.shared_materials().size(), 1u);
    // Its own copy carries the fade; the library's material is left alone.
    EXPECT_EQ(r.shared_materials()[0]->get_float("_alpha"), 0.0f);
    EXPECT_TRUE(r.shared_materials()[0]->has_float("_alpha"));
    EXPECT_NE(r.shared_materials()[0].get(),
              w.service<engine::material_library>().shared("material/cloth").get());
    EXPECT_EQ(r.missing_bones(), 0u);
    // Dressing "body" took away what the display object had under a name holding "body".
    frame();
    EXPECT_FALSE(u.show_object().child("body_marker"));
    // The clean-up goes by name, and the skeleton's names don't hold "body", so it must come
    // through untouched.
    EXPECT_TRUE(u.get_bone("Bip01"));
}

TEST_F(dressing, the_fade_value_at_dressing_time_reaches_the_new_parts_material) {
    unit_ex& u = dresser();
    // Written directly and read back without a frame between, so the value can only have come from
    // the dressing itself and not from the fade's own update.
    u.m_alpha = 0.4f;
    u.change_part("helm");
    EXPECT_FLOAT_EQ(skin(*slot(u, "head")[0]).shared_materials()[0]->get_float("_alpha"), 0.4f);
}

TEST_F(dressing, a_bone_on_the_screen_model_layer_is_never_bound) {
    unit_ex& u = dresser();
    // A preview copy of a bone, as screens show models, ahead of the skeleton.
    engine::object& preview = u.show_object().create_child("preview");
    preview.create_child("Bip01 Head").set_layer(11);
    // A search in child order now meets the copy before the real bone, so only the layer can keep
    // it out.
    preview.set_as_first_sibling();
    u.change_part("helm");
    const auto& r = skin(*slot(u, "head")[0]);
    ASSERT_EQ(r.bones().size(), 1u);
    EXPECT_NE(r.bones()[0]->layer(), 11);
    // The copy sits directly under "preview", so the parent's name tells which of the two was
    // bound.
    EXPECT_EQ(r.bones()[0].get()->parent()->name(), "Bip01 Neck");
}

TEST_F(dressing, slots_are_dressed_and_undressed_as_their_parts_say) {
    struct step {
        const char* what;
        std::vector<std::string> parts;  // change_part in order ("-name": remove_part_name)
        const char* type;
        std::size_t entries;
    };
    // The counts start from a unit that already wears its default body and head. So the helm
    // replaces the default head and leaves one entry, and two_mantles leaves two in the cape slot:
    // the second mantle and its clasp.
    const step cases[] = {
        {"dressing a slot twice leaves one entry", {"helm", "helm"}, "head", 1},
        {"an empty part undresses its slot", {"helm", "bare_head"}, "head", 0},
        {"two cloth pieces of one slot keep the second, the rigid sub stays", {"two_mantles"}, "cape", 2},
        {"undressing a part by name leaves its cloth on", {"two_mantles", "-two_mantles"}, "cape", 2},
        {"undressing a part by name takes its meshes off", {"two_mantles", "-two_mantles"}, "body", 0},
        {"a rigid piece hangs on its bone", {"sword"}, "weapon", 1},
        {"a second kind of cloth goes through the bone mapper", {"cloak"}, "coat", 1},
    };
    for (const step& c : cases) {
        SCOPED_TRACE(c.what);
        unit_ex& u = dresser();
        // A leading '-' is cut off before the call: "-two_mantles" becomes
        // remove_part_name("two_mantles").
        for (const std::string& p : c.parts)
            if (p[0] == '-')
                u.remove_part_name(p.substr(1));
            else
                u.change_part(p);
        // Counted before a frame runs: the entries must change within the call, even where the
        // objects themselves go later.
        EXPECT_EQ(slot(u, c.type).size(), c.entries);
        frame();
        // A new unit is made for the next row, so nothing worn in one row can change the count in
        // another.
        u.get_world().destroy(u.owner());
        frame();
    }
}

TEST_F(dressing, the_second_of_two_cloth_pieces_is_the_one_worn) {
    unit_ex& u = dresser();
    u.change_part("two_mantles");
    const auto cape = slot(u, "cape");
    ASSERT_EQ(cape.size(), 2u);
    auto* avatar = u.m_drape_avatar.get();
    // The avatar keeps its pieces by id. The first mantle had id 1 and was taken off when the
    // second came, so the entry left in the slot must hold 2.
    EXPECT_EQ(cape[0]->m_drape_cloth_id, 2);
    EXPECT_FALSE(avatar->piece(1));
    EXPECT_TRUE(avatar->piece(2));
    // The clasp, a rigid sub, hangs on the chest bone.
    EXPECT_EQ(cape[1]->obj.get()->parent(), u.get_bone("Bip01 Spine1"));
    // The glue is a component on the mantle and hands over the colliders when it starts, which
    // takes a frame.
    frame();
    // The worn mantle's cloth glue took the unit's body colliders, then its hip colliders.
    auto* c = avatar->piece(2)->get_component<engine::cloth>();
    ASSERT_EQ(c->colliders().size(), 2u);
    EXPECT_EQ(c->colliders()[0].get(), u.m_drape_body_colliders[0].get());
    EXPECT_EQ(c->colliders()[1].get(), u.m_drape_hip_colliders[0].get());
}

TEST_F(dressing, a_bone_the_unit_lacks_shortens_the_list_unless_the_bone_root_brings_it_in) {
    unit_ex& u = dresser();
    u.change_part("chest");
    EXPECT_TRUE(logged("skinned_mesh_renderer has 1 bones for 3 joints"));
    // The two chain bones are left out and not kept as empty places, so the list is shorter than
    // the mesh's joints. The bone mapper's path below keeps the places instead.
    EXPECT_EQ(bone_names(skin(*slot(u, "chest")[0])), std::vector<std::string>{"Bip01 Spine1"});
    // No bones were brought in, so the part has none to take away when it is undressed.
    EXPECT_TRUE(slot(u, "chest")[0]->bones.empty());

    u.change_part("chest_with_chain");
    const game::s_part& chest = *slot(u, "chest")[0];
    // Same mesh slot, but here the piece brings its bone root: the missing bones are hung on the
    // skeleton and the list reaches its full three.
    EXPECT_EQ(bone_names(skin(chest)), (std::vector<std::string>{"Bip01 Spine1", "chain_1", "chain_2"}));
    // The bones the skeleton lacked: the chest's anchor and the chain (its link came with it).
    ASSERT_EQ(chest.bones.size(), 2u);
    EXPECT_EQ(chest.bones[1].get()->name(), "anchor");
    engine::object* chain = chest.bones[0].get();
    EXPECT_EQ(chain->name(), "chain_1");
    EXPECT_EQ(chain->parent(), u.get_bone("Bip01 Spine1"));
    // The chain keeps its local offset under the new parent, so it sits on this chest as it did on
    // its own.
    EXPECT_EQ(chain->get_transform().local_position(), glm::vec3(0.0f, 0.1f, -0.15f));
    engine::object* spine = u.get_bone("Bip01 Spine1");
    // The unit's own neck bone must still be there once: bones the skeleton already has are not
    // copied in with the chain.
    EXPECT_EQ(std::count_if(spine->children().begin(), spine->children().end(),
                            [](const auto& c) { return c->name() == "Bip01 Neck"; }),
              1);

    // Undressing takes the extra bones too.
    u.remove_part("chest");
    frame();
    EXPECT_FALSE(u.get_bone("chain_1"));
    EXPECT_FALSE(u.get_bone("anchor"));
}

TEST_F(dressing, malformed_parts_and_missing_bones_are_logged_and_skipped) {
    unit_ex& u = dresser();
    u.change_part("broken");
    EXPECT_TRUE(logged("xml/unit/dress:42: part 'broken': <mesh> has no 'type'"));
    EXPECT_TRUE(logged("xml/unit/dress:43: part 'broken': <mesh> has an empty 'type'"));
    EXPECT_TRUE(logged("prefab/part/plain_piece: 'plain_mesh' has no skinned mesh renderer"));
    // The default head was on before this call. The slot is emptied even when nothing usable comes
    // in its place.
    EXPECT_EQ(slot(u, "head").size(), 0u);
    frame();
    // The empty slot matched nothing: the skeleton and the other parts stand.
    EXPECT_TRUE(u.get_bone("Bip01 Spine1"));
    EXPECT_EQ(slot(u, "body").size(), 1u);

    // A rigid piece needs its bone. Without one it is logged and leaves no entry behind.
    u.change_part("tail_sword");
    EXPECT_TRUE(logged("找到不到骨骼Bip01 Tail"));
    EXPECT_TRUE(slot(u, "weapon").empty());

    // Cloth pieces go through the avatar and rigid ones don't, so taking the avatar away costs the
    // mantles but not the clasp.
    u.m_drape_avatar = nullptr;
    u.change_part("two_mantles");
    EXPECT_TRUE(logged("part 'two_mantles': the unit has no cloth avatar"));
    EXPECT_EQ(slot(u, "cape").size(), 1u);  // the rigid clasp only
    // The cloak takes the other way, through the bone mapper, and needs this component instead of
    // the avatar.
    u.m_unit_dress = nullptr;
    u.change_part("cloak");
    EXPECT_TRUE(logged("part 'cloak': the unit has no unit_dress"));
    EXPECT_TRUE(slot(u, "coat").empty());
}

TEST_F(dressing, a_unit_without_description_or_costume_row_logs_and_falls_back) {
    unit_ex& u = dresser();
    // With no costume row given, the call logs and falls back to costume 1.
    u.change_fashion(nullptr);
    EXPECT_TRUE(logged("没有该时装"));
    EXPECT_EQ(slot(u, "body").size(), 1u);  // costume 1 wears "body"
    // Without costume 1 either, nothing changes.
    game::game_data::instance().m_fashion = {};
    // The body is taken off first, so that a fallback which still dressed something would show in
    // the count.
    u.remove_part("body");
    u.change_fashion(nullptr);
    EXPECT_TRUE(slot(u, "body").empty());

    // The name is put behind "xml/unit/" to find the description. The unit is still made without
    // it, but a later change_part logs and adds nothing.
    unit_ex& bare = make_unit("bare", 100, "no_such_description");
    EXPECT_TRUE(logged("角色脚本错误xml/unit/no_such_description"));
    bare.change_part("body");
    EXPECT_TRUE(logged("无角色脚本"));
    EXPECT_TRUE(bare.m_parts.empty());
}

TEST_F(dressing, what_a_piece_carries_on_a_bone_comes_onto_a_bare_unit_bone_named_the_slot) {
    unit_ex& u = dresser();
    u.change_part("ring_glove");
    engine::object* right = u.get_bone("Bip01 R Hand");
    // The hand was bare before, which is the condition for receiving the ring. The assertion also
    // guards the index below.
    ASSERT_EQ(right->children().size(), 1u);
    const engine::object& ring = *right->children()[0];
    // The object takes the slot's name and not its own, and removing that slot below takes it off
    // the hand.
    EXPECT_EQ(ring.name(), "glov");
    // Position and scale are carried over as local values, so the ring sits on this hand as it did
    // on the piece's.
    EXPECT_EQ(ring.get_transform().local_position(), glm::vec3(0.05f, 0.0f, 0.0f));
    EXPECT_EQ(ring.get_transform().local_scale(), glm::vec3(0.5f));
    // Undressed with the slot; and a hand that already carries something receives nothing.
    u.remove_part("glov");
    frame();
    EXPECT_TRUE(right->children().empty());
    // Any child is enough to make the hand count as occupied, whatever its name. The glove itself
    // is still put on, but the ring stays away.
    right->create_child("grip");
    u.change_part("ring_glove");
    ASSERT_EQ(right->children().size(), 1u);
    EXPECT_EQ(right->children()[0]->name(), "grip");
}

TEST_F(dressing, a_display_copy_is_dressed_first_and_dressing_before_start_uses_the_units_object) {
    unit_ex& u = dresser();
    unit_ex& copy = dresser(false);
    // The copy has not run a frame and has no display object, so its bones must be found from the
    // unit's own object.
    copy.m_show_obj = nullptr;
    u.m_unit_show = &copy;
    // Called on the unit but checked on the copy: the call passes the part on through m_unit_show.
    u.change_part("sword");
    ASSERT_EQ(slot(copy, "weapon").size(), 1u);
    EXPECT_EQ(slot(copy, "weapon")[0]->obj.get()->parent(), copy.get_bone("Bip01 R Hand"));
}

TEST_F(dressing, a_costumed_hero_gets_no_default_parts) {
    struct c {
        bool hero;
        int fashion;
        std::size_t bodies;
    };
    // Both conditions must hold to skip the defaults: a unit_player on the unit and a selected
    // costume other than 0. Either one missing leaves the default body on.
    for (const c k : {c{true, 1, 0}, c{true, 0, 1}, c{false, 1, 1}}) {
        SCOPED_TRACE(std::to_string(k.hero) + " " + std::to_string(k.fashion));
        root->m_player.get()->m_select_fashion_id = k.fashion;
        unit_ex& u = dresser(false);
        // Attached before the first frame, because the choice about default parts is made at the
        // start.
        if (k.hero) u.m_unit_player = &u.owner().add_component<game::unit_player>();
        frame();
        EXPECT_EQ(slot(u, "body").size(), k.bodies);
        u.m_unit_player = nullptr;
        u.get_world().destroy(u.owner());
        frame();
    }
}

TEST_F(dressing, the_bus_messages_dress_and_undress_by_name) {
    unit_ex& u = dresser();
    u.remove_part("head");
    // Adding a message doesn't handle it on the spot; the frames give the bus time to deliver it.
    // The part's name travels as the message's first string.
    auto post = [this](const char* type, const char* name) {
        auto m = std::make_shared<game::s_message>(type);
        m->m_string.emplace_back(std::string(name));
        game::cmessage_center::instance()->add_message(std::move(m));
        frame();
        frame();
    };
    post("part", "helm");
    EXPECT_EQ(slot(u, "head").size(), 1u);
    post("remove_part", "helm");
    EXPECT_EQ(slot(u, "head").size(), 0u);
    auto& a = u.show_object().add_component<engine::animator>();
    u.m_animator = &a;
    // The count is taken just before the message. A rise of exactly one over two frames shows that
    // the message is handled once and not again in the next frame.
    const auto generation = a.bind_generation();
    game::cmessage_center::instance()->add_message("rebind");
    frame();
    frame();
    EXPECT_EQ(a.bind_generation(), generation + 1);
}

// The bone mapper on its own.
class bone_mapper : public dressing {
protected:
    // Needs a unit that has its m_unit_dress set, as the dresser prefab does.
    game::unit_dress& mapper(unit_ex& u) { return *u.m_unit_dress.get(); }
    // Builds a new object on each call, so two calls give two separate pieces to equip.
    engine::object& piece(const char* path = "prefab/part/coat") {
        return *game::instantiate_asset(path).root();
    }
};

TEST_F(bone_mapper, a_piece_on_the_units_own_bone_names_adds_nothing_and_moves_with_its_bones) {
    unit_ex& u = dresser();
    auto& d = mapper(u);
    // A copy and not a reference, so it keeps the state from before the piece was put on.
    const auto before = d.m_targetAvatarBoneMap;
    const game::unit_dress_info info = d.Equip(piece("prefab/part/body"));
    EXPECT_TRUE(info.IsValid());
    EXPECT_TRUE(info.m_objects.empty());
    EXPECT_EQ(d.m_targetAvatarBoneMap.size(), before.size());
    auto* r = info.equipObject.get()->get_component_in_children<engine::skinned_mesh_renderer>();
    EXPECT_EQ(bone_names(*r),
              (std::vector<std::string>{"Bip01", "Bip01 Spine1", "Bip01 L Thigh", "Bip01 R Thigh"}));
    // The names were right before the mapping too; only the object shows that the skin now follows
    // the unit's bone.
    EXPECT_EQ(r->bones()[1].get(), u.get_bone("Bip01 Spine1"));
    // Pieces from the mapper hang under the display object, while the parts dressed by change_part
    // hang under the unit's owner.
    EXPECT_EQ(info.equipObject.get()->parent(), &u.show_object());
}

TEST_F(bone_mapper, a_chest_chain_moves_under_the_units_chest_renamed_and_listed_and_comes_off_again) {
    unit_ex& u = dresser();
    auto& d = mapper(u);
    const auto before = d.m_targetAvatarBoneMap;
    const game::unit_dress_info info = d.Equip(piece());
    // The piece's guid is added to its bone names: with guid 7, chain_1 becomes chain_17. That
    // keeps two pieces with the same bone names apart in one map.
    const std::string top = "chain_1" + std::to_string(info.guid);
    ASSERT_EQ(info.m_objects.size(), 3u);  // the chain's two bones and the collider under the chest
    engine::object* chain = d.m_targetAvatarBoneMap.at(top).get();
    EXPECT_EQ(chain->parent(), u.get_bone("Bip01 Spine1"));
    EXPECT_EQ(chain->get_transform().local_position(), glm::vec3(0.0f, 0.1f, -0.15f));
    EXPECT_TRUE(d.m_targetAvatarBoneMap.contains("chain_2" + std::to_string(info.guid)));
    auto* cloth = info.equipObject.get()->get_component<engine::cloth>();
    // The cloth doesn't build itself, yet it runs as soon as Equip returns: the build has to wait
    // until the bones hang in their new place.
    EXPECT_TRUE(cloth->running());
    EXPECT_FALSE(cloth->auto_build());
    EXPECT_EQ(cloth->transforms()[0].get(), chain);
    // The unit's body colliders: hip, chest and thigh.
    EXPECT_EQ(cloth->colliders().size(), 3u);
    // The collider the piece itself brought, counted apart from the three of the unit.
    EXPECT_EQ(info.colliderList.size(), 1u);

    // A second piece's chain stays apart under its own guid.
    const game::unit_dress_info second = d.Equip(piece());
    EXPECT_NE(second.guid, info.guid);
    EXPECT_NE(d.m_targetAvatarBoneMap.at("chain_1" + std::to_string(second.guid)).get(), chain);

    // Taken off with the later piece first. After both, the map must have its old size and lead to
    // the same bones under the old names.
    d.Remove(second);
    d.Remove(info);
    EXPECT_EQ(d.m_targetAvatarBoneMap.size(), before.size());
    for (const auto& [name, bone] : before) EXPECT_EQ(d.m_targetAvatarBoneMap.at(name).get(), bone.get());
    // The object lives on until the frame ends. Its new name shows at once that it is on its way
    // out, and keeps a search by the old name from finding it.
    EXPECT_EQ(chain->name(), "delect");
    frame();
    // The info is a plain value the caller holds, and it outlives the piece. Its handles turn
    // empty, so check them before use.
    EXPECT_FALSE(info.equipObject);
}

TEST_F(bone_mapper, removing_skips_what_is_already_gone_and_still_forgets_its_names) {
    unit_ex& u = dresser();
    auto& d = mapper(u);
    const std::size_t before = d.m_targetAvatarBoneMap.size();
    const game::unit_dress_info info = d.Equip(piece());
    w.destroy(*info.equipObject.get());
    w.destroy(*info.m_objects[0].get());
    frame();
    // The handles for the piece and for its first listed object are empty by now. The map entries
    // must go all the same, or the names would lead to destroyed bones.
    d.Remove(info);
    EXPECT_EQ(d.m_targetAvatarBoneMap.size(), before);
}

TEST_F(bone_mapper, a_bone_that_maps_to_nothing_stays_empty_and_is_logged) {
    engine::object& avatar = w.create_object("avatar");
    avatar.create_child("Root");
    auto& d = avatar.add_component<game::unit_dress>();
    d.m_targetAvatar = &avatar;
    // Called by hand, without waiting for a frame; it fills the bone map from m_targetAvatar,
    // which must be set first.
    d.Init();
    const game::unit_dress_info info = d.Equip(piece());
    for (const char* bone : {"Bip01 Spine1", "chain_1", "chain_2"})
        EXPECT_TRUE(logged(std::string("[SkinnedMeshRenderer(cloak_mesh)] Unable to map bone [") + bone +
                           "] to target skeleton."));
    // The list keeps its three places, all empty, so the joint numbers still fit. The log names
    // the empty indices.
    EXPECT_TRUE(logged("skinned_mesh_renderer has 3 bones for 3 joints; empty: 0 1 2"));
    const auto* r = info.equipObject.get()->get_component_in_children<engine::skinned_mesh_renderer>();
    EXPECT_EQ(r->missing_bones(), 3u);
}

TEST_F(bone_mapper, a_repeated_bone_name_keeps_the_first) {
    engine::object& avatar = w.create_object("avatar");
    engine::object& first = avatar.create_child("hand");
    // Same name, one level deeper: the second one met is logged and the map keeps pointing to the
    // first.
    avatar.create_child("arm").create_child("hand");
    auto& d = avatar.add_component<game::unit_dress>();
    d.m_targetAvatar = &avatar;
    d.Init();
    EXPECT_TRUE(logged("Duplicate bone name :hand"));
    EXPECT_EQ(d.m_targetAvatarBoneMap.at("hand").get(), &first);
}

TEST_F(bone_mapper, the_test_bench_wears_and_takes_off_its_piece) {
    unit_ex& u = dresser();
    engine::object& held = piece();
    // Starts switched off, so that up() has to switch the piece on as well as equip it.
    held.set_active(false);
    auto& bench = u.owner().add_component<game::unit_dress_Test>();
    bench.m_dress = &held;
    bench.m_unit_dress = u.m_unit_dress;
    // Fills m_info with the result of equipping; down() needs that result to undo it and then
    // clears it.
    bench.up();
    ASSERT_TRUE(bench.m_info);
    EXPECT_TRUE(bench.m_info->equipObject.get()->active_self());
    EXPECT_EQ(bench.m_info->m_objects.size(), 3u);
    bench.down();
    EXPECT_FALSE(bench.m_info);
}

}  // namespace
