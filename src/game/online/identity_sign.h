#pragma once
// The signature of identity-service requests: an MD5 digest over the fields and the shared key.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

using form_fields = std::vector<std::pair<std::string, std::string>>;

// The MD5 digest of the UTF-8 bytes of `source` as 32 lower-case hexadecimal digits.
std::string md5(std::string_view source);

// md5 of the fields sorted by name as "name=value" joined by "&", raw values, then `key`.
// The signed text and the key never leave this function.
std::string sign_fields(form_fields fields, std::string_view key);

}  // namespace game
