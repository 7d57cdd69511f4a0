/*
 * Signs a form by sorting its fields by name, joining them, appending the key and hashing the text
 * into lower-case hex.
 */
#include "game/online/identity_sign.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace game {

std::string md5(std::string_view source) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The checks short-circuit, so a failed allocation or digest step yields an empty string.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), source.data(), source.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest, &length) != 1)
        return {};
    static constexpr char hex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

std::string sign_fields(form_fields fields, std::string_view key) {
    // Sorts this function's own copy; stable, so fields with equal names keep the caller's order.
    std::ranges::stable_sort(fields, {}, &form_fields::value_type::first);
    std::string text;
    for (const auto& [name, value] : fields) {
        if (!text.empty()) text += '&';
        text += name + '=' + value;
    }
    // No separator precedes the key: a=1 and b=2 with key K hash as "a=1&b=2K".
    text += key;
    return md5(text);
}

}  // namespace game
