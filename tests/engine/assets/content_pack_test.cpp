/*
 * Writes content packs, damages them at byte level and checks that loading reports the cause for
 * the bad entry alone, then tests the manifest that lists packs and their dependencies. The damage
 * helpers find an entry's zip headers by signature and name, and change either the declared size
 * or the compressed data. The manifest tests cover input that is refused as a whole, single names
 * that are skipped with a log line, and the order in which dependencies are resolved, including
 * cycles and very long chains.
 */
#include "engine/assets/content_pack.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace {

namespace fs = std::filesystem;

// Owns a fresh folder for the length of a scope; the loop over damage cases makes one per case, so
// no pack file is shared.
struct temp_folder {
    fs::path path;
    temp_folder() {
        std::string pattern = (fs::temp_directory_path() / "delve-pack-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~temp_folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::string bytes_of(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void put_u32(std::string& bytes, std::size_t at, std::uint32_t v) {
    // Shifting byte by byte gives little-endian order on any host: 3100 is 0x0c1c and is written
    // as 1c 0c 00 00.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

std::uint16_t get_u16(const std::string& bytes, std::size_t at) {
    // Without the unsigned casts a byte of 0x80 or more would be sign-extended and spoil the upper
    // half of the result.
    return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                      static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// Offset of the zip record with this signature whose name (at `name_at` in the record) is `name`.
std::size_t record_of(const std::string& bytes, const char* signature, std::size_t name_at,
                      const std::string& name) {
    // The length 4 is passed explicitly, so exactly the signature is compared. The same four bytes
    // may turn up inside compressed data, so a hit counts only if the name follows at the right
    // distance.
    for (std::size_t at = bytes.find(signature, 0, 4); at != std::string::npos;
         at = bytes.find(signature, at + 1, 4))
        if (bytes.compare(at + name_at, name.size(), name) == 0) return at;
    ADD_FAILURE() << "no record for " << name;
    return 0;
}

// Changes an entry the way a lying or broken archive would: both headers agree, the data does not.
void declare_size(std::string& bytes, const std::string& name, std::uint32_t size) {
    // In a zip local header the uncompressed size is at offset 22 and the name at 30; in the
    // central directory record they are at 24 and 46. Both are changed, so comparing the headers
    // with each other reveals nothing.
    put_u32(bytes, record_of(bytes, "PK\x03\x04", 30, name) + 22, size);
    put_u32(bytes, record_of(bytes, "PK\x01\x02", 46, name) + 24, size);
}
void damage_data(std::string& bytes, const std::string& name) {
    const std::size_t local = record_of(bytes, "PK\x03\x04", 30, name);
    // The data follows the 30 fixed bytes, the name and the extra field, whose lengths are at
    // offsets 26 and 28. For 't_a.txt' with no extra field that is 30 + 7 = 37 bytes after the
    // header's start.
    const std::size_t data = local + 30 + get_u16(bytes, local + 26) + get_u16(bytes, local + 28);
    // XOR with a value other than zero changes every byte it touches, so the damage is certain
    // while all lengths stay as declared.
    for (std::size_t i = 0; i < 4; ++i) bytes[data + i] = static_cast<char>(bytes[data + i] ^ 0x5a);
}

TEST(content_pack, an_entry_that_lies_about_its_size_or_data_fails_with_the_cause_and_the_rest_load) {
    struct lie_case {
        const char* name;
        void (*lie)(std::string&);
        const char* cause;
    };
    // 3000 bytes, so the declared sizes 3100 and 2900 miss the real one by a hundred on either
    // side.
    const std::string text(3000, 'q');
    const lie_case cases[] = {
        {"claims_4_gib", [](std::string& b) { declare_size(b, "t_a.txt", 0xffffff00u); },
         "declares 4294967040 bytes, more than a pack entry may hold"},
        {"claims_more_than_it_holds", [](std::string& b) { declare_size(b, "t_a.txt", 3100); }, "t_a.txt: "},
        {"claims_less_than_it_holds", [](std::string& b) { declare_size(b, "t_a.txt", 2900); }, "t_a.txt: "},
        {"damaged_data", [](std::string& b) { damage_data(b, "t_a.txt"); }, "t_a.txt: "},
    };
    for (const auto& c : cases) {
        temp_folder dir;
        const auto file = dir.path / "res_config";
        std::string error;
        ASSERT_TRUE(engine::write_content_pack(file, {{"t_a.txt", text}, {"t_b.txt", "fine"}}, error))
            << error;
        std::string bytes = bytes_of(file);
        c.lie(bytes);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

        auto pack = engine::content_pack::open(file, error);
        // Opening must succeed despite the damage: the fault belongs to one entry and shows up
        // when that entry is loaded.
        ASSERT_TRUE(pack) << c.name << ": " << error;
        std::string cause;
        EXPECT_FALSE(pack->load("t_a", &cause)) << c.name;
        EXPECT_NE(cause.find(file.string() + ": "), std::string::npos) << c.name << ": " << cause;
        EXPECT_NE(cause.find(c.cause), std::string::npos) << c.name << ": " << cause;
        // Emptied so that the check at the end of the loop can tell that neither a good load nor
        // an unknown name writes a cause.
        cause.clear();
        auto fine = pack->load("t_b", &cause);
        ASSERT_TRUE(fine) << c.name << ": " << cause;
        EXPECT_EQ(fine->bytes, "fine");
        EXPECT_FALSE(pack->load("t_none", &cause));
        EXPECT_EQ(cause, "") << "an entry the pack does not hold is no damage";
    }
}

TEST(content_pack, an_entry_larger_than_one_read_chunk_loads_whole) {
    temp_folder dir;
    std::string big;
    // The i / 97 term shifts the repeating letter pattern as it goes on, so chunks that are lost,
    // repeated or swapped are likely to show up in the comparison.
    for (int i = 0; i < 300000; ++i) big += static_cast<char>('a' + (i * 31 + i / 97) % 26);
    std::string error;
    ASSERT_TRUE(engine::write_content_pack(dir.path / "res", {{"big.bin", big}}, error)) << error;
    auto pack = engine::content_pack::open(dir.path / "res", error);
    ASSERT_TRUE(pack) << error;
    auto a = pack->load("big");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->kind, "bin");
    EXPECT_EQ(a->bytes, big);
}

TEST(pack_manifest, a_manifest_that_fails_validation_gives_the_cause) {
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "manifest is not a JSON object with \"packs\""},
        {R"(["res_a"])", "manifest is not a JSON object with \"packs\""},
        {R"({"pack": {}})", "manifest is not a JSON object with \"packs\""},
        {R"({"packs": ["res_a"]})", "manifest is not a JSON object with \"packs\""},
        {R"({"packs": {"res_a": "res_b"}})", "manifest: dependencies of res_a are not a list"},
        {R"({"packs": {"res_a": [7]}})", "manifest: a dependency of res_a is not a name"},
    };
    for (const auto& [text, cause] : cases) {
        engine::pack_manifest m;
        // A pack set beforehand, to show that parse does not touch its output when it fails.
        m.set_dependencies("kept", {});
        std::string error;
        EXPECT_FALSE(engine::pack_manifest::parse(text, m, error)) << text;
        EXPECT_EQ(error, cause) << text;
        EXPECT_EQ(m.packs().count("kept"), 1u) << "a failed parse leaves the manifest as it was";
    }
}

TEST(pack_manifest, a_name_that_is_not_a_plain_file_name_is_rejected_with_a_log_line) {
    using namespace std::string_literals;
    engine::log::capture logs;
    engine::pack_manifest m;
    std::string error;
    ASSERT_TRUE(engine::pack_manifest::parse(
        R"({"packs": {"res_a": ["../x", "res_b", "a/b", "", "..", ".", "c\\d", "/abs", "nul\u0000x"],
                      "../evil": ["res_b"], "res_b": []}})",
        m, error))
        << error;
    // A bad name costs only itself: the list keeps its one good entry, and parsing as a whole
    // still succeeds.
    EXPECT_EQ(m.packs().at("res_a"), std::vector<std::string>{"res_b"});
    EXPECT_EQ(m.packs().count("../evil"), 0u);
    // The s suffix keeps the length, so "nul\0x"s has five characters; as a plain C string it
    // would end after three and the log line would not match.
    for (const std::string& bad : {"../x"s, "a/b"s, ""s, ".."s, "."s, "c\\d"s, "/abs"s, "nul\0x"s, "../evil"s})
        EXPECT_TRUE(logs.contains("manifest: '" + bad + "' is not a pack name, skipped"))
            << ::testing::PrintToString(bad) << ::testing::PrintToString(logs.lines());
    // Dots within a name are allowed; it is only the whole names '.' and '..' that are refused
    // above.
    for (const char* good : {"res", "res_ui_image_en", "StreamingAssets", "res_..x"})
        EXPECT_TRUE(engine::is_pack_name(good)) << good;
}

