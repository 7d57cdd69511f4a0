/*
 * Checks how game_data finds an asset: in a pack from the downloaded folder, then in a shipped
 * one, then among the built-in resources. Packs are zip archives named after the asset's folder,
 * and a manifest says which other packs must be opened with them. Most tests build their own
 * folders through pack_folders and read assets back as text; the later ones run
 * build_content_packs and feed its output to the same lookup. Start-up goes in the order load,
 * which settles the version and may discard downloads, then Init_mainAB, which reads the manifest,
 * then load_txt.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "game/data/content_pack_builder.h"
#include "pack_fixture.h"

namespace {

using game::game_data;

// The last path part is the asset and is dropped; the folders before it are joined with
// underscores behind "res". So ui/image/en/x becomes res_ui_image_en, and t_skill, having no
// folder, becomes plain res. Both slash directions count as separators.
TEST(content_packs, bundle_name_is_res_plus_the_folder_part) {
    const std::pair<const char*, const char*> cases[] = {
        {"config/t_skill", "res_config"},        {"ui/image/en/x", "res_ui_image_en"},
        {"version/version", "res_version"},      {"t_skill", "res"},
        {"ui\\image\\cn\\x", "res_ui_image_cn"},
    };
    for (const auto& [path, pack] : cases) EXPECT_EQ(game_data::get_bundle_name(path), pack) << path;
}

// Two different misses are kept apart. t_b is absent from the downloaded pack although the shipped
// one has it, and yields nothing; t_c is in neither pack, and its built-in copy is found.
TEST(content_packs, lookup_prefers_downloaded_then_shipped_then_built_in) {
    pack_folders f;
    f.write_pack(f.downloaded, "res_config", {{"t_a.txt", "downloaded"}});
    f.write_pack(f.shipped, "res_config", {{"t_a.txt", "shipped"}, {"t_b.txt", "shipped b"}});
    f.write_builtin("config/t_a.txt", "built-in");
    f.write_builtin("config/t_c.txt", "built-in c");
    EXPECT_EQ(f.text_of("config/t_a"), "downloaded");
    EXPECT_EQ(f.text_of("config\\t_a"), "downloaded");
    EXPECT_EQ(f.text_of("config/t_b"), "<none>");      // the downloaded pack replaces the shipped one whole
    EXPECT_EQ(f.text_of("config/t_c"), "built-in c");  // no pack holds it
    EXPECT_EQ(f.text_of("config/t_none"), "<none>");
}

TEST(content_packs, shipped_pack_is_used_when_nothing_was_downloaded) {
    pack_folders f;
    f.write_pack(f.shipped, "res_config", {{"t_a.txt", "shipped"}});
    f.write_builtin("config/t_a.txt", "built-in");
    EXPECT_EQ(f.text_of("config/t_a"), "shipped");
    auto a = f.data().get_asset_res("config/t_a");
    ASSERT_TRUE(a);
    // The kind is the file extension without its dot; callers ask by a path that has no extension.
    EXPECT_EQ(a->kind, "txt");
}

TEST(content_packs, without_a_shipped_folder_every_asset_is_built_in) {
    pack_folders f;
    // An empty streaming path turns packs off altogether, so even the downloaded pack written next
    // is passed over.
    f.w.service<engine::application>().set_streaming_assets_path("");
    f.write_pack(f.downloaded, "res_config", {{"t_a.txt", "downloaded"}});
    f.write_builtin("config/t_a.txt", "built-in");
    EXPECT_EQ(f.text_of("config/t_a"), "built-in");
}

TEST(content_packs, dependencies_are_opened_before_the_pack) {
    pack_folders f;
    // A chain of three: the manifest names just res_ui for res_prefab, yet asking for the hud must
    // also open res_ui_image, two steps away.
    f.write_manifest(
        f.shipped,
        R"({"packs": {"res_prefab": ["res_ui"], "res_ui": ["res_ui_image"], "res_ui_image": []}})");
    f.write_pack(f.shipped, "res_prefab", {{"hud.xml", "<prefab/>"}});
    f.write_pack(f.shipped, "res_ui", {{"atlas.txt", "a"}});
    f.write_pack(f.shipped, "res_ui_image", {{"icon.png", "png"}});
    std::string error;
    ASSERT_TRUE(f.data().Init_mainAB(error)) << error;
    EXPECT_EQ(f.text_of("prefab/hud"), "<prefab/>");
    for (const char* pack : {"res_prefab", "res_ui", "res_ui_image"}) {
        // Checked first because at() throws on an absent key. An entry can also be present and
        // null, which marks a pack that could not be used.
        ASSERT_TRUE(f.data().m_assets.count(pack)) << pack;
        EXPECT_NE(f.data().m_assets.at(pack), nullptr) << pack;
    }
}

TEST(content_packs, pack_missing_from_the_manifest_logs_and_still_opens) {
    pack_folders f;
    // The two packs name each other, so opening dependencies has to stop at a pack already being
    // handled or it would never end. res_config is left out of the manifest on purpose and is
    // expected to open with a logged complaint.
    f.write_manifest(f.shipped, R"({"packs": {"res_a": ["res_b"], "res_b": ["res_a"]}})");
    f.write_pack(f.shipped, "res_a", {{"x.txt", "a"}});
    f.write_pack(f.shipped, "res_b", {{"y.txt", "b"}});
    f.write_pack(f.shipped, "res_config", {{"t.txt", "c"}});
    std::string error;
    ASSERT_TRUE(f.data().Init_mainAB(error)) << error;
    engine::log::capture logs;
    EXPECT_EQ(f.text_of("config/t"), "c");
    EXPECT_TRUE(logs.contains("manifest不正确"));
    EXPECT_EQ(f.text_of("a/x"), "a");  // a dependency cycle opens both packs
    EXPECT_EQ(f.text_of("b/y"), "b");
}

TEST(content_packs, pack_file_that_is_not_an_archive_is_treated_as_missing) {
    pack_folders f;
    // One file is plain text and the other starts with the zip signature but breaks off, so
    // recognising the first bytes is not enough. The first falls back to the shipped pack; res_map
    // has no second pack and falls back to the built-in file.
    pack_folders::write_file(f.downloaded / "res_config", "not a zip archive");
    f.write_pack(f.shipped, "res_config", {{"t_a.txt", "shipped"}});
    pack_folders::write_file(f.shipped / "res_map", "PK\x03\x04 truncated");
    f.write_builtin("map/home.xml", "<map/>");
    engine::log::capture logs;
    EXPECT_EQ(f.text_of("config/t_a"), "shipped");
    EXPECT_EQ(f.text_of("map/home"), "<map/>");
    EXPECT_TRUE(logs.contains("content pack not usable")) << ::testing::PrintToString(logs.lines());
    // The failure is remembered as a null entry under the pack's name.
    EXPECT_EQ(f.data().m_assets.at("res_map"), nullptr);
}

// Here the archive itself opens, since its directory is intact, and the damage shows when the
// entry is read. The fallback therefore has to work after a pack was already accepted.
TEST(content_packs, a_damaged_entry_sets_its_pack_aside_and_the_lookup_goes_on_as_if_it_were_missing) {
    pack_folders f;
    f.write_pack(f.downloaded, "res_config",
                 {{"t_a.txt", std::string(2000, 'd')}, {"t_b.txt", "downloaded b"}});
    f.write_pack(f.shipped, "res_config", {{"t_a.txt", "shipped"}, {"t_b.txt", "shipped b"}});
    // The downloaded entry's data no longer matches what its headers say.
    const auto file = f.downloaded / "res_config";
    std::ifstream in(file, std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    // Closed before the same path is opened for writing below.
    in.close();
    const auto name = bytes.find("t_a.txt");  // in the entry's local header, then its extra field
    // In a zip local header the two bytes right before the name hold the length of the extra
    // field, low byte first. The data starts after the 7 characters of the name plus that length.
    // The casts keep bytes above 127 from turning negative in the sum.
    const auto data = name + 7 + static_cast<unsigned char>(bytes[name - 2]) +
                      (static_cast<unsigned char>(bytes[name - 1]) << 8);
    // The XOR changes each of the four bytes but not the length, so offsets and sizes still fit
    // and just the content disagrees with its checksum.
    for (std::size_t i = 0; i < 4; ++i) bytes[data + i] = static_cast<char>(bytes[data + i] ^ 0x5a);
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the lookup reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    engine::log::capture logs;
    EXPECT_EQ(f.text_of("config/t_a"), "shipped");
    EXPECT_TRUE(logs.contains("content pack damaged, treated as missing: " + file.string() + ": t_a.txt: "))
        << ::testing::PrintToString(logs.lines());
    EXPECT_EQ(f.text_of("config/t_b"), "shipped b");  // the damaged file stays aside for the run
}

TEST(content_packs, a_downloaded_manifest_naming_a_file_outside_the_pack_folders_opens_nothing_there) {
    pack_folders f;
    // Archives named x do exist here, so an absent m_assets entry shows that the name itself was
    // refused, not that a file could not be found.
    f.write_pack(f.data_folder, "x", {{"secret.txt", "outside"}});
    f.write_pack(f.shipped, "x", {{"secret.txt", "outside"}});
    f.write_manifest(f.downloaded, R"({"packs": {"res_a": ["../x", "res_b"], "res_b": []}})");
    f.write_pack(f.shipped, "res_a", {{"y.txt", "a"}});
    f.write_pack(f.shipped, "res_b", {{"z.txt", "b"}});
    engine::log::capture logs;
    std::string error;
    ASSERT_TRUE(f.data().Init_mainAB(error)) << error;
    EXPECT_EQ(f.text_of("a/y"), "a");
    EXPECT_TRUE(logs.contains("manifest: '../x' is not a pack name, skipped"));
    EXPECT_EQ(f.data().m_assets.count("../x"), 0u);
    // One bad name does not spoil the list: the dependency after it is still opened.
    EXPECT_NE(f.data().m_assets.at("res_b"), nullptr);
}

TEST(content_packs, a_manifest_that_fails_validation_fails_the_pack_start) {
    // Broken JSON, a string where a list belongs, and a number where a pack name belongs. In each
    // case m_manifest stays unset, so no half-read manifest is left behind.
    for (const char* text : {"{", R"({"packs": {"res_a": "res_b"}})", R"({"packs": {"res_a": [1]}})"}) {
        pack_folders f;
        f.write_manifest(f.shipped, text);
        std::string error;
        EXPECT_FALSE(f.data().Init_mainAB(error)) << text;
        EXPECT_EQ(error.rfind("manifest", 0), 0u) << text << ": " << error;
        EXPECT_FALSE(f.data().m_manifest) << text;
    }
}

TEST(content_packs, version_comparison_discards_unless_same_minor_and_higher_patch) {
    struct version_case {
        const char* shipped;
        const char* downloaded;
        bool discard;
    };
    const version_case cases[] = {
        {"1.2.3", "1.2.5", false}, {"1.2.5", "1.2.5", true}, {"1.2.6", "1.2.5", true},
        {"1.3.0", "1.2.9", true},  {"2.0.0", "1.9.9", true}, {"1.2.3.7", "1.2.4.1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(game_data::newverison_apk(c.shipped, c.downloaded), c.discard)
            << c.shipped << " " << c.downloaded;
    int parts[3];
    for (const char* bad : {"1.2", "1.x.3", "", "1..3"})
        EXPECT_FALSE(game_data::parse_version(bad, parts)) << bad;
}

// Runs the whole load for both outcomes. Kept downloads supply the reported version; after a
// discard it is the shipped one, and every pack file, including the manifest file, must be gone.
TEST(content_packs, version_check_keeps_or_discards_the_downloaded_packs) {
    struct check_case {
        const char* shipped;
        const char* downloaded;
        const char* version;
        bool kept;
    };
    const check_case cases[] = {
        {"1.2.3", "1.2.5", "1.2.5", true},
        {"1.2.5", "1.2.5", "1.2.5", false},
        {"1.3.0", "1.2.9", "1.3.0", false},
        {"2.0.0", "1.9.9", "2.0.0", false},
    };
    for (const auto& c : cases) {
        pack_folders f;
        f.write_version(f.shipped, c.shipped);
        f.write_version(f.downloaded, c.downloaded);
        f.write_pack(f.downloaded, "res_config", {{"t_a.txt", "downloaded"}});
        f.write_pack(f.downloaded, "res", {{"root.txt", "downloaded"}});
        f.write_manifest(f.downloaded, R"({"packs": {}})");
        // Only the pack files of the packs folder are ever discarded: nothing of the data folder
        // itself, no folder, no link, no other name, no file of a pack's name that is no pack.
        const fs::path kept_files[] = {f.data_folder / "store.sqlite",  f.data_folder / "res_mine",
                                       f.data_folder / "res/notes.txt", f.data_folder / "StreamingAssets",
                                       f.downloaded / "res_dir/inside", f.downloaded / "notes.txt",
                                       f.downloaded / "res_notes.txt",  f.downloaded / "res_old"};
        for (const auto& file : kept_files) pack_folders::write_file(file, "mine");
        // A link with a pack-like name: the clean-up must leave the link in place as well as the
        // file it points to.
        fs::create_symlink(f.data_folder / "res_mine", f.downloaded / "res_link");
        f.write_builtin("update/t_lang_update.txt", "id,cn,en,ft\n");
        engine::log::capture logs;
        std::string error;
        ASSERT_TRUE(f.data().load(error)) << error;
        EXPECT_EQ(f.data().version, c.version) << c.shipped;
        EXPECT_TRUE(logs.contains(std::string("version: ") + c.version));
        for (const char* name : {"res_config", "res_version", "res", "StreamingAssets"})
            EXPECT_EQ(fs::exists(f.downloaded / name), c.kept) << c.shipped << " " << name;
        for (const auto& file : kept_files) EXPECT_TRUE(fs::exists(file)) << c.shipped << " " << file;
        EXPECT_TRUE(fs::is_symlink(f.downloaded / "res_link")) << c.shipped;
        // Nine counts the entries of the downloaded folder before deletion: four pack files,
        // res_dir, notes.txt, res_notes.txt, res_old and res_link. The line is logged when
        // downloads are discarded, hence the comparison with !c.kept.
        EXPECT_EQ(logs.contains("persistent data entries: 9"), !c.kept)
            << ::testing::PrintToString(logs.lines());
        for (const char* name : {"res_config", "res_version", "res", "StreamingAssets"})
            EXPECT_EQ(logs.contains("deleted stale content pack " + (f.downloaded / name).string()), !c.kept)
                << c.shipped << " " << name;
    }
}

// With no readable version the downloads cannot be compared, so they are dropped and the load
// still succeeds with the shipped 1.0.0.
TEST(content_packs, unreadable_downloaded_version_discards_the_downloads) {
    pack_folders f;
    f.write_version(f.shipped, "1.0.0");
    pack_folders::write_file(f.downloaded / "res_version", "garbage");
    f.write_pack(f.downloaded, "res_config", {{"t_a.txt", "downloaded"}});
    f.write_builtin("update/t_lang_update.txt", "id,cn,en,ft\n");
    std::string error;
    ASSERT_TRUE(f.data().load(error)) << error;
    EXPECT_EQ(f.data().version, "1.0.0");
    EXPECT_FALSE(fs::exists(f.downloaded / "res_config"));
}

// Unlike a downloaded version, the shipped one is required: there is nothing to fall back on, so
// load returns false with the cause in its error.
TEST(content_packs, missing_or_malformed_shipped_version_fails_the_load) {
    struct bad_case {
        std::string pack_text;
        std::string cause;
    };
    const bad_case cases[] = {
        {"", "shipped version: "},
        {pack_folders::version_xml("1.2"), "version '1.2' is not major.minor.patch"},
    };
    for (const auto& c : cases) {
        pack_folders f;
        // An empty pack_text stands for no version pack at all, not for an empty version file.
        if (!c.pack_text.empty()) f.write_pack(f.shipped, "res_version", {{"version.xml", c.pack_text}});
        std::string error;
        EXPECT_FALSE(f.data().load(error));
        EXPECT_NE(error.find(c.cause), std::string::npos) << error;
    }
}

TEST(content_packs, manifest_is_required_when_packs_are_used) {
    pack_folders f;
    std::string error;
    EXPECT_FALSE(f.data().Init_mainAB(error));
    EXPECT_NE(error.find("AssetBundleManifest"), std::string::npos);
    // The same call now succeeds, because with an empty streaming path there are no packs whose
    // dependencies would need a manifest.
    f.w.service<engine::application>().set_streaming_assets_path("");
    EXPECT_TRUE(f.data().Init_mainAB(error));  // built-in resources only: no manifest needed
}

TEST(content_packs, packer_output_is_read_back_and_does_not_change_between_runs) {
    pack_folders f;
    pack_folders::write_file(f.root / "content/config/t_a.txt", "id\n1\n");
    pack_folders::write_file(f.root / "content/ui/image/en/icon.png", "png");
    pack_folders::write_file(f.root / "content/pack_dependencies.json",
                             R"({"packs": {"res_config": ["res_ui_image_en"]}})");
    std::string error;
    ASSERT_TRUE(game::build_content_packs(f.root / "content", f.shipped, error)) << error;
    auto bytes_of = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // The first run's bytes are held so that the second run over the same content can be compared
    // whole; a build time written into the archive would make them differ.
    const std::string first = bytes_of(f.shipped / "res_config");
    ASSERT_TRUE(game::build_content_packs(f.root / "content", f.shipped, error)) << error;
    EXPECT_EQ(bytes_of(f.shipped / "res_config"), first);
    // A file directly under content would go into the pack named res, so the absence of that pack
    // shows that pack_dependencies.json was left out.
    EXPECT_FALSE(fs::exists(f.shipped / "res"));  // the dependency file is not packed
    ASSERT_TRUE(f.data().Init_mainAB(error)) << error;
    ASSERT_TRUE(f.data().m_manifest);
    EXPECT_EQ(f.data().m_manifest->GetAllDependencies("res_config"),
              std::vector<std::string>{"res_ui_image_en"});
    EXPECT_EQ(f.text_of("config/t_a"), "id\n1\n");
    // Nobody asked for the icon: this pack was opened because reading config/t_a pulled in the
    // dependency of res_config.
    EXPECT_NE(f.data().m_assets.at("res_ui_image_en"), nullptr);

    // Asset paths carry no extension, so t_a.txt and t_a.png would both answer to config/t_a. The
    // packer refuses instead of picking one.
    pack_folders::write_file(f.root / "content/config/t_a.png", "clash");
    EXPECT_FALSE(game::build_content_packs(f.root / "content", f.shipped, error));
    EXPECT_NE(error.find("two files for the asset config/t_a"), std::string::npos) << error;
}

// Covers both ends of the arrow: a pack with content may not depend on one without, and a pack
// without content may not declare dependencies either.
TEST(content_packs, packer_refuses_a_dependency_on_a_pack_without_content) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"packs": {"res_config": ["res_missing"]}})",
         "res_config -> res_missing names a pack without content"},
        {R"({"packs": {"res_missing": ["res_config"]}})",
         "res_missing -> res_config names a pack without content"},
    };
    for (const auto& [declared, cause] : cases) {
        pack_folders f;
        pack_folders::write_file(f.root / "content/config/t_a.txt", "id\n1\n");
        pack_folders::write_file(f.root / "content/pack_dependencies.json", declared);
        std::string error;
        EXPECT_FALSE(game::build_content_packs(f.root / "content", f.shipped, error)) << declared;
        EXPECT_EQ(error, std::string("pack_dependencies.json: ") + cause);
    }
}

TEST(content_packs, packer_removes_a_stale_pack_whose_content_is_gone_and_nothing_else) {
    pack_folders f;
    pack_folders::write_file(f.root / "content/config/t_a.txt", "id\n1\n");
    pack_folders::write_file(f.root / "content/map/home.xml", "<map/>");
    // A file the packer did not make, placed in its output folder to check that the clean-up is
    // limited to packs.
    pack_folders::write_file(f.shipped / "notes.txt", "mine");
    std::string error;
    ASSERT_TRUE(game::build_content_packs(f.root / "content", f.shipped, error)) << error;
    ASSERT_TRUE(fs::exists(f.shipped / "res_map"));
    fs::remove_all(f.root / "content/map");
    ASSERT_TRUE(game::build_content_packs(f.root / "content", f.shipped, error)) << error;
    EXPECT_FALSE(fs::exists(f.shipped / "res_map"));
    EXPECT_TRUE(fs::exists(f.shipped / "res_config"));
    EXPECT_TRUE(fs::exists(f.shipped / "StreamingAssets"));
    EXPECT_TRUE(fs::exists(f.shipped / "notes.txt"));
    ASSERT_TRUE(f.data().Init_mainAB(error)) << error;
    // nullopt means the manifest does not know the pack, which differs from an empty list for a
    // pack without dependencies. The rebuild must therefore drop res_map from the manifest as well
    // as its file.
    EXPECT_EQ(f.data().m_manifest->GetAllDependencies("res_map"), std::nullopt);
}

TEST(content_packs, shipped_build_packs_start_the_data_layer) {
    engine::world w;
    w.service<engine::application>().set_streaming_assets_path(DELVE_SHIPPED_DIR);
    engine::log::capture logs;
    // Fetched after the world exists, because instance() hands out the game_data of the current
    // world.
    auto& data = game_data::instance();
    std::string error;
    // The three steps build on each other in this order, and each ASSERT stops the test with that
    // step's own error instead of a later follow-up failure.
    ASSERT_TRUE(data.load(error)) << error;
    ASSERT_TRUE(data.Init_mainAB(error)) << error;
    ASSERT_TRUE(data.load_txt(error)) << error;
    EXPECT_EQ(data.version, "1.0.0");
    EXPECT_TRUE(logs.contains("version: 1.0.0"));
    EXPECT_NE(data.m_assets.at("res_config"), nullptr);  // no built-in folder: texts came from the packs
    EXPECT_NE(data.m_languages_s.find("100001"), data.m_languages_s.end());
}

}  // namespace
