#include "engine/input/input_script.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"

namespace engine {

std::optional<key> parse_key(std::string_view name) {
    static const std::pair<std::string_view, key> names[] = {{"left_alt", key::left_alt},
                                                             {"escape", key::escape},
                                                             {"space", key::space},
                                                             {"w", key::w},
                                                             {"a", key::a},
                                                             {"s", key::s},
                                                             {"d", key::d},
                                                             {"p", key::p},
                                                             {"f1", key::f1},
                                                             {"f2", key::f2},
                                                             {"f3", key::f3},
                                                             {"f4", key::f4},
                                                             {"f5", key::f5},
                                                             {"j", key::j},
                                                             {"k", key::k},
                                                             {"l", key::l},
                                                             {"e", key::e},
                                                             {"f", key::f},
                                                             {"q", key::q},
                                                             {"1", key::alpha1},
                                                             {"2", key::alpha2},
                                                             {"3", key::alpha3},
                                                             {"4", key::alpha4}};
    for (const auto& [n, k] : names)
        if (n == name) return k;
    return std::nullopt;
}

bool input_script::load(std::string_view text, std::string& error) {
    using kind = command::kind;
    static const std::pair<std::string_view, kind> verbs[] = {
        {"wait", kind::wait},           {"key_down", kind::key_down},
        {"key_up", kind::key_up},       {"button_down", kind::button_down},
        {"button_up", kind::button_up}, {"axis", kind::axis},
        {"joystick", kind::joystick},   {"press", kind::press},
        {"wait_for", kind::wait_for},   {"quit", kind::quit}};
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<command> parsed;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string word;
        if (!(words >> word)) continue;
        const auto fail = [&](const std::string& reason) {
            error = "line " + std::to_string(number) + ": " + reason;
            return false;
        };
        const auto* found =
            std::find_if(std::begin(verbs), std::end(verbs), [&](const auto& v) { return v.first == word; });
        if (found == std::end(verbs)) return fail("unknown command '" + word + "'");
        command c;
        c.what = found->second;
        c.line = number;
        switch (c.what) {
            case kind::wait:
                if (!(words >> c.a) || c.a < 0) return fail("wait needs a number of seconds");
                break;
            case kind::key_down:
            case kind::key_up: {
                std::string name;
                auto k = (words >> name) ? parse_key(name) : std::nullopt;
                if (!k) return fail("unknown key '" + name + "'");
                c.k = *k;
                break;
            }
            case kind::button_down:
            case kind::button_up:
                if (!(words >> c.name)) return fail(word + " needs a button name");
                break;
            case kind::axis:
                if (!(words >> c.name >> c.a)) return fail("axis needs a name and a value");
                break;
            case kind::joystick:
                if (!(words >> c.a >> c.b)) return fail("joystick needs X and Y");
                break;
            case kind::press:
                if (!(words >> c.name)) return fail("press needs an object path");
                break;
            case kind::wait_for:
                if (!(words >> c.name >> c.a) || c.a < 0)
                    return fail("wait_for needs an object path and seconds");
                break;
            case kind::quit:
                break;
        }
        if (std::string extra; words >> extra) return fail("unexpected '" + extra + "' after " + word);
        parsed.push_back(std::move(c));
    }
    m_commands = std::move(parsed);
    m_next = 0;
    m_resume_at = 0.0;
    m_waiting_for = nullptr;
    return true;
}

void input_script::end_frame() {
    while (!waiting() && !finished() && m_world.time().time >= m_resume_at) run(m_commands[m_next++]);
}

bool input_script::waiting() {
    if (!m_waiting_for) return false;
    const object* target = m_world.find(m_waiting_for->name);
    if (target && target->active_in_hierarchy()) {
        m_waiting_for = nullptr;
        return false;
    }
    if (std::chrono::steady_clock::now() < m_wait_deadline) return true;
    log::error("input script line " + std::to_string(m_waiting_for->line) + ": wait_for " +
               m_waiting_for->name + ": not shown within " + std::to_string(m_waiting_for->a) + " s");
    m_waiting_for = nullptr;
    return false;
}

void input_script::run(const command& c) {
    auto& in = m_world.service<input>();
    const auto failed = [&](const std::string& what) {
        log::error("input script line " + std::to_string(c.line) + ": " + what);
    };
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
        case command::kind::button_down:
        case command::kind::button_up: {
            const bool down = c.what == command::kind::button_down;
            if (!(down ? in.press_button(c.name) : in.release_button(c.name)))
                failed("no input button '" + c.name + "'");
            break;
        }
        case command::kind::axis:
            if (!in.set_axis(c.name, c.a)) failed("no input axis '" + c.name + "'");
            break;
        case command::kind::joystick:
            in.set_joystick({c.a, c.b});
            break;
        case command::kind::press:
            if (std::string why; !press(m_world, c.name, why)) failed("press " + c.name + ": " + why);
            break;
        case command::kind::wait_for:
            m_waiting_for = &c;
            m_wait_deadline = std::chrono::steady_clock::now() +
                              std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                  std::chrono::duration<double>(c.a));
            break;
        case command::kind::quit:
            m_world.service<application>().quit();
            break;
    }
}

}  // namespace engine
