/*
 * Parses a text script of one command per line and plays it against a world. load checks the
 * entire text before it replaces the current script; end_frame then finishes what is under way (a
 * drag, a held finger) and runs commands until one makes it wait. Most commands feed the input
 * service, so their effect shows at its next begin_frame, while press and hold address an object
 * by its path. A command that fails while playing is logged with its script line, and the script
 * goes on.
 */
#include "engine/input/input_script.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <sstream>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_dispatch.h"
#include "engine/ui/rect.h"

namespace engine {

// The match is exact and case-sensitive, and the digit keys are written "1" to "4", not by their
// enumerator names. A key added to the enum stays unknown to scripts until it gets a row here.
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
                                                             {"4", key::alpha4},
                                                             {"backspace", key::backspace},
                                                             {"enter", key::enter}};
    for (const auto& [n, k] : names)
        if (n == name) return k;
    return std::nullopt;
}

std::optional<mouse_button> parse_mouse_button(std::string_view name) {
    if (name == "left") return mouse_button::left;
    if (name == "right") return mouse_button::right;
    if (name == "middle") return mouse_button::middle;
    return std::nullopt;
}

// On failure returns false with the line and reason in `error` and leaves the current script as it
// was, because commands gather in `parsed` and replace m_commands only once every line has passed.
bool input_script::load(std::string_view text, std::string& error) {
    using kind = command::kind;
    static const std::pair<std::string_view, kind> verbs[] = {
        {"wait", kind::wait},           {"key_down", kind::key_down},
        {"key_up", kind::key_up},       {"button_down", kind::button_down},
        {"button_up", kind::button_up}, {"axis", kind::axis},
        {"joystick", kind::joystick},   {"press", kind::press},
        {"hold", kind::hold},
        {"type", kind::type},           {"drag", kind::drag},
        {"touch_down", kind::touch_down}, {"touch_move", kind::touch_move},
        {"touch_up", kind::touch_up},   {"mouse_move", kind::mouse_move},
        {"mouse_down", kind::mouse_down}, {"mouse_up", kind::mouse_up},
        {"wheel", kind::wheel},
        {"wait_for", kind::wait_for},   {"quit", kind::quit}};
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    std::vector<command> parsed;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so the number matches the line in
        // the script's text.
        ++number;
        // The cut is made wherever the '#' stands, so the text of a type command cannot contain
        // one.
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
            case kind::hold:
                // Written as !(x > 0) rather than x <= 0 so that NaN would be refused too.
                if (!(words >> c.name >> c.seconds) || !(c.seconds > 0.0f))
                    return fail("hold needs an object path and SECONDS above 0");
                break;
            case kind::type:
                if (!(words >> c.name)) return fail("type needs an object path and a text");
                // The text is the rest of the line, inner spaces included: "type menu/name  Ann
                // Lee " gives the path "menu/name" and the text "Ann Lee". Skipping the leading
                // blanks here and trimming the end below also removes the carriage return of a
                // Windows line ending. A line with nothing after the path leaves the text empty
                // and is refused.
                words >> std::ws;
                std::getline(words, c.words);
                while (!c.words.empty() && std::isspace(static_cast<unsigned char>(c.words.back()))) c.words.pop_back();
                if (c.words.empty()) return fail("type needs an object path and a text");
                break;
            case kind::drag:
                // SECONDS is the divisor in move_drag, so zero must not get through.
                if (!(words >> c.name >> c.a >> c.b >> c.seconds) || !(c.seconds > 0.0f))
                    return fail("drag needs an object path, DX, DY and SECONDS above 0");
                break;
            case kind::touch_down:
            case kind::touch_move:
                if (!(words >> c.id >> c.a >> c.b)) return fail(word + " needs an id, X and Y");
                break;
            case kind::touch_up:
                if (!(words >> c.id)) return fail("touch_up needs an id");
                break;
            case kind::mouse_move:
                if (!(words >> c.a >> c.b)) return fail("mouse_move needs X and Y");
                break;
            case kind::mouse_down:
            case kind::mouse_up: {
                std::string name;
                auto b = (words >> name) ? parse_mouse_button(name) : std::nullopt;
                if (!b) return fail("unknown mouse button '" + name + "'");
                c.button = *b;
                break;
            }
            case kind::wheel:
                if (!(words >> c.a)) return fail("wheel needs a number of turns");
                break;
            case kind::wait_for:
                if (!(words >> c.name >> c.a) || c.a < 0)
                    return fail("wait_for needs an object path and seconds");
                break;
            case kind::quit:
                break;
        }
        // Each command must use up its line: "wait 1 2" fails with "unexpected '2' after wait".
        // The type command has already read to the end of the line, so it passes.
        if (std::string extra; words >> extra) return fail("unexpected '" + extra + "' after " + word);
        parsed.push_back(std::move(c));
    }
    // m_hold and m_waiting_for may point at commands of the old list, which this assignment
    // destroys. Both are cleared before load returns, so the next end_frame cannot follow a stale
    // pointer.
    m_commands = std::move(parsed);
    m_next = 0;
    m_resume_at = 0.0;
    m_drag.reset();
    m_hold.reset();
    // The mouse's clicks, drags and wheel turns and the fingers reach the widgets through the
    // dispatch, with or without a window.
    const auto pointing = [](const command& c) {
        switch (c.what) {
            case kind::type:
            case kind::drag:
            case kind::touch_down:
            case kind::touch_move:
            case kind::touch_up:
            case kind::mouse_move:
            case kind::mouse_down:
            case kind::mouse_up:
            case kind::wheel:
                return true;
            default:
                return false;
        }
    };
    // Asking for the service creates it if the world has none yet. press and hold are not in the
    // list above, since run passes their paths to press and finger_down instead of feeding the
    // input service.
    if (std::any_of(m_commands.begin(), m_commands.end(), pointing)) m_world.service<pointer_dispatch>();
    m_waiting_for = nullptr;
    return true;
}

