/*
 * Checks how files on disk become assets looked up by path, and how the database caches the
 * objects made from them. The folder tests build a small tree with a content root and a sibling
 * folder beside it, then query it through differently spelt roots and through links that point
 * outside. The cache test uses in-memory sources and follows one path through a change of sources,
 * a loader that refuses and a second object type.
 */
#include "engine/assets/asset_db.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/memory_source.h"

namespace {

namespace fs = std::filesystem;

// The elsewhere folder sits beside the content root, so a file there can be reached from the root
// only through a link. The whole tree is deleted with the object.
struct content_folder {
    fs::path root, content;
    content_folder() {
        std::string pattern = (fs::temp_directory_path() / "delve-assets-XXXXXX").string();
        root = mkdtemp(pattern.data());
        content = root / "content";
        write(content / "config/t_a.txt", "table a");
        // The extension is in upper case on purpose: the asset's kind is expected as "png", and
        // the lookup leaves the extension out.
        write(content / "ui/image/en/Icon.PNG", "png");
        write(content / "t_root.txt", "at the top");
        write(root / "elsewhere/sounds/hit.wav", "wav");
        write(root / "elsewhere/t_target.txt", "linked file");
    }
    ~content_folder() {
        // The overload with an error code keeps a failed clean-up from throwing out of the
        // destructor.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
};

TEST(folder_source, indexes_every_file_by_its_path_under_the_root_however_the_root_is_spelt) {
    content_folder f;
    fs::create_directory_symlink(f.content, f.root / "linked_content");
    const fs::path spellings[] = {f.content, f.content.string() + "/", f.root / "elsewhere/../content",
                                  f.root / "linked_content"};
    for (const auto& root : spellings) {
        engine::folder_source s(root);
        EXPECT_EQ(s.read("config/t_a"), "table a") << root;
        // A backslash and an explicit extension must find the same entry as the plain key
        // 'config/t_a'.
        EXPECT_EQ(s.read("config\\t_a.txt"), "table a") << root;
        EXPECT_EQ(s.read("t_root"), "at the top") << root;
        auto icon = s.load("ui/image/en/Icon");
        ASSERT_TRUE(icon) << root;
        EXPECT_EQ(icon->kind, "png");
        EXPECT_TRUE(icon->is_texture());
        EXPECT_FALSE(s.contains("config/t_b")) << root;
        // Keys start below the root, so the root's own folder name is not part of them.
        EXPECT_FALSE(s.contains("content/config/t_a")) << root;
    }
}

TEST(folder_source, a_linked_file_is_found_by_its_own_path_and_a_linked_folder_is_not_entered) {
    content_folder f;
    fs::create_symlink(f.root / "elsewhere/t_target.txt", f.content / "config/t_linked.txt");
    fs::create_directory_symlink(f.root / "elsewhere/sounds", f.content / "sounds");
    engine::folder_source s(f.content);
    EXPECT_EQ(s.read("config/t_linked"), "linked file");
    // The link is indexed under the place where it stands. Resolving it first would give a path
    // outside the root, and the lookup above would fail.
    EXPECT_FALSE(s.contains("elsewhere/t_target"));
    EXPECT_FALSE(s.contains("../elsewhere/t_target"));
    EXPECT_FALSE(s.contains("sounds/hit"));
}

TEST(folder_source, a_missing_root_holds_nothing) {
    engine::folder_source s(fs::temp_directory_path() / "delve-no-such-folder");
    EXPECT_FALSE(s.contains("config/t_a"));
    // A missing file reads as nullopt, which a caller can tell apart from an empty file.
    EXPECT_EQ(s.read("config/t_a"), std::nullopt);
}

TEST(asset_db, a_change_of_sources_forgets_the_cache_but_not_what_holders_keep) {
    engine::asset_db assets;
    auto first = std::make_shared<engine::testing::memory_source>();
    first->put("data/n", "txt", "old");
    assets.add_source(first);
    std::string error;
    auto make = [](const engine::asset& a, std::string&) { return std::make_shared<std::string>(a.bytes); };
    // The shared pointer kept here must outlive the cache entry, as checked after the sources
    // change.
    auto held = assets.load_cached<std::string>("data/n", make, error);

    // A pack added in front now answers for the path.
    auto newer = std::make_shared<engine::testing::memory_source>();
    newer->put("data/n", "txt", "new");
    assets.clear_sources();
    assets.add_source(newer);
    // Same path and type as the first load, so getting "new" shows that the cached "old" was
    // dropped.
    EXPECT_EQ(*assets.load_cached<std::string>("data/n", make, error), "new");
    EXPECT_EQ(*held, "old");

    // A refusal is not cached, and types of one path are cached apart.
    auto refuse = [](const engine::asset&, std::string& err) {
        err = "refused";
        return std::shared_ptr<int>();
    };
    // A std::string for this path is already cached at this point; asking for an int must still
    // run the loader and not find that object.
    EXPECT_EQ(assets.load_cached<int>("data/n", refuse, error), nullptr);
    EXPECT_EQ(error, "refused");
    auto count = [](const engine::asset& a, std::string&) {
        return std::make_shared<int>(int(a.bytes.size()));
    };
    // Succeeds only if the refusal just before left nothing behind; 3 is the length of "new".
    EXPECT_EQ(*assets.load_cached<int>("data/n", count, error), 3);
}

}  // namespace
