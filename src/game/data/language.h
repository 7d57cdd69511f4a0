#pragma once
// The game's three languages and one row of a language table.
#include <array>
#include <string>
#include <string_view>

#include "engine/core/enum_values.h"

namespace game {

enum class e_language { Simplified = 0, English = 1, Tranditional = 2 };
constexpr engine::enum_values<e_language, 3> declared_values(e_language) {
    return {"e_language", {e_language::Simplified, e_language::English, e_language::Tranditional}};
}

struct s_t_language {
    std::string id;
    std::array<std::string, 3> languages;  // by e_language: Simplified, English, Traditional
};

// The language shown for a system locale name: Simplified Chinese ("zh_CN", "zh_SG", "zh_Hans")
// gives Simplified, Traditional Chinese ("zh_TW", "zh_HK", "zh_MO", "zh_Hant") gives Tranditional,
// anything else (generic "zh" included) English.
e_language language_of_locale(std::string_view locale);
const char* language_name(e_language language);

}  // namespace game
