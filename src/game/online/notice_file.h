#pragma once
// The content server's "notice.xml": the news in each language and an optional promotion link
// and code.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct notice_file {
    std::string text;  // of the language asked for, every space made a no-break space
    std::optional<std::string> ad_url;
    std::optional<std::string> ad_code;
};

// Reads `xml` for the language path `lang` ("cn", "en", "ft"); false with the cause when it is not
// XML or has no text for that language.
bool read_notice_file(std::string_view xml, const std::string& lang, notice_file& out, std::string& error);

}  // namespace game
