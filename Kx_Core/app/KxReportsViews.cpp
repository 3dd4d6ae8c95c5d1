// KxReports: the list and error files shown in text views.

#include "app/KxReports.h"

#include "app/KxCoreApp.h"
#include "files/KxFile.h"
#include "files/KxFullName.h"
#include "framework/KxQueryBox.h"
#include "framework/KxTextView.h"
#include "reports/KxReportTexts.h"

namespace
{
/// The tool buttons and indicators of a text view that shows a file read-only.
constexpr unsigned kViewControls = 0x1C408;
constexpr int kTmpLists = 8;
constexpr std::int64_t kLinesInSight = 10;
} // namespace

void KxReports::ShowListReport()
{
    if (m_pTmpFile) {
        ShowTmpLists();
        return;
    }
    if (!OpenFiles())
        return;
    m_bAutoShow = 0;
    ShowFile(m_pListFile.get(), m_listName, 5260, m_nBookMark);
}

void KxReports::ShowErrorReport()
{
    if (!OpenFiles())
        return;
    const std::int64_t firstLine = std::max<std::int64_t>(0, m_pErrorFile->GetLineCount() - kLinesInSight);
    ShowFile(m_pErrorFile.get(), m_errorName, 5261, firstLine);
}

void KxReports::ShowFile(KxFile* file, const QString& path, unsigned titleId, std::int64_t firstLine)
{
    // The file is closed for the moment, so that the view reads all that was written.
    file->SetEOF();
    file->Close(1);
    {
        KxTextView view(kxw::Format(kxreports::Text(titleId), path), 1, m_pApp ? m_pApp->GetMainWnd() : nullptr,
                        kViewControls, 0, 0);
        view.LoadFile(path);
        view.DoModal(firstLine);
    }
    file->Open(path, 5);
}

void KxReports::ShowTmpLists()
{
    const int active = m_nTmpList;
    const QString name = TmpName(active);
    if (GetListLines() <= 0) {
        QueryBox(kxreports::Module(), kxreports::kHelpId, 1055, 0, 5262u, KxFullName(name).GetName(48));
        return;
    }
    m_pTmpFile.reset();
    {
        KxTextView view(kxw::Format(kxreports::Text(5260), name), 1, m_pApp ? m_pApp->GetMainWnd() : nullptr,
                        kViewControls, 0, 0);
        for (int n = 1; n <= kTmpLists; ++n)
            if (m_nTmpLines[n] > 0)
                view.LoadFile(TmpName(n), 1);
        view.DoModal(0);
    }
    OpenTmpList(active, 1);
}
