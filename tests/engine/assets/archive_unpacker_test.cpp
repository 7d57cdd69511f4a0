/*
 * Builds zip archives in memory, runs the unpacker over them on a temporary folder and compares
 * the folder tree with what the case expects. The unpacker works in the background, so a test
 * starts a task, then polls take_result until the outcome arrives. Bad archives come either from
 * odd entry names and modes or from bytes patched after a valid archive was made. The later tests
 * cover a write that fails part way, moving a staged folder over the live one, recovery after a
 * cut move, and destroying the unpacker while it is busy.
 */
#include "engine/assets/archive_unpacker.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct entry {
    std::string name;
    std::string bytes;
    unsigned mode = 0100644;  // a regular file; folders end in '/'
    bool stored = false;      // deflated unless asked
};

// A zip archive made by the zip library, as a server would hold it.
std::string make_zip(const std::vector<entry>& entries, const fs::path& scratch) {
    // The library writes no file for an archive without entries: the bare end record.
    if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    // Each call reuses this one path, so the old file is removed first and the bytes are read back
    // before the next call replaces them.
    const fs::path file = scratch / "made.zip";
    fs::remove(file);
    int code = 0;
    zip* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    for (const auto& e : entries) {
        zip_int64_t index;
        if (!e.name.empty() && e.name.back() == '/') {
            index = zip_dir_add(z, e.name.c_str(), ZIP_FL_ENC_GUESS);
        } else {
            // The last argument 0 leaves ownership of the buffer with the caller. The library
            // reads it only when the archive is closed, so the entries must stay alive and
            // unchanged until zip_close returns.
            zip_source_t* s = zip_source_buffer(z, e.bytes.data(), e.bytes.size(), 0);
            // With the overwrite flag a repeated name replaces the earlier entry instead of
            // failing, so this helper cannot make an archive with duplicate names.
            index = zip_file_add(z, e.name.c_str(), s, ZIP_FL_ENC_GUESS | ZIP_FL_OVERWRITE);
        }
        EXPECT_GE(index, 0) << e.name << ": " << zip_strerror(z);
        if (index < 0) continue;
        const auto i = static_cast<zip_uint64_t>(index);
        // For Unix entries the mode sits in the upper 16 bits of the external attributes: 0100644
        // is 0x81a4 and becomes 0x81a40000. The file type bits travel with it, which is how a case
        // can mark an entry as a link (0120777) or a device (0020644).
        zip_file_set_external_attributes(z, i, 0, ZIP_OPSYS_UNIX, e.mode << 16);
        zip_set_file_compression(z, i, e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
    }
    // Closing is what compresses the data and writes the file, so reading it back has to come
    // after this.
    EXPECT_EQ(zip_close(z), 0);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file under `folder` with its bytes, by relative path.
std::map<std::string, std::string> tree(const fs::path& folder) {
    // Folders are listed too, with a trailing '/' and empty bytes, so a test also notices a folder
    // that should not be there. A missing folder gives the same empty map as an empty one.
    std::map<std::string, std::string> out;
    if (!fs::exists(folder)) return out;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        out[fs::relative(e.path(), folder).string() + (e.is_directory() ? "/" : "")] =
            e.is_directory() ? "" : read_file(e.path());
    return out;
}

// Polls every millisecond for up to ten seconds, so a hung task becomes a failed test and not a
// stuck run.
engine::unpack_result run(engine::archive_unpacker& u) {
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < give_up) {
        if (auto r = u.take_result()) return *r;
        std::this_thread::sleep_for(1ms);
    }
    ADD_FAILURE() << "the unpacker did not finish";
    // The failure is already recorded; the default result only lets the caller carry on to its own
    // checks.
    return {};
}

// Replaces the 4 bytes at each place a little-endian `from` is stored with `to`.
void patch_u32(std::string& bytes, std::uint32_t from, std::uint32_t to) {
    // The patterns are the host's own byte order, which matches the little-endian zip fields on a
    // little-endian machine. For example 3000 is searched as b8 0b 00 00.
    const std::string f(reinterpret_cast<const char*>(&from), 4), t(reinterpret_cast<const char*>(&to), 4);
    // The search resumes after the four bytes just written, so a replacement is not scanned again.
    for (auto at = bytes.find(f); at != std::string::npos; at = bytes.find(f, at + 4))
        bytes.replace(at, 4, t);
}

// Gives each test its own new folder and removes it afterwards, so tests can run side by side
// without seeing each other's files.
class archive_unpacker_test : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "delve-unpack-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters in place, so it needs a writable
        // string and not a constant.
        m_root = mkdtemp(pattern.data());
        fs::create_directories(m_root / "scratch");
    }
    void TearDown() override { fs::remove_all(m_root); }
    fs::path m_root;
};

