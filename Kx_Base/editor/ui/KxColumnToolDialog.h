#pragma once
// KxColumnToolDialog: what the editor's column tool dialogs (align, column write, number format, column calculation,
// statistics) share. A dialog works in one of two modes:
//   - working mode (no event): on an editor window's column selection; it loads its values from its section in the
//     user's settings, offers "only marked lines" only when marked lines lie within the selected lines, and on OK
//     runs its tool on the editor as one undo step, with its progress bar and the tool's abort question, records
//     the tool's event while a macro is recorded, and saves its values;
//   - event mode (an event): it shows the event's values with help id 999, reads and writes no settings, runs
//     nothing; OK writes its values into the event.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxProgressBar.h"

#include <cstdint>
#include <functional>

class KxEditCore;
class KxFeedback;
class KxMathTerm;
class KxRecordEvent;

class KxColumnToolDialog : public KxDialog
{
public:
    using int64 = std::int64_t;
    /// The help id of every tool dialog on a recorded event.
    static constexpr unsigned kEventHelpId = 999;

    /// editor null and event given: event mode. typeCode: the tool event's type code.
    KxColumnToolDialog(unsigned templateId, int typeCode, KxEditCore* editor, KxRecordEvent* event, kxw::Wnd* parent);
    ~KxColumnToolDialog() override;

    bool IsWorkingMode() const { return m_pEvent == nullptr; }
    /// Writes the dialog's values and the tool's type code into the event.
    virtual void FillEvent(KxRecordEvent& event) = 0;

    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

protected:
    /// The selected column: lines and columns counted from 0, end column excluded.
    struct Column
    {
        int64 line1 = 0;
        int64 line2 = 0;
        int64 col1 = 0;
        int64 col2 = 0;
        int64 Width() const { return col2 - col1; }
    };
    Column SelectedColumn() const;
    /// Whether marked lines lie within the selected lines (the condition of "only marked lines").
    bool MarkedLinesInSelection() const;
    /// On opening: the progress bar, help id 999 in event mode, the marked-only box (checked as the value says,
    /// enabled only in event mode or with marked lines in the selection).
    void InitCommon(int progressId, int markedOnlyId, int markedOnly);
    /// OK in working mode: runs the tool with the dialog as its progress (OK reads "&Abbrechen" and asks the
    /// question meanwhile), records the event filled from the dialog while a macro is recorded, saves the settings
    /// and ends with IDOK. In event mode the event receives the values. With record false the tool records itself.
    void RunAndClose(const QString& question, const std::function<int(KxFeedback&)>& tool, bool record = true);
    /// The running part of RunAndClose: the tool's result; the dialog stays open.
    int RunTool(const QString& question, const std::function<int(KxFeedback&)>& tool);
    /// The closing part of RunAndClose: records the event filled from the dialog (with record, while a macro is
    /// recorded), saves the settings and ends with IDOK.
    void RecordAndClose(bool record);
    /// OK while the tool runs asks the abort question; true when OK is to do nothing else.
    bool AbortAsked();
    void EnableItem(int id, bool enable);
    /// Fills the drop-down list with the entries of a text ("a|b|c|") and selects one.
    void FillList(int id, const QString& entries, int selected);
    /// The column text a calculation would write into the line (tabs shown as blanks); empty when the line has
    /// nothing in the column or the column ends at 1000 or later.
    /// With a term (its messages not shown) the formula's value is written.
    QString PreviewOf(int64 line, double factor, double addend, const QString& format, int mode, int rounding,
                      KxMathTerm* term = nullptr) const;
    /// The test line (counted from 1) of the edit with its up-down control, clamped into the selected lines (a
    /// warning beep when it had to be moved).
    int64 TestLine(int editId, int spinId);
    /// The test line's edit and up-down control on the first selected line, enabled with the preview only in working
    /// mode; the controls hold their values from then on.
    void InitTestLine(int editId, int spinId, int previewId);
    /// The rounding of three radio buttons from firstId on (0 EDV, 1 DIN, 2 Geodätisch).
    void SetRounding(int firstId, int rounding);
    int GetRounding(int firstId) const;

    KxEditCore* m_pEditor = nullptr;
    KxRecordEvent* m_pEvent = nullptr;
    KxProgressBar m_Progress;
    /// Set when the controls hold their values (change handlers before that do nothing).
    bool m_bInitialised = false;

private:
    int m_nTypeCode = 0;
};
