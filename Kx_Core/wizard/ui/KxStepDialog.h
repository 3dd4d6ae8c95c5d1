#pragma once
// KxStepDialog: the step wizard of the suite's computations, and a plain KxDialog when it is built on a
// template of its own.
//
// Step mode (template 5470): a left pane lists the steps as push buttons (5474 to 5481), optionally with
// arrow markers and numbered circles or icons, and the embedded KxStepSheet on the right shows the page
// of the current step. The layout is made at run time from the pages (KxStepLayout). A page is valid once
// it was confirmed (KxStepPage::OnOK); going to a page makes it and every later page not valid again,
// and the wizard never goes past a page that is not valid: it beeps and shows the first such page.
// OK on the last page ends the wizard with IDOK.
//
// While a page runs a process, the wizard's Cancel (Escape, the close box) asks that page's abort
// question instead of closing.
//
// Configure (SetTitle, SetFlatPane, SetStatusBar, styles, AddPage) before the window exists. A wizard
// has at most 8 pages; further pages are refused.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QColor>
#include <QPolygon>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <vector>

class KxStepPage;
class KxStepSheet;
class QWidget;

namespace kxw
{
class Button;
class Static;
}

class KxStepDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5470;
    static constexpr int kMaxPages = 8;
    static constexpr int kLeftPaneId = 5471;
    static constexpr int kRightPaneId = 5472;
    static constexpr int kMarkerAreaId = 5473;
    static constexpr int kFirstButtonId = 5474;
    static constexpr int kFirstArrowId = 5482;
    static constexpr int kFirstIconId = 5490;
    static constexpr int kStatusId = 5470;
    /// Icons of the left pane (each in three sizes: id, id + 1 above 120 dpi, id + 2 above 144 dpi).
    static constexpr unsigned kConnectorIcon = 5470;
    static constexpr unsigned kCheckIcon = 5474;

    /// A wizard in step mode on template 5470.
    explicit KxStepDialog(kxw::Wnd* parent);
    /// A plain dialog on template `templateId`: none of the step machinery runs.
    KxStepDialog(unsigned templateId, kxw::Wnd* parent);
    ~KxStepDialog() override;

    /// Creates the wizard modeless from template 5470; 1 on success.
    int CreateStepDlg(kxw::Wnd* parent);

    // ---- configuration before the window exists ------------------------------------------------------
    void SetTitle(const QString& title) { m_strTitle = title; }
    /// No left pane: the pane frames are hidden and the sheet sits beside the buttons.
    void SetFlatPane() { m_nLeftPane = 0; }
    /// A status line under the panes; with `followReports` the report writer shows its messages there.
    void SetStatusBar(int sunken, int followReports);
    /// Shows the text in the status line when it exists.
    void SetStatusText(const QString& text);
    void SetArrowStyle(unsigned style) { m_nArrowStyle = style; }
    void SetIconStyle(unsigned style) { m_nIconStyle = style; }
    void ShowTabs() { m_nTabs = 1; }
    void AllowMinimize() { m_nNoMinimize = 0; }
    void SetClientEdge() { m_nClientEdge = 1; }
    /// Makes the sheet dx pixels wider and dy pixels taller than its pages (negative: smaller).
    void ReduceSheet(int dx, int dy);
    void AllowResize() { m_nNoResize = 0; }

    /// Adds the page to the sheet and tells it its wizard; 0 when the wizard holds 8 pages already.
    int AddPage(KxStepPage* page);
    KxStepSheet* GetSheet();
    int GetPageCount() const { return m_nPageCount; }
    int GetPageIndex() const { return m_nPageIndex; }
    KxStepPage* GetPage(int index) const;
    /// The left pane frame for 1, the right pane frame for 2, else null.
    kxw::Wnd* GetDlgControl(unsigned which) const;
    int IsStepMode() const { return m_nStepMode; }
    int IsInitialised() const { return m_nInitialised; }
    int HasClientEdge() const { return m_nClientEdge; }

    // ---- steps ---------------------------------------------------------------------------------------
    int GetValid(int page) const;
    /// Sets the page's valid flag; with `clearLater` every later page becomes not valid.
    void SetValid(int page, int value, int clearLater);
    /// Goes to the page (negative: the current one), or to the first page before it that is not valid
    /// (with a beep). 0 before the layout is complete or beyond the last page.
    int GotoPage(int page);
    /// Marks the current page valid and goes to the next one; on the last page OK.
    void NextPage();
    /// The step buttons: going forward, the current page first confirms itself; then GotoPage.
    int ValidateAndGotoPage(int page);
    /// 1 while a page of the wizard runs a process.
    int HasRunningProcess() const;

    // ---- overrides -----------------------------------------------------------------------------------
    /// Step mode: the run-time layout, then page 0 (result false, the focus is set).
    bool OnInitDialog() override;
    /// Plain mode or the last page: ends with IDOK; otherwise the active page confirms itself.
    void OnOK() override;
    /// While a page runs a process: the page's abort question; otherwise KxDialog's Cancel.
    void OnCancel() override;

    // ---- left pane -----------------------------------------------------------------------------------
    /// One figure of the left pane, in client coordinates.
    struct PaneFigure
    {
        enum Kind { Fill, Triangle, Line, Icon, Circle };
        Kind kind = Fill;
        int page = -1;
        QRect rect;       ///< Fill, Icon (cx by cx at its place), Circle
        QPolygon points;  ///< Triangle corners, Line points (a polyline)
        QColor color;
        unsigned iconId = 0; ///< Icon: the resource id after the resolution (GetImageID)
        QString text;        ///< Circle: the page number
    };
    /// What the left pane shows now (empty in plain mode, before the layout, or without arrow and icon
    /// style).
    std::vector<PaneFigure> GetPaneFigures() const;

    KXW_DECLARE_MAP();

