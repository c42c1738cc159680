#pragma once

#include <array>
#include <string>

namespace kv::printing {

// The texts of the printouts that a supplier may change. They live in
// section [Printing] of Kestrava.INI (see docs/printing-settings.md); a key
// that is missing or empty keeps its default.
struct PrintSettings {
    std::string programTitle;
    std::array<std::string, 6> vendorLines; // order form header, centred
    std::array<std::string, 3> promoLines;  // the promotional box
    std::array<std::string, 2> termsLines;  // foot of the first page
    std::string offerText;                  // the offer row, ends with "Circle one:"
    std::string offerItemNumber;
    int offerCatalogPage = 0;
    std::array<std::string, 7> offerSuffixes;
    std::array<std::string, 7> offerSizes;
    std::array<std::string, 2> entryFooterLines; // catalog entry pages

    static PrintSettings defaults();
    // Defaults overridden by the host's Kestrava.INI, section [Printing].
    static PrintSettings fromHost();
};

} // namespace kv::printing
