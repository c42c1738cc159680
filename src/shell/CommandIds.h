#pragma once

#include <span>

namespace kv::shell {

// Command ids of menus, buttons and tabs. They are fixed numbers: the menus,
// the button bar and the tab bars send them, and the help and usage records
// refer to them.
namespace cmd {
inline constexpr int FileNew = 57600;
inline constexpr int FileOpen = 57601;
inline constexpr int FileClose = 57602;
inline constexpr int FileSave = 57603;
inline constexpr int FileSaveAs = 57604;
inline constexpr int PrintSetup = 57606;
inline constexpr int PrintOrder = 57607;
inline constexpr int PrintDirect = 57608;
inline constexpr int PrintPreview = 57609;
inline constexpr int RecentFile1 = 57616; // ..57621
inline constexpr int AppAbout = 57664;
inline constexpr int AppExit = 57665;
inline constexpr int EditUndo = 57643;
inline constexpr int EditCut = 57635;
inline constexpr int EditCopy = 57634;
inline constexpr int EditPaste = 57637;
inline constexpr int PrintSearchResults = 32779;
inline constexpr int PrintCatalogEntry = 32790;
inline constexpr int PrintBookmarkSet = 32792;
inline constexpr int PreviewCatalogEntry = 32810;
inline constexpr int PreviewSearchResults = 32811;
inline constexpr int PreviewBookmarkSet = 32812;
inline constexpr int MergeOrder = 32793;
inline constexpr int ImportLines = 32800;
inline constexpr int PasteList = 32801;
inline constexpr int HelpIntroduction = 20001;
inline constexpr int HelpContacting = 20003;
inline constexpr int FindByNumber = 1189;
inline constexpr int OrderByNumber = 1291;
inline constexpr int TabFirst = 32771;         // ..32776, tabs 0..5
inline constexpr int SearchSubTabFirst = 1231; // ..1235
inline constexpr int OrderLinesSort = 1284;
inline constexpr int ResultsSort = 1283;
} // namespace cmd

// One entry per command that has a status-bar prompt.
struct CommandInfo {
    int id;
    const char* prompt;
};
std::span<const CommandInfo> commandTable();

// A tab or sub-tab: label, command, help topic and hover prompt.
struct TabInfo {
    const char* label;
    int command;
    int helpTopic;
    const char* prompt;
};
std::span<const TabInfo> mainTabs();
std::span<const TabInfo> searchSubTabs();
std::span<const TabInfo> orderInfoSubTabs();

} // namespace kv::shell
