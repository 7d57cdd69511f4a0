#pragma once
// Text read from content files (prefabs, animator controllers, unit descriptions, tables): numbers
// that must be finite and fit the field they fill, and the line an editor shows for a place.
// Content may come from downloaded packs, so nothing here trusts the text.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

namespace detail {
template <class T>
std::string number_range_text(T low, T high) {
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, low).ptr;
    std::string text(buf, end);
    end = std::to_chars(buf, buf + sizeof buf, high).ptr;
    return text.append(" to ").append(buf, end);
}
}  // namespace detail

// Reads all of `text` as a decimal number in [low, high]: a whole number for an integer type, a
// finite one for a floating type ("inf", "nan" and values past the range are refused). False with
// the reason in `error` ("expected a whole number from 0 to 31"), and `out` left alone.
template <class T>
bool parse_number(std::string_view text, T low, T high, T& out, std::string& error) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    constexpr const char* kind = std::is_integral_v<T> ? "a whole number" : "a number";
    T v{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || end != text.data() + text.size() ||
        (ec != std::errc() && ec != std::errc::result_out_of_range)) {
        error = std::string("expected ") + kind;
        return false;
    }
    bool fits = ec == std::errc() && v >= low && v <= high;
    if constexpr (std::is_floating_point_v<T>) fits = fits && std::isfinite(v);
    if (!fits) {
        error = std::string("expected ") + kind + " from " + detail::number_range_text(low, high);
        return false;
    }
    out = v;
    return true;
}

// The same over the whole range of T.
template <class T>
bool parse_number(std::string_view text, T& out, std::string& error) {
    return parse_number(text, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), out, error);
}

// Line breaks in `text`: LF, CR and CRLF count one each, as an editor shows them.
int count_line_breaks(std::string_view text);
// The 1-based line that byte `offset` of `text` is on (past the end: the last line).
int line_at(std::string_view text, std::size_t offset);

}  // namespace engine
