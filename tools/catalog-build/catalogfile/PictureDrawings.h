#pragma once

#include "catalogfile/PictureCanvas.h"

#include <utility>
#include <vector>

namespace kv::build::picture {

using Drawing = void (*)(Frame&);

// The drawings of the catalog's products beyond the first glassware and
// specimen kinds: one for what each product family sells (goggles, a petri
// dish, a balance, a frog on a dissecting tray, ...), by kind name.
const std::vector<std::pair<const char*, Drawing>>& productDrawings();

} // namespace kv::build::picture
