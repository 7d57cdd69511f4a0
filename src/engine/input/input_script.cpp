#include "engine/input/input_script.h"

#include <sstream>

namespace engine {

std::optional<key> parse_key(std::string_view name) {
    static const std::pair<std::string_view, key> names[] = {{"left_alt", key::left_alt},
                                                             {"escape", key::escape},
                                                             {"space", key::space},
                                                             {"w", key::w},
                                                             {"a", key::a},
                                                             {"s", key::s},
                                                             {"d", key::d},
                                                             {"f1", key::f1},
                                                             {"f2", key::f2},
                                                             {"f3", key::f3},
                                                             {"f4", key::f4},
                                                             {"f5", key::f5}};
    for (const auto& [n, k] : names)
        if (n == name) return k;
    return std::nullopt;
}

bool input_script::load(std::string_view text, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<command> parsed;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        command c{};
        std::string arg;
        if (verb == "wait") {
            c.what = command::kind::wait;
            if (!(words >> c.a) || c.a < 0) {
                error = "line " + std::to_string(number) + ": wait needs a number of seconds";
                return false;
            }
        } else if (verb == "key_down" || verb == "key_up") {
            c.what = verb == "key_down" ? command::kind::key_down : command::kind::key_up;
            auto k = (words >> arg) ? parse_key(arg) : std::nullopt;
            if (!k) {
                error = "line " + std::to_string(number) + ": unknown key '" + arg + "'";
                return false;
            }
            c.k = *k;
        } else if (verb == "joystick") {
            c.what = command::kind::joystick;
            if (!(words >> c.a >> c.b)) {
                error = "line " + std::to_string(number) + ": joystick needs X and Y";
                return false;
            }
        } else {
            error = "line " + std::to_string(number) + ": unknown command '" + verb + "'";
            return false;
        }
        parsed.push_back(c);
    }
    m_commands = std::move(parsed);
    m_next = 0;
    m_resume_at = 0.0;
    return true;
}

void input_script::begin_frame() {
    auto& in = m_world.service<input>();
    while (!finished() && m_world.time().time >= m_resume_at) {
        const command& c = m_commands[m_next++];
        switch (c.what) {
            case command::kind::wait:
                m_resume_at = m_world.time().time + c.a;
                break;
            case command::kind::key_down:
                in.press(c.k);
                break;
            case command::kind::key_up:
                in.release(c.k);
                break;
            case command::kind::joystick:
                in.set_joystick({c.a, c.b});
                break;
        }
    }
}

}  // namespace engine
