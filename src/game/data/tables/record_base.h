#pragma once
// Base of the records whose table has a free parameter cell: `m_values`, a '|' list of texts whose
// positions mean what the reading subsystem says.
#include <string>
#include <vector>

namespace game {

struct s_t_base {
    std::vector<std::string> m_values;

    // The text at `index`. An index outside the list or a text that does not parse is logged as an
    // error and reads as "" (text) or 0 (numbers): readers pass only positions their table defines.
    std::string get_value(int index) const;
    int get_value_int(int index) const;
    float get_value_float(int index) const;
    double get_value_decimal(int index) const;
};

}  // namespace game
