#pragma once
// Brings a world up the way the executable does: writable data folder, log file,
// key-value store, built-in resources, then the first scene.
#include <filesystem>
#include <string>

namespace engine {
class world;
class input;
}  // namespace engine

namespace game {

struct boot_options {
    std::filesystem::path data_dir;     // the writable data folder
    std::filesystem::path content_dir;  // the built-in resources
    std::filesystem::path shipped_dir;  // the shipped content packs; empty: built-in resources only
    std::string first_scene = "scene/main";
};

// False with the failing step and its cause ("start-up step open the store failed: ...") when the
// data folder cannot be made, the store cannot be opened or the first scene cannot be built.
bool boot(engine::world& w, const boot_options& options, std::string& error);

// Adds the input buttons ("attack", "dodge", "dffanse", "skill0" to "skill3") and axes
// ("Horizontal", "Vertical") that the hero's control reads; boot does it before the first scene.
void add_input_names(engine::input& in);

// The default writable data folder: $XDG_DATA_HOME/delve, else ~/.local/share/delve.
std::filesystem::path default_data_dir();

}  // namespace game
