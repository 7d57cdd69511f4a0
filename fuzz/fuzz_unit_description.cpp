// A unit description read by a unit the way the game reads it: a bad file is logged with its
// place, never a crash.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset_db.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/units/core/unit_ex.h"

namespace {

// Holds one text asset: the input, as "xml/unit/fuzz".
struct input_source : engine::asset_source {
    std::string text;
    std::optional<std::string> read(std::string_view path) override {
        return contains(path) ? std::optional<std::string>(text) : std::nullopt;
    }
    bool contains(std::string_view path) override { return path == "xml/unit/fuzz"; }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::world w;
    auto source = std::make_shared<input_source>();
    source->text.assign(reinterpret_cast<const char*>(data), size);
    w.service<engine::asset_db>().add_source(source);
    auto& unit = w.create_object("fuzz").add_component<game::unit_ex>();
    unit.m_config = "fuzz";
    unit.load_xml();
    return 0;
}
