#pragma once
// The challenge tasks the player ever started, by task id, beside the root object; the event
// entry that unit deaths feed; the "tasks" element of the profile document.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>

#include "engine/core/component.h"
#include "game/core/message.h"
#include "game/data/enums.h"
#include "game/profile/task.h"

namespace game {

class task_manager : public engine::component, public IMessage {
public:
    std::map<std::int32_t, std::shared_ptr<class task>> m_tasks;

    // The task of that id restarted (its flags kept), or a new one; none for 0 or an id the task
    // table lacks.
    std::shared_ptr<class task> add_task(std::int32_t id, const std::string& values);
    std::shared_ptr<class task> get_task(std::int32_t id) const;
    bool has_task(std::int32_t id) const { return m_tasks.contains(id); }
    bool is_complete(std::int32_t id) const;
    bool is_get_reward(std::int32_t id) const;
    // Logs an id that was never started.
    void mark_get_reward(std::int32_t id);
    // An event for the task being played: a kill (the unit id) or a map event (its value). The
    // task done: the completion tip, its flag, and "task_judge" two seconds later.
    void task(e_task_type_1 type, const std::string& values);

    // <tasks> with one <task id complete getreward/> each, under `parent`.
    void save_xml(pugi::xml_node parent) const;
    // The "task" children of every "tasks" child of `root`; one whose id has no row is skipped
    // and a repeated id keeps the first, both logged.
    void load_xml(const pugi::xml_node& root);

    // Becomes the root's task list when it has none.
    void awake() override;
    void message(s_message&) override {}
};

}  // namespace game