protected:
    void OnStepSize(int type, kxw::LPARAM size);
    void OnStepButton(unsigned id);
    void OnStepHelp();
    kxw::LRESULT OnHelpInfo();
    void OnStepKickIdle();

private:
    void Construct();
    KxStepPage* ActivePage() const;
    void LayoutSteps();
    void CreateStepControls(const class KxStepLayout& layout);
    void PlaceStatusLine(const KxStepLayout& layout);
    void ApplyWindowOptions();
    void InstallPanePainter();
    void PaintLeftPane(QWidget* widget) const;
    void AppendArrowFigures(std::vector<PaneFigure>& figures, int page, int p, int cx) const;
    void AppendIconFigures(std::vector<PaneFigure>& figures, int page, int cx) const;
    QRect ControlRect(const kxw::Wnd* ctrl) const;

    int m_nStepMode = 0;
    int m_nInitialised = 0;
    std::unique_ptr<KxStepSheet> m_pSheet;
    int m_nStatusBar = 0;
    int m_nStatusSunken = 0;
    int m_nStatusFollowsReports = 0;
    int m_nLeftPane = 1;
    unsigned m_nArrowStyle = 0;
    unsigned m_nIconStyle = 0;
    int m_nTabs = 0;
    int m_nNoMinimize = 1;
    int m_nNoResize = 1;
    int m_nClientEdge = 0;
    QString m_strTitle;
    std::unique_ptr<kxw::Static> m_pStatus;
    std::array<std::unique_ptr<kxw::Button>, kMaxPages> m_buttons;
    std::array<QString, kMaxPages> m_titles;
    std::array<std::unique_ptr<kxw::Static>, kMaxPages> m_arrows;
    std::array<std::unique_ptr<kxw::Static>, kMaxPages> m_icons;
    std::array<unsigned, kMaxPages> m_iconIds{};
    int m_nReduceX = 0;
    int m_nReduceY = 0;
    int m_nPageCount = 0;
    int m_nPageIndex = 0;
    std::array<int, kMaxPages> m_valid{};
    std::unique_ptr<QObject> m_pPainter;
};
