/*
 * Sets up the game's central data object and carries its first start-up steps. Construction
 * installs the pack source and then reads service settings in two layers, the built-in document
 * first and the data folder's file second, both through the same parser, so the later layer
 * overrides single keys. Start-up then picks the language, repairs the downloaded packs, checks
 * the version and loads the update texts, while a separate step parses the pack manifest. Failures
 * in settings are only logged, whereas the start-up steps return false with a cause. The analytics
 * calls at the centre turn game events into named parameters for the world's analytics service.
 */
#include "game/data/game_data.h"

#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>

#include "engine/assets/archive_unpacker.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/analytics.h"

namespace game {
namespace {

const char* platform_name(e_platform p) { return p == e_platform::TapTap ? "TapTap" : "Google"; }

// The pieces are views into `text`, so they are valid only as long as its characters are.
// Neighbouring separators give empty pieces, and an empty text gives one empty piece, so the
// result is never empty: "a__b" gives "a", "", "b".
std::vector<std::string_view> split_on(std::string_view text, char separator) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    while (true) {
        const auto at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

}  // namespace

// The body runs after the in-class defaults are set, so a setting that neither document names
// keeps its default, such as "5000" for the time source time-out.
game_data::game_data(engine::world& w)
    : m_elites{100103201, 100104201, 100203201, 100302201, 100303201, 100402201, 100403201,
               100502201, 100503201, 100603301, 100702201, 100703301, 100803301, 100901301,
               100901302, 100902401, 200101401, 200201301, 200201401, 200301401},
      m_world(w) {
    install_pack_source();
    load_service_settings();
}

game_data::~game_data() { uninstall_pack_source(); }

// Looked up through the current world on every call, so a world must be current, and a kept
// reference must not outlive that world.
game_data& game_data::instance() { return engine::world::current()->service<game_data>(); }

// ---- Service settings ----------------------------------------------------------------------------

bool game_data::apply_service_settings(std::string_view xml_text, std::string_view source,
                                       std::string& error) {
    // Maps each setting name to the string member it fills. A new setting needs a row here, or its
    // name is reported as unknown and its value dropped.
    const std::pair<const char*, std::string game_data::*> fields[] = {
        {"m_down_url", &game_data::m_down_url},
        {"clientID", &game_data::clientID},
        {"ClientToken", &game_data::ClientToken},
        {"ServerURL", &game_data::ServerURL},
        {"GameID_android", &game_data::GameID_android},
        {"GameID_iphone", &game_data::GameID_iphone},
        {"KestrelDevkey", &game_data::KestrelDevkey},
        {"KestrelAppID", &game_data::KestrelAppID},
        {"appid", &game_data::appid},
        {"channelid", &game_data::channelid},
        {"time_sources", &game_data::time_sources},
        {"time_source_timeout_ms", &game_data::time_source_timeout_ms},
        {"time_source_retry_ms", &game_data::time_source_retry_ms},
        {"net_retry_ms", &game_data::net_retry_ms},
        {"net_retry_max_ms", &game_data::net_retry_max_ms},
        {"archive_max_bytes", &game_data::archive_max_bytes},
        {"identity_sign_key", &game_data::identity_sign_key},
        {"store_page_url", &game_data::store_page_url},
        {"app_package_id", &game_data::app_package_id},
        {"store_web_url", &game_data::store_web_url},
    };
    pugi::xml_document doc;
    const auto parsed = doc.load_buffer(xml_text.data(), xml_text.size());
    const auto root = doc.child("services");
    // Checked before any member is written, so a rejected document changes nothing. The parser's
    // description is added only when parsing failed, not when the root element is merely a
    // different one.
    if (!parsed || !root) {
        error = std::string(source) + ": not a <services> settings document" +
                (parsed ? "" : std::string(" (") + parsed.description() + ")");
        return false;
    }
    for (const auto setting : root.children("setting")) {
        const std::string_view name = setting.attribute("name").as_string();
        bool known = false;
        for (const auto& [field_name, field] : fields) {
            if (name != field_name) continue;
            // A setting without a `value` attribute reads as empty and so clears the default or
            // the earlier layer's value. When a name occurs twice, the later one wins.
            this->*field = setting.attribute("value").as_string();
            known = true;
        }
        // Only the name is logged: values may be secrets.
        if (!known)
            engine::log::warning(std::string(source) + ": unknown service setting '" + std::string(name) +
                                 "'");
    }
    // Derived again after every document, since an override may have changed m_down_url. The parts
    // are joined as they are, so the base must end in its own separator: "base/" gives
    // "base/notice.xml".
    m_notice_url = m_down_url + "notice.xml";
    m_config_url = m_down_url + "config.xml";
    m_asset_url = m_down_url + "assetbundle/";
    return true;
}

std::int64_t game_data::positive_setting(const std::string& text, const char* name, std::int64_t fallback,
                                         const char* what) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be consumed: "5000" passes, while "5000ms" stops at the "m" and falls
    // back. Empty text, leading spaces, zero, negative numbers and values too large for 64 bits
    // fall back too.
    if (ec == std::errc() && end == text.data() + text.size() && v > 0) return v;
    engine::log::error(std::string("setting '") + name + "' is not " + what + ": '" + text + "'; using " +
                       std::to_string(fallback));
    return fallback;
}

void game_data::load_service_settings() {
    std::string error;
    if (auto built_in = get_asset_res("settings/services")) {
        if (!apply_service_settings(built_in->bytes, "settings/services", error)) engine::log::error(error);
    }
    const std::string& data = m_world.service<engine::application>().data_path();
    if (data.empty()) return;
    std::ifstream in(std::filesystem::path(data) / "services.xml", std::ios::binary);
    // The override file is optional, so its absence is not logged.
    if (!in) return;
    std::ostringstream text;
    text << in.rdbuf();
    if (!apply_service_settings(text.str(), "services.xml in the data folder", error))
        engine::log::error(error);
}

// ---- Run-wide values -----------------------------------------------------------------------------

std::string game_data::m_save_id() const { return m_platform == e_platform::TapTap ? "save2" : "save1"; }

// ---- Analytics -----------------------------------------------------------------------------------

void game_data::custon_event(std::string_view event_name, std::string_view event_keys,
                             std::string_view event_values) {
    const auto keys = split_on(event_keys, '_');
    const auto values = split_on(event_values, '_');
    std::map<std::string, std::string> parameters;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Skipping an empty key still uses up its position: keys "a__c" with values "1_2_3" send
        // a=1 and c=3. Surplus values are dropped, and a repeated key keeps its last value.
        if (keys[i].empty()) continue;
        parameters[std::string(keys[i])] = i < values.size() ? std::string(values[i]) : std::string();
    }
    m_world.service<engine::analytics>().send_event(
        std::string(platform_name(m_platform)) + "_" + std::string(event_name), std::move(parameters));
}

