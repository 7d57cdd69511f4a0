#pragma once
// The game data singleton: settings, tables, texts and content packs. Made on first use;
// it belongs to the running world and goes with it.
#include <charconv>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_db.h"
#include "engine/assets/content_pack.h"
#include "game/data/enums.h"
#include "game/data/game_tables.h"
#include "game/data/language.h"

namespace engine {
class world;
}

namespace game {

class content_pack_source;

// The table containers and their getters come from `game_tables`; `load_txt` fills them.
class game_data : public game_tables {
public:
    explicit game_data(engine::world& w);
    ~game_data();
    game_data(const game_data&) = delete;
    game_data& operator=(const game_data&) = delete;

    static game_data& instance();

    // Start-up steps of the root object; each returns false with the cause in `error`.
    // load: language choice, version check, update texts.
    bool load(std::string& error);
    // Opens the pack manifest (when packs are in use).
    bool Init_mainAB(std::string& error);
    // Reads every table once, in the catalogue's order. A failure leaves the tables as they were
    // before the call (empty at start-up), names file, row, column and line in `error` (not logged),
    // and the next call loads again.
    bool load_txt(std::string& error);
    bool tables_loaded() const { return m_tables_loaded; }

    // ---- Service settings --------------------------------------------------------------------
    // From the build's settings file "settings/services" (built-in resources), overridden key by
    // key by "services.xml" in the writable data folder. Secrets are empty unless a build sets them
    // and are never logged.
    std::string m_down_url;
    std::string m_notice_url;  // m_down_url + "notice.xml"
    std::string m_config_url;  // m_down_url + "config.xml"
    std::string m_asset_url;   // m_down_url + "assetbundle/"
    std::string clientID;
    std::string ClientToken;
    std::string ServerURL;
    std::string GameID_android;
    std::string GameID_iphone;
    std::string KestrelDevkey;
    std::string KestrelAppID;
    std::string appid;
    std::string channelid = "taptap";
    // Network time: addresses joined by "|" (none: the wall clock sets the clock), each request's
    // time-out and the pause after a round where every source failed, in milliseconds.
    std::string time_sources;
    std::string time_source_timeout_ms = "5000";
    std::string time_source_retry_ms = "2000";
    // Spacing of online retries: the first wait and its doubling's cap, in milliseconds.
    std::string net_retry_ms = "1000";
    std::string net_retry_max_ms = "30000";
    // The largest downloaded content archive, in bytes.
    std::string archive_max_bytes = "268435456";
    // The identity service's signing key; empty: nothing is sent. Never logged.
    std::string identity_sign_key;
    // A whole number above zero from the settings; the default, logged, otherwise (`what` names
    // the unit in the log line).
    static std::int64_t positive_setting(const std::string& text, const char* name, std::int64_t fallback,
                                         const char* what);
    static std::chrono::milliseconds setting_ms(const std::string& text, const char* name, int fallback) {
        return std::chrono::milliseconds(positive_setting(text, name, fallback, "a time in milliseconds"));
    }
    // The store-rating prompt's addresses: the TapTap page, and the Google app id and web page.
    std::string store_page_url;
    std::string app_package_id;
    std::string store_web_url;
    // Reads settings from XML text (<services><setting name="..." value="..."/></services>); only
    // the names present change. False with the cause when the text is not such a document.
    bool apply_service_settings(std::string_view xml_text, std::string_view source, std::string& error);

    // ---- Handed over by the root object when it wakes -------------------------------------------
    e_platform m_platform = e_platform::Google;  // the store build
    bool m_asset_test = false;                   // content packs are used even without shipped ones

    // ---- Run-wide values ---------------------------------------------------------------------
    int m_link_times = 0;  // failed network requests in this run
    std::string uid;       // the player's user id, set after the store login
    const std::vector<int> m_elites;
    // Where the profile and per-map state are saved: "save2" on TapTap builds, else "save1".
    std::string m_save_id() const;
    int get_local_ver() const { return 270; }

    // ---- Analytics ---------------------------------------------------------------------------
    // Sends "<platform>_<event_name>" with the '_'-separated keys paired to the values at the same
    // position (empty keys skipped; keys without a value get an empty one).
    void custon_event(std::string_view event_name, std::string_view event_keys,
                      std::string_view event_values);
    // Sends the standard purchase event: currency "CNY", revenue `num`, quantity "1".
    void income_event(std::string_view event_name, float num);