// The order matters: a hold ends at the same time the script resumes, so the finger is lifted
// before the next command runs. Several commands can run in one frame. key_down w followed
// directly by key_up w reaches the input as one batch, so that frame reports the key as both down
// and up but not held; a wait between them keeps it held.
void input_script::end_frame() {
    move_drag();
    lift_finger();
    while (!waiting() && !finished() && m_world.time().time >= m_resume_at) run(m_commands[m_next++]);
}

// Polls the object of the last wait_for and returns true while the script must stay paused. The
// object has to exist and be active along with its parents. It is checked before the deadline, so
// with 0 seconds an object already shown still passes.
bool input_script::waiting() {
    if (!m_waiting_for) return false;
    const object* target = m_world.find(m_waiting_for->name);
    if (target && target->active_in_hierarchy()) {
        m_waiting_for = nullptr;
        return false;
    }
    // Measured on the real clock, not game time, so a world whose time scale is 0 cannot stall the
    // script forever. Running out of time is logged and the script continues with the next
    // command.
    if (std::chrono::steady_clock::now() < m_wait_deadline) return true;
    log::error("input script line " + std::to_string(m_waiting_for->line) + ": wait_for " +
               m_waiting_for->name + ": not shown within " + std::to_string(m_waiting_for->a) + " s");
    m_waiting_for = nullptr;
    return false;
}

void input_script::move_drag() {
    if (!m_drag) return;
    auto& in = m_world.service<input>();
    // For a drag of 200 pixels over 0.5 s begun at time 3.0, time 3.25 gives t = 0.5 and a pointer
    // 100 pixels along. The cap at 1 makes a late frame land exactly on the end point.
    const float t = std::min(1.0f, static_cast<float>((m_world.time().time - m_drag->began) / m_drag->seconds));
    in.set_mouse_position(m_drag->from + (m_drag->to - m_drag->from) * t);
    if (t < 1.0f) return;
    // The release is queued in the same frame as the final position, so the input service shows
    // both together and the button goes up at the end point.
    in.release(mouse_button::left);
    m_drag.reset();
}

void input_script::lift_finger() {
    if (!m_hold || m_world.time().time < m_hold->until) return;
    // The reference leads into m_commands, not into m_hold, so it stays valid after the reset
    // below. The hold is over even if lifting the finger fails.
    const command& c = *m_hold->by;
    m_hold.reset();
    if (std::string why; !finger_up(m_world, c.name, true, why))
        log::error("input script line " + std::to_string(c.line) + ": hold " + c.name + ": " + why);
}

