#pragma once
// KxEditPointListDlg: the modeless project task "Punkt-Verzeichnis" (template 11610, task 34017): all points of
// the project in one resizable table (name, easting, northing, height, code, description, attributes) whose cells
// the user edits in place (double click), with ticks that become the project's point selection. "Protokoll..."
// lists all, the ticked or the changed rows; OK applies the changes in one undo group (KxPointDirectory) and ends
// the task; when the project refuses a row, or the user stops, nothing is written, the row is selected and the
// dialog stays open with the edits. A click on a point in the view selects its row (Ctrl also toggles its tick);
// the preview marks the ticked points, the current one in the active colour.
//
// The table is a view over the point store: its rows carry only their point index and ask the directory for their
// texts, so that a project of a million points opens at once.
//
// Settings: section "KxEditPointListDlg" (scope 1), saved on OK and on Cancel: WIDTH, HEIGHT, FACTOR, COLWIDTHS.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "ptedit/KxPointDirectory.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxPtListCtrl;
class KxReports;

class KxEditPointListDlg : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11610;
    static constexpr unsigned kTaskId = 34017;
    static constexpr int kListId = 11611;
    static constexpr int kReportId = 11612;
    static constexpr int kStatusId = 11613;
    static constexpr int kObjectTypesId = 11614;
    /// The answers of the list question (button "Protokoll...").
    enum ReportChoice
    {
        kReportAll = 1,
        kReportTicked = -2,
        kReportChanged = -3,
    };

    /// A task on the project under the view `parent`; the window is created at once.
    KxEditPointListDlg(kxw::Wnd* parent, KxCoorBase* project);
    ~KxEditPointListDlg() override;

    bool OnInitDialog() override;
    /// Applies the table; the task ends only when that succeeded.
    void OnOK() override;
    /// Restores the project's active point and ends the task.
    void OnCancel() override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    /// A filled circle at every ticked point, the current row's in the active colour.
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// Replaces one cell of a row as the in-place editor does.
    void EditCell(int row, int column, const QString& text);
    /// The list of the rows chosen by the answer (ReportChoice); true when a row was listed.
    bool Report(int choice);

    KxPtListCtrl* GetList() const { return m_pList.get(); }
    KxPointDirectory& Directory() { return *m_pDirectory; }
    /// The keys of the rows in table order.
    std::vector<std::int64_t> KeysInTableOrder() const;
    /// Who is asked and told (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// The report writer of the lists (the application's unless a test sets another; not owned).
    void SetReports(KxReports* reports) { m_pReports = reports; }

    KXW_DECLARE_MAP();

protected:
    void PostNcDestroy() override;

private:
    void SetUpBands();
    void CreateList();
    void FillRows();
    void OnReport();
    void OnObjectTypes();
    kxw::LRESULT OnRowRequest(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The in-place editor of a cell (double click).
    void EditInPlace(int row, int column);
    void UpdateStatus();
    void SaveLayout();
    KxFeedback& Feedback() const { return *m_pFeedback; }
    KxReports* Reports() const;

    std::unique_ptr<KxPointDirectory> m_pDirectory;
    std::unique_ptr<KxPtListCtrl> m_pList;
    std::unique_ptr<KxFeedback> m_pOwnFeedback;
    KxFeedback* m_pFeedback = nullptr;
    KxReports* m_pReports = nullptr;
    std::int64_t m_nStartActive = -1;
    bool m_bBusy = false;

    // Settings of the section "KxEditPointListDlg".
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
    QString m_strColumnWidths;
};
