#pragma once

#include "generator/FamilyModel.h"

#include <vector>

namespace kv::build {

// "page layout: spread" (catalog.txt): the families' pages give the order
// and the relative density of the printed catalog, and the compiler spreads
// that layout from its first page to the last page slot, so that a catalog
// of `pages` slots prints on all of them. Every page the source uses keeps
// at least one page of its own, in order (unused source pages close up);
// the extra slots go one at a time to the page that then prints the most
// items a page, and a page given several slots splits its items evenly, in
// the order they print. A page is never split below one item a page: the
// slots left then stay empty at the end.
//
// Items print family by family: on one source page the family that began
// on an earlier page comes first, the one that goes on to a later page
// last, and within a family in the order it is paged (Draft::pageRank).
// So an entry's items stay together and two entries share no page they did
// not share before.
void spreadPages(const std::vector<Family>& families, long pageSlots, std::vector<Draft>& drafts);

} // namespace kv::build
