#pragma once
// KxLineSetDialog: what the modeless project tasks on a set of lines share. The dialog lists project lines with
// check boxes (list 11536); the user checks the lines to work on in the list or by clicking them in the plan
// (a click makes the nearest line current and active, Ctrl+click also toggles its check); the plan shows the
// checked lines in the selection colour and the current one in the active colour, solid when checked and dotted
// when not; OK commits the member's change and ends the task, Cancel ends it without changing the project. The
// window size (WIDTH, HEIGHT), the list's column width factor (FACTOR) and the member's own values are kept in
// the member's settings section (scope 1) and written on OK and on Cancel.
//
// A member gives its template, section, defaults and controls below the list (Frame), fills its rows and commits
// its change; the rows' keys are the line objects unless the member finds its rows otherwise (RowOfLine,
// LineOfRow). The line directory (KxEditLineListDlg) is one of them.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorLine;
class KxListCtrl;

class KxLineSetDialog : public KxTaskDialog
{
public:
    /// The list control over the group box of the same number.
    static constexpr int kListId = 11536;

    /// How a member sets up the frame.
    struct Frame
    {
        /// Settings section (scope 1).
        QString section;
        /// Default column width factor of the list.
        double factor = 1.0;
        /// Whether the factor is kept in the settings (key FACTOR).
        bool keepsFactor = true;
        /// The smallest window (dialog units).
        int minWidth = 0;
        int minHeight = 0;
        /// List mode of KxListCtrl: 1 check boxes, 3 check boxes and a multiple selection.
        int listMode = 1;
        /// The controls below the list that move with the bottom edge (OK included).
        std::vector<unsigned> bottomControls;
        /// The preview shows the checked lines dotted in the active colour and an unchecked current line solid
        /// in the selection colour (instead of checked lines solid in the selection colour and an unchecked
        /// current line dotted in the active colour).
        bool checkedDotted = false;
    };

    /// Creates the modeless window from the template; clicks on lines are wanted.
    KxLineSetDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* project, Frame frame);
    ~KxLineSetDialog() override;

    KxListCtrl* GetListCtrl() const { return m_pList.get(); }

    bool OnInitDialog() override;
    /// Takes the controls, commits the member's change (Commit) and ends the task; a failed check keeps the
    /// dialog open.
    void OnOK() override;
    /// Saves the settings and ends without changing the project.
    void OnCancel() override;
    /// A left click (flags 1) on a listed line within the tolerance (m): the line becomes active and its row
    /// current, with Ctrl its check toggles. 1 when used.
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    /// The row of the project line of that index becomes current (the line is not activated). 1 when listed.
    int CatchLine(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    /// The list control; a plain KxListCtrl unless the member has its own.
    virtual std::unique_ptr<KxListCtrl> MakeList();
    /// Registers the member's own settings keys before the section is loaded.
    virtual void RegisterKeys() {}
    /// Column titles, sort kinds, editing and whatever else the member's list needs.
    virtual void SetUpList() = 0;
    /// The member's rows.
    virtual void FillRows() = 0;
    /// After the rows: the member's controls that depend on them.
    virtual void AfterFill() {}
    /// Checks the input and changes the project; 0 keeps the dialog open.
    virtual int Commit() = 0;
    /// The member's values into the variables of its keys, before the section is written.
    virtual void TakeSettings() {}

    /// The row of the project line of the index, -1 when not listed.
    virtual int RowOfLine(std::int64_t index) const;
    /// The line a row shows (drawn in the preview), null when none.
    virtual KxCoorLine* LineOfRow(int row) const;
    /// The project line of a row (activated), null when none.
    virtual const KxCoorLine* ProjectLineOfRow(int row) const { return LineOfRow(row); }
    /// The row has become current (after a click, a pick or the list).
    virtual void OnCurrentChanged(int /*row*/) {}
    /// A line was picked in the plan (byClick) or by index; the frame gives the dialog the focus on a click.
    virtual void OnLinePicked(int row, bool byClick);
    /// The current row is drawn after all checked rows instead of in its place.
    virtual bool DrawsCurrentLast() const { return false; }

    /// 1030: the row's line becomes active and current, the plan scrolls to its first vertex, the preview redraws.
    virtual void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// 1031: the preview redraws.
    virtual void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM lParam);

    /// Makes the row current; with activate its line becomes the project's active line and the plan scrolls to
    /// its first vertex.
    void MakeCurrent(int row, bool activate);
    /// Writes the window size, the list's factor and the member's values (TakeSettings) into the section.
    void SaveSettings();
    const Frame& GetFrame() const { return m_frame; }
    /// The project indices of the checked rows' lines in list order.
    std::vector<std::int64_t> CheckedLineIndices() const;
    /// Removes all rows, then ends as the task base does (message 1045 to the owner).
    void PostNcDestroy() override;

    std::unique_ptr<KxListCtrl> m_pList;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;

private:
    void SetUpBands();
    void CreateList();
    /// The active line's row current; without one row 0 current and its line active.
    void ChooseFirstCurrent();

    Frame m_frame;
};
