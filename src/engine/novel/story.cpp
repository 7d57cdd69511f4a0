/*
 * Turns the text of a story into a checked list of statements. The reader cuts the text into
 * lines, tells the kind of a line by its first characters, and reduces prints, choices, jumps and
 * commands to a word with parameters. bind_statement then matches these against the word table,
 * and is also the way in for statements that do not come from a story. Jump targets are checked
 * last, and the first error ends the reading.
 */
#include "engine/novel/story.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::novel {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// The cast matters: isalnum is undefined for negative values, which a plain char may hold for
// bytes above 127.
bool is_word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

using given_param = std::pair<std::string, std::string>;  // name (empty: the first parameter), value

// Splits `rest` into name=value, name="a b", value and "a b" pieces.
bool split_params(std::string_view rest, std::vector<given_param>& out, std::string& why) {
    // The index i is shared with both lambdas below: they start reading at it and leave it just
    // past the value.
    std::size_t i = 0;
    // Expects i on the opening quote. There is no escape, so the next quote ends the value and a
    // value cannot contain one.
    const auto quoted = [&](std::string& value) {
        const std::size_t close = rest.find('"', i + 1);
        if (close == std::string_view::npos) {
            why = "unclosed quote";
            return false;
        }
        value = std::string(rest.substr(i + 1, close - i - 1));
        i = close + 1;
        return true;
    };
    // Stops only at a space or tab, so a value may hold '=' or quotes, and may be empty, as in
    // "name=".
    const auto bare = [&](std::string& value) {
        const std::size_t start = i;
        while (i < rest.size() && !is_space(rest[i])) ++i;
        value = std::string(rest.substr(start, i - start));
    };
    while (true) {
        while (i < rest.size() && is_space(rest[i])) ++i;
        if (i >= rest.size()) return true;
        given_param p;
        if (rest[i] == '"') {
            if (!quoted(p.second)) return false;
        } else {
            // Finds out whether a name comes first. In "time=2" the scan stops at '=' and gives
            // the name "time"; in "2" it meets no '=', so the whole piece is an unnamed value.
            std::size_t end = i;
            while (end < rest.size() && !is_space(rest[end]) && rest[end] != '=' && rest[end] != '"') ++end;
            if (end < rest.size() && rest[end] == '=') {
                p.first = std::string(rest.substr(i, end - i));
                i = end + 1;
                if (i < rest.size() && rest[i] == '"') {
                    if (!quoted(p.second)) return false;
                } else {
                    bare(p.second);
                }
            } else {
                bare(p.second);
            }
        }
        // Only a quoted value can end here without a space after it, as in name="a"b.
        if (i < rest.size() && !is_space(rest[i])) {
            why = "expected a space after '" + p.second + "'";
            return false;
        }
        out.push_back(std::move(p));
    }
}

// Writes a default as the text a line would have given, so that read_operand can parse it like any
// other value. A text operand defaults to empty.
std::string default_text(const operand& o) {
    if (o.kind == operand_kind::boolean) return o.fallback != 0.0f ? "true" : "false";
    if (o.kind == operand_kind::text) return {};
    char buf[32];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(o.fallback));
    return ec == std::errc() ? std::string(buf, end) : std::string();
}

class reader {
public:
    reader(std::string_view name, const story_dialect& dialect) : m_file("story/" + std::string(name) + ".txt"), m_dialect(dialect) {
        m_script.name = std::string(name);
    }

    bool read(std::string_view text, std::string& error) {
        if (text.size() > max_story_bytes) return fail(1, "over 256 KiB", error);
        int line = 0;
        std::size_t pos = 0;
        // The test is <= so that pos may stand at the very end: an empty text or a final line
        // break then yields one last empty line, which statement accepts. The loop ends because
        // pos becomes size + 1 after it.
        while (pos <= text.size()) {
            std::size_t end = text.find_first_of("\r\n", pos);
            if (end == std::string_view::npos) end = text.size();
            ++line;
            std::string why;
            if (!statement(trim(text.substr(pos, end - pos)), line, why)) return fail(line, why, error);
            if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
            pos = end + 1;
        }
        // Waits until all lines are read, since a jump may name a label further down.
        return check_labels(error);
    }

