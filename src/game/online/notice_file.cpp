/*
 * Parses the notice XML, picks the text of one language and copies the optional promotion values.
 */
#include "game/online/notice_file.h"

#include <pugixml.hpp>

namespace game {

bool read_notice_file(std::string_view xml, const std::string& lang, notice_file& out, std::string& error) {
    pugi::xml_document doc;
    if (const auto parsed = doc.load_buffer(xml.data(), xml.size()); !parsed) {
        error = std::string("notice.xml is not XML: ") + parsed.description();
        return false;
    }
    const pugi::xml_node root = doc.child("root");
    const pugi::xml_node text = root.child(lang.c_str());
    if (!text) {
        error = "notice.xml has no text for the language '" + lang + "'";
        return false;
    }
    // Reset only after both checks, so a false return leaves `out` untouched.
    out = notice_file{};
    // Going byte by byte is fine in UTF-8, where 0x20 never occurs inside a longer character.
    for (const char c : std::string_view(text.text().get())) {
        if (c == ' ')
            out.text += "\u00a0";
        else
            out.text += c;
    }
    // An element that is present but empty gives an empty string, not nullopt.
    if (const pugi::xml_node url = root.child("ad_url")) out.ad_url = url.text().get();
    if (const pugi::xml_node code = root.child("ad_code")) out.ad_code = code.text().get();
    return true;
}

}  // namespace game
