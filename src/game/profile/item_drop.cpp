/*
 * Runs a pickup lying in the world, from its closed start to the moment it reaches its collector.
 * awake shuts the trigger, start builds the name label and schedules open, and from then on the
 * trigger reports those who enter and leave to their drop_collector. Once set_player has named a
 * collector, update flies the pickup towards it each frame and hands it over on arrival.
 * on_destroy clears away the label and the item manager's entry.
 */
#include "game/profile/item_drop.h"

#include <glm/geometric.hpp>

#include "engine/assets/prefab.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/text.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/drop_collector.h"
#include "game/profile/item.h"
#include "game/profile/item_manager.h"
#include "game/ui/world_screen_point.h"

namespace game {

static const engine::register_component<item_drop> registration{"item_drop"};

namespace {

constexpr const char* label_asset = "ui/item_drop_name";

drop_collector* collector_of(engine::component& other) { return other.owner().get_component<drop_collector>(); }

}  // namespace

drop_collector* item_drop::player() const {
    engine::component* c = m_player.get();
    return c ? dynamic_cast<drop_collector*>(c) : nullptr;
}

void item_drop::set_player(drop_collector* collector) {
    // The reference is kept as an engine component and cast back in player. A collector that is
    // not a component is stored as none, and the pickup then stays where it is.
    m_player = collector ? dynamic_cast<engine::component*>(collector) : nullptr;
}

engine::collider* item_drop::trigger() const {
    for (engine::collider* c : owner().get_components<engine::collider>())
        if (c->is_trigger()) return c;
    return nullptr;
}

void item_drop::open() {
    if (engine::collider* sphere = trigger()) sphere->set_enabled(true);
    // The label shows once the pickup can be taken.
    if (engine::object* label = m_ui_name.get()) label->set_active(true);
}

// Closed from the moment it exists: the first frame's physics runs before `start`.
void item_drop::awake() {
    if (engine::collider* sphere = trigger()) sphere->set_enabled(false);
}

void item_drop::start() {
    // Without a UI root only the label is skipped: the pickup still opens.
    make_label();
    // The label must exist before this point: it is hidden just below and shown again by open
    // after the delay.
    invoke("open", open_delay, [this] { open(); });
    if (engine::object* label = m_ui_name.get()) label->set_active(false);
}

void item_drop::make_label() {
    const sys* root = sys::instance();
    engine::object* ui_root = root ? root->m_ui_root.get() : nullptr;
    // The label takes its name and colour from the item's row, so a pickup without an item or row
    // gets none.
    if (!ui_root || !m_item || !m_item->m_t_item) return;
    engine::object* labels = ui_root->find("prg_root");
    const std::optional<engine::asset> text = game_data::instance().get_asset_res(label_asset);
    if (!text) {
        engine::log::error(std::string("item_drop: no label ") + label_asset);
        return;
    }
    const engine::prefab_result built = engine::build_prefab(get_world(), text->bytes, label_asset, labels);
    engine::object* label = built.root();
    if (!label) {
        engine::log::error(std::string("item_drop: label: ") + built.error);
        return;
    }
    m_ui_name = label;
    const s_t_item& row = *m_item->m_t_item;
    if (auto* name = label->get_component_in_children<engine::text>(true)) {
        name->set_text(m_item->is_identify() ? row.m_name : row.m_original_name);
        if (const s_t_color* colour =
                game_data::instance().get_t_color("item_quality_color_" + std::to_string(row.m_quality)))
            name->set_color(colour->get_color());
    }
    if (auto* follow = label->get_component<world_screen_point>()) follow->m_root = m_ui_name_root.get();
    auto& placed = label->get_transform();
    placed.set_local_position(glm::vec3(0.0f));
    placed.set_local_scale(glm::vec3(1.0f));
}

void item_drop::update() {
    drop_collector* collector = player();
    if (!collector) return;
    const float step = flight_speed * time().delta_time;
    auto& placed = get_transform();
    const glm::vec3 to = collector->collector_position() - placed.position();
    const float d = glm::length(to);
    // Arrival means the rest of the way is shorter than one step. At speed 10 and a frame of 0.02
    // s the step is 0.2: from 1.0 away the pickup moves to 0.8, and from 0.15 it is handed over.
    if (d < step) {
        // The object goes at the end of the frame, so the handing over still sees it.
        get_world().destroy(owner());
        // The collector is cleared before the handover, so a further update finds none and cannot
        // hand the same pickup over twice.
        m_player.reset();
        // With a frame time of 0 the step is 0 and arrival cannot be reached, so a pickup already
        // at its target comes here; the bound keeps the division by d away from zero.
        collector->pick_drop(*this);
    } else if (d > 0.00001f) {
        placed.set_position(placed.position() + to / d * step);
    }
}

void item_drop::on_trigger_enter(engine::component& other) {
    if (drop_collector* c = collector_of(other)) c->add_drop(*this);
}

void item_drop::on_trigger_exit(engine::component& other) {
    if (drop_collector* c = collector_of(other)) c->remove_drop(*this);
}

void item_drop::on_destroy() {
    // The label is built under the UI root, not under the pickup, so it has to be destroyed
    // separately.
    if (engine::object* label = m_ui_name.get()) get_world().destroy(*label);
    sys* root = sys::instance();
    if (item_manager* items = root ? root->m_item_manager.get() : nullptr) items->remove_drop(&owner());
}

}  // namespace game
