#pragma once
// KxAxisEditDialog (template 16770), "Achse bearbeiten / neu": the modeless task in which the user builds a new
// alignment or edits the horizontal elements of one, element by element in the element panel (KxAxisPanel over the
// controls of KxAxisElementPanel). It works on a private copy; clicks in the view give the panel's points (or pick an
// element, or take a polyline's geometry, which stays in the dialog as its preview); "Anfangsstation..." opens the
// start-station shift (KxStatAShiftDialog) as its sub-task. OK commits the current element, moves the following ones
// to its end and stores the copy through KxAxesFacade::ReplaceAxes with undo, once (KxAxisEdit::Commit); Cancel
// leaves the collection as it was. Two tool bars switch element picking and polyline taking. The window is resizable:
// the list takes the extra height and width, the panel and the bottom rows move with the bottom edge. Settings:
// section "KxAxisEditDialog" (WIDTH, HEIGHT, FACTOR).
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxAxesFacade;
class KxAxis;
class KxAxisPanel;
class KxListCtrl;
class KxStatAShiftDialog;
class QAction;
namespace kxw
{
class AccelTable;
class CmdUI;
} // namespace kxw

class KxAxisEditDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 16770;
    enum : int
    {
        kList = 16703,
        kNext = 16802,
        kStartShift = 16750,
        kStartStation = 16801,
        kName = 16702,
        kDescription = 16796,
        kPickElement = 16794,
        kTakePolyline = 16810,
        kAccelerators = 16794,
        kDeleteCommand = 16796,
        kDeleteFollowingCommand = 16797,
        kPickBarPlace = 16811,
        kLineBarPlace = 18163,
        kPickBitmap = 16770,
        kLineBitmap = 16970,
        kNextTip = 16783,
        kPickTip = 16784,
        kLineTip = 16795,
    };
    /// The smallest window in dialog units.
    static constexpr int kMinWidth = 385;
    static constexpr int kMinHeight = 200;

    /// The task on the collection's project (base: the project as the host knows it, may be null) over `parent`
    /// (the view): the alignment (null: a new one) is copied.
    KxAxisEditDialog(KxCoorBase* base, KxAxesFacade& axes, const KxAxis* axis, kxw::Wnd* parent);
    ~KxAxisEditDialog() override;

    KxAxisPanel& Panel() { return *m_panel; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    KxStatAShiftDialog* Child() const { return m_child.get(); }
    std::int64_t Index() const { return m_index; }
    /// The tool bar button of a command (kPickElement, kTakePolyline); null before the bars exist.
    QAction* ToolButton(unsigned command) const;
    bool IsPickingElements() const { return m_bPickElement != 0; }
    bool IsTakingPolyline() const { return m_bTakePolyline != 0; }

    bool OnInitDialog() override;
    /// Delete and F8 (with Ctrl: all after the current element) while the element list has the focus.
    bool PreTranslateMessage(kxw::Msg& msg) override;
    void OnOK() override;
    void OnCancel() override;
    unsigned Wanted() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    int CatchLine(std::int64_t index) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// ">>".
    void OnNext();
    /// Opens the start-station shift as sub-task (nothing while one is open).
    void OnStartShift();
    /// The element of the list row becomes the current one.
    void GotoRow(int row);
    /// Deletes the current element (all after it with following).
    void DeleteCurrent(bool following);
    /// Deletes the element of the row (all after it with following).
    void DeleteRow(int row, bool following);
    /// Takes the geometry of the project's polyline; false when it cannot be made.
    bool TakePolyline(std::int64_t line);
    void TogglePolylinePick();
    void ToggleElementPick();

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PostNcDestroy() override;

private:
    /// Traces a step of the panel with the current type, mode and element: "AxisDlg.<step>: m_iType=...".
    void TraceStep(const QString& step) const;
    /// Traces the build of the current element from the fields: its number before, the result by its law after.
    void TraceBuildStart() const;
    void TraceBuildResult(bool built) const;
    void ShowPanel(int except);
    void FillList();
    void TakeTypedPoint(double x, double y);
    /// The nearest positioned project point within the tolerance (m); -1 when none.
    std::int64_t NearestPoint(double x, double y, double tolerance) const;
    void SaveLayout();
    /// The resizing bands: the list stretches, the panel and the bottom rows follow the bottom edge.
    void AddBands();
    /// A one-button tool bar in place of the hidden label; the band entry of the label follows it.
    void CreateToolBar(KxToolBarCtrl& bar, int place, unsigned bitmap, unsigned command, unsigned tip, bool enabled);
    void UpdateToolButtons();
    void OnUpdatePickElement(kxw::CmdUI* ui);
    void OnUpdateTakePolyline(kxw::CmdUI* ui);
    bool HasPolylines() const;
    void OnFieldChanged(unsigned id);
    void OnFieldFocus(unsigned id);
    void OnTypeChanged();
    void OnModeChanged();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The context menu of a row: delete its element or all after it.
    void ShowRowMenu(int row);
    bool ListHasFocus() const;
    void OnDeleteKey();
    void OnDeleteFollowingKey();
    kxw::LRESULT OnChildEnded(kxw::WPARAM wParam, kxw::LPARAM lParam);

    KxAxesFacade& m_axes;
    std::int64_t m_index = -1;
    std::unique_ptr<KxAxisPanel> m_panel;
    std::unique_ptr<KxListCtrl> m_pList;
    std::unique_ptr<KxStatAShiftDialog> m_child;
    std::unique_ptr<KxStatAShiftDialog> m_endedChild;
    QString m_name;
    QString m_description;
    std::int64_t m_line = -1;
    /// Set once the controls are filled; cleared while the dialog writes into its own fields.
    int m_bReady = 0;
    int m_bPickElement = 0;
    int m_bTakePolyline = 0;
    int m_lastEndFocus = 0;
    int m_bottomBand = -1;
    KxToolBarCtrl m_pickBar;
    KxToolBarCtrl m_lineBar;
    QString m_savedPrompt;
    int m_width = 0;
    int m_height = 0;
    double m_factor = 1.5;
    const kxw::AccelTable* m_pKeys = nullptr;
};
