/*
 * Supplies the printout texts in two layers: defaults fills in a complete set, and fromHost starts
 * from that set and replaces single values with those from the host's settings. Each call builds a
 * new object, so a form keeps the texts it was given.
 */
#include "printing/PrintSettings.h"

#include "platform/Host.h"

#include <cstdlib>

namespace kv::printing {

PrintSettings PrintSettings::defaults() {
    PrintSettings s;
    s.programTitle = "Calvex Kestrava";
    s.vendorLines = {"CALVEX SCIENTIFIC SUPPLY",
                     "2150 Meridian Park Drive",
                     "Harrow Falls, OH 43920-1187",
                     "www.calvex-science.com",
                     "Order Toll-Free",
                     "Phone 1-800-555-0142   Fax 1-800-555-0143"};
    s.promoLines = {"Calvex Appreciates Your Business", "Order by Mail, Fax or Phone (Toll Free)",
                    "Prices Frozen Until February 2002"};
    s.termsLines = {"TERMS: NET 30 DAYS. ALL PRICES F.O.B. HARROW FALLS, OHIO OR SPARKS, NEVADA",
                    "ALL NON-SCHOOL ORDERS MUST BE PREPAID BY CHECK, MONEY ORDER OR CREDIT CARD"};
    s.offerText = "FREE! One Calvex lab coat with any order of $400.00 or more (before tax). "
                  "White poly-cotton, knee length, snap front. Circle one:";
    s.offerItemNumber = "46324-XX";
    s.offerCatalogPage = 1087;
    s.offerSuffixes = {"-07", "-08", "-09", "-10", "-11", "-12", "-13"};
    s.offerSizes = {"34", "36", "38", "40", "42", "44", "46"};
    s.entryFooterLines = {"Calvex Scientific Supply - prices and specifications subject to change",
                          "Phone 1-800-555-0142   Fax 1-800-555-0143"};
    return s;
}

PrintSettings PrintSettings::fromHost() {
    PrintSettings s = defaults();
    const auto& host = platform::host();
    // Writes to the target just when the host returns some text, so a text cannot be blanked by
    // leaving its key empty.
    auto take = [&](const std::string& key, std::string& value) {
        std::string v = host.iniValue("Printing", key);
        if (!v.empty())
            value = v;
    };
    take("ProgramTitle", s.programTitle);
    // Keys count from 1 and the array from 0: VendorLine1 sets vendorLines[0]. The array sizes
    // thus fix which keys are read.
    for (size_t i = 0; i < s.vendorLines.size(); ++i)
        take("VendorLine" + std::to_string(i + 1), s.vendorLines[i]);
    for (size_t i = 0; i < s.promoLines.size(); ++i)
        take("PromoLine" + std::to_string(i + 1), s.promoLines[i]);
    for (size_t i = 0; i < s.termsLines.size(); ++i)
        take("TermsLine" + std::to_string(i + 1), s.termsLines[i]);
    take("OfferText", s.offerText);
    take("OfferItemNumber", s.offerItemNumber);
    // Read through a string that starts empty, so that a missing key leaves the default page
    // number alone.
    std::string page;
    take("OfferCatalogPage", page);
    // Text that does not start with a number gives 0, and the order form then prints no page for
    // the offer.
    if (!page.empty())
        s.offerCatalogPage = std::atoi(page.c_str());
    // One index serves both arrays, which must stay equally long: OfferSuffix3 and OfferSize3
    // describe the same choice in the offer row.
    for (size_t i = 0; i < s.offerSuffixes.size(); ++i) {
        take("OfferSuffix" + std::to_string(i + 1), s.offerSuffixes[i]);
        take("OfferSize" + std::to_string(i + 1), s.offerSizes[i]);
    }
    for (size_t i = 0; i < s.entryFooterLines.size(); ++i)
        take("EntryFooterLine" + std::to_string(i + 1), s.entryFooterLines[i]);
    return s;
}

} // namespace kv::printing
