#pragma once
// KxEqualDialog: the common base of the two modeless equal-point tasks (KxEqualNameDialog, KxEqualPosDialog). It
// shows the groups of the working copy (KxEqualPoints) as a list with one checked row per current point, makes
// the clicked row's point the hot point, and at OK asks about unchecked rows, writes the report when "&Protokoll
// erstellen und zeigen" is on and commits the result to the project. Settings in section "EqualNameDialog"
// (LIST, VTMODE, the window size WIDTH and HEIGHT in pixels, the list's FACTOR and COLWIDTHS), shared by both tasks.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "platform/KxMessages.h"
#include "ptnames/KxEqualPoints.h"

#include <memory>

class KxEqualGroupList;
namespace kxw
{
class Dlg;
}

class KxEqualDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kRenameCommand = 11178,
        kGroupFirstsCommand = 11179,
        kList = 11121,
        kMean = 11102,
        kHeightMode = 11114,
        kReport = 11124,
        kProgress = 11104,
    };

    ~KxEqualDialog() override;

    bool OnInitDialog() override;
    /// Asks about unchecked rows, reports (with LIST) and commits; the task ends. The project stays unchanged when
    /// the user stops at a question or during the report.
    void OnOK() override;
    /// While the OK process runs: the progress bar at the percentage, then whether to go on; 1 without a process.
    int ShowProcess(double percent) override;
    /// A click on a project point makes its row the current one; 1 when it is listed.
    int CatchPoint(std::int64_t index) override;
    kxw::LRESULT OnListClick(kxw::ListClick click, kxw::LPARAM);
    /// The height mode of the combo box: kept as VTMODE, the list refilled.
    void OnHeightMode();

    KxEqualPoints& GetTask() { return m_task; }
    KxEqualGroupList* GetList() const { return m_pList.get(); }
    /// Who is asked (the dialog's QueryBox unless a test sets another; not owned).
    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    /// Fills the list with the current groups.
    virtual void FillGroupList();
    /// The template's frame shared by both tasks: caption, the list above a band of buttons, the report switch,
    /// the place of the progress and OK below, in a dialog `width` dialog units wide.
    static kxw::Dlg Template(unsigned id, const char16_t* caption, int width);

    KXW_DECLARE_MAP();

protected:
    KxEqualDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base, KxEqualPoints::Mode mode);

    /// The check boxes of the rows into the working store.
    void TakeChecks();
    /// Asks a new name for the point of the row (the box again after a refused name) and refills the list.
    void RenameRow(int row);
    /// The list's context menu: "&Name ändern", "Wähle alle Gruppen&ersten" and the list's selection commands.
    void RunContextMenu(int row);
    /// The group of the current row (0 without one); sets the text of `button` to string `textId` with the group
    /// number unless withoutNumber, and enables it exactly when a row is current.
    std::int64_t UpdateGroupButton(unsigned button, unsigned textId, bool withoutNumber);
    /// The working point of the current row, -1 without one.
    std::int64_t CurrentPoint() const;
    /// Refills the list and makes the row at the same position current again.
    void Refill();
    /// The height mode of the combo box into the task.
    void TakeHeightMode();
    KxFeedback& Feedback() { return *m_pFeedback; }

private:
    /// The list with the columns of string 11110 and one column per attribute number.
    bool CreateGroupList();
    /// Starts (running true) or ends the OK process: the buttons, the combo box and the check boxes hidden, the
    /// progress bar shown and OK reading "Abbrechen" while it runs.
    void ShowRunning(bool running);

    KxEqualPoints m_task;
    std::unique_ptr<KxEqualGroupList> m_pList;
    KxDialogFeedback m_ownFeedback;
    KxFeedback* m_pFeedback;
    int m_nList = 1;
    int m_nHeightMode = 0;
    long m_nWidth = 0;
    long m_nHeight = 0;
    double m_dFactor = 1.0;
    QString m_strColWidths;
};