TEST_F(archive_unpacker_test, whole_archives_unpack_folders_and_files_and_overwrite) {
    const fs::path out = m_root / "packs.staging";
    fs::create_directories(out / "a");
    // A file that already exists under the name of an archive entry; the first case must replace
    // its content.
    std::ofstream(out / "a/b.bundle") << "old";
    const struct {
        const char* label;
        std::vector<entry> entries;
        std::map<std::string, std::string> after;
    } cases[] = {
        {"a folder and a file in it",
         {{"a/", "", 040755}, {"a/b.bundle", std::string(5000, 'x')}},
         {{"a/", ""}, {"a/b.bundle", std::string(5000, 'x')}}},
        {"empty", {}, {{"a/", ""}, {"a/b.bundle", std::string(5000, 'x')}}},
        {"a file in a folder without its entry",
         {{"c/d/e", "deep"}},
         {{"a/", ""}, {"a/b.bundle", std::string(5000, 'x')}, {"c/", ""}, {"c/d/", ""}, {"c/d/e", "deep"}}},
    };
    // The cases share one output folder and depend on their order: the empty archive is expected
    // to leave what the first case wrote, and the third adds to it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        engine::archive_unpacker u;
        ASSERT_TRUE(u.start_unpack(make_zip(c.entries, m_root / "scratch"), out));
        EXPECT_FALSE(u.start_unpack("", out));  // one task at a time
        const auto r = run(u);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(tree(out), c.after);
    }
}

TEST_F(archive_unpacker_test, a_bad_archive_is_rejected_before_anything_is_written) {
    const fs::path out = m_root / "packs.staging";
    std::string damaged_crc =
        make_zip({{.name = "a", .bytes = std::string(64, 'a'), .stored = true}}, m_root / "scratch");
    // A stored entry's data changed after the fact: same length, wrong checksum.
    const auto at = damaged_crc.find(std::string(64, 'a'));
    // The entry is stored, not deflated, so its 64 letters can be found as they are. The name 'a'
    // may stand directly before the data and make the match start one byte early; offset 10 lies
    // inside the data either way.
    if (at != std::string::npos) damaged_crc[at + 10] = 'b';
    // Deflated data longer than its headers say.
    std::string too_long = make_zip({{"big", std::string(3000, 'q')}}, m_root / "scratch");
    // Only the declared sizes change, while the compressed stream still expands to 3000 bytes. The
    // run of one letter compresses to far less than 3000, so the compressed size is not touched.
    patch_u32(too_long, 3000, 1000);
    std::string too_many;
    {
        // Five entries against a cap of four, one past the limit.
        std::vector<entry> many;
        for (int i = 0; i < 5; ++i) many.push_back({"f" + std::to_string(i), "x"});
        too_many = make_zip(many, m_root / "scratch");
    }
    const struct {
        // The cause is matched as a part of the error text, so a case passes only if the archive
        // was refused for the reason it is about.
        const char* label;
        std::string bytes;
        engine::unpack_limits limits;
        const char* cause;
    } cases[] = {
        {"a folder step",
         make_zip({{"ok", "1"}, {"../x", "evil"}}, m_root / "scratch"),
         {},
         "outside the folder"},
        {"a step inside", make_zip({{"a/../../x", "evil"}}, m_root / "scratch"), {}, "outside the folder"},
        {"absolute", make_zip({{"/x", "evil"}}, m_root / "scratch"), {}, "outside the folder"},
        {"a backslash", make_zip({{"a\\x", "evil"}}, m_root / "scratch"), {}, "outside the folder"},
        {"a drive", make_zip({{"c:x", "evil"}}, m_root / "scratch"), {}, "outside the folder"},
        {"an empty part", make_zip({{"a//x", "evil"}}, m_root / "scratch"), {}, "outside the folder"},
        {"a link", make_zip({{"ok", "1"}, {"l", "/etc/passwd", 0120777}}, m_root / "scratch"), {}, "a link"},
        {"a device", make_zip({{"d", "", 0020644}}, m_root / "scratch"), {}, "a link or not a regular file"},
        {"an entry over the cap",
         make_zip({{"e", std::string(100, 'e')}}, m_root / "scratch"),
         {.max_entry_bytes = 99},
         "more than 99"},
        {"over the total",
         make_zip({{"e", std::string(60, 'e')}, {"f", std::string(60, 'f')}}, m_root / "scratch"),
         {.max_total_bytes = 100},
         "more than 100 bytes"},
        {"too many entries", too_many, {.max_entries = 4}, "5 entries"},
        {"a checksum error", damaged_crc, {}, "entry 'a'"},
        {"more bytes than declared", too_long, {}, "big"},
        {"not a zip", "hello", {}, "not a whole zip"},
        {"cut short", make_zip({{"a", "1"}}, m_root / "scratch").substr(0, 40), {}, "not a whole zip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case without the output folder, so leftovers of one case cannot be taken for
        // writes of the next.
        fs::remove_all(out);
        engine::archive_unpacker u;
        ASSERT_TRUE(u.start_unpack(c.bytes, out, c.limits));
        const auto r = run(u);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find(c.cause), std::string::npos) << r.error;
        // The staging folder lies directly under the test root, so both '../x' and 'a/../../x'
        // would end up here if they were followed.
        EXPECT_FALSE(fs::exists(m_root / "x"));
        EXPECT_FALSE(fs::exists("/x"));
        // Names are checked first; damaged data can only have reached the staging folder.
        if (std::string_view(c.cause) != "entry 'a'" && std::string_view(c.cause) != "big") {
            EXPECT_EQ(tree(out), (std::map<std::string, std::string>{})) << c.label;
        }
    }
}

