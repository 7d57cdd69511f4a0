/*
 * Runs the grid editor on two paths that both do nothing outside edit mode. Setting a toggle field
 * goes through on_field_changed, which makes sure the data tables are read and may write the grid
 * header through save_tile. Each frame, update casts a ray from the pointer onto the ground plane
 * and from the hit point moves the camera's parent, zooms, and sets the cursor on its cell. The
 * toggles react only after start has set m_running.
 */
#include "game/world/scene_edit.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/world/scene_manager.h"

namespace game {

static const engine::register_component<scene_edit> registration{"scene_edit"};

namespace {

constexpr std::int32_t grid_marker = 10001;
constexpr float pointer_reach = 1000.0f;
constexpr float zoom_rate = 10.0f;
constexpr float smallest_view = 0.5f;

// A toggle whose setting runs the change step, as a press of an inspector button would.
template <bool scene_edit::*member>
void toggle(engine::fields<scene_edit>& f, const char* name) {
    f(
        name, [](const scene_edit& e) { return e.*member; },
        [](scene_edit& e, bool v) {
            e.*member = v;
            e.on_field_changed();
        });
}

// The name becomes one path component, so separators and the two dot names are refused. The length
// 3 keeps the NUL in the searched set; without it the string would end before that character, and
// a name holding a NUL would be cut short by c_str() when the file is opened.
bool safe_file_name(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Writes the low byte first whatever the machine's own byte order: 10001 is 0x2711 and goes out as
// 11 27 00 00. The caller keeps at + 3 inside the twelve bytes.
void put_int32(std::array<unsigned char, 12>& out, std::size_t at, std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (std::size_t i = 0; i < 4; ++i) out[at + i] = static_cast<unsigned char>(u >> (8 * i) & 0xffu);
}

}  // namespace

void scene_edit::describe(engine::fields<scene_edit>& f) {
    f("m_scene", &scene_edit::m_scene)("m_map_id", &scene_edit::m_map_id)("m_file_name",
                                                                          &scene_edit::m_file_name);
    f("m_brush_tile", &scene_edit::m_brush_tile)("m_plan_collider", &scene_edit::m_plan_collider);
    f("m_cam", &scene_edit::m_cam)("m_tag", &scene_edit::m_tag);
    toggle<&scene_edit::m_load_tile>(f, "m_load_tile");
    toggle<&scene_edit::m_save_tile>(f, "m_save_tile");
    toggle<&scene_edit::m_new_tile>(f, "m_new_tile");
    toggle<&scene_edit::m_save_xml>(f, "m_save_xml");
    toggle<&scene_edit::m_load_xml>(f, "m_load_xml");
    toggle<&scene_edit::m_delect_all_tile>(f, "m_delect_all_tile");
}

bool scene_edit::editing() const {
    const sys* root = sys::instance();
    return root && root->m_is_edit;
}

void scene_edit::start() {
    m_running = true;
    // The maps it builds load their own engine scenes; the editor and its camera stay.
    get_world().keep_across_loads(owner());
    if (scene_manager* tiles = m_scene.get()) tiles->owner().set_active(true);
}

void scene_edit::on_field_changed() {
    // Values set before start are stored, but they run nothing.
    if (!m_running || !editing()) return;
    game_data& data = game_data::instance();
    if (!data.tables_loaded()) {
        if (std::string error; !data.load_txt(error)) engine::log::error("scene_edit: " + error);
    }
    m_save_xml = m_load_xml = m_load_tile = false;
    if (m_save_tile) {
        // Cleared before the write, so a save that fails is not tried again at the next change of
        // another toggle.
        m_save_tile = false;
        save_tile(m_file_name);
    }
    m_delect_all_tile = false;
}

void scene_edit::load() {
    m_load_tile = false;
    if (sys* root = sys::instance()) root->create_map(m_map_id);
}

void scene_edit::new_tile(std::int32_t, std::int32_t, std::int32_t tile_id) { m_brush_tile = tile_id; }

bool scene_edit::save_tile(const std::string& name) {
    // Checked here as well, since this method is public and can be called without the change step.
    if (!editing()) return false;
    if (!safe_file_name(name)) {
        engine::log::error("save_tile: refused the grid file name '" + name + "'");
        return false;
    }
    const scene_manager* tiles = m_scene.get();
    if (!tiles) {
        engine::log::error("save_tile " + name + ": no scene manager");
        return false;
    }
    const std::filesystem::path folder =
        std::filesystem::path(get_world().service<engine::application>().data_path()) / "map";
    const std::string path = (folder / (name + ".bytes")).string();
    std::error_code ec;
    // An existing folder is no error here; ec is set only when the folder could not be made.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        engine::log::error("save_tile " + path + ": " + ec.message());
        return false;
    }
    // Open or create, never truncate: the bytes of a longer, older file past the header stay.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        engine::log::error("save_tile " + path + ": " + std::strerror(errno));
        return false;
    }
    std::array<unsigned char, 12> header{};
    put_int32(header, 0, grid_marker);
    put_int32(header, 4, tiles->m_width);
    put_int32(header, 8, tiles->m_height);
    std::size_t written = 0;
    while (written < header.size()) {
        const ssize_t n = ::write(fd, header.data() + written, header.size() - written);
        // A signal can interrupt the write before a byte went out; the same rest is then tried
        // again. A short write also goes round the loop, from the first byte not yet written.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    // Kept now because close may overwrite errno before the message is built.
    const int write_errno = errno;
    // A failed close counts as a failed save even after all twelve bytes were accepted, as a file
    // system may report a write error only then.
    const bool closed = ::close(fd) == 0;
    if (written < header.size() || !closed) {
        engine::log::error("save_tile " + path + ": wrote " + std::to_string(written) +
                           " of 12 bytes: " + std::strerror(written < header.size() ? write_errno : errno));
        return false;
    }
    return true;
}

// Hits from 0 up to 2 give 1 and from 2 up to 4 give 3. For 3.9: (3.9 + 2) * 0.5 is 2.95, cut to
// 2, and 2 * 2 - 1 is 3.
float scene_edit::cell_of(float hit) { return std::trunc((hit + 2.0f) * 0.5f) * 2.0f - 1.0f; }

void scene_edit::update() {
    if (!editing()) return;
    engine::camera* cam = m_cam.get();
    engine::box_collider* plane = m_plan_collider.get();
    engine::object* tag = m_tag.get();
    if (!cam || !plane) return;
    const auto& in = get_world().service<engine::input>();
    const engine::ray r = cam->screen_point_to_ray(in.mouse_position());
    const auto hit = plane->raycast(r.origin, r.direction, pointer_reach);
    // Panning and zooming need the hit too: with the pointer off the plane, or without a cursor
    // object, the wheel does nothing.
    if (!hit || !tag) return;
    // The press moves the camera's parent, not the camera, which keeps its own offset and angle to
    // it.
    if (in.get_mouse_button_down(engine::mouse_button::right))
        if (engine::object* pivot = cam->owner().parent()) pivot->get_transform().set_position(hit->point);
    const float wheel = in.mouse_wheel();
    // Only the wheel's sign counts; the step comes from the frame time. A frame of 0.02 seconds
    // changes the view size by 0.2, and zooming in stops at smallest_view.
    const float step = time().delta_time * zoom_rate;
    if (wheel < 0.0f)
        cam->set_orthographic_size(cam->orthographic_size() + step);
    else if (wheel > 0.0f)
        cam->set_orthographic_size(std::max(cam->orthographic_size() - step, smallest_view));
    tag->get_transform().set_position({cell_of(hit->point.x), hit->point.y, cell_of(hit->point.z)});
}

}  // namespace game
