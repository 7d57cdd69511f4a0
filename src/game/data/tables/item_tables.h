#pragma once
// Records of the item table.
#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct s_t_item {
    std::int32_t m_id = 0;
    std::int32_t m_type = 0;
    std::int32_t m_destroy = 0;  // 1: the item goes when a run restarts
    std::vector<std::string> m_values;
};

}  // namespace game
