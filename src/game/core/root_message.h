#pragma once
// Bus messages the root object answers (system messages and developer commands); each is
// registered once, by the file that owns it, with engine::register_words<root_message>.
// Developer rows are tried in their order, a "contains" row matching any name holding its word;
// system rows are exact words and run whatever the developer flag says.
#include <cstdint>
#include <string_view>

#include "engine/core/word_table.h"
#include "game/core/message.h"

namespace game {

class sys;

enum class root_match { exact, contains };

struct root_message {
    void (*run)(sys& root, s_message& msg) = nullptr;
    std::int32_t order = 0;  // place among the developer rows, first match wins
    root_match match = root_match::exact;
    bool developer = false;  // runs only with the root's developer flag

    bool matches(std::string_view row_word, std::string_view name) const {
        return match == root_match::exact ? name == row_word : name.find(row_word) != std::string_view::npos;
    }
};

}  // namespace game
