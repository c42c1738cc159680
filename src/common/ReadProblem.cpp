#include "common/ReadProblem.h"

namespace kv::common {

std::string ReadProblem::text() const {
    return what.empty() ? std::string() : what + " at offset " + std::to_string(offset);
}

} // namespace kv::common
