/*
 * Finds prohibited words in text with an Aho-Corasick automaton, either masking them or rejecting
 * a name. The word list comes from the game tables; rebuild_dfa turns it into a tree of states,
 * and do_failure then links each state to the longest other match that can continue from there.
 * search and fei_fa both feed characters to step, which moves along that tree without going back
 * in the text. Words and text are compared as 16-bit units, so both must pass through to_utf16.
 * Changes to the word list take effect only after a rebuild.
 */
#include "game/data/dfa.h"

#include <deque>

#include "engine/core/world.h"
#include "game/data/game_data.h"

namespace game {

namespace {

constexpr char16_t replacement_char = 0xFFFD;

// UTF-8 to 16-bit code units; a malformed sequence becomes U+FFFD, so it never matches a word
// and always fails the name test.
std::u16string to_utf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // C0 and C1 are left out because they could only start an overlong form of an ASCII
        // character.
        if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1, cp = lead & 0x1F, min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2, cp = lead & 0x0F, min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3, cp = lead & 0x07, min = 0x10000;
        } else {
            out.push_back(replacement_char);
            ++i;
            continue;
        }
        int taken = 0;
        // Stops at the first byte that is not a continuation, so that byte is read afresh: E4 BD
        // 41 gives one U+FFFD and then "A".
        while (taken < extra && i + 1 + taken < n && (bytes[i + 1 + taken] & 0xC0) == 0x80) {
            cp = (cp << 6) | (bytes[i + 1 + taken] & 0x3F);
            ++taken;
        }
        // `min` catches overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogate values are
        // not valid in UTF-8 either.
        if (taken < extra || cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(replacement_char);
            i += 1 + taken;
            continue;
        }
        i += 1 + extra;
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            // Characters above U+FFFF need two units. U+1F600 leaves 0xF600, whose upper bits give
            // D83D and lower ten bits DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        }
    }
    return out;
}

// Picks the shortest form for the value and splits it into six-bit groups from the top: U+4E2D
// becomes E4 B8 AD.
void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// 16-bit code units back to UTF-8; a lone surrogate becomes U+FFFD.
std::string to_utf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            append_utf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00));
            // The low half was used together with the high one, so it is skipped.
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            append_utf8(out, replacement_char);
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

// Every occurrence of `word`, from the left and without overlaps, becomes `with`.
void replace_all(std::u16string& text, const std::u16string& word, const std::u16string& with) {
    // An empty word is found at every position, and each insertion would lengthen the text, so the
    // loop would not end.
    if (word.empty()) return;
    size_t at = 0;
    while ((at = text.find(word, at)) != std::u16string::npos) {
        text.replace(at, word.size(), with);
        // Continues after the inserted text, so a replacement is not searched again.
        at += with.size();
    }
}

bool is_ascii_letter_or_digit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// Besides ASCII letters and digits, only units from U+4E00 to U+9FA5 pass. Spaces, punctuation and
// both halves of a surrogate pair do not.
bool is_allowed_in_name(char16_t c) { return is_ascii_letter_or_digit(c) || (c >= 0x4E00 && c <= 0x9FA5); }

}  // namespace

DFAState& DFAState::add_goto(char16_t c) {
    auto& child = goto_[c];
    if (!child) child = std::make_unique<DFAState>();
    return *child;
}

DFAState* DFAState::find_goto(char16_t c) const {
    auto it = goto_.find(c);
    return it == goto_.end() ? nullptr : it->second.get();
}

// The start state is its own failure state, so following links from it never meets null, and step
// works even before words are added.
DFA::DFA() : start_state_(std::make_unique<DFAState>()) { start_state_->failure_ = start_state_.get(); }

// Each world has its own matcher, filled on the first request, so a current world must exist and
// its tables should be loaded by then. Later calls return the same matcher without reading the
// words again.
DFA& DFA::get_dfa() {
    engine::world& w = *engine::world::current();
    if (DFA* existing = w.find_service<DFA>()) return *existing;
    DFA& made = w.service<DFA>();
    made.init();
    return made;
}

int DFA::init() {
    const game_data& data = game_data::instance();
    // Returns before the lists are cleared, so the words already held stay in use.
    if (!data.tables_loaded()) return -1;
    key_words_.clear();
    m_key_word_set.clear();
    for (const auto& word : data.m_prohibitword) add_keyword(word);
    rebuild_dfa();
    return 0;
}