TEST(pack_manifest, all_dependencies_come_deepest_first_each_once) {
    engine::pack_manifest m;
    m.set_dependencies("res_top", {"res_a", "res_b"});
    m.set_dependencies("res_a", {"res_c", "res_b"});
    // Leads back to res_top and closes a cycle, which the walk must survive without listing the
    // starting pack.
    m.set_dependencies("res_b", {"res_c", "res_top"});
    m.set_dependencies("res_c", {"res_unlisted"});
    // Traced: res_top goes to res_a, then res_c, then res_unlisted, which is finished first,
    // followed by res_c. Back in res_a comes res_b, whose dependencies have all been met already,
    // and last res_a itself.
    EXPECT_EQ(m.GetAllDependencies("res_top"),
              (std::vector<std::string>{"res_unlisted", "res_c", "res_b", "res_a"}));
    // Asking for an unlisted pack gives nullopt, whereas res_unlisted above still counts as a
    // dependency with none of its own.
    EXPECT_EQ(m.GetAllDependencies("res_none"), std::nullopt);
}

TEST(pack_manifest, a_chain_of_fifty_thousand_dependencies_resolves_without_running_out_of_stack) {
    constexpr int k_length = 50000;
    engine::pack_manifest m;
    // Each pack depends on the next one and the last on nothing, so a walk with one call per level
    // would nest 50000 deep.
    for (int i = 0; i < k_length; ++i)
        m.set_dependencies("res_" + std::to_string(i),
                           i + 1 < k_length ? std::vector<std::string>{"res_" + std::to_string(i + 1)}
                                            : std::vector<std::string>{});
    const auto all = m.GetAllDependencies("res_0");
    ASSERT_TRUE(all);
    // The starting pack is not part of its own result, hence 49999.
    ASSERT_EQ(all->size(), static_cast<std::size_t>(k_length - 1));
    EXPECT_EQ(all->front(), "res_" + std::to_string(k_length - 1));
    EXPECT_EQ(all->back(), "res_1");
}

}  // namespace
