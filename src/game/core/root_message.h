#pragma once
// Bus messages the root object answers (system and developer commands); each is registered once,
// by the file that owns it, with engine::register_words<root_message>.
#include "engine/core/word_table.h"
#include "game/core/message.h"

namespace game {

class sys;

struct root_message {
    void (*run)(sys& root, s_message& msg) = nullptr;
};

}  // namespace game
