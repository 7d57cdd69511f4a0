#pragma once
// Assets held in memory, for tests that need an asset lookup without files. Counts reads, so a
// test can tell a cached object from one made again.
#include <map>
#include <string>

#include "engine/assets/asset_db.h"

namespace engine::testing {

class memory_source : public asset_source {
public:
    void put(std::string path, std::string kind, std::string bytes) {
        m_assets[std::move(path)] = asset{std::move(kind), std::move(bytes)};
    }
    void remove(const std::string& path) { m_assets.erase(path); }
    std::optional<std::string> read(std::string_view path) override {
        auto a = load(path);
        return a ? std::optional<std::string>(a->bytes) : std::nullopt;
    }
    bool contains(std::string_view path) override { return m_assets.count(std::string(path)) != 0; }
    std::optional<asset> load(std::string_view path) override {
        auto it = m_assets.find(std::string(path));
        if (it == m_assets.end()) return std::nullopt;
        ++m_reads;
        return it->second;
    }
    int reads() const { return m_reads; }

private:
    std::map<std::string, asset> m_assets;
    int m_reads = 0;
};

}  // namespace engine::testing
