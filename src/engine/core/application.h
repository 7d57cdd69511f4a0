#pragma once
// What the game asks of the device: screen size and resolution, quality level, frame rate,
// the screen's sleep time-out, quitting, folders and the system language.
#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

class application {
public:
    int screen_width() const { return m_screen_width; }
    int screen_height() const { return m_screen_height; }
    // The device's screen in pixels (a window backend or a test sets it).
    void set_screen_size(int width, int height) {
        m_screen_width = width;
        m_screen_height = height;
    }

    int resolution_width() const { return m_resolution_width; }
    int resolution_height() const { return m_resolution_height; }
    bool full_screen() const { return m_full_screen; }
    void set_resolution(int width, int height, bool full_screen) {
        m_resolution_width = width;
        m_resolution_height = height;
        m_full_screen = full_screen;
    }

    int quality_level() const { return m_quality_level; }
    void set_quality_level(int level) { m_quality_level = level; }
    int target_frame_rate() const { return m_target_frame_rate; }
    void set_target_frame_rate(int fps) { m_target_frame_rate = fps; }
    bool never_sleep() const { return m_never_sleep; }
    void set_never_sleep(bool v) { m_never_sleep = v; }

    void quit() { m_quit_requested = true; }
    bool quit_requested() const { return m_quit_requested; }

    // Where the game may write (store, log, downloads).
    const std::string& data_path() const { return m_data_path; }
    void set_data_path(std::string p) { m_data_path = std::move(p); }
    // The read-only folder of content packs shipped with the build; empty when the build ships none
    // (assets then come from the built-in resources only).
    const std::string& streaming_assets_path() const { return m_streaming_assets_path; }
    void set_streaming_assets_path(std::string p) { m_streaming_assets_path = std::move(p); }

    // The device's language as a locale name ("zh_CN", "zh_Hant_TW", "en_US"); by default read
    // from the environment (LC_ALL, LC_MESSAGES, LANG), settable for tests.
    std::string system_locale() const {
        if (m_system_locale) return *m_system_locale;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {  // POSIX precedence
            const char* value = std::getenv(name);
            if (value != nullptr && *value != '\0') return value;
        }
        return {};
    }
    void set_system_locale(std::string locale) { m_system_locale = std::move(locale); }

private:
    int m_screen_width = 1920;
    int m_screen_height = 1080;
    int m_resolution_width = 1920;
    int m_resolution_height = 1080;
    bool m_full_screen = true;
    int m_quality_level = 0;
    int m_target_frame_rate = -1;
    bool m_never_sleep = false;
    bool m_quit_requested = false;
    std::string m_data_path;
    std::string m_streaming_assets_path;
    std::optional<std::string> m_system_locale;
};

}  // namespace engine
