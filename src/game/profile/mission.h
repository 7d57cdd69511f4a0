#pragma once
// The progress of one open mission, owned by the profile's open missions. A mission that reaches
// its goal moves its id to the completed list and leaves the open ones by itself.
#include <cstdint>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <vector>

#include "game/data/enums.h"

namespace game {

class player;
class xml_fields;
struct s_t_mission;

class mission_base {
public:
    mission_base(player& owner, std::int32_t id) : m_id(id), m_owner(owner) {}
    virtual ~mission_base() = default;

    std::int32_t m_id;
    // The row of the mission table, else of the daily table.
    const s_t_mission* m_t_mission() const;
    bool is_daily() const;

    // The event counts when it is of the row's type and the row is unlocked; events that
    // arrive while it is locked are lost.
    void complete_mission(e_mission_type type, const std::vector<std::int32_t>& objs);
    // Into the completed list, out of the open ones (this object goes), then "complete_mission".
    void complete();
    // A daily mission leaves the open ones.
    void reset_day();
    // The progress element under `parent`; nothing for a target.
    virtual void save_progress(pugi::xml_node parent) const = 0;
    virtual void load_progress(const pugi::xml_node& e, xml_fields& f) = 0;

    // The kind a row of that mission type gets; null for types above 19, never tracked.
    static std::unique_ptr<mission_base> create(player& owner, const s_t_mission& row);

protected:
    // Takes an event of the row's type; true when the goal is reached.
    virtual bool take(const std::vector<std::int32_t>& objs, const s_t_mission& row) = 0;

private:
    player& m_owner;
};

// The event value must equal the row's value.
class mission_target : public mission_base {
public:
    using mission_base::mission_base;
    void save_progress(pugi::xml_node) const override {}
    void load_progress(const pugi::xml_node&, xml_fields&) override {}

protected:
    bool take(const std::vector<std::int32_t>& objs, const s_t_mission& row) override;
};

// Event values add up to the row's value.
class mission_normal : public mission_base {
public:
    using mission_base::mission_base;
    std::int32_t m_progress = 0;
    void save_progress(pugi::xml_node parent) const override;
    void load_progress(const pugi::xml_node& e, xml_fields& f) override;

protected:
    bool take(const std::vector<std::int32_t>& objs, const s_t_mission& row) override;
};

// Kills per unit id reach every (unit, count) pair of the row.
class mission_killunit : public mission_base {
public:
    using mission_base::mission_base;
    std::map<std::int32_t, std::int32_t> m_progress;
    void save_progress(pugi::xml_node parent) const override;
    void load_progress(const pugi::xml_node& e, xml_fields& f) override;

protected:
    bool take(const std::vector<std::int32_t>& objs, const s_t_mission& row) override;
};

}  // namespace game
