#pragma once
// Records carried by the message bus.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct s_message {
    s_message() = default;
    explicit s_message(std::string type, float delay = 0.0f) : m_type(std::move(type)), time(delay) {}

    std::int64_t m_guid = 0;
    bool m_remove = false;
    std::string m_type;
    float time = 0.0f;  // seconds before delivery; 0 means the next dispatch
    std::shared_ptr<s_message> m_next;
    std::vector<std::any> m_floats;
    std::vector<std::int32_t> m_ints;
    std::vector<std::any> m_string;
    std::vector<std::any> m_object;
    std::vector<std::any> m_long;
    std::vector<bool> m_bools;
    std::vector<std::string> m_values;
};

struct s_net_message {
    std::string m_des;
    float time = 0.0f;
    std::vector<std::uint8_t> m_byte;
};

struct s_delay_action {
    std::string m_type;
    float m_time = 0.0f;
    std::function<void()> m_action;
};

// A receiver of bus messages; receivers filter by m_type themselves.
class IMessage {
public:
    virtual ~IMessage() = default;
    virtual void message(s_message& msg) = 0;
    virtual void net_message(s_net_message& /*msg*/) {}
};

}  // namespace game
