// The commands that draw, as both programs list them; their code is in the
// *QtCommands.cpp files of the drawing program.
#include "cli/CliCommand.h"

namespace kv::cli {

namespace {

// These options have to stay above the registrars that copy them into their lists: objects at
// namespace scope in one file are initialized from top to bottom.
const CliOption kOutputOption{"output", 'o', true, "the PDF file to write"};
const CliOption kPageSizeOption{"page-size", 0, true, "letter, legal, a4 or a5"};

// The nullptr stands where commands such as entry pass their run function, so this file needs none
// of the drawing code to link.
const CommandRegistrar printCommand(
    {"print", "print FILE -o OUT.pdf [--page-size letter|legal|a4]",
     "Prints the purchase order form of an order file to a PDF file (the locale's paper, "
     "Letter or A4, unless --page-size is given).",
     nullptr,
     {kOutputOption, kPageSizeOption}});
// The last two options are plain switches: their third field is false, so they take no value,
// unlike the output and page size options.
const CommandRegistrar printSearchCommand(
    {"print-search",
     "print-search QUERY -o OUT.pdf [--descriptions-only] [--no-similar] "
     "[--page-size letter|legal|a4|a5]",
     "Runs a keyword search as the New Search tab does and prints the search results "
     "printout (criteria, then the items sorted by description) to a PDF file.",
     nullptr,
     {kOutputOption, kPageSizeOption,
      {"descriptions-only", 0, false, "search the item descriptions only"},
      {"no-similar", 0, false, "no similar spellings of the words"}}});
const CommandRegistrar printEntryCommand(
    {"print-entry", "print-entry TARGET... -o OUT.pdf [--page-size letter|legal|a4|a5]",
     "Prints catalog entries, in the order given, as the catalog entry printout does. "
     "TARGET as for entry (every entry it names).",
     nullptr,
     {kOutputOption, kPageSizeOption}});
// It has its own "output" entry instead of kOutputOption because the help text must say PNG; name
// and letter are the same, so -o works alike for the drawing commands.
const CommandRegistrar renderEntryCommand({
    "render-entry",
    "render-entry TARGET --width W -o entry.png",
    "Draws a catalog entry as the Browse window shows it, picture included, for a "
    "window W pixels wide, into a PNG file. TARGET as for entry.",
    nullptr,
    {{"width", 0, true, "the window width in pixels, 100 to 4000"},
     {"output", 'o', true, "the PNG file to write"}},
});

} // namespace

} // namespace kv::cli
