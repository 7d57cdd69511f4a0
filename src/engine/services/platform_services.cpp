/*
 * Answers package queries from a list, derives a device id per application, and records addresses
 * whose scheme is http or https.
 */
#include "engine/services/platform_services.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <fstream>

#include "engine/core/log.h"

namespace engine {

bool platform_services::is_installed(std::string_view package) const {
    return std::find(m_installed.begin(), m_installed.end(), package) != m_installed.end();
}

std::string platform_services::device_id(std::string_view app_id) const {
    // An unset optional means not looked up yet. A failed read is kept as an empty id, so the file
    // is tried once, and an id set beforehand prevents the read.
    if (!m_machine_id) {
        std::ifstream in("/etc/machine-id");
        std::string id;
        std::getline(in, id);
        m_machine_id = id;
    }
    if (m_machine_id->empty()) return {};
    // A line read by getline holds no newline, so the separator keeps id and application from
    // running together.
    const std::string text = *m_machine_id + "\n" + std::string(app_id);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

bool platform_services::open_url(std::string url) {
    // Without a colon, min turns npos into the full length, so the view stays inside the string.
    const std::string_view scheme(url.data(), std::min(url.find(':'), url.size()));
    std::string lower(scheme);
    std::ranges::transform(lower, lower.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower != "http" && lower != "https") {
        log::error("not opened, not an http(s) address: " + url);
        return false;
    }
    m_opened_urls.push_back(std::move(url));
    return true;
}

}  // namespace engine
