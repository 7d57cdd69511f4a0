#pragma once
// A game booted as delve boots it, stepped in real time (the login's network work runs on worker
// threads) and driven by presses on its screens, as a player drives them.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

namespace login_test {

using namespace std::chrono_literals;

class booted_screens : public testing::Test {
protected:
    void frame() {
        m_world->step(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    // Steps frames until `done` holds; false when `limit` of real time passed first.
    template <class Done>
    bool step_until(Done done, std::chrono::milliseconds limit = 10s) {
        const auto give_up = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            frame();
        }
        return true;
    }
    // Paths under the screen root "sys/ui_root".
    bool shown(const std::string& path) {
        const engine::object* o = m_world->find("sys/ui_root/" + path);
        return o && o->active_in_hierarchy();
    }
    void press(const std::string& path) {
        std::string why;
        ASSERT_TRUE(engine::press(*m_world, "sys/ui_root/" + path, why)) << path << ": " << why;
        frame();
    }

    std::unique_ptr<engine::world> m_world;
};

}  // namespace login_test