    // Moves the script out, so call it once, after read has succeeded.
    story_script take() { return std::move(m_script); }

private:
    bool fail(int line, const std::string& why, std::string& error) const {
        error = m_file + ":" + std::to_string(line) + ": " + why;
        return false;
    }

    // Expects a trimmed line. The order of the tests decides: the marks at the front win over the
    // colon of a print, and a command is what remains.
    bool statement(std::string_view s, int line, std::string& why) {
        if (s.empty() || s.front() == '#') return true;
        if (s.front() == '@') return label(trim(s.substr(1)), why);
        if (s.substr(0, 2) == "->") return add(std::string(goto_word), {{"Path", std::string(trim(s.substr(2)))}}, line, why);
        if (s.front() == '>') {
            std::string_view rest = trim(s.substr(1));
            std::string path;
            // The last arrow splits the line, so the text may contain one: "> a -> b -> c" shows
            // "a -> b" and leads to "c".
            if (const std::size_t arrow = rest.rfind("->"); arrow != std::string_view::npos) {
                path = std::string(trim(rest.substr(arrow + 2)));
                if (path.empty()) {
                    why = "a choice's '->' names no label";
                    return false;
                }
                rest = trim(rest.substr(0, arrow));
            }
            if (rest.empty()) {
                why = "a choice without text";
                return false;
            }
            std::vector<given_param> params{{"text", std::string(rest)}};
            if (!path.empty()) params.push_back({"Path", path});
            return add(m_dialect.choice, std::move(params), line, why);
        }
        const std::size_t colon = s.find(':');
        // A colon after '=' or a quote belongs to a command's value. Anna: "Hi" is a print, with
        // its colon at 4 and quote at 6, while Show name="a: b" is a command. A character that is
        // absent gives npos, the largest value, and so does not stand in the way.
        if (colon != std::string_view::npos && colon < std::min(s.find('='), s.find('"'))) {
            std::vector<given_param> params{{"text", std::string(trim(s.substr(colon + 1)))}};
            if (const std::string_view speaker = trim(s.substr(0, colon)); !speaker.empty())
                params.push_back({"speaker", std::string(speaker)});
            return add(m_dialect.print, std::move(params), line, why);
        }
        std::size_t end = 0;
        while (end < s.size() && is_word_char(s[end])) ++end;
        if (end == 0 || (end < s.size() && !is_space(s[end]))) {
            why = "not a statement: '" + std::string(s) + "'";
            return false;
        }
        std::vector<given_param> params;
        if (!split_params(s.substr(end), params, why)) return false;
        return add(std::string(s.substr(0, end)), std::move(params), line, why);
    }

    bool label(std::string_view name, std::string& why) {
        if (name.empty()) {
            why = "a label without a name";
            return false;
        }
        if (std::any_of(name.begin(), name.end(), is_space)) {
            why = "a label is one word: '" + std::string(name) + "'";
            return false;
        }
        // The count of statements so far is the index the next one will get. A label after the
        // last statement therefore maps to the size of the list, one past its end. emplace leaves
        // an existing label alone and reports it, which catches duplicates.
        if (!m_script.labels.emplace(std::string(name), m_script.statements.size()).second) {
            why = "the label '" + std::string(name) + "' twice";
            return false;
        }
        return true;
    }

    bool add(const std::string& word_name, const std::vector<given_param>& given, int line, std::string& why) {
        story_statement st;
        if (!bind_statement(word_name, given, line, st, why)) return false;
        m_script.statements.push_back(std::move(st));
        return true;
    }

