#pragma once

// The usage lines of the commands that draw, shared by their declarations
// (DrawingList.cpp, in both programs) and their code (*QtCommands.cpp).
namespace kv::cli::drawing {

inline constexpr const char* kPrintUsage = "print FILE -o OUT.pdf [--page-size letter|legal|a4]";
inline constexpr const char* kPrintSearchUsage =
    "print-search QUERY -o OUT.pdf [--descriptions-only] [--no-similar] "
    "[--page-size letter|legal|a4|a5]";
inline constexpr const char* kPrintEntryUsage =
    "print-entry TARGET... -o OUT.pdf [--page-size letter|legal|a4|a5]";
inline constexpr const char* kRenderEntryUsage = "render-entry TARGET --width W -o entry.png";

} // namespace kv::cli::drawing
