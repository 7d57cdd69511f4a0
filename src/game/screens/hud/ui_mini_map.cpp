/*
 * Projects map positions into the "map" rectangle on three schedules: update() moves the hero's
 * marker, a repeating timer started in start() drives updata_map() for the units, and message()
 * reacts to the bus for the picture, beans and camp markers. Each marker is positioned through
 * place() and get_2d_pos(), which depend on the scene manager's dimensions and on m_map being
 * resolved. Unit and bean markers are switched off and reused through their pools, while camp
 * markers are fresh copies that stay until a dungeon is entered. The bus holds this component from
 * start() until on_destroy() removes it.
 */
#include "game/screens/hud/ui_mini_map.h"

#include <memory>

#include "engine/assets/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/enums.h"
#include "game/profile/player.h"
#include "game/units/core/unit_data.h"
#include "game/units/core/unit_ex.h"
#include "game/units/hero/unit_bean.h"
#include "game/units/hero/unit_player.h"
#include "game/world/scene_manager.h"

namespace game {

static const engine::register_component<ui_mini_map> registration{"ui_mini_map"};

namespace {

constexpr float redraw_seconds = 0.25f;
// These values do double duty: each indexes m_free_from, and for units its decimal text is the
// pooled marker's object name. They must stay within 0 to 2 and distinct.
constexpr int boss_type = 2, friend_type = 1, enemy_type = 0;

const scene_manager* map_builder() {
    const sys* root = sys::instance();
    return root ? root->m_scene_tile.get() : nullptr;
}

// Null until the root, the profile and the hero's unit all exist, so callers test it on each use
// instead of keeping it.
unit_ex* hero_unit() {
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    return profile ? profile->m_unit.get() : nullptr;
}

// A missing child or component yields an empty handle rather than an error, and users of the
// handle test get() before drawing.
template <class T>
engine::weak<T> child_of(engine::object& o, const char* path) {
    engine::object* c = o.find(path);
    return c ? engine::weak<T>(c->get_component<T>()) : engine::weak<T>();
}

// A copy of `tpl` under `parent`, at scale 1, keeping the template's active state.
engine::object* copy_under(const engine::object* tpl, engine::object* parent) {
    if (!tpl || !parent) return nullptr;
    engine::object& copy = engine::instantiate(*tpl, parent);
    copy.get_transform().set_local_scale(glm::vec3(1.0f));
    return &copy;
}

}  // namespace

// Scales x and z by rectangle size over map extent, z becoming the picture's y. With tile size 2
// and width 50 the map is 100 across; in a rectangle 200 wide, x = 49 gives (49 + 1) * 200 / 100 =
// 100. Without a picture the size is zero, and so is the result.
glm::vec3 ui_mini_map::get_2d_pos(glm::vec3 pos) const {
    const scene_manager* map = map_builder();
    if (!map || map->m_width <= 0) return pos;
    const engine::raw_image* picture = m_map.get();
    const engine::rect* area = picture ? picture->owner().get_component<engine::rect>() : nullptr;
    const glm::vec2 size = area ? area->rect_in_parent().size : glm::vec2(0.0f);
    const float across = map->m_tile_size * static_cast<float>(map->m_width);
    const float down = map->m_tile_size * static_cast<float>(map->m_height);
    // A tile size or height of zero puts the marker at the map's edge rather than at infinity.
    return {across > 0.0f ? (pos.x + 1.0f) * size.x / across : 0.0f,
            down > 0.0f ? (pos.z + 1.0f) * size.y / down : 0.0f, 0.0f};
}

void ui_mini_map::place(engine::rect& marker, glm::vec3 pos) const {
    marker.set_anchored_position(glm::vec2(get_2d_pos(pos)));
}

// The children are resolved first because draw_map() and the projection read m_map. The timer has
// no initial delay, so units need not wait a full interval for their first redraw.
void ui_mini_map::start() {
    m_player_tag = child_of<engine::rect>(owner(), "player_root/player_tag");
    m_player_cam = child_of<engine::rect>(owner(), "player_root/player_tag/cam");
    m_player_lookat = child_of<engine::rect>(owner(), "player_root/player_tag/lookat");
    m_map = child_of<engine::raw_image>(owner(), "map");
    // A home tag already set through the described field is kept; the child is only the fallback.
    if (!m_home_tag) m_home_tag = child_of<engine::rect>(owner(), "home_tag");
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_handle(this);
    draw_map();
    invoke_repeating("updata_map", 0.0f, redraw_seconds, [this] { updata_map(); });
}

void ui_mini_map::on_destroy() {
    if (cmessage_center* bus = cmessage_center::instance()) bus->remove_handle(this);
}

// Runs every frame and does nothing until both the marker and the hero exist. The two arrows are
// optional and are turned independently of each other.
void ui_mini_map::update() {
    engine::rect* tag = m_player_tag.get();
    const unit_ex* u = hero_unit();
    if (!tag || !u) return;
    if (engine::rect* cam = m_player_cam.get()) {
        const unit_player* control = u->m_unit_player.get();
        const engine::object* pivot = control ? control->m_cam.get() : nullptr;
        const float yaw = pivot ? pivot->get_transform().local_euler_angles().y : 0.0f;
        const glm::vec3 e = cam->get_transform().local_euler_angles();
        // A turn about the world's vertical axis becomes a turn in the picture's plane, with the
        // sign reversed and a fixed 45 degree offset. A camera yaw of 30 gives -75; with no camera
        // pivot the arrow rests at -45.
        cam->get_transform().set_local_euler_angles({e.x, e.y, -(yaw + 45.0f)});
    }
    if (engine::rect* look = m_player_lookat.get())
        look->get_transform().set_local_euler_angles({0.0f, 0.0f, -u->get_transform().local_euler_angles().y});
    place(*tag, u->get_transform().local_position());
}

// Rebuilds the unit markers from nothing on each tick: all go off, then one is taken per living
// unit other than the hero. Units that died or left therefore lose their marker without any
// bookkeeping.
void ui_mini_map::updata_map() {
    if (!owner().active_in_hierarchy()) return;
    // Switching everything off must come before the get_tag() calls, since a marker that is off is
    // what get_tag() regards as free.
    for (auto* pool : {&m_boss, &m_units})
        for (const auto& m : *pool)
            if (engine::rect* r = m.get()) r->owner().set_active(false);
    // The search positions are valid for one redraw only. Left at their old values they would skip
    // the markers just freed, and the pools would grow on every tick.
    m_free_from = {};
    const sys* root = sys::instance();
    const unit_ex* hero = hero_unit();
    if (!root) return;
    for (const auto& entry : root->m_units) {
        const unit_ex* u = entry.get();
        if (!u || u == hero || u->is_die()) continue;
        const bool boss = u->m_data && u->m_data->m_t_unit &&
                          u->m_data->m_t_unit->m_rank == static_cast<std::int32_t>(e_unit_rank::boss);
        // Boss rank takes precedence over camp. With no hero to compare camps with, each remaining
        // unit counts as an enemy.
        const int type = boss ? boss_type : (hero && u->m_camp == hero->m_camp ? friend_type : enemy_type);
        if (engine::rect* marker = get_tag(type)) place(*marker, u->get_transform().local_position());
    }
}

// Friends and enemies share m_units, but each type has its own search position. With pooled names
// "0", "1", "0", the first enemy takes index 0 and moves its position to 1; a friend then passes
// index 0 and takes index 1; the next enemy passes index 1 and takes index 2.
engine::rect* ui_mini_map::get_tag(int type) {
    const std::string name = std::to_string(type);
    auto& pool = type == boss_type ? m_boss : m_units;
    std::size_t& from = m_free_from[static_cast<std::size_t>(type)];
    for (; from < pool.size(); ++from) {
        engine::rect* r = pool[from].get();
        if (!r || r->owner().active_self()) continue;
        // A pooled copy keeps the look of the template it was made from, so a friend's marker must
        // not be handed out for an enemy.
        if (type != boss_type && r->owner().name() != name) continue;
        r->owner().set_active(true);
        ++from;
        return r;
    }
    const char* tpl = type == boss_type ? "boss_tag" : type == friend_type ? "friend_tag" : "enemy_tag";
    engine::object* made = copy_under(owner().find(tpl), owner().find(type == boss_type ? "boss_root" : "unit_root"));
    engine::rect* r = made ? made->get_component<engine::rect>() : nullptr;
    if (!r) {
        engine::log::error(std::string("ui_mini_map: no marker template ") + tpl);
        return nullptr;
    }
    // The name is what later searches match on. Boss markers need none because m_boss holds a
    // single type.
    if (type != boss_type) made->set_name(name);
    pool.emplace_back(r);
    // The search ran to the end without a free marker and the new one is already in use, so this
    // type's next search starts after it.
    from = pool.size();
    return r;
}

// Moves the one m_home_tag marker to where the hero stands now; it makes no copy, unlike the
// "set_home_tag" message.
void ui_mini_map::home_tag() {
    engine::rect* tag = m_home_tag.get();
    const unit_ex* u = hero_unit();
    if (!tag || !u) return;
    tag->owner().set_active(true);
    place(*tag, u->get_transform().position());
}

// Numbers the untaken beans afresh each time, so markers belong to positions in that count and not
// to particular beans. If the second of three beans is taken, the other two use "bean_0" and
// "bean_1", and "bean_2" stays off.
void ui_mini_map::update_beans() {
    for (const auto& m : m_beans)
        if (engine::rect* r = m.get()) r->owner().set_active(false);
    const unit_player* control = unit_player::hero();
    if (!control) return;
    int number = 0;
    for (const auto& entry : control->m_beans) {
        const unit_bean* bean = entry.get();
        if (!bean || bean->Get()) continue;
        if (engine::rect* marker = get_bean_tag(number++)) {
            place(*marker, bean->get_transform().position());
            marker->owner().set_active(true);
        }
    }
}

// Finds the marker by name whether it is on or off, and makes it on first demand. The caller
// switches it on, after placing it. Null when the template or "bean_root" is missing.
engine::rect* ui_mini_map::get_bean_tag(int No) {
    const std::string name = "bean_" + std::to_string(No);
    for (const auto& m : m_beans)
        if (engine::rect* r = m.get(); r && r->owner().name() == name) return r;
    engine::object* made = copy_under(m_bean_tag.get(), owner().find("bean_root"));
    engine::rect* r = made ? made->get_component<engine::rect>() : nullptr;
    if (!r) return nullptr;
    made->set_name(name);
    m_beans.emplace_back(r);
    return r;
}

// "home_root" takes the copies for both the home and born messages, "shop_root" those for the
// shop, so both parents have to be cleared.
void ui_mini_map::clear_home() {
    for (const char* parent : {"home_root", "shop_root"})
        if (engine::object* p = owner().find(parent)) sys::remove_child(p);
}

// Adds a copy per call without looking for an earlier one, so repeated messages add up until
// clear_home(). The copy is switched on explicitly because it inherits the template's active
// state.
void ui_mini_map::add_camp_tag(const engine::weak<engine::rect>& tag, const char* parent, glm::vec3 pos) {
    const engine::rect* tpl = tag.get();
    engine::object* made = copy_under(tpl ? &tpl->owner() : nullptr, owner().find(parent));
    engine::rect* r = made ? made->get_component<engine::rect>() : nullptr;
    if (!r) return;
    made->set_active(true);
    place(*r, pos);
}

void ui_mini_map::draw_map() {
    engine::raw_image* picture = m_map.get();
    const scene_manager* map = map_builder();
    if (!picture || !map || map->m_width <= 0 || map->m_height <= 0) return;
    // The picture has two pixels per tile in each direction: a map of 50 by 40 tiles needs 100 *
    // 80 = 8000 entries. The size check that follows keeps the pixel loop inside the array,
    // leaving the old picture in place when the data is too short.
    const int w = 2 * map->m_width, h = 2 * map->m_height;
    if (map->m_mini_map.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) return;
    auto shown = std::make_shared<engine::texture>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t argb = map->m_mini_map[static_cast<std::size_t>(y) * w + x];
            // Pixels are packed with alpha in the top byte, then red, green and blue. 0x80ff0000
            // becomes red 1, green and blue 0, and alpha 128 / 255, about 0.5.
            const auto channel = [argb](int shift) { return static_cast<float>((argb >> shift) & 0xffu) / 255.0f; };
            shown->set_pixel(x, y, {channel(16), channel(8), channel(0), channel(24)});
        }
    shown->apply();
    picture->set_texture(std::move(shown));
}

