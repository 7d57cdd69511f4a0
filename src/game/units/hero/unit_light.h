#pragma once
// The hero's lamp: five levels of brightness (0 to 4), each with a burn time and attribute
// multipliers from the lamp table, row n describing level n. Oil raises the level, the burn
// lowers it, the HUD switches it off and on and watches it through the callback lists.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "game/data/enums.h"

namespace game {

class unit_ex;
struct s_t_light;

class unit_light : public engine::component {
public:
    static void describe(engine::fields<unit_light>& f);
    static constexpr int m_max_light = 4;

    // Template fields.
    std::vector<engine::weak<engine::object>> m_on;   // shown while lit
    std::vector<engine::weak<engine::object>> m_off;  // shown while dark
    engine::weak<unit_ex> m_unit;                     // the owner

    using callbacks = std::vector<std::function<void()>>;
    callbacks m_action_update;  // after a burn step, a level set and oil
    callbacks m_action_change;  // after the level's row is re-read
    callbacks m_on_action;      // readied away from home
    callbacks m_off_action;     // readied at home

    int m_brightness = 0;  // 0 while switched off
    bool m_pause = false;  // switched off
    int m_temp_brightness = 0;  // the level kept while switched off

    // Seconds of burn left at this level; setting it refreshes the text.
    int m_time() const { return _time; }
    void set_time(int seconds);
    // "MM:SS", each part at least two digits: 754 s reads "12:34", 3600 s "60:00".
    const std::string& m_time_text() const { return _time_text; }
    int m_real_brightness() const { return m_pause ? m_temp_brightness : m_brightness; }

    void switch_lamp(bool on);
    void add_oil();
    // Ignored while switched off.
    void set_brightness(int level);
    // The current level's multiplier for an attribute: the value of its last listing in the
    // level's row, 1 when the row does not list it or the level has no row.
    float get_att(e_unit_attribute att) const;
    // The row of the current level; null for a level the table has no row for.
    const s_t_light* get_t_Light() const;

    // One second of burn; run every second from the lamp's start.
    void time();
    // Readies the lamp: full at home, the level kept elsewhere.
    void restart();

    void start() override;


private:
    void light_change(bool on);
    // Re-reads the level's row; with `reset` the burn time starts over from the row.
    void timer(bool reset);
    // The burn time of `level`'s row, 0 without one.
    static int row_time(int level);
    static void run(const callbacks& list);

    int _time = 0;
    std::string _time_text = "00:00";
};

}  // namespace game
