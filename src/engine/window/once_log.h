#pragma once
// A warning logged the first time its key is seen: the drawing runs every frame, and a bad asset
// or value would otherwise fill the log.
#include <set>
#include <string>

#include "engine/core/log.h"

namespace engine {

class once_log {
public:
    void warning(const std::string& key, std::string_view line) {
        if (m_seen.insert(key).second) log::warning(line);
    }

private:
    std::set<std::string> m_seen;
};

}  // namespace engine