void ui_mini_map::message(s_message& msg) {
    const std::string& type = msg.m_type;
    if (type == "home_tag") {
        home_tag();
    } else if (type == "starup_trigger" || type == "get_bean") {
        update_beans();
    } else if (type == "enter_dungeon" || type == "go_home") {
        // A map was built: its picture is new.
        draw_map();
        // Going home stops here, so the bean and camp markers are cleared only on entering a
        // dungeon.
        if (type == "go_home") return;
        for (const auto& m : m_beans)
            if (engine::rect* r = m.get()) r->owner().set_active(false);
        clear_home();
    } else if (type == "set_home_tag" || type == "set_born_tag" || type == "set_shop_tag") {
        if (msg.m_floats.size() < 3) return;
        glm::vec3 pos{0.0f};
        // The pointer form of any_cast returns null for another type instead of throwing, so a
        // coordinate that is not a float stays 0.
        for (int i = 0; i < 3; ++i)
            if (const float* v = std::any_cast<float>(&msg.m_floats[static_cast<std::size_t>(i)])) pos[i] = *v;
        const auto& tag = type == "set_home_tag" ? m_home_tag : type == "set_born_tag" ? m_born_tag : m_shop_tag;
        add_camp_tag(tag, type == "set_shop_tag" ? "shop_root" : "home_root", pos);
    }
}

}  // namespace game
