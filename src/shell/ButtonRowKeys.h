#pragma once

#include <Qt>
#include <algorithm>

namespace kv::shell {

// The keyboard of a row of painted buttons (tabs, button-bar zones, Select
// page zones): where Left/Up, Right/Down, Home and End move the focus mark,
// or -1 for any other key.
inline int steppedIndex(int key, int at, int count) {
    if (count <= 0)
        return -1;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        return std::max(0, at - 1);
    case Qt::Key_Right:
    case Qt::Key_Down:
        return std::min(count - 1, at + 1);
    case Qt::Key_Home:
        return 0;
    case Qt::Key_End:
        return count - 1;
    default:
        return -1;
    }
}

// Enter, Return and Space press the button with the focus mark.
inline bool isPressKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

} // namespace kv::shell
