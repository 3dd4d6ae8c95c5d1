#pragma once
// KxPrintHeader: the print header "PRINT.HDR" that printing puts at the top of printed pages. Editing
// takes the first of the current (project), user and regional folders whose file holds data, copies
// it into the current folder when it comes from elsewhere, and edits the current folder's file in a
// modal text window.
//
// UI thread only.

#include <QString>
#include <cstdint>

class KxFolders;
class KxWinApp;

namespace kxw
{
class Wnd;
}

class KxPrintHeader
{
public:
    static constexpr const char* kFileName = "PRINT.HDR";

    /// The current folder's "PRINT.HDR" after copying the first file with data of the current, user and
    /// regional folders into it (a failed copy leaves the target as it was); empty without folders.
    static QString PrepareFile(KxFolders& folders);
    /// Prepares the file and edits it in a modal text window without title; -1 without folders
    /// (implemented with the user interface, reports/ui).
    static std::int64_t Edit(KxWinApp& app, kxw::Wnd* parent);
};
