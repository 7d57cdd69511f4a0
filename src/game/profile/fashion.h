#pragma once
// The progress of one locked costume, owned by the profile's open costume unlocks; a costume
// that reaches its goal is unlocked and leaves them by itself. The goal comes from the row's
// value list, and there is no unlock gate.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "game/data/enums.h"

namespace game {

class player;
class xml_fields;
struct s_t_fashion;

class fashion_base {
public:
    fashion_base(player& owner, std::int32_t id) : m_id(id), m_owner(owner) {}
    virtual ~fashion_base() = default;

    std::int32_t m_id;
    const s_t_fashion* m_t_fashion() const;

    // The event counts when it is of the row's unlock type.
    void complete_mission(e_fashion_unlock_type type, const std::vector<std::int32_t>& objs);
    // Into the unlocked list, out of the open ones (this object goes), then "complete_fashion".
    void complete();
    virtual void save_progress(pugi::xml_node parent) const = 0;
    virtual void load_progress(const pugi::xml_node& e, xml_fields& f) = 0;
    // A counter's progress so far; 0 for the other kinds.
    virtual std::int32_t progress() const { return 0; }

    // Kinds 1 and 3 are targets, 4 a counter, 2 (resources spent) pairs of slot and amount;
    // null for any other kind.
    static std::unique_ptr<fashion_base> create(player& owner, const s_t_fashion& row);

protected:
    virtual bool take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) = 0;

private:
    player& m_owner;
};

class fashion_target : public fashion_base {
public:
    using fashion_base::fashion_base;
    void save_progress(pugi::xml_node) const override {}
    void load_progress(const pugi::xml_node&, xml_fields&) override {}

protected:
    bool take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) override;
};

class fashion_normal : public fashion_base {
public:
    using fashion_base::fashion_base;
    std::int32_t m_progress = 0;
    void save_progress(pugi::xml_node parent) const override;
    void load_progress(const pugi::xml_node& e, xml_fields& f) override;
    std::int32_t progress() const override { return m_progress; }

protected:
    bool take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) override;
};

class fashion_killunit : public fashion_base {
public:
    using fashion_base::fashion_base;
    std::map<std::int32_t, std::int32_t> m_progress;
    void save_progress(pugi::xml_node parent) const override;
    void load_progress(const pugi::xml_node& e, xml_fields& f) override;

protected:
    bool take(const std::vector<std::int32_t>& objs, const s_t_fashion& row) override;
};

}  // namespace game