    // Every jump and choice lands on a label of the story.
    bool check_labels(std::string& error) const {
        for (const story_statement& st : m_script.statements) {
            // Covers the built-in words written as commands as well as the "->" and ">" forms,
            // since both end up as the same statements. An empty path passes.
            if (st.word_name != goto_word && !is_choice(st, m_dialect)) continue;
            const operand_value* path = st.arg("Path");
            if (path && !path->text.empty() && !m_script.labels.count(path->text))
                return fail(st.line, "no label '" + path->text + "'", error);
        }
        return true;
    }

    std::string m_file;
    const story_dialect& m_dialect;
    story_script m_script;
};

}  // namespace

// Works on a local statement and moves it to `out` at the very end, so `out` is untouched on
// failure. Given parameters are placed first, then the gaps are filled from the defaults.
bool bind_statement(const std::string& word_name, const std::vector<std::pair<std::string, std::string>>& given,
                    int line, story_statement& out, std::string& why) {
    const story_word* word = story_words::find(word_name);
    if (!word) {
        why = "unknown word '" + word_name + "'";
        return false;
    }
    story_statement st{word_name, word, std::vector<operand_value>(word->params.size()), line};
    std::vector<bool> seen(word->params.size(), false);
    for (std::size_t g = 0; g < given.size(); ++g) {
        const std::string& name = given[g].first;
        const std::string& value = given[g].second;
        std::size_t index = 0;
        if (name.empty()) {
            // Only the first given value may come without a name, and it goes to the word's first
            // parameter: "wait 2" sets time.
            if (g != 0 || word->params.empty()) {
                why = word->params.empty() ? word_name + " takes no parameters"
                                           : "only the first parameter of " + word_name + " may drop its name";
                return false;
            }
        } else {
            const auto found = std::find_if(word->params.begin(), word->params.end(),
                                            [&](const operand& o) { return name == o.attribute; });
            if (found == word->params.end()) {
                why = word_name + " has no parameter '" + name + "'";
                return false;
            }
            index = static_cast<std::size_t>(found - word->params.begin());
        }
        const operand& o = word->params[index];
        // Also catches a parameter given once without and once with its name, as in "wait 2
        // time=3".
        if (seen[index]) {
            why = "the parameter '" + std::string(o.attribute) + "' twice";
            return false;
        }
        seen[index] = true;
        std::string bad;
        if (!read_operand(o, value, st.args[index], bad)) {
            why = "parameter '" + std::string(o.attribute) + "' of " + word_name + ": " + bad + ", not '" + value + "'";
            return false;
        }
    }
    for (std::size_t i = 0; i < word->params.size(); ++i) {
        const operand& o = word->params[i];
        // An optional parameter that was not given keeps its freshly constructed operand_value.
        if (seen[i] || o.optional) continue;
        if (!o.has_default) {
            why = word_name + " lacks its parameter '" + std::string(o.attribute) + "'";
            return false;
        }
        std::string unused;
        read_operand(o, default_text(o), st.args[i], unused);
    }
    out = std::move(st);
    return true;
}

// The built-in word counts even when the host's dialect names another one.
bool is_choice(const story_statement& st, const story_dialect& dialect) {
    return st.word_name == choice_word || st.word_name == dialect.choice;
}

// The pointer leads into this statement's own args, so it is good only while they stay in place.
// The bound on args.size() covers a statement holding fewer values than its word has parameters.
const operand_value* story_statement::arg(std::string_view name) const {
    if (!word) return nullptr;
    for (std::size_t i = 0; i < word->params.size() && i < args.size(); ++i)
        if (name == word->params[i].attribute) return &args[i];
    return nullptr;
}

// The reader owns the script while it grows, so a failed read drops the statements gathered so far
// along with it.
std::optional<story_script> read_story(std::string_view name, std::string_view text, const story_dialect& dialect,
                                       std::string& error) {
    reader r(name, dialect);
    if (!r.read(text, error)) return std::nullopt;
    return r.take();
}

}  // namespace engine::novel
