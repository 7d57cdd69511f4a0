/*
 * Looks up assets by path in the shared game data and passes one on only when its content is of
 * the kind asked for.
 */
#include "game/data/tables/record_assets.h"

#include <pugixml.hpp>

#include "game/data/game_data.h"

namespace game {

std::optional<engine::asset> record_texture(std::string_view path) {
    auto found = game_data::instance().get_asset_res(path);
    if (!found || !found->is_texture()) return std::nullopt;
    return found;
}

std::optional<engine::asset> record_model(std::string_view path) {
    auto found = game_data::instance().get_asset_res(path);
    if (!found) return std::nullopt;
    pugi::xml_document doc;
    // The bytes are parsed only to test the root element; the caller gets them unparsed.
    if (!doc.load_buffer(found->bytes.data(), found->bytes.size()) ||
        std::string_view(doc.document_element().name()) != "prefab")
        return std::nullopt;
    return found;
}

}  // namespace game