// The set keeps duplicates out while the vector keeps the order of adding. The tree is not
// touched, which lets init add the whole list and build once.
void DFA::add_keyword(const std::string& keyword) {
    std::u16string word = to_utf16(keyword);
    if (m_key_word_set.insert(word).second) key_words_.push_back(std::move(word));
}

void DFA::delete_keyword(const std::string& keyword) {
    const std::u16string word = to_utf16(keyword);
    if (m_key_word_set.erase(word) == 0) return;
    std::erase(key_words_, word);
    rebuild_dfa();
}

void DFA::rebuild_dfa() {
    start_state_ = std::make_unique<DFAState>();
    start_state_->failure_ = start_state_.get();
    for (const auto& word : key_words_) do_add_word(word);
    do_failure();
}

void DFA::do_add_word(const std::u16string& keyword) {
    DFAState* state = start_state_.get();
    for (char16_t c : keyword) state = &state->add_goto(c);
    // Runs before do_failure, so a state's own word comes ahead of the words it inherits; search
    // depends on that order.
    state->output_.push_back(keyword);
}

// Goes through the tree level by level. With the words "abcd" and "bc", the state for "abc" gets
// "bc" as its failure state and copies its output, so "bc" is also found in "abcx", where the
// longer word breaks off.
void DFA::do_failure() {
    DFAState* start = start_state_.get();
    std::deque<DFAState*> queue;
    for (auto& [c, child] : start->goto_) {
        child->failure_ = start;
        queue.push_back(child.get());
    }
    while (!queue.empty()) {
        DFAState* q = queue.front();
        queue.pop_front();
        for (auto& [c, r] : q->goto_) {
            queue.push_back(r.get());
            // The failure state is shallower than r, so its own links and outputs are final.
            DFAState* f = q->failure_;
            while (!f->find_goto(c) && f != start) f = f->failure_;
            if (DFAState* target = f->find_goto(c)) {
                r->failure_ = target;
                r->output_.insert(r->output_.end(), target->output_.begin(), target->output_.end());
            } else {
                r->failure_ = start;
            }
        }
    }
}

// Moves `p` by one character. While `p` has no child for `c`, it falls back to shorter matches;
// the start state is tried last, after the loop. Returns the state reached, or null with `p` back
// at the start.
const DFAState* DFA::step(const DFAState*& p, char16_t c) const {
    while (!p->find_goto(c)) {
        const DFAState* f = p->failure_;
        // The start state links to itself, so without this stop an unknown character would loop
        // for ever.
        const bool last = f == start_state_.get() || f == p;
        p = f;
        if (last) break;
    }
    if (const DFAState* child = p->find_goto(c)) {
        p = child;
        return child;
    }
    return nullptr;
}

std::string DFA::search(const std::string& text) const {
    const std::u16string input = to_utf16(text);
    std::u16string s = input;
    const DFAState* p = start_state_.get();
    for (char16_t c : input) {
        const DFAState* reached = step(p, c);
        // The automaton reads the unchanged `input` while replacements go into `s`, so the change
        // in length does not disturb matching. The first output is the longest word ending here.
        // Shorter words reached earlier are masked first: with "ab" and "abc", the text "abcd"
        // becomes "***cd".
        if (reached && !reached->output_.empty()) replace_all(s, reached->output_.front(), u"***");
    }
    return to_utf8(s);
}

// True means the name is refused, either for a character outside the permitted set or for a
// prohibited word. Empty text gives false, so a caller that needs a non-empty name has to test
// that itself.
bool DFA::fei_fa(const std::string& text) const {
    const std::u16string input = to_utf16(text);
    for (char16_t c : input)
        if (!is_allowed_in_name(c)) return true;
    std::u16string t = input;
    // Letters and digits are removed so that they cannot split a prohibited word: two ideographs
    // with "a1" between them are matched as if they stood side by side.
    std::erase_if(t, is_ascii_letter_or_digit);
    const DFAState* p = start_state_.get();
    for (char16_t c : t) {
        const DFAState* reached = step(p, c);
        if (reached && !reached->output_.empty()) return true;
    }
    return false;
}

}  // namespace game
