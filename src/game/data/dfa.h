#pragma once
// The prohibited-word filter: a trie of the words with failure links, walked once over a text
// (the Aho-Corasick automaton). Texts are UTF-8; matching runs on their 16-bit code units,
// exactly (case-sensitive, no normalisation). One instance per world, built from the
// prohibited-word table on first use.
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace game {

class DFAState {
public:
    // The child for `c`, made first (no failure link, no output) when missing.
    DFAState& add_goto(char16_t c);
    // The child for `c`, or null.
    DFAState* find_goto(char16_t c) const;

    std::map<char16_t, std::unique_ptr<DFAState>> goto_;
    // The state of the longest proper suffix of this state's path that is also a path of the trie.
    DFAState* failure_ = nullptr;
    // The word ending here first (if any), then the words inherited from the failure state.
    std::vector<std::u16string> output_;
};

class DFA {
public:
    DFA();

    // The world's filter; made on first use and filled from the prohibited-word table.
    static DFA& get_dfa();

    // Refills the word set from the loaded prohibited-word table and rebuilds: 0, or -1 when
    // the tables are not loaded yet (the filter then stays as it was).
    int init();
    // Adds a word unless it is in the set already; call rebuild_dfa to use it.
    void add_keyword(const std::string& keyword);
    // Removes a word and rebuilds when the word is in the set.
    void delete_keyword(const std::string& keyword);
    // Builds a fresh automaton from the word set, in the set's order.
    void rebuild_dfa();

    // The text with every found word replaced by "***" (whatever the word's length).
    std::string search(const std::string& text) const;
    // The name test: true when the text holds a character other than an ASCII letter, an ASCII
    // digit or a CJK ideograph (U+4E00 to U+9FA5), or holds a prohibited word once its ASCII
    // letters and digits are taken out.
    bool fei_fa(const std::string& text) const;

private:
    void do_add_word(const std::u16string& keyword);
    void do_failure();
    // Walks one character on from `p`; the state reached, or null (then `p` is the start state).
    const DFAState* step(const DFAState*& p, char16_t c) const;

    std::unique_ptr<DFAState> start_state_;
    std::vector<std::u16string> key_words_;  // in insertion order
    std::unordered_set<std::u16string> m_key_word_set;
};

}  // namespace game
