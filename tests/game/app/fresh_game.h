#pragma once
// The game booted as `delve` boots it, on an empty data folder of its own, stepped at 60 frames a
// second and played by the input script and taps, as a player plays it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {
class sys;
class unit_ex;
}  // namespace game

namespace fresh_game {

// A new empty folder under the system's temporary one, removed with all the game wrote there.
class data_folder {
public:
    data_folder();
    ~data_folder();
    data_folder(const data_folder&) = delete;
    data_folder& operator=(const data_folder&) = delete;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

class booted_game {
public:
    static constexpr float dt = 1.0f / 60.0f;

    // On a data folder of its own.
    booted_game();
    // On `data`, which outlives the game (a second run on what a first one saved).
    explicit booted_game(const std::filesystem::path& data);

    // The boot went through and the root's start-up steps are done; else `boot_error()` says why.
    bool booted() const { return m_error.empty(); }
    const std::string& boot_error() const { return m_error; }

    void step(int frames = 1);
    void seconds(float s);
    // Steps until `done` holds, at most `limit` seconds of game time; whether it holds.
    template <class Done>
    bool step_until(Done done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / dt) && !done(); ++i) step();
        return done();
    }
    // Loads `script` and plays it to its last command (at most `limit` seconds), then a frame.
    ::testing::AssertionResult run_script(const std::string& script, float limit = 60.0f);
    // Paths under the screen root "sys/ui_root".
    bool shown(const std::string& path) const;
    ::testing::AssertionResult tap(const std::string& path);
    // From the login screen into the camp: the terms when they show, the start button, the
    // camp's build.
    ::testing::AssertionResult enter_camp();
    // In the camp of a new profile: the opening story read through, a name drawn, the opening map
    // built and its first adventure's guide closed.
    ::testing::AssertionResult play_the_opening();
    game::unit_ex* hero() const;

    engine::log::capture logs;
    engine::world w;
    game::sys* root = nullptr;

private:
    void boot(const std::filesystem::path& data);

    std::optional<data_folder> m_own_data;
    std::string m_error;
};

// A test on a freshly booted game; it fails at once when the boot did not go through.
class booted_test : public ::testing::Test, public booted_game {
protected:
    void SetUp() override { ASSERT_TRUE(booted()) << boot_error(); }
};

}  // namespace fresh_game
