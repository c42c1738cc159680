/*
 * Turns an element's kind into its four-letter name with a switch over the enumerators.
 */
#include "catalog/LayoutElement.h"

namespace kv::catalog {

const char* LayoutElement::kindName() const {
    switch (kind) {
    case ElementKind::Text:
        return "Text";
    case ElementKind::Capt:
        return "Capt";
    case ElementKind::Graf:
        return "Graf";
    case ElementKind::Thmb:
        return "Thmb";
    case ElementKind::Icon:
        return "Icon";
    case ElementKind::Item:
        return "Item";
    case ElementKind::Link:
        return "Link";
    case ElementKind::Bkmk:
        return "Bkmk";
    }
    // Reached only when kind holds a value outside the enumerators.
    return "";
}

} // namespace kv::catalog
