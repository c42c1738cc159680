#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kv::catalog {

// The title of catalog note `note` (numbered from 1) as it fits a buffer of
// `size` bytes with its terminating 0: "??" when the note is 0 or above the
// note count; the title when it has at most size - 1 bytes; otherwise its
// first size - 4 bytes followed by "...". The icon hover text uses size 25.
std::string noteTitle(uint32_t note, size_t size);

// Counts help request note + 51 in the current order's usage record and
// opens the "Catalog Notes" dialog on the note (on note 1 when the number is
// 0 or above the note count) through the installed presenter.
void showCatalogNote(uint32_t note);

} // namespace kv::catalog