// The event name is ignored, because the service's standard purchase event is sent instead. `num`
// is formatted as a float without widening, so 0.99f is sent as "0.99".
void game_data::income_event(std::string_view, float num) {
    m_world.service<engine::analytics>().send_event(engine::analytics::purchase_event,
                                                    {{engine::analytics::currency_key, "CNY"},
                                                     {engine::analytics::revenue_key, format_number(num)},
                                                     {engine::analytics::quantity_key, "1"}});
}

// ---- Start-up ------------------------------------------------------------------------------------

bool game_data::load(std::string& error) {
    const std::string locale = GetSystemLanguage();
    m_language = language_of_locale(locale);
    engine::log::info(std::string("language: ") + language_name(m_language) + " (system locale '" + locale +
                      "')");
    // A run that ended inside a content update leaves the installed content whole.
    if (const auto packs = downloaded_folder(); !packs.empty()) engine::archive_unpacker::recover(packs);
    // A failed check ends the step before the update texts are loaded, though the language is
    // already chosen by then.
    if (!check_version(error)) return false;
    return load_language_table("update/t_lang_update", m_language_update, error);
}

bool game_data::Init_mainAB(std::string& error) {
    if (!uses_packs()) return true;
    engine::content_pack* pack = get_AssetBundle("StreamingAssets");
    // A pack that did not open and a pack without the manifest entry both end as an empty `text`,
    // and so share one error.
    auto text = pack != nullptr ? pack->load("AssetBundleManifest") : std::nullopt;
    if (!text) {
        error = "the content pack manifest (AssetBundleManifest in StreamingAssets) is missing";
        return false;
    }
    // Parsed into a local and moved over only on success, so a malformed manifest leaves
    // m_manifest as it was.
    engine::pack_manifest manifest;
    if (!engine::pack_manifest::parse(text->bytes, manifest, error)) return false;
    m_manifest = std::move(manifest);
    return true;
}

}  // namespace game
