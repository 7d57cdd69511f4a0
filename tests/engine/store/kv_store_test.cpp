/*
 * Exercises the key-value store and its batches against real SQLite files, mostly writing through
 * one store and reading back through another opened on the same file, so the checks see what
 * reached the disk and not what was in memory. Sets and deletes show in memory at once but reach
 * the file at a save. Inside a batch a save is only queued: the outermost close commits it, and
 * abandoning takes the batch's changes back. Failures are provoked with foreign rows, overwritten
 * bytes, a lock held by a second connection and a killed child process.
 */
#include "engine/store/kv_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

fs::path temp_store(const char* name) {
    // The process id in the folder name keeps test runs going on at the same time out of each
    // other's files.
    auto dir = fs::temp_directory_path() / ("delve_kv_" + std::to_string(getpid()));
    fs::create_directories(dir);
    auto file = dir / name;
    // Removes whatever begins with the name, so side files such as busy.db-wal or an earlier run's
    // .damaged copies go too. A leftover copy would change the number the next one gets. The
    // extension is part of the match, so clearing delete_all.db leaves delete_all_alone.db in
    // place.
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind(name, 0) == 0) fs::remove_all(entry.path());
    return file;
}

// Reads in binary so that copies can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an error.
std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs SQL on the file through a connection of its own, as another program would.
void run_sql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* msg = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
    // SQLite allocates the message, so it must be released with sqlite3_free, which accepts the
    // null left after a success.
    sqlite3_free(msg);
    sqlite3_close(db);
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
        // The key was already saved, so the second save has to remove a row from the file.
        // Deleting a key that was never written would not test that.
        s.delete_key("gone");
        ASSERT_TRUE(s.save());
        // The store goes out of scope with this change pending. Closing must not save it, as the
        // has_key check on the reopened store shows.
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

TEST(kv_store, every_storable_value_round_trips_byte_for_byte) {
    using namespace std::string_literals;
    // The s suffix keeps zero bytes: a plain literal would end at the first one and
    // "before\0after" would shrink to "before". Keys get the same treatment as values, including
    // an empty key and one with a zero byte inside.
    const std::pair<std::string, std::string> strings[] = {
        {"empty", ""},
        {"zero byte", "before\0after"s},
        {"only zero", "\0"s},
        {"non-ascii", "勇者 – Ünïcödé"},
        {"not utf-8", "\xff\xfe\x80"},
        {"one megabyte", std::string(1 << 20, 'm') + "end"},
        {""s, "the empty key"},
        {"key\0with zero"s, "value of a key holding a zero byte"},
        {"键", "non-ascii key"},
    };
    const std::pair<const char*, int> ints[] = {{"int min", INT_MIN}, {"int max", INT_MAX}, {"int zero", 0}};
    const std::pair<const char*, float> floats[] = {{"float max", FLT_MAX},
                                                    {"float lowest", -FLT_MAX},
                                                    {"denormal", FLT_TRUE_MIN},
                                                    {"minus zero", -0.0f}};
    const auto file = temp_store("round_trip.db");
    {
        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        for (const auto& [key, value] : strings) s.set_string(key, value);
        for (const auto& [key, value] : ints) s.set_int(key, value);
        for (const auto& [key, value] : floats) s.set_float(key, value);
        ASSERT_TRUE(s.save());
    }
    engine::log::capture logs;
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    for (const auto& [key, value] : strings) {
        ASSERT_TRUE(s.has_key(key)) << ::testing::PrintToString(key);
        EXPECT_EQ(s.get_string(key, "<fallback>"), value) << ::testing::PrintToString(key);
    }
    // The fallback 1 is none of the stored numbers, so a missing key cannot pass for a value read
    // back. The same holds for 1.0f in the float loop.
    for (const auto& [key, value] : ints) EXPECT_EQ(s.get_int(key, 1), value) << key;
    for (const auto& [key, value] : floats) {
        const float back = s.get_float(key, 1.0f);
        EXPECT_EQ(back, value) << key;
        // Minus zero compares equal to plus zero, so the comparison above would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(value)) << key;
    }
    // A row the loader cannot read is skipped with a log line, so an empty log means that every
    // row was accepted.
    EXPECT_TRUE(logs.entries().empty()) << ::testing::PrintToString(logs.lines());
}

