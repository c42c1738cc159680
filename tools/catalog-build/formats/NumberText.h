#pragma once

// The catalog compilers read their numbers with the program's one reader.
#include "common/NumberText.h"

namespace kv::build {
using common::parseNumber;
using common::parseNumberIn;
} // namespace kv::build
