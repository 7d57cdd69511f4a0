#pragma once
// The in-process message bus: posts wait until the next dispatch, then every due message
// goes to every receiver in registration order. One dispatch per frame (the component's update).
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world_instance.h"
#include "game/core/message.h"

namespace game {

class cmessage_center : public engine::component {
public:
    // The bus of the running world; null before its awake.
    static cmessage_center* instance() { return engine::world_instance<cmessage_center>::get(); }

    // Ignores null and receivers already registered.
    void add_handle(IMessage* receiver);
    void remove_handle(IMessage* receiver);

    void add_message(std::shared_ptr<s_message> msg);
    void add_message(std::string type);
    void add_net_message(s_net_message msg);

    // Runs the action at the first dispatch after `delay` seconds of game time. With an owner,
    // the action is dropped if the owner is destroyed before it is due.
    void add_delay_action(std::string type, float delay, std::function<void()> action,
                          engine::weak<engine::tracked> owner = {});
    void remove_delay_action(std::string_view type);
    void clear_all_delay_action();
    // Delayed actions that will still run: those whose owner is gone are not counted.
    int get_delay_action_num() const;

    // While loading, a dispatch delivers nothing and no delay counts down; the root sets this.
    void set_loading(bool loading) { m_loading = loading; }
    bool is_loading() const { return m_loading; }

    // Messages of that name in the delivery queue (posts since the last dispatch are not counted;
    // a message being delivered is, until every receiver has had it).
    int get_message_num(std::string_view type) const;

    void awake() override;
    void update() override;

    // The dispatch itself, also callable by tests.
    void dispatch(float scaled_dt);

private:
    struct handle_entry {
        IMessage* receiver;
        engine::weak<engine::tracked> alive;  // null when the receiver is no engine item
        bool tracked;
        bool removed = false;
    };
    struct delay_entry {
        s_delay_action action;
        engine::weak<engine::tracked> owner;
        bool owned;
    };
    bool receiver_alive(const handle_entry& e) const { return !e.removed && (!e.tracked || e.alive); }
    template <class Call>
    void for_each_receiver(Call&& call);
    void compact_handles();

    std::vector<std::shared_ptr<s_message>> m_messages;  // null where delivered in this dispatch
    std::vector<s_net_message> m_net_messages;
    std::vector<handle_entry> m_handles;
    std::vector<std::shared_ptr<s_message>> m_temp_messages;
    std::vector<delay_entry> m_delay_actions;
    bool m_loading = false;
    int m_delivering = 0;
};

// Posts a message of that type to the running world's bus; nothing when there is none.
void post_message(std::string type);

}  // namespace game
