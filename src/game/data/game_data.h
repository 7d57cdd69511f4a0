#pragma once
// The game data singleton: settings, tables, texts and content packs. Made on first use;
// it belongs to the running world and goes with it.
#include <string>

namespace game {

class game_data {
public:
    static game_data& instance();

    // Start-up steps of the root object; each returns false with the cause in `error`.
    bool load(std::string& error);
    bool Init_mainAB(std::string& error);
    bool load_txt(std::string& error);

    // Rewarded-video game ids (service settings; empty unless a build provides them).
    std::string GameID_iphone;
    std::string GameID_android;
};

}  // namespace game
