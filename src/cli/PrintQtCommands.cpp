// kestrava-cli's printing commands: the printouts written as PDF files
// (declared in DrawingList.cpp).
#include "catalog/CatalogTextFile.h"
#include "catalog/EntryLookup.h"
#include "cli/CliCommand.h"
#include "cli/GuiApplication.h"
#include "cli/OrderOpening.h"
#include "platform/Host.h"
#include "printing/EntryPrintout.h"
#include "printing/OrderForm.h"
#include "printing/PrintSettings.h"
#include "printing/SearchResultsPrintout.h"
#include "printing/qt/PrintJob.h"
#include "search/KeywordPage.h"
#include "search/SearchSession.h"
#include "search/SearchShell.h"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::cli {

namespace {

struct PdfOptions {
    std::vector<std::string> inputs;
    std::string output;
    QPageSize::PageSizeId pageSize = printing::defaultPageSize();
};

// The inputs, -o OUT and --page-size of a command; none after reporting the
// fault.
std::optional<PdfOptions> pdfOptions(const CommandArgs& given) {
    PdfOptions options;
    // Each size given is checked, and the last one wins: "a4" followed by "letter" prints on
    // Letter, but an unknown name anywhere in the list stops the command. Without the option the
    // default size of PdfOptions stays.
    for (const std::string& name : given.values("page-size")) {
        auto size = printing::pageSizeByName(name);
        if (!size) {
            std::fprintf(stderr, "kestrava-cli: unknown page size '%s' (letter, legal, a4, a5)\n",
                         name.c_str());
            return std::nullopt;
        }
        options.pageSize = *size;
    }
    options.inputs = given.positional;
    options.output = given.value("output").value_or("");
    // Both an input and an output name are required here. How many inputs are allowed is left to
    // the commands, since print-entry takes several and the other two take exactly one.
    if (options.inputs.empty() || options.output.empty()) {
        given.usageError();
        return std::nullopt;
    }
    return options;
}

// Shared last step of the three commands: writes the pages, then tells the page count on stdout or
// the failure on stderr, and returns the exit code. ownerOnly is handed on to printToPdf and is
// off unless the caller asks for it.
int writePdf(const PdfOptions& options, const printing::PrintJob& job, bool ownerOnly = false) {
    auto pages = printing::printToPdf(options.output, options.pageSize, job, ownerOnly);
    if (!pages) {
        std::fprintf(stderr, "kestrava-cli: cannot write %s\n", options.output.c_str());
        return kExitCannotWrite;
    }
    std::printf("%s: %d page%s\n", options.output.c_str(), *pages, *pages == 1 ? "" : "s");
    return kExitDone;
}

// ---- print: the purchase order form ------------------------------------------

int runPrint(const CommandArgs& given) {
    auto options = pdfOptions(given);
    if (!options)
        return kExitUsage;
    if (options->inputs.size() != 1)
        return given.usageError();
    // A page size that pdfOptions accepts can still be too small for the form. This is tested
    // before the order is opened, so a wrong size costs no reading or re-pricing and puts no
    // message about the order in the way.
    if (!printing::OrderForm::fitsPage(printing::pdfPrintableSize(options->pageSize))) {
        std::fprintf(stderr, "kestrava-cli: the order form needs a Letter, Legal or A4 page\n");
        return kExitUsage;
    }

    // Opened as the order commands open it, so an older file is re-priced
    // the same way.
    const auto opened = openOrder(options->inputs[0]);
    if (!opened)
        return kExitFailed;
    orders::COrderDoc& doc = *opened->doc;

    // Declared before the form, so it is still there while the form is built and written, and is
    // destroyed after it.
    GuiApplication app;
    printing::OrderForm form(doc.order(), printing::PrintSettings::fromHost(), {});
    // The form shows the full card number.
    return writePdf(*options, printing::orderFormJob(form), doc.order().info().holdsCardNumber());
}

// ---- print-search: the search results printout --------------------------------

int runPrintSearch(const CommandArgs& given) {
    auto options = pdfOptions(given);
    if (!options)
        return kExitUsage;
    if (options->inputs.size() != 1)
        return given.usageError();

    search::SearchShell shell;
    search::SearchSession session(shell);
    search::KeywordPage page(session);
    // The options and the query have to be set before search() runs, as the search is done from
    // the page's fields at that moment.
    page.descriptionsOnly = given.has("descriptions-only");
    page.noSimilarWords = given.has("no-similar");
    page.query().text = options->inputs[0];
    page.search(); // reports a bad query or an empty result on stderr
    const search::CSearchResult* shown = session.results().shown();
    // The reason has been reported by then, so the command just ends with the failure code and
    // writes no PDF.
    if (shown == nullptr)
        return kExitFailed;

    GuiApplication app;
    printing::SearchResultsPrintout printout(printing::searchCriteria(*shown),
                                             printing::shownItems(session.results()),
                                             printing::PrintSettings::fromHost(), {});
    return writePdf(*options, printing::searchResultsJob(printout));
}

// ---- print-entry: catalog entries ---------------------------------------------

int runPrintEntry(const CommandArgs& given) {
    auto options = pdfOptions(given);
    if (!options)
        return kExitUsage;
    auto file = catalog::CatalogTextFile::open(platform::host());
    if (!file || !file->available()) {
        std::fprintf(stderr,
                     "kestrava-cli: the catalog text database KVR01TXT.DAT was not found\n");
        return kExitFailed;
    }
    std::vector<catalog::EntryPosition> entries;
    // All targets are resolved before any page is written, so one unknown target ends the command
    // without a PDF. A target may stand for several entries; they are added in the order of the
    // arguments, and an entry reached by two targets is printed twice.
    for (const auto& target : options->inputs) {
        auto found = catalog::resolveEntryTarget(*file, target);
        if (found.empty()) {
            std::fprintf(stderr, "kestrava-cli: no catalog entry for %s\n", target.c_str());
            return kExitFailed;
        }
        entries.insert(entries.end(), found.begin(), found.end());
    }

    GuiApplication app;
    // The entry list is moved into the printout and must not be used after this line. The catalog
    // file is passed by reference and, being declared earlier, outlives the printout.
    printing::EntryPrintout printout(*file, std::move(entries),
                                     printing::PrintSettings::fromHost());
    return writePdf(*options, printing::entryJob(printout));
}

// These objects tie each command name to its function when they are constructed at program start,
// so nothing in this namespace calls the run functions by name. The names have to match the
// declared commands.
const DrawingCode printCode("print", runPrint);
const DrawingCode printSearchCode("print-search", runPrintSearch);
const DrawingCode printEntryCode("print-entry", runPrintEntry);

} // namespace

} // namespace kv::cli
