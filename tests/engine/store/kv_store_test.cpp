#include "engine/store/kv_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace {

std::filesystem::path temp_store(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / ("delve_kv_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / name;
    std::filesystem::remove(file);
    std::filesystem::remove(file.string() + "-wal");
    std::filesystem::remove(file.string() + "-shm");
    return file;
}

TEST(kv_store, saved_values_survive_reopening_and_unsaved_ones_do_not) {
    const auto file = temp_store("reopen.db");
    {
        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        s.set_int("level", 7);
        s.set_float("music", 0.25f);
        s.set_string("save1", "<player a=\"1\"/>");
        s.set_string("gone", "x");
        ASSERT_TRUE(s.save());
        s.delete_key("gone");
        ASSERT_TRUE(s.save());
        s.set_int("unsaved", 1);
    }
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.get_int("level"), 7);
    EXPECT_FLOAT_EQ(s.get_float("music"), 0.25f);
    EXPECT_EQ(s.get_string("save1"), "<player a=\"1\"/>");
    EXPECT_FALSE(s.has_key("gone"));
    EXPECT_FALSE(s.has_key("unsaved"));
    // A getter of another kind gives its fallback rather than a converted value.
    EXPECT_EQ(s.get_int("save1", -1), -1);
}

TEST(kv_store, a_process_killed_between_saves_leaves_every_saved_value) {
    const auto file = temp_store("killed.db");
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(acks[0]);
        engine::kv_store s;
        if (!s.open(file)) _exit(3);
        for (int i = 1;; ++i) {
            s.set_int("counter", i);
            s.set_string("blob_" + std::to_string(i % 50),
                         std::string(2000, static_cast<char>('a' + i % 26)));
            if (!s.save()) _exit(4);
            if (write(acks[1], &i, sizeof i) != sizeof i) _exit(5);
        }
    }
    close(acks[1]);
    int last_acked = 0;
    for (int n = 0; n < 40; ++n)
        ASSERT_EQ(read(acks[0], &last_acked, sizeof last_acked), (ssize_t)sizeof last_acked);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(acks[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    EXPECT_GE(s.get_int("counter"), last_acked);
}

}  // namespace
