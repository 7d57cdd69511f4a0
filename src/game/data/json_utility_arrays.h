#pragma once
// Bare JSON arrays through a wrapper object: the JSON form is {"Items": [...]}.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace game {

struct JsonUtilityArrays {
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // The items of `json`; empty, logged, when it is not a wrapper of T items.
    template <class T>
    static std::vector<T> FromJson(const std::string& json) {
        try {
            return nlohmann::json::parse(json).at("Items").get<std::vector<T>>();
        } catch (const nlohmann::json::exception& e) {
            engine::log::warning(std::string("JSON array not read: ") + e.what());
            return {};
        }
    }

    template <class T>
    static std::string ToJson(const std::vector<T>& array, bool pretty_print = false) {
        const nlohmann::json wrapped{{"Items", array}};
        return pretty_print ? wrapped.dump(4) : wrapped.dump();
    }
};

}  // namespace game