TEST_F(archive_unpacker_test, a_full_disk_ends_the_task_with_a_failed_write) {
    // Built before the fork, because the size limit set in the child would also apply to the
    // archive file being written.
    const std::string bytes = make_zip({{"big", std::string(200000, 'z')}}, m_root / "scratch");
    const fs::path out = m_root / "packs.staging";
    // The limit cannot be raised again once the hard value is lowered, so it is set in a child
    // process and the other tests keep theirs.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default, passing the file size limit kills the process with this signal. Ignored, the
        // write fails with an error instead, and that is what the unpacker has to report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit are 50000 bytes, a quarter of the 200000 the entry expands to, so
        // writing starts well and fails part way.
        const rlimit limit{50000, 50000};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::archive_unpacker u;
        u.start_unpack(bytes, out);
        std::optional<engine::unpack_result> r;
        while (!(r = u.take_result())) std::this_thread::sleep_for(1ms);
        // Leaves at once without running the fixture's TearDown or the test runner's exit code,
        // which belong to the parent. The exit status carries the verdict: 0 only if the task
        // failed with a short write.
        _exit(!r->ok && r->error.find("short write") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit status, so this is checked before the status is read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(archive_unpacker_test, a_commit_moves_staged_files_in_the_version_last_and_a_cut_one_is_undone) {
    const fs::path packs = m_root / "packs";
    const fs::path staging = engine::archive_unpacker::staging_for(packs);
    const fs::path marker = engine::archive_unpacker::marker_for(packs);
    fs::create_directories(staging / "sub");
    fs::create_directories(packs);
    // This file has no counterpart in staging and must survive: a commit merges into the live
    // folder and does not replace it as a whole.
    std::ofstream(packs / "res_old") << "kept";
    std::ofstream(packs / "res_config") << "old";
    std::ofstream(staging / "res_config") << "new";
    std::ofstream(staging / "res_version") << "1.0.1";
    std::ofstream(staging / "sub/res_x") << "x";
    engine::archive_unpacker u;
    ASSERT_TRUE(u.start_commit(staging, packs, "res_version", marker));
    const auto r = run(u);
    EXPECT_TRUE(r.ok) << r.error;
    EXPECT_EQ(tree(packs), (std::map<std::string, std::string>{{"res_old", "kept"},
                                                               {"res_config", "new"},
                                                               {"res_version", "1.0.1"},
                                                               {"sub/", ""},
                                                               {"sub/res_x", "x"}}));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(marker));

    // A run that ended inside a commit: the downloads go, and the staging with them.
    fs::create_directories(staging);
    // The file is empty, so its mere presence is what tells recover that a commit was under way.
    // The live folder may then mix old and new files, which is why all of it goes.
    std::ofstream(marker) << "";
    engine::archive_unpacker::recover(packs);
    EXPECT_FALSE(fs::exists(packs));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_FALSE(fs::exists(marker));
    // Only a staging folder left: the downloads stay.
    fs::create_directories(staging);
    fs::create_directories(packs);
    std::ofstream(packs / "res_a") << "a";
    engine::archive_unpacker::recover(packs);
    EXPECT_TRUE(fs::exists(packs / "res_a"));
    EXPECT_FALSE(fs::exists(staging));
}

TEST_F(archive_unpacker_test, ending_the_unpacker_stops_its_task_and_joins) {
    std::vector<entry> many;
    // Twenty million bytes in 200 files, enough work that the task should still be running when
    // the unpacker is destroyed.
    for (int i = 0; i < 200; ++i)
        many.push_back({"f" + std::to_string(i), std::string(100000, 'a' + i % 26)});
    const std::string bytes = make_zip(many, m_root / "scratch");
    const auto started = std::chrono::steady_clock::now();
    {
        // The inner scope runs the destructor before the clock is read, so the time below includes
        // stopping and joining the task.
        engine::archive_unpacker u;
        u.start_unpack(bytes, m_root / "out");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    // Fewer files than entries shows that the task was cut short and did not simply finish within
    // the time limit.
    EXPECT_LT(tree(m_root / "out").size(), many.size());
}

}  // namespace
