/*
 * Checks that work posted from another thread waits until the world's next step, then runs in
 * posting order on the thread that steps.
 */
#include "engine/core/main_thread_queue.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(main_thread_queue, continuations_from_other_threads_run_in_order_at_the_next_frame) {
    engine::world w;
    auto& queue = w.service<engine::main_thread_queue>();
    std::vector<int> ran;
    const auto main_id = std::this_thread::get_id();
    bool all_on_main = true;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            queue.post([&, i] {
                ran.push_back(i);
                all_on_main = all_on_main && std::this_thread::get_id() == main_id;
            });
    });
    // After the join all 100 posts are queued, so the single step below has to run every one.
    worker.join();
    EXPECT_TRUE(ran.empty());
    w.step(0.016f);
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(all_on_main);
}

}  // namespace
