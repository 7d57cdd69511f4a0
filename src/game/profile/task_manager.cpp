/*
 * Keeps one task object per id and turns game events into completed tasks. add_task() creates or
 * restarts an entry, while task() applies an event only to the task held in the player's m_task,
 * not to the whole map. Finishing a task sets its flag and posts "task_judge"; mark_get_reward()
 * records the reward separately. Only those two flags are saved, so kill counters start empty
 * after a load.
 */
#include "game/profile/task_manager.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "game/core/cmessage_center.h"
#include "game/core/sys.h"
#include "game/data/game_data.h"
#include "game/profile/item.h"
#include "game/profile/player.h"
#include "game/profile/xml_fields.h"

namespace game {

static const engine::register_component<task_manager> registration{"task_manager"};

void task_manager::awake() {
    if (sys* root = sys::instance(); root && !root->m_task_manager) root->m_task_manager = this;
}

std::shared_ptr<task> task_manager::add_task(std::int32_t id, const std::string&) {
    if (id == 0) return nullptr;
    if (auto it = m_tasks.find(id); it != m_tasks.end()) {
        // The same object is handed out again, so whoever already holds this task sees its
        // counters reset too.
        it->second->restart();
        return it->second;
    }
    const s_t_task* row = game_data::instance().get_t_task(id);
    if (!row) {
        engine::log::error("add_task: no task row " + std::to_string(id));
        return nullptr;
    }
    // The word class is needed because the member function task() hides the type's name inside
    // this class.
    auto made = std::make_shared<class task>(*row);
    m_tasks.emplace(id, made);
    return made;
}

std::shared_ptr<task> task_manager::get_task(std::int32_t id) const {
    const auto it = m_tasks.find(id);
    return it == m_tasks.end() ? nullptr : it->second;
}

bool task_manager::is_complete(std::int32_t id) const {
    const auto t = get_task(id);
    return t && t->m_complete;
}

bool task_manager::is_get_reward(std::int32_t id) const {
    const auto t = get_task(id);
    return t && t->m_get_reward;
}

void task_manager::mark_get_reward(std::int32_t id) {
    if (const auto t = get_task(id))
        t->m_get_reward = true;
    else
        engine::log::error("mark_get_reward: task " + std::to_string(id) + " was never started");
}

void task_manager::task(e_task_type_1 type, const std::string& values) {
    engine::log::info("task " + std::to_string(static_cast<int>(type)) + " " + values);
    const sys* root = sys::instance();
    const player* profile = root ? root->m_player.get() : nullptr;
    class task* cur = profile ? profile->m_task.get() : nullptr;
    // A completed task ignores further events, so its tip and message are not repeated. restart()
    // keeps m_complete, which means replaying a finished task stays silent as well.
    if (!cur || cur->m_t_task->m_type_1 != static_cast<std::int32_t>(type) || cur->m_complete) return;
    // Only kills are counted over several calls. Another event type finishes the task at once when
    // its value equals the row's first value: with "5" stored there, event "5" completes it and
    // "6" does nothing. A row without values never matches.
    const bool done = type == e_task_type_1::e_die ? cur->is_die_complete(values)
                                                   : !cur->m_t_task->m_values.empty() && values == cur->m_t_task->m_values[0];
    if (!done) return;
    auto& data = game_data::instance();
    if (sys* r = sys::instance())
        r->show_tip(data.get_t_language("t_settlement_tip_05") + " " + cur->m_t_task->m_name + " " +
                        data.get_t_language("t_settlement_tip_06"),
                    "sound/ui/show_tip");
    cur->m_complete = true;
    if (auto* bus = cmessage_center::instance()) bus->add_message(std::make_shared<s_message>("task_judge", 2.0f));
}

void task_manager::save_xml(pugi::xml_node parent) const {
    pugi::xml_node tasks = parent.append_child("tasks");
    for (const auto& [id, t] : m_tasks) {
        pugi::xml_node e = tasks.append_child("task");
        e.append_attribute("id") = id;
        e.append_attribute("complete") = bool_text(t->m_complete).c_str();
        e.append_attribute("getreward") = bool_text(t->m_get_reward).c_str();
    }
}

void task_manager::load_xml(const pugi::xml_node& root) {
    xml_fields f;
    for (const pugi::xml_node tasks : root.children("tasks"))
        for (const pugi::xml_node e : tasks.children("task")) {
            std::int32_t id = 0;
            bool complete = false, reward = false;
            f.read(e, "id", id, true);
            f.read(e, "complete", complete);
            f.read(e, "getreward", reward);
            const s_t_task* row = f.failed() ? nullptr : game_data::instance().get_t_task(id);
            // The map is not emptied before loading, so an id that is already present counts as a
            // repeat and keeps its existing task.
            if (!row || m_tasks.contains(id)) {
                engine::log::warning("profile: stored task " + std::string(e.attribute("id").value()) +
                                     (f.failed() ? " does not read: " + f.error()
                                      : row      ? " is listed twice; the first is kept"
                                                 : " has no task row; skipped"));
                // One reader serves all entries, so it is replaced after a rejected one to keep
                // that failure from spoiling the next.
                f = xml_fields{};
                continue;
            }
            auto t = std::make_shared<class task>(*row);
            t->m_complete = complete;
            t->m_get_reward = reward;
            m_tasks.emplace(id, std::move(t));
        }
}

}  // namespace game
