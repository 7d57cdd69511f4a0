#pragma once
// Words of a small language (script commands, message types) and what each one means. A family
// of words registers them once, in its own file, from a static initialiser:
//   static const engine::register_words<my_entry> words{{"jump", {...}}, {"duck", {...}}};
// and readers resolve a word to its entry once, so running it later is a lookup. Each entry type
// has one table; entries never move once added, so a pointer from `find` stays valid.
#include <bitset>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

template <class Entry>
class word_table {
public:
    // Adds a word; a word added twice is a programming error and throws std::logic_error.
    static const Entry& add(std::string_view word, Entry entry) {
        store& s = entries();
        auto [it, added] = s.words.try_emplace(std::string(word), std::move(entry));
        if (!added) throw std::logic_error("the word '" + std::string(word) + "' is registered twice");
        s.seen.set(quick_key(word));
        return it->second;
    }
    // The entry of a word, or null when no family registered it.
    static const Entry* find(std::string_view word) {
        const store& s = entries();
        // Most misses (a bus message that this kind of receiver does not answer) end here,
        // without hashing the word.
        if (!s.seen.test(quick_key(word))) return nullptr;
        const auto it = s.words.find(word);
        return it == s.words.end() ? nullptr : &it->second;
    }
    // Calls f(word, entry) for every word, in no particular order.
    template <class F>
    static void each(F&& f) {
        for (const auto& [word, entry] : entries().words) f(std::string_view(word), entry);
    }

private:
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    static constexpr std::size_t filter_bits = 1024;
    struct store {
        std::unordered_map<std::string, Entry, text_hash, std::equal_to<>> words;
        std::bitset<filter_bits> seen;  // quick keys of the registered words
    };
    // Length and end characters: cheap, and different for most words of one table.
    static std::size_t quick_key(std::string_view w) {
        if (w.empty()) return 0;
        const auto first = static_cast<unsigned char>(w.front());
        const auto last = static_cast<unsigned char>(w.back());
        return (w.size() * 131 + first * 31 + last) % filter_bits;
    }
    // Made on first use, so registrations from any file's static initialisers find it.
    static store& entries() {
        static store all;
        return all;
    }
};

template <class Entry>
struct register_words {
    register_words(std::initializer_list<std::pair<std::string_view, Entry>> words) {
        for (const auto& [word, entry] : words) word_table<Entry>::add(word, entry);
    }
};

}  // namespace engine
