#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace kv::search {
class CSearchResult;
class ResultsList;
} // namespace kv::search

namespace kv::shell {

class OrderPrinting;

// File > Print Other > Search Results and the page's print button: counted,
// refused without a shown result, then the print dialog and the printout
// of the shown result in the grid's order, on the run's printer.
class SearchResultsPrinting {
public:
    SearchResultsPrinting(OrderPrinting& printers, QWidget* parent);

    // True when printed.
    bool print(const search::CSearchResult* shown, const search::ResultsList& list);

    // The print dialog (printer, copies, or a PDF file); false for Cancel.
    // Tests replace it.
    std::function<bool(QPrinter&)> confirm;

private:
    OrderPrinting& m_printers;
    QWidget* m_parent;
};

} // namespace kv::shell