    // ---- Language ----------------------------------------------------------------------------
    e_language m_language = e_language::English;
    std::unordered_map<std::string, s_t_language> m_languages_s;
    std::unordered_map<std::string, s_t_language> m_language_update;
    // The text of `id` in the current language with every space made a no-break space, then used
    // as a format with "{0}".."{2}"; an absent id gives the id itself.
    template <class... Paras>
    std::string get_t_language(std::string_view id, const Paras&... paras) const {
        static_assert(sizeof...(Paras) <= 3, "a text takes at most three arguments");
        return format_language_text(id, lookup_with_no_break_spaces(id), {format_argument(paras)...});
    }
    // The text of `id` from the update table, spaces unchanged; an absent id gives the id.
    std::string get_t_language_update(std::string_view id) const;
    // The same used as a format with "{0}".
    std::string get_t_language_update(std::string_view id, const std::string& argument) const {
        return format_language_text(id, get_t_language_update(id), {argument});
    }
    // The texture `name` (its file name only) under the current language's image folder, or nothing.
    std::optional<engine::asset> get_language_texture(std::string_view name);
    // Its asset path, "ui/image/" + "cn/", "ft/" or "en/" + the file name.
    std::string get_language_texture_path(std::string_view name) const;
    // The device's system language as the engine reports it (a locale name).
    std::string GetSystemLanguage() const;
    // Reads a language table (every row, header included) into `into`; a later row with the same id
    // replaces the earlier one. False with the cause when a row has fewer than four cells.
    bool load_language_table(const std::string& file, std::unordered_map<std::string, s_t_language>& into,
                             std::string& error);
    // The three config language tables into m_languages_s, in order (a later table wins).
    bool load_language_texts(std::string& error);

    // ---- Content packs -----------------------------------------------------------------------
    std::map<std::string, std::unique_ptr<engine::content_pack>> m_assets;  // null after a failed open
    std::optional<engine::pack_manifest> m_manifest;
    std::string version;  // "major.minor.patch" of the packs in use
    // The asset at `name`: from its content pack (downloaded copy first, then shipped), else from
    // the built-in resources; nothing when neither holds it.
    std::optional<engine::asset> get_asset_res(std::string_view name);
    // "res_" + the folder part of `path` with '/' made '_' ("config/t_skill" -> "res_config"), or
    // "res" when the path has no folder.
    static std::string get_bundle_name(std::string_view path);
    // Whether the downloaded packs are to be discarded: major or minor differ, or the shipped patch
    // is at least the downloaded one. Both texts must parse (see parse_version).
    static bool newverison_apk(std::string_view stream_version, std::string_view persistent_version);
    // Reads "major.minor.patch" (further parts ignored); false when fewer than three numbers.
    static bool parse_version(std::string_view text, int (&parts)[3]);
    // Whether lookups go through the packs: a shipped folder is configured or the root object
    // asks for pack tests.
    bool uses_packs() const;
    // The folder of the packs shipped with the game; empty when none is configured.
    std::filesystem::path shipped_folder() const;
    // Where downloaded packs live: their own subfolder "packs" of the data folder, so discarding
    // them never touches anything else there. Empty without a data folder.
    std::filesystem::path downloaded_folder() const;
    // Whether a file name is one a pack file has: "res", "res_..." or the manifest "StreamingAssets".
    static bool is_pack_file_name(std::string_view name);

private:
    friend class content_pack_source;
    // The open pack of that name, opening its dependencies first; null when no file opens.
    engine::content_pack* get_AssetBundle(const std::string& name);
    void get_AssetBundleDependence(const std::string& assetbundle_name);
    // Opens the pack file of that name (downloaded copy first) into m_assets, dependencies aside.
    engine::content_pack* open_pack_file(const std::string& name);
    // The pack that holds `path` (opened on first use) and the entry's name inside it.
    engine::content_pack* pack_of(std::string_view path, std::string& entry_name);
    std::optional<engine::asset> read_from_packs(std::string_view path);
    bool packs_hold(std::string_view path);
    bool check_version(std::string& error);
    void discard_downloaded_packs();
    void load_service_settings();
    void install_pack_source();
    void uninstall_pack_source();

    static std::string lookup_text(const std::unordered_map<std::string, s_t_language>& table,
                                   std::string_view id, e_language language);
    std::string lookup_with_no_break_spaces(std::string_view id) const;
    static std::string format_language_text(std::string_view id, const std::string& text,
                                            std::vector<std::string> arguments);
    static std::string format_argument(std::string_view text) { return std::string(text); }
    static std::string format_argument(const std::string& text) { return text; }
    static std::string format_argument(const char* text) { return text; }
    template <class T>
    requires std::is_arithmetic_v<T>
    static std::string format_argument(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else if constexpr (std::is_floating_point_v<T>)
            return format_number(value);
        else
            return std::to_string(value);
    }
    // Shortest text that reads back as the same number of its own type ("1.5", "6"; 0.1f gives
    // "0.1", where widening it to double first would give "0.10000000149011612").
    template <std::floating_point F>
    static std::string format_number(F number) {
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, number);
        return ec == std::errc() ? std::string(buf, end) : std::string();
    }

    engine::world& m_world;
    std::set<std::filesystem::path> m_damaged_packs;  // pack files set aside for the rest of the run
    std::shared_ptr<content_pack_source> m_pack_source;

    // ---- Tables ------------------------------------------------------------------------------
    // The containers and getters are in the base `game_tables`.
    bool m_tables_loaded = false;
};

}  // namespace game
