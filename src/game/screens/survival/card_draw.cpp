/*
 * Draws one card for a level-up slot or a shop slot. A constructor sorts the table's rows into
 * candidates by type; deal() then repeats get_skill(), which draws a type by weight and a row
 * within it, until is_legal() accepts the result. Level rows of a type are equally likely, while
 * shop rows go by their rate. Candidates are kept and shown cards compared by address, so the
 * table must outlive the slot and shown cards must point into it.
 */
#include "game/screens/survival/card_draw.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace game {

namespace {

constexpr std::int32_t type_of(e_card_type t) { return static_cast<std::int32_t>(t); }

template <class Card>
bool holds(const std::vector<const Card*>& cards, const Card* card) {
    return std::find(cards.begin(), cards.end(), card) != cards.end();
}

// Draws until `legal` accepts; the bound's draw is `last` instead, after the line is logged.
template <class Draw, class Legal, class Last>
auto bounded_draw(Draw draw, Legal legal, Last last) {
    // Counts from 1, so a bound of 5 gives four draws and then last(), whose result is not tested.
    // A null draw reaches legal too, which must refuse it to get another try.
    for (int n = 1; n < draw_bound; ++n)
        if (auto* card = draw(); legal(card)) return card;
    engine::log::error(std::string(no_legal_card));
    return last();
}

}  // namespace

std::int32_t draw_card_type(const std::vector<std::int32_t>& pairs) {
    std::int64_t total = 0;
    for (std::size_t i = 1; i < pairs.size(); i += 2) total += std::max(0, pairs[i]);
    // The sum is 64-bit so that large weights do not overflow it, and capped because range takes
    // int.
    const std::int64_t r =
        total > 0 ? engine::random::range(0, static_cast<int>(std::min<std::int64_t>(total, 2147483647))) : 0;
    std::int64_t sum = 0;
    for (std::size_t i = 1; i < pairs.size(); i += 2) {
        sum += std::max(0, pairs[i]);
        // For {1, 30, 2, 70} an r of 29 gives type 1 and 30 gives type 2. The strict comparison
        // keeps a weight of 0 from being drawn; with no positive weight the loop ends and Buff is
        // returned.
        if (sum > r) return pairs[i - 1];
    }
    return type_of(e_card_type::Buff);
}

// The caller's other applies to types without a limit here: the level slot passes the largest int,
// the shop slot 1.
std::int32_t card_limits::of(std::int32_t type, std::int32_t other) const {
    switch (static_cast<e_card_type>(type)) {
        case e_card_type::Skill: return skill;
        case e_card_type::Buff: return buff;
        case e_card_type::Trap: return trap;
        default: return other;
    }
}

level_card_slot::level_card_slot(const std::vector<s_t_exp_flop>& table, const s_t_exp_part& part,
                                 const std::vector<std::pair<const s_t_exp_flop*, std::int32_t>>& owned,
                                 const std::vector<const s_t_exp_flop*>& shown, const card_limits& limits)
    : m_part(part), m_shown(shown), m_limits(limits) {
    for (const auto& [card, count] : owned) {
        if (!card || count <= 0) continue;
        m_counts[card] = count;
        // Counts different cards, not copies: one card owned three times adds 1. An entry repeated
        // in owned would add twice.
        ++m_owned_of_type[card->m_type];
    }
    std::vector<std::int32_t> listed;
    for (std::size_t i = 0; i < part.m_rate.size(); i += 2) listed.push_back(part.m_rate[i]);
    for (const s_t_exp_flop& row : table) {
        if (row.m_type == type_of(e_card_type::FillSkill)) m_fill_skill.push_back(&row);
        if (row.m_type == type_of(e_card_type::FillItem)) m_fill_item.push_back(&row);
        const bool is_listed = std::find(listed.begin(), listed.end(), row.m_type) != listed.end();
        // is_legal() reads the counts filled above, so that loop has to run first.
        if (is_listed && is_legal(&row)) m_feasible = true;
        const std::int32_t n = count_of(&row);
        auto& candidates = m_candidates[row.m_type];
        // The type limit is left to is_legal(), so a drawn candidate can still be refused.
        if (n < m_limits.level_max && n < part.m_stars && !this->shown(&row)) candidates.push_back(&row);
    }
}

