// Linked into the game and the benchmarks outside the sanitizer builds: their heap is mimalloc's,
// on 2 MiB pages. A crowd's units spread their data over more small pages than the processor's
// address cache holds, so every unit's frame went through page-table walks.
#include <mimalloc.h>

namespace {
const bool large_pages = [] {
    mi_option_enable(mi_option_large_os_pages);
    return true;
}();
}  // namespace
