// Language texts: the language choice, the text tables and text lookup with format arguments.
#include <charconv>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/data/cvs.h"
#include "game/data/game_data.h"

namespace game {
namespace {

// This is the UTF-8 form of U+00A0, two bytes where an ordinary space is one, so text that uses it
// grows.
constexpr std::string_view k_no_break_space = "\xC2\xA0";

std::string lower(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char matters: std::tolower is undefined for negative values other than
    // EOF, which bytes above 0x7F become where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Splits a locale name into its parts: "zh_Hant_TW.UTF-8@x" -> zh, hant, tw.
std::vector<std::string> locale_parts(std::string_view locale) {
    // Cutting at the first dot or at-sign keeps an encoding or modifier from becoming part of the
    // last piece. With neither present, find_first_of gives npos and substr keeps the whole name.
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets an empty name, or one ending in a separator, still yield an empty last part, so
    // the result holds at least one element.
    while (start <= locale.size()) {
        const auto at = locale.find_first_of("_-", start);
        parts.push_back(
            lower(locale.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return parts;
}

// Composite format: "{n}" takes argument n, "{{" and "}}" are literal braces. False on anything else.
bool composite_format(const std::string& format, const std::vector<std::string>& arguments,
                      std::string& out) {
    // On a false return, out holds whatever was built before the bad brace, so callers must use it
    // only on success.
    out.clear();
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 >= format.size() || format[i + 1] != '}') return false;
            out.push_back('}');
            ++i;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        // The doubled brace has to be tested before the search for a closing one, or "{{0}}" would
        // be read as a placeholder with the index text "{0" and rejected.
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        const auto close = format.find('}', i + 1);
        if (close == std::string::npos) return false;
        std::size_t index = 0;
        const char* first = format.data() + i + 1;
        const char* last = format.data() + close;
        auto [end, ec] = std::from_chars(first, last, index);
        // The whole span between the braces must be one decimal number below the argument count.
        // With two arguments "{1}" passes, while "{}", "{ 1}", "{1:x}" and "{2}" fail.
        if (first == last || ec != std::errc() || end != last || index >= arguments.size()) return false;
        out += arguments[index];
        // Leaves i on the closing brace; the loop's own increment then steps past it.
        i = close;
    }
    return true;
}

}  // namespace

// Parts are checked from left to right and the first known one decides, so a script outranks a
// region after it: "zh_Hant_CN" gives zh, hant, cn and returns at hant.
e_language language_of_locale(std::string_view locale) {
    const auto parts = locale_parts(locale);
    if (parts.empty() || parts[0] != "zh") return e_language::English;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const auto& p = parts[i];
        if (p == "hans" || p == "cn" || p == "sg") return e_language::Simplified;
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return e_language::Tranditional;
    }
    return e_language::English;  // Chinese without a script or region
}

const char* language_name(e_language language) {
    switch (language) {
        case e_language::Simplified:
            return "Simplified";
        case e_language::English:
            return "English";
        case e_language::Tranditional:
            return "Tranditional";
    }
    // Reached only when the value matches none of the enumerators above, for instance after a cast
    // from a stored number.
    return "English";
}

// Returns the locale name as the application gives it; turning it into an e_language is left to
// language_of_locale.
std::string game_data::GetSystemLanguage() const {
    return m_world.service<engine::application>().system_locale();
}

// Rows go straight into the shared map, so those read before a failure stay there when this
// returns false.
bool game_data::load_language_table(const std::string& file,
                                    std::unordered_map<std::string, s_t_language>& into, std::string& error) {
    cvs reader;
    if (!reader.load(file, error)) return false;
    for (int y = 0; y < reader.get_length(); ++y) {
        s_t_language row{reader.get(y, 0), {reader.get(y, 1), reader.get(y, 2), reader.get(y, 3)}};
        // One check after the four reads covers them all, and it comes before the insert so that a
        // row with a bad cell is not stored.
        if (!reader.ok()) {
            error = reader.error();
            return false;
        }
        into.insert_or_assign(row.id, std::move(row));
    }
    return true;
}

// All three files fill one map and a repeated id overwrites, so a later file in this list wins
// over an earlier one. Reordering the list changes which text is shown.
bool game_data::load_language_texts(std::string& error) {
    for (const char* file : {"config/t_lang", "config/t_lang_code", "config/t_localization"})
        if (!load_language_table(file, m_languages_s, error)) return false;
    return true;
}

// A miss returns the id itself, which keeps an untranslated key visible on screen instead of
// leaving a blank.
std::string game_data::lookup_text(const std::unordered_map<std::string, s_t_language>& table,
                                   std::string_view id, e_language language) {
    const auto it = table.find(std::string(id));
    if (it == table.end()) return std::string(id);
    // The enumerator's value is the index into the texts, so value 0 reads the cell right after
    // the id. The enum order and the column order must therefore stay in step.
    auto index = static_cast<std::size_t>(language);
    if (index >= it->second.languages.size()) index = static_cast<std::size_t>(e_language::English);
    return it->second.languages[index];
}

std::string game_data::lookup_with_no_break_spaces(std::string_view id) const {
    const std::string text = lookup_text(m_languages_s, id, m_language);
    // A miss is handed back untouched, because the text is then the id and swapping its spaces
    // would alter the key.
    if (m_languages_s.find(std::string(id)) == m_languages_s.end()) return text;
    std::string out;
    out.reserve(text.size() + 8);
    // Going byte by byte is fine for UTF-8, since 0x20 never occurs inside a multi-byte character.
    for (char c : text) {
        if (c == ' ')
            out += k_no_break_space;
        else
            out.push_back(c);
    }
    return out;
}

std::string game_data::format_language_text(std::string_view id, const std::string& text,
                                            std::vector<std::string> arguments) {
    // Without arguments the text skips the formatter, so "{{" stays doubled and "{0}" is shown
    // literally.
    if (arguments.empty()) return text;
    std::string out;
    if (composite_format(text, arguments, out)) return out;
    // A stray brace in a translation shows the text as it is rather than failing.
    engine::log::error("language text " + std::string(id) + " is not a valid format: " + text);
    return text;
}

std::string game_data::get_t_language_update(std::string_view id) const {
    return lookup_text(m_language_update, id, m_language);
}

// Only the file name survives: under Simplified, "ui\icon\a.png" becomes "ui/icon/a.png", then
// "a.png", and the result is "ui/image/cn/a.png". Backslashes are turned first so that rfind sees
// either kind of separator.
std::string game_data::get_language_texture_path(std::string_view name) const {
    std::string path(name);
    for (char& c : path)
        if (c == '\\') c = '/';
    const auto slash = path.rfind('/');
    const std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    const char* folder = m_language == e_language::Simplified     ? "ui/image/cn/"
                         : m_language == e_language::Tranditional ? "ui/image/ft/"
                                                                  : "ui/image/en/";
    return folder + file;
}

// An asset that exists but is not a texture gives the same empty result as a missing one.
std::optional<engine::asset> game_data::get_language_texture(std::string_view name) {
    auto texture = get_asset_res(get_language_texture_path(name));
    if (!texture || !texture->is_texture()) return std::nullopt;
    return texture;
}

}  // namespace game