// Gives the middle of the object's rect on screen: a box at (100, 40) of size (60, 20) yields
// (130, 50). On failure `at` is left unset and `why` says whether the object or its rect is
// missing.
bool input_script::centre_of(const std::string& path, glm::vec2& at, std::string& why) const {
    const object* target = m_world.find(path);
    const rect* r = target ? target->get_component<rect>() : nullptr;
    if (!r) {
        why = target ? "the object has no rect" : "no such object";
        return false;
    }
    const rectangle box = r->screen_rect();
    at = box.min + box.size * 0.5f;
    return true;
}

// `c` must be an element of m_commands, because hold and wait_for keep its address after this call
// returns.
void input_script::run(const command& c) {
    auto& in = m_world.service<input>();
    const auto failed = [&](const std::string& what) {
        log::error("input script line " + std::to_string(c.line) + ": " + what);
    };
    switch (c.what) {
        case command::kind::wait:
            // Counted from the time of the frame that runs the command, so a wait of 1 run at 5.02
            // resumes in the first frame at or after 6.02.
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
        case command::kind::hold:
            // A failed finger_down sets neither m_hold nor a pause, so the next command can follow
            // in the same frame.
            if (std::string why; !finger_down(m_world, c.name, why)) {
                failed("hold " + c.name + ": " + why);
                break;
            }
            m_hold = finger_hold{&c, m_world.time().time + c.seconds};
            m_resume_at = m_hold->until;
            break;
        case command::kind::type: {
            glm::vec2 at;
            std::string why;
            const object* target = m_world.find(c.name);
            // A missing object leaves `why` empty here, so that centre_of reports it as "no such
            // object".
            if (target && !target->get_component<input_field>()) why = "the object has no input field";
            if (!why.empty() || !centre_of(c.name, at, why)) {
                failed("type " + c.name + ": " + why);
                break;
            }
            // Position, click and text are all fed before the next begin_frame, so they appear in
            // one frame: the left button is both down and up at the field's centre, and the text
            // arrives with it.
            in.set_mouse_position(at);
            in.press(mouse_button::left);
            in.release(mouse_button::left);
            in.type_text(c.words);
            break;
        }
        case command::kind::drag: {
            glm::vec2 at;
            if (std::string why; !centre_of(c.name, at, why)) {
                failed("drag " + c.name + ": " + why);
                break;
            }
            // The press goes out at the start point, and move_drag first moves the pointer in the
            // next end_frame, so one frame sees the button go down before any movement.
            in.set_mouse_position(at);
            in.press(mouse_button::left);
            // c.a and c.b are an offset from the centre, not a target: from (130, 50), "40 0" ends
            // at (170, 50). The script pauses for the whole drag, so the single m_drag slot is not
            // overwritten by another drag command.
            m_drag = mouse_drag{at, at + glm::vec2(c.a, c.b), m_world.time().time, c.seconds};
            m_resume_at = m_world.time().time + c.seconds;
            break;
        }
        case command::kind::touch_down:
            in.touch_down(c.id, {c.a, c.b});
            break;
        case command::kind::touch_move:
            in.touch_move(c.id, {c.a, c.b});
            break;
        // Touches are not queued like keys: this removes the finger from the pending list at once.
        // A new touch needs a wait before its touch_up, or no frame will see it.
        case command::kind::touch_up:
            in.touch_up(c.id);
            break;
        case command::kind::mouse_move:
            in.set_mouse_position({c.a, c.b});
            break;
        case command::kind::mouse_down:
            in.press(c.button);
            break;
        case command::kind::mouse_up:
            in.release(c.button);
            break;
        case command::kind::wheel:
            // Turns add up until the next frame begins, so two "wheel 1" lines run together count
            // as 2.
            in.add_mouse_wheel(c.a);
            break;
        case command::kind::wait_for:
            m_waiting_for = &c;
            // The cast is needed because the clock counts in its own tick type, while the script
            // gives seconds that may have a fraction.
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
