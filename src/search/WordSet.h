#pragma once

#include "common/ItemSet.h"

namespace kv::search {

// A set of word-bank indexes below a size N (the searchable word count of
// one query).
using WordSet = common::ItemSet;

} // namespace kv::search
