/*
 * Gives a test throwaway content folders on disk and a world that reads from them. The constructor
 * makes the folders and then hands their paths to the application and asset_db services; the
 * destructor deletes the tree. Tests write files through the helpers and read them back through
 * data() or text_of().
 */
#pragma once
// A world whose shipped, data and built-in folders are fresh temporary folders (the downloaded packs
// in their subfolder of the data folder), with helpers that write real pack files into them.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/content_pack.h"
#include "engine/core/application.h"
#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace fs = std::filesystem;

struct pack_folders {
    fs::path root, shipped, data_folder, downloaded, builtin;
    engine::world w;

    pack_folders() {
        // mkdtemp overwrites the six X's in place, so it needs this writable string; the unique
        // name keeps test runs apart.
        std::string pattern = (fs::temp_directory_path() / "delve-packs-XXXXXX").string();
        root = mkdtemp(pattern.data());
        shipped = root / "shipped";
        data_folder = root / "data";
        downloaded = data_folder / "packs";
        builtin = root / "builtin";
        // The data folder is not listed because it is created as the parent of downloaded.
        for (const auto& f : {shipped, downloaded, builtin}) fs::create_directories(f);
        auto& app = w.service<engine::application>();
        app.set_streaming_assets_path(shipped.string());
        app.set_data_path(data_folder.string());
        w.service<engine::asset_db>().set_builtin_root(builtin);
    }
    ~pack_folders() {
        // The error_code form does not throw on a file system error; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    game::game_data& data() { return game::game_data::instance(); }

    static void write_file(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        // The temporary stream closes at the end of the statement, so the file is complete before
        // anything reads it. An existing file is replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    void write_pack(const fs::path& folder, const std::string& name,
                    std::vector<engine::pack_entry> entries) {
        std::string error;
        ASSERT_TRUE(engine::write_content_pack(folder / name, std::move(entries), error)) << error;
    }
    static std::string version_xml(const std::string& ver) {
        return "<root><version ver=\"" + ver + "\"/></root>";
    }
    void write_version(const fs::path& folder, const std::string& ver) {
        write_pack(folder, "res_version", {{"version.xml", version_xml(ver)}});
    }
    void write_manifest(const fs::path& folder, const std::string& json) {
        write_pack(folder, "StreamingAssets", {{"AssetBundleManifest.json", json}});
    }
    // Refreshes the built-in index after files were written.
    void write_builtin(const std::string& rel, const std::string& text) {
        write_file(builtin / rel, text);
        w.service<engine::asset_db>().set_builtin_root(builtin);
    }
    std::string text_of(const std::string& path) {
        auto a = data().get_asset_res(path);
        // The marker lets a test tell a missing asset from an empty one.
        return a ? a->bytes : "<none>";
    }
};