TEST(kv_store, a_non_finite_float_is_refused_at_set_with_a_log_line) {
    const auto file = temp_store("non_finite.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    s.set_float("music", 0.5f);
    ASSERT_TRUE(s.save());
    for (const float bad : {NAN, INFINITY, -INFINITY}) {
        engine::log::capture logs;
        s.set_float("music", bad);
        EXPECT_TRUE(logs.contains("kv_store: 'music': a non-finite float is not stored")) << bad;
        // The refusal happens in the setter and the earlier 0.5 stays in place; it is neither
        // cleared nor replaced.
        EXPECT_EQ(s.get_float("music"), 0.5f) << bad;
    }
    // Saves after the three refusals and reopens, to show that no refused value was left pending
    // for the file.
    ASSERT_TRUE(s.save());
    engine::kv_store again;
    ASSERT_TRUE(again.open(file));
    EXPECT_EQ(again.get_float("music"), 0.5f);
}

TEST(kv_store, rows_it_never_writes_are_skipped_with_a_warning_and_the_rest_read) {
    const auto file = temp_store("foreign_rows.db");
    {
        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        s.set_string("kept", "yes");
        ASSERT_TRUE(s.save());
    }
    // The first store is closed by now, so these rows are met when the next one loads. Each breaks
    // one rule: no key, an unknown kind, text where kind 0 needs an integer, and 9000000000, which
    // is above the int maximum of 2147483647.
    run_sql(file,
            "INSERT INTO kv (key, kind, value) VALUES (NULL, 2, 'no key');"
            "INSERT INTO kv (key, kind, value) VALUES ('odd kind', 9, 'x');"
            "INSERT INTO kv (key, kind, value) VALUES ('text int', 0, 'seven');"
            "INSERT INTO kv (key, kind, value) VALUES ('huge int', 0, 9000000000);");
    engine::log::capture logs;
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    EXPECT_EQ(s.get_string("kept"), "yes");
    EXPECT_TRUE(logs.contains("kv_store: a row without a key is skipped"));
    for (const char* key : {"odd kind", "text int", "huge int"}) {
        // An unreadable row counts as absent, so a getter would give its fallback for it rather
        // than zero or a truncated number.
        EXPECT_FALSE(s.has_key(key)) << key;
        EXPECT_TRUE(
            logs.contains(std::string("kv_store: the value of '") + key + "' is not readable, skipped"))
            << key << ::testing::PrintToString(logs.lines());
    }
}

// A store with enough entries to fill many pages, closed so that everything is in the main file.
void write_many_pages(const fs::path& file) {
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    // About 270,000 bytes of values: 300 entries of 900 characters. The letter repeats every 26
    // keys, so key_0 and key_26 both hold runs of 'a'.
    for (int i = 0; i < 300; ++i) s.set_string("key_" + std::to_string(i), std::string(900, 'a' + i % 26));
    ASSERT_TRUE(s.save());
}

TEST(kv_store, a_damaged_store_is_kept_beside_logged_and_replaced_by_an_empty_one) {
    struct damage_case {
        const char* name;
        void (*damage)(const fs::path&);
    };
    const damage_case cases[] = {
        {"middle_pages.db",
         [](const fs::path& file) {
             write_many_pages(file);
             // Opening with in and out together keeps the existing contents; out alone would
             // truncate the file and leave nothing to damage.
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             // Writing from the middle leaves the start of the file intact, so it still looks like
             // a database and the damage sits in later pages. The second case is the opposite:
             // 5000 letters that were never a database.
             f.seekp(static_cast<std::streamoff>(fs::file_size(file) / 2));
             const std::string junk(8192, '\x5a');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         }},
        {"not_a_database.db", [](const fs::path& file) { std::ofstream(file) << std::string(5000, 'x'); }},
    };
    for (const auto& c : cases) {
        const auto file = temp_store(c.name);
        c.damage(file);
        // Taken before the store opens the file, because opening moves the damaged contents aside
        // and puts a new store in their place.
        const std::string damaged_bytes = bytes_of(file);
        const fs::path kept = file.string() + ".damaged";
        engine::log::capture logs;
        engine::kv_store s;
        std::string error;
        // Damage does not make open fail: it returns true with an empty store, and the log entry
        // is where the loss is reported.
        ASSERT_TRUE(s.open(file, &error)) << c.name << ": " << error;
        EXPECT_FALSE(s.has_key("key_1")) << c.name;
        ASSERT_TRUE(fs::exists(kept)) << c.name;
        EXPECT_EQ(bytes_of(kept), damaged_bytes) << c.name;
        ASSERT_EQ(logs.entries().size(), 1u) << c.name << ::testing::PrintToString(logs.lines());
        EXPECT_EQ(logs.entries()[0].lvl, engine::log::level::error);
        EXPECT_NE(logs.entries()[0].text.find("kv_store: " + file.string() + " is damaged ("),
                  std::string::npos)
            << logs.entries()[0].text;
        EXPECT_NE(logs.entries()[0].text.find("kept as " + kept.string() + ", starting from an empty store"),
                  std::string::npos)
            << logs.entries()[0].text;

        // The fresh store works, and a second damage never overwrites the first copy.
        s.set_int("after", 1);
        ASSERT_TRUE(s.save());
        s.close();
        engine::kv_store again;
        ASSERT_TRUE(again.open(file));
        EXPECT_EQ(again.get_int("after"), 1) << c.name;
        // The store must let go of the file before the test overwrites it. The same object is then
        // opened again, so a closed store can be reused.
        again.close();
        std::ofstream(file, std::ios::trunc) << "damaged again";
        ASSERT_TRUE(again.open(file));
        EXPECT_EQ(bytes_of(kept), damaged_bytes) << c.name;
        // The first copy keeps the name ending in .damaged and the second gets .damaged-2, so
        // neither set of bytes is lost.
        EXPECT_EQ(bytes_of(file.string() + ".damaged-2"), "damaged again") << c.name;
    }
}

TEST(kv_store, a_store_that_cannot_be_opened_is_refused_with_the_cause_and_left_alone) {
    const auto file = temp_store("a_folder.db");
    // A folder stands where the file should be, so the open itself fails. It has something inside
    // so that the later check can tell whether the store moved or removed it.
    fs::create_directories(file / "inside");
    engine::kv_store s;
    std::string error;
    EXPECT_FALSE(s.open(file, &error));
    EXPECT_FALSE(s.is_open());
    // rfind with position 0 matches only at the start: the message must begin with the path,
    // followed by the cause.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    EXPECT_FALSE(fs::exists(file.string() + ".damaged"));
}

TEST(kv_store, a_failing_save_keeps_every_change_pending_for_the_next_one) {
    const auto file = temp_store("busy.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    s.set_int("old", 1);
    s.set_int("gone", 2);
    ASSERT_TRUE(s.save());
    // Leaves two kinds of pending change, a clear of everything stored and a set made after it.
    // The failed save has to keep both, and in that order, or the retry would bring old keys back
    // or lose the new one.
    s.delete_all();
    s.set_int("new", 3);

    // Another writer holds the file: the save cannot start.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock without changing any data, so the store's save
    // cannot get it. The later ROLLBACK frees the lock and leaves the file as it was.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::log::capture logs;
        EXPECT_FALSE(s.save());
        EXPECT_TRUE(logs.contains("kv_store: save failed"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_TRUE(s.save());
    s.close();
    engine::kv_store again;
    ASSERT_TRUE(again.open(file));
    // These keys were in the file before the failed save, so their absence shows that the clear
    // was carried over to the second save.
    EXPECT_FALSE(again.has_key("old"));
    EXPECT_FALSE(again.has_key("gone"));
    EXPECT_EQ(again.get_int("new"), 3);
}

TEST(kv_store, delete_all_empties_the_file_at_the_next_save_and_keeps_later_sets) {
    const auto file = temp_store("delete_all.db");
    {
        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        s.set_int("a", 1);
        s.set_string("b", "two");
        ASSERT_TRUE(s.save());
        s.delete_all();
        EXPECT_FALSE(s.has_key("a"));
        // Set after the clear and before the save, so the save must empty the file first and write
        // this key afterwards. The other order would delete it as well.
        s.set_int("c", 3);
        ASSERT_TRUE(s.save());
    }
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    EXPECT_FALSE(s.has_key("a"));
    EXPECT_FALSE(s.has_key("b"));
    EXPECT_EQ(s.get_int("c"), 3);
}

TEST(kv_store, delete_all_then_a_save_with_nothing_set_since_leaves_no_key_in_the_file) {
    const auto file = temp_store("delete_all_alone.db");
    {
        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        s.set_int("a", 1);
        s.set_string("save1", "<player/>");
        ASSERT_TRUE(s.save());
        // Here the clear is the only change. A save that looked just for changed keys would find
        // nothing to do and leave both rows in the file.
        s.delete_all();
        ASSERT_TRUE(s.save());
    }
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    EXPECT_FALSE(s.has_key("a"));
    EXPECT_FALSE(s.has_key("save1"));
}

// ---- Batches ----

// Every key the tests below use, as a reopened store reads them ("-" for absent).
std::string stored_keys(const fs::path& file) {
    // Opens a store of its own, so it reports committed data even while the caller's store is open
    // with changes pending. With only outer committed as "1" the text is "old=- pending=- outer=1
    // inner=- new=- ", with a space after the last entry too.
    engine::kv_store s;
    if (!s.open(file)) return "cannot open";
    std::string out;
    for (const char* key : {"old", "pending", "outer", "inner", "new"})
        out += std::string(key) + "=" + (s.has_key(key) ? s.get_string(key) : "-") + " ";
    return out;
}

TEST(store_batch, nested_batches_commit_once_when_the_outermost_closes) {
    const auto file = temp_store("nested.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    const auto commits = s.commit_count();
    {
        engine::store_batch outer(s);
        s.set_string("outer", "1");
        // Inside a batch true means that the save was queued, not that anything is on disk; the
        // commit count checked below has not moved.
        EXPECT_TRUE(s.save()) << "queued";
        {
            engine::store_batch inner(s);
            s.set_string("inner", "2");
            EXPECT_TRUE(s.save());
            // Closing an inner batch hands its changes and its queued save to the outer one, so
            // the file still shows no key after this.
            EXPECT_TRUE(inner.close()) << "queued in the outer batch";
        }
        EXPECT_EQ(s.commit_count(), commits);
        EXPECT_EQ(stored_keys(file), "old=- pending=- outer=- inner=- new=- ");
        EXPECT_TRUE(outer.close());
        EXPECT_EQ(s.commit_count(), commits + 1);
    }
    EXPECT_EQ(stored_keys(file), "old=- pending=- outer=1 inner=2 new=- ");

    // Fifty saves in one batch: one transaction.
    {
        // This batch is never closed by hand: its destructor does the commit. Fifty queued saves
        // raise the count by one, and the last value, 49, is the one written.
        engine::store_batch frame(s);
        for (int i = 0; i < 50; ++i) {
            s.set_string("new", std::to_string(i));
            s.save();
        }
    }
    EXPECT_EQ(s.commit_count(), commits + 2);
    EXPECT_EQ(stored_keys(file), "old=- pending=- outer=1 inner=2 new=49 ");

    // A value every save rebuilds is built once, by the last asking, just before the commit.
    int built = 0;
    {
        engine::store_batch frame(s);
        for (int i = 0; i < 50; ++i) {
            // Each call under the same name replaces the one before, so of fifty only the last
            // runs and writes "built 49". The counter i is captured by value because the loop is
            // over by then, while s and built outlive the batch and can be captured by reference.
            // What the function sets goes into the same commit.
            s.before_commit("document", [&s, &built, i] {
                ++built;
                s.set_string("new", "built " + std::to_string(i));
            });
            s.save();
        }
        EXPECT_EQ(built, 0);
    }
    EXPECT_EQ(built, 1);
    EXPECT_EQ(s.commit_count(), commits + 3);
    EXPECT_EQ(stored_keys(file), "old=- pending=- outer=1 inner=2 new=built 49 ");
    s.before_commit("document", [&built] { ++built; });
    EXPECT_EQ(built, 2) << "outside a batch it runs at once";
}

TEST(store_batch, a_batch_without_a_save_writes_nothing_and_its_changes_stay_pending) {
    const auto file = temp_store("no_save.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    {
        engine::store_batch batch(s);
        s.set_string("new", "x");
    }
    // The batch closed without a save having been asked for, so it commits nothing. It does not
    // drop the change either: the value is still readable and the next save writes it.
    EXPECT_EQ(s.commit_count(), 0u);
    EXPECT_EQ(s.get_string("new"), "x");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(stored_keys(file), "old=- pending=- outer=- inner=- new=x ");
}

// An abandoned batch leaves the store as if it had never opened: a change pending from before
// stays pending (and is written by the next save), whatever the batch did to it.
TEST(store_batch, abandon_drops_only_the_changes_made_inside_it) {
    struct abandon_case {
        const char* name;
        void (*inside)(engine::kv_store&);
    };
    // The cases differ in what has to be restored: a key that did not exist, one pending, one
    // stored, deletions, a clear between two sets, and changes merged in from an inner batch that
    // had already closed. The queued function must be dropped without running, or "new" would
    // appear.
    const abandon_case cases[] = {
        {"sets a new key", [](engine::kv_store& s) { s.set_string("new", "n"); }},
        {"overwrites a pending change", [](engine::kv_store& s) { s.set_string("pending", "changed"); }},
        {"overwrites a stored key", [](engine::kv_store& s) { s.set_string("old", "changed"); }},
        {"deletes keys",
         [](engine::kv_store& s) {
             s.delete_key("old");
             s.delete_key("pending");
         }},
        {"deletes everything, then sets",
         [](engine::kv_store& s) {
             s.set_string("new", "before the clear");
             s.delete_all();
             s.set_string("old", "after the clear");
         }},
        {"changes keys, deletes everything in an inner batch that closes",
         [](engine::kv_store& s) {
             s.set_string("pending", "changed");
             engine::store_batch inner(s);
             s.delete_all();
             s.set_string("inner", "i");
         }},
        {"asks for a value to be set before the commit",
         [](engine::kv_store& s) {
             engine::store_batch inner(s);
             s.before_commit("document", [&s] { s.set_string("new", "built"); });
         }},
        {"sets in an inner batch that closes, then overwrites",
         [](engine::kv_store& s) {
             {
                 engine::store_batch inner(s);
                 s.set_string("inner", "i");
                 s.set_string("old", "changed");
             }
             s.set_string("old", "changed again");
         }},
    };
    for (const auto& c : cases) {
        // Runs once per case and wipes the file, so each case starts from the same state: "old"
        // saved as o and "pending" set to p but not saved.
        const auto file = temp_store("abandon.db");
        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        s.set_string("old", "o");
        ASSERT_TRUE(s.save());
        s.set_string("pending", "p");
        const auto commits = s.commit_count();
        engine::log::capture logs;
        {
            engine::store_batch batch(s);
            c.inside(s);
            // The save is queued before the batch is abandoned, so abandoning has to cancel the
            // request as well as the changes.
            EXPECT_TRUE(s.save());
            batch.abandon("the test gives up");
            EXPECT_TRUE(batch.close()) << "an ended batch does nothing";
        }
        EXPECT_EQ(s.commit_count(), commits) << c.name;
        // Exactly one line is expected, so an inner batch that closed normally must add nothing to
        // the log.
        EXPECT_EQ(
            logs.lines(),
            std::vector<std::string>{"kv_store: batch abandoned, nothing of it written: the test gives up"})
            << c.name;
        EXPECT_EQ(s.get_string("old"), "o") << c.name;
        EXPECT_EQ(s.get_string("pending"), "p") << c.name;
        EXPECT_FALSE(s.has_key("new")) << c.name;
        EXPECT_FALSE(s.has_key("inner")) << c.name;
        EXPECT_EQ(stored_keys(file), "old=o pending=- outer=- inner=- new=- ") << c.name;
        // Reading p back from memory is not enough. This save shows that the store still knows the
        // change is unwritten: "pending" is absent from the file before it and holds p after it.
        ASSERT_TRUE(s.save());
        EXPECT_EQ(stored_keys(file), "old=o pending=p outer=- inner=- new=- ") << c.name;
    }
}

TEST(store_batch, an_abandoned_inner_batch_leaves_the_outer_one_whole) {
    engine::log::capture quiet;
    const auto file = temp_store("inner_abandon.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    {
        engine::store_batch outer(s);
        s.set_string("outer", "1");
        s.save();
        {
            engine::store_batch inner(s);
            // Overwrites a value the outer batch has set but not committed. Abandoning must go
            // back to that "1", not to the absent key in the file, and must keep the outer batch's
            // queued save.
            s.set_string("outer", "2");
            s.set_string("inner", "x");
            inner.abandon("refused");
        }
        EXPECT_TRUE(outer.close());
    }
    EXPECT_EQ(stored_keys(file), "old=- pending=- outer=1 inner=- new=- ");
}

TEST(store_batch, a_batch_left_by_an_exception_writes_nothing_and_says_why) {
    const auto file = temp_store("exception.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    s.set_string("pending", "p");
    engine::log::capture logs;
    {
        engine::store_batch outer(s);
        s.set_string("outer", "1");
        try {
            engine::store_batch inner(s);
            s.set_string("inner", "charged");
            s.save();
            // Unwinding destroys the inner batch without a close, and its destructor must abandon
            // it rather than commit, although a save was already queued in it.
            throw std::runtime_error("no grant");
        } catch (const std::runtime_error&) {
        }
        EXPECT_FALSE(s.has_key("inner"));
        // Asked for in the outer batch, which goes on after the exception. Its commit also writes
        // "pending", set before either batch opened.
        s.save();
    }
    EXPECT_EQ(logs.lines(), std::vector<std::string>{
                                "kv_store: batch abandoned, nothing of it written: left by an exception"});
    EXPECT_EQ(stored_keys(file), "old=- pending=p outer=1 inner=- new=- ");

    // The same without an outer batch: the exception leaves the outermost one, so no commit
    // follows and the file still reads as before.
    try {
        engine::store_batch batch(s);
        s.set_string("new", "n");
        s.save();
        throw std::runtime_error("no grant");
    } catch (const std::runtime_error&) {
    }
    EXPECT_FALSE(s.has_key("new"));
    EXPECT_EQ(stored_keys(file), "old=- pending=p outer=1 inner=- new=- ");
}

TEST(store_batch, a_failed_commit_at_the_close_is_reported_and_written_by_the_next_save) {
    const auto file = temp_store("busy_batch.db");
    engine::kv_store s;
    ASSERT_TRUE(s.open(file));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::log::capture logs;
        engine::store_batch batch(s);
        s.set_string("new", "n");
        // Nothing has been tried at this point, so the lock goes unnoticed and the save reports
        // true. The failure comes out of close, which is the result a caller has to check.
        EXPECT_TRUE(s.save()) << "queued";
        EXPECT_FALSE(batch.close());
        EXPECT_TRUE(logs.contains("kv_store: save failed"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A failed commit is not treated like an abandoned batch: the change stays in memory and
    // pending, ready for an ordinary save.
    EXPECT_EQ(s.get_string("new"), "n");
    ASSERT_TRUE(s.save());
    EXPECT_EQ(stored_keys(file), "old=- pending=- outer=- inner=- new=n ");
}

// The guarantee a save gives: once save() returns true its changes survive the process being
// killed, and a save cut short by a kill leaves all of its changes or none. Each trial kills the
// child a little later after an acknowledged save, so kills land at every point of the next save.
TEST(kv_store, a_process_killed_during_or_right_after_a_save_keeps_every_returned_save_whole) {
    constexpr int k_keys = 200;
    constexpr std::size_t k_padding = 600;
    // Prepared once for all trials, so each child carries on from the file the previous kill left
    // behind and counts up from the generation stored there.
    const auto file = temp_store("killed.db");
    for (int trial = 0; trial < 24; ++trial) {
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(acks[0]);
            engine::kv_store s;
            // _exit ends the child at once, without running the exit handlers and test framework
            // code it inherited through fork.
            if (!s.open(file)) _exit(3);
            for (int generation = s.get_int("generation") + 1;; ++generation) {
                s.set_int("generation", generation);
                for (int k = 0; k < k_keys; ++k)
                    s.set_string(
                        "slot_" + std::to_string(k),
                        std::to_string(generation) + std::string(k_padding, static_cast<char>('a' + k % 26)));
                if (!s.save()) _exit(4);
                // The generation is sent only after save has returned true, so whatever number the
                // parent reads is one the store has promised to keep.
                if (write(acks[1], &generation, sizeof generation) != sizeof generation) _exit(5);
            }
        }
        // With the parent's copy of the write end closed, a child that exits early makes read
        // return 0 and the test fails. If it stayed open, read would wait forever.
        close(acks[1]);
        int last_acked = 0;
        // Waits for two acknowledged saves and keeps the second number; the child is then already
        // on its way into the next generation.
        for (int n = 0; n < 2; ++n)
            ASSERT_EQ(read(acks[0], &last_acked, sizeof last_acked), (ssize_t)sizeof last_acked);
        // The delay grows by 125 microseconds a trial, from 0 to 2875, which moves the kill
        // through the child's following work.
        usleep(static_cast<useconds_t>(trial * 125));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        close(acks[0]);
        // True only if a signal ended the child. One that left through _exit, because an open,
        // save or write failed, is caught here instead of passing as a kill.
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::kv_store s;
        ASSERT_TRUE(s.open(file));
        const int generation = s.get_int("generation");
        // The stored generation may be higher than the last one read, since the child can finish
        // further saves before the kill. A lower one would mean that an acknowledged save was
        // lost.
        EXPECT_GE(generation, last_acked) << "trial " << trial;
        int whole = 0;
        for (int k = 0; k < k_keys; ++k) {
            const std::string value = s.get_string("slot_" + std::to_string(k));
            // Cutting the 600 padding characters off leaves the generation digits, so "17"
            // followed by the padding gives "17". The size is tested first because a missing slot
            // is an empty string and the subtraction would wrap around.
            whole += value.size() > k_padding &&
                     value.substr(0, value.size() - k_padding) == std::to_string(generation);
        }
        // One save writes the generation and all 200 slots, so a single slot from another
        // generation means that only part of a save was kept.
        EXPECT_EQ(whole, k_keys) << "trial " << trial << ": a save was cut in half";
    }
}

}  // namespace
