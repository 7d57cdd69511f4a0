// The CSV layer on arbitrary text: parses or reports a cell, never crashes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/assets/csv_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::csv_rows rows;
    engine::csv_error error;
    engine::parse_csv(std::string_view(reinterpret_cast<const char*>(data), size), rows, error);
    return 0;
}
