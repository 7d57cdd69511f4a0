#include "game/core/cmessage_center.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace game {

static const engine::register_component<cmessage_center> registration{"cmessage_center"};

void cmessage_center::awake() {
    if (!engine::world_instance<cmessage_center>::claim(get_world(), *this)) get_world().destroy(owner());
}

void cmessage_center::add_handle(IMessage* receiver) {
    if (!receiver) return;
    for (const auto& e : m_handles)
        if (e.receiver == receiver && receiver_alive(e)) return;
    auto* item = dynamic_cast<engine::tracked*>(receiver);
    m_handles.push_back({receiver, engine::weak<engine::tracked>(item), item != nullptr});
}

void cmessage_center::remove_handle(IMessage* receiver) {
    // Marked, not erased, so a delivery in progress reaches every later receiver; the next
    // dispatch drops the entry.
    for (auto& e : m_handles)
        if (e.receiver == receiver) e.removed = true;
    if (m_delivering == 0) compact_handles();
}

void cmessage_center::compact_handles() {
    std::erase_if(m_handles, [this](const handle_entry& e) { return !receiver_alive(e); });
}

void cmessage_center::add_message(std::shared_ptr<s_message> msg) {
    if (msg) m_temp_messages.push_back(std::move(msg));
}

void cmessage_center::add_message(std::string type) {
    m_temp_messages.push_back(std::make_shared<s_message>(std::move(type)));
}

void cmessage_center::add_net_message(s_net_message msg) { m_net_messages.push_back(std::move(msg)); }

void cmessage_center::add_delay_action(std::string type, float delay, std::function<void()> action,
                                       engine::weak<engine::tracked> owner) {
    // Any handle counts, even one whose owner is already gone: that action never runs.
    const bool owned = !(owner == engine::weak<engine::tracked>());
    m_delay_actions.push_back({{std::move(type), delay, std::move(action)}, owner, owned});
}

void cmessage_center::remove_delay_action(std::string_view type) {
    std::erase_if(m_delay_actions, [type](const delay_entry& d) { return d.action.m_type == type; });
}

void cmessage_center::clear_all_delay_action() { m_delay_actions.clear(); }

int cmessage_center::get_delay_action_num() const {
    return static_cast<int>(std::count_if(m_delay_actions.begin(), m_delay_actions.end(),
                                          [](const delay_entry& d) { return !d.owned || d.owner; }));
}

int cmessage_center::get_message_num(std::string_view type) const {
    return static_cast<int>(std::count_if(m_messages.begin(), m_messages.end(),
                                          [type](const auto& m) { return m && m->m_type == type; }));
}

void cmessage_center::update() { dispatch(time().delta_time); }

template <class Call>
void cmessage_center::for_each_receiver(Call&& call) {
    ++m_delivering;
    // By index: receivers added during delivery are appended and receive this message too.
    // Liveness was settled when the dispatch began; only removals can happen since.
    for (std::size_t i = 0; i < m_handles.size(); ++i)
        if (!m_handles[i].removed) call(*m_handles[i].receiver);
    --m_delivering;
}

void cmessage_center::dispatch(float scaled_dt) {
    for (auto& m : m_temp_messages) m_messages.push_back(std::move(m));
    m_temp_messages.clear();

    if (m_loading) return;

    // Actions scheduled from inside an action are appended and examined in this same pass.
    for (std::size_t i = 0; i < m_delay_actions.size();) {
        delay_entry& d = m_delay_actions[i];
        if (d.action.m_time <= 0.0f) {
            auto entry = std::move(d);
            m_delay_actions.erase(m_delay_actions.begin() + static_cast<std::ptrdiff_t>(i));
            if (!entry.owned || entry.owner) entry.action.m_action();
        } else {
            d.action.m_time -= scaled_dt;
            ++i;
        }
    }

    // Every destroy is deferred to the end of a frame, so no receiver can go while this
    // dispatch runs: whether each one is still there is settled once, here.
    compact_handles();

    // Messages posted from here on go to m_temp_messages and wait for the next dispatch. A
    // message stays queued while it is delivered and is dropped in one pass at the end.
    for (std::size_t i = 0; i < m_messages.size(); ++i) {
        if (m_messages[i]->time > 0.0f) {
            m_messages[i]->time -= scaled_dt;
            continue;
        }
        const auto msg = m_messages[i];
        for_each_receiver([&](IMessage& r) { r.message(*msg); });
        m_messages[i].reset();
    }
    std::erase(m_messages, nullptr);

    // Net messages posted by a receiver join this same pass.
    for (std::size_t i = 0; i < m_net_messages.size(); ++i) {
        auto msg = std::move(m_net_messages[i]);
        for_each_receiver([&](IMessage& r) { r.net_message(msg); });
    }
    m_net_messages.clear();
}

void post_message(std::string type) {
    if (cmessage_center* bus = cmessage_center::instance()) bus->add_message(std::move(type));
}

}  // namespace game
