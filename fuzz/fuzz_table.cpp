// One table through the table reader: the skill table, keyed by id plus level, read the way
// the catalogue reads it. A bad table ends in a table failure, never in a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/table_error.h"
#include "game/data/tables/table_loader.h"
#include "game/data/tables/units.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::log::set_stderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::table_loader tables([text](game::cvs& table, const std::string& file,
                                     std::string& cause) { return table.load_text(text, file, cause); },
                              [](const std::string& id) { return id; });
    game::table_dict<std::int32_t, game::s_t_skill> skills;
    try {
        tables.dict("config/t_skill", skills, game::key_sum(0, 1));
    } catch (const game::table_failure&) {
    }
    return 0;
}
