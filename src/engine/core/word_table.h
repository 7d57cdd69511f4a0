#pragma once
// Words of a small language (script commands, message types) and what each one means. A family
// of words registers them once, in its own file, from a static initialiser:
//   static const engine::register_words<my_entry> words{{"jump", {...}}, {"duck", {...}}};
// and readers resolve a word to its entry once, so running it later is a lookup. Each entry type
// has one table; entries never move once added, so a pointer from `find` stays valid.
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
        auto [it, added] = entries().try_emplace(std::string(word), std::move(entry));
        if (!added) throw std::logic_error("the word '" + std::string(word) + "' is registered twice");
        return it->second;
    }
    // The entry of a word, or null when no family registered it.
    static const Entry* find(std::string_view word) {
        const auto& all = entries();
        const auto it = all.find(word);
        return it == all.end() ? nullptr : &it->second;
    }
    // Calls f(word, entry) for every word, in no particular order.
    template <class F>
    static void each(F&& f) {
        for (const auto& [word, entry] : entries()) f(std::string_view(word), entry);
    }

private:
    struct text_hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using map = std::unordered_map<std::string, Entry, text_hash, std::equal_to<>>;
    // Made on first use, so registrations from any file's static initialisers find it.
    static map& entries() {
        static map all;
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
