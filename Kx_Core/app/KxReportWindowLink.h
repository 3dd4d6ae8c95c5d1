#pragma once
// KxReportWindowLink: the list and error windows of a report writer (KxReports), as the report writer needs them.
// The computation writes the files; the windows beside the work, the report box and the status line belong to the
// user interface, which installs its link at start (app/ui/KxReportWindows, from KxCoreRegisterResources). Without
// a link the writer has no windows: it writes its files, shows nothing and never waits for the user.

#include <QString>
#include <cstdint>

class KxReports;
class KxReportView;

namespace kxw
{
class Wnd;
}

class KxReportWindowLink
{
public:
    virtual ~KxReportWindowLink() = default;

    /// The list window beside the work (KxReports::ShowListReport).
    virtual void ShowListReport(KxReports& reports) = 0;
    /// The error window, modally with `modal` (KxReports::ShowErrorReport).
    virtual void ShowErrorReport(KxReports& reports, int modal) = 0;
    /// The error file in a modal view, an open error window closed first (KxReports::ShowErrText).
    virtual void ShowErrText(KxReports& reports) = 0;
    /// The report box with the text, whose button shows the error file (KxReports::ShowErrMessage).
    virtual void ShowErrMessage(KxReports& reports, const QString& text) = 0;
    /// A line of the list file, into the open list window.
    virtual void WriteOnView(KxReports& reports, const QString& text, int mode) = 0;
    /// After a list: its first line bookmarked in the list window.
    virtual void MarkListWindow(KxReports& reports) = 0;
    /// After lines were copied in: the list window's bookmarks set anew.
    virtual void RemarkListWindow(KxReports& reports) = 0;
    /// Lines of the open list window, else of the list file.
    virtual std::int64_t ListWindowLines(const KxReports& reports) = 0;
    /// A line of the error file, into the open error window.
    virtual void ErrorLine(KxReports& reports, const QString& text, int mode) = 0;
    /// After a message block: the open error window shows its end.
    virtual void ErrorBlockEnd(KxReports& reports) = 0;
    /// The text of the status window that the program handed to the writer (KxReports::SetStatusWnd).
    virtual void SetStatusText(kxw::Wnd* window, const QString& text) = 0;
    /// Destroys a list or error window of the writer.
    virtual void DestroyView(KxReportView* view) = 0;

    /// The installed link, or null.
    static KxReportWindowLink* Get();
    /// Installs the link (null: none); returns the previous one.
    static KxReportWindowLink* Install(KxReportWindowLink* link);
};