std::int32_t level_card_slot::count_of(const s_t_exp_flop* card) const {
    const auto found = m_counts.find(card);
    return found == m_counts.end() ? 0 : found->second;
}

bool level_card_slot::shown(const s_t_exp_flop* card) const { return holds(m_shown, card); }

bool level_card_slot::is_legal(const s_t_exp_flop* card) const {
    if (!card) return false;
    // Relies on the enum's order: FillSkill and the types numbered above it are exempt from the
    // limits and may repeat.
    if (card->m_type >= type_of(e_card_type::FillSkill)) return true;
    if (shown(card)) return false;
    // An owned card is held to m_stars, not to the type limit: with the skill limit reached, an
    // owned skill can still be dealt but a new one cannot.
    if (const std::int32_t n = count_of(card); n > 0) return n < m_part.m_stars;
    const auto held = m_owned_of_type.find(card->m_type);
    const std::int32_t same = held == m_owned_of_type.end() ? 0 : held->second;
    return same < m_limits.of(card->m_type, 2147483647);
}

const s_t_exp_flop* level_card_slot::filler() const {
    const auto& rows = engine::random::range(0, 2) == 0 ? m_fill_skill : m_fill_item;
    if (rows.empty()) return nullptr;
    return rows[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(rows.size())))];
}

const s_t_exp_flop* level_card_slot::get_skill() const {
    if (!m_feasible) return filler();
    const auto found = m_candidates.find(draw_card_type(m_part.m_rate));
    if (found == m_candidates.end() || found->second.empty()) return nullptr;
    const auto& rows = found->second;
    return rows[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(rows.size())))];
}

const s_t_exp_flop* level_card_slot::deal() const {
    return bounded_draw([this] { return get_skill(); }, [this](const s_t_exp_flop* c) { return is_legal(c); },
                        [this] { return filler(); });
}

shop_card_slot::shop_card_slot(const std::vector<s_t_shop_card>& table, const s_t_shop_card_pro& pro,
                               const std::vector<std::pair<std::int32_t, const s_t_shop_card*>>& owned,
                               const std::vector<const s_t_shop_card*>& shown, const card_limits& limits)
    : m_pro(pro), m_owned(owned), m_shown(shown), m_limits(limits) {
    for (const s_t_shop_card& row : table) {
        std::int32_t quality = 0;
        for (const auto& [uid, card] : owned)
            if (uid == row.m_uid && card) quality = card->m_quality;
        // Only the next quality of a line is offered: 1 when the line is not owned, 3 when quality
        // 2 is owned.
        if (row.m_quality != quality + 1 || row.m_quality > pro.m_quality_max) continue;
        weighted& w = m_candidates[row.m_type];
        w.cards.push_back(&row);
        w.total += std::max(0, row.m_rate);
    }
}

bool shop_card_slot::is_legal(const s_t_shop_card* card) const {
    if (!card || holds(m_shown, card)) return false;
    std::int32_t others = 0;
    // The card's own line is left out, so owning it does not block its next quality.
    for (const auto& [uid, owned] : m_owned)
        if (owned && owned->m_type == card->m_type && uid != card->m_uid) ++others;
    // A type without a limit of its own allows one line: no other line of it may be owned.
    return others < m_limits.of(card->m_type, 1);
}

const s_t_shop_card* shop_card_slot::get_skill() const {
    const auto found = m_candidates.find(draw_card_type(m_pro.m_type_pro));
    if (found == m_candidates.end() || found->second.total <= 0) return nullptr;
    const weighted& w = found->second;
    const int r = engine::random::range(0, w.total);
    std::int32_t sum = 0;
    // Rates 10, 0 and 30 give the first card for r from 0 to 9 and the third from 10 to 39.
    for (const s_t_shop_card* card : w.cards) {
        sum += std::max(0, card->m_rate);
        if (sum > r) return card;
    }
    return nullptr;
}

const s_t_shop_card* shop_card_slot::deal() const {
    return bounded_draw([this] { return get_skill(); }, [this](const s_t_shop_card* c) { return is_legal(c); },
                        []() -> const s_t_shop_card* { return nullptr; });
}

}  // namespace game
