#pragma once
// KxDrawFrame: the plan window, the MDI child frame of the one drawing document (KxDrawDoc) inside the main
// frame's MDI area.
//
// Its client area is split by nested splitters: the sheet list (KxSheetView) at the top left, the overview
// (KxFocusView) below it and the plan view (KxRightView) on the right. The pane sizes are kept in section
// "DrawFrame" (PANEHEIGHT, LEFTWIDTH, RIGHTWIDTH, LEFTBOTTOM) and the layout of its nine tool bars under the bar
// state "DrawFrame". The second bar is the layer bar (KxZoomBar); the last four are the profile construction bars,
// shown only while the drawing has profile sheets. The status bar has four panes: message, length and direction,
// cursor position and scale.
//
// The frame does not do the work of its commands: menu 10000, accelerators 10000 and the tool bars send them to the
// frame, which hands each to the view that handles it (normally the plan view), so that a command works the same
// whichever pane has the focus. A command whose handler does not exist stays disabled.
//
// UI thread only.

#include "document/KxLayerBarLink.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "framework/ui/KxMDIChildWnd.h"

#include <QString>
#include <array>
#include <memory>

class KxDrawDoc;
class KxDrawSheet;
class KxFocusView;
class KxLayer;
class KxOverFrame;
class KxRightView;
class KxSheetView;
class KxStatusBar;
class KxToolBar;
class KxZoomBar;
class QMainWindow;
class QSplitter;
class QWidget;

namespace kxw
{
class AccelTable;
class CmdUI;
class Menu;
} // namespace kxw

class KxDrawFrame : public KxMDIChildWnd, public KxLayerBarLink, public KxPlanFrameLink
{
public:
    static constexpr unsigned kResourceId = 10000;
    static constexpr int kToolBarCount = 9;
    /// Index of the layer bar among the tool bars.
    static constexpr int kLayerBarIndex = 1;
    /// Index of the first of the four profile construction bars.
    static constexpr int kFirstProfileBar = 5;
    static constexpr int kStatusPaneCount = 4;
    static constexpr unsigned kLengthPane = 33881;
    static constexpr unsigned kPositionPane = 33882;
    static constexpr unsigned kScalePane = 33883;
    static constexpr unsigned kLayerBoxId = 33072;

    KxDrawFrame();
    ~KxDrawFrame() override;

    /// Creates the plan window of the document in the main frame's MDI area (tool bars, status bar, panes and
    /// views) and shows it. False when a part cannot be created (the trace names it).
    bool LoadFrame(KxOverFrame* mainFrame, KxDrawDoc* doc);
    /// A window made on the heap deletes itself when it is destroyed.
    void SetAutoDelete() { m_bAutoDelete = true; }

    /// The frame's drawing document and that document's plan view and sheet list; null without a document.
    KxDrawDoc* GetDrawDoc() const { return m_pDoc; }
    KxRightView* GetPlanView() const;
    /// Whether the frame hands the command to its plan view and greys it while the view has no handler for it.
    static bool NeedsPlanViewHandler(uint id);
    KxSheetView* GetSheetView() const;
    KxFocusView* GetFocusView() const;
    /// The view that has the focus (the plan view after creation); null before the views exist.
    kxw::Wnd* GetActiveView() const;
    /// Makes the view (one of the three panes) the active one with the keyboard focus.
    void SetActiveView(kxw::Wnd* view) override;
    kxw::Wnd* GetFrameWnd() override { return this; }

    /// Shows or hides the profile construction bars that exist.
    void ShowProfileBars(int show);

    /// The tool bars in creation order (10000, 10001, 10002, 10003, 10004, 10005, 10008, 10007, 10009); null out
    /// of range or before creation.
    KxToolBar* GetToolBar(int index) const;
    /// The tool bar with the id, or null.
    KxToolBar* FindToolBar(int id) const;
    /// The layer bar, or null.
    KxZoomBar* GetZoomBar() const;
    KxStatusBar* GetStatusBar() const { return m_pStatusBar.get(); }
    QMainWindow* GetInnerWindow() const { return m_pInner; }
    QSplitter* GetOuterSplitter() const { return m_pOuterSplitter; }
    QSplitter* GetInnerSplitter() const { return m_pInnerSplitter; }
    /// The window's menu: menu 10000 as registered (empty when it is not).
    const kxw::Menu* GetFrameMenu() const override { return m_pFrameMenu.get(); }

    /// The pane sizes as last read, fitted or stored.
    int GetPaneHeight() const { return m_nPaneHeight; }
    int GetLeftWidth() const { return m_nLeftWidth; }
    int GetRightWidth() const { return m_nRightWidth; }
    int GetLeftBottom() const { return m_nLeftBottom; }

    /// The first call hides the profile bars and fits the panes; every call shows the window as asked.
    void ActivateFrame(int cmdShow) override;
    /// Called when the window gains (1) or loses (0) the activation in the MDI area.
    void OnMDIActivate(int activate);

    bool PreTranslateMessage(kxw::Msg& msg) override;
    bool OnCmdMsg(uint id, int code, kxw::CmdUI* ui = nullptr, kxw::CmdHandlerInfo* info = nullptr) override;

    KXW_DECLARE_MAP();

    // Layer bar

    /// Below 0 a refill of the layer bar; otherwise a forced refill, the selection of that item and a refresh of
    /// the plan view's layers.
    void UpdateLayerBox(int index) override;
    void SelectLayerBoxItem(int index);
    void SyncLayerBox();
    void ResetLayerBox();

    KxDrawSheet* GetCurrentSheet() override;
    KxDrawSheet* GetSelectionSheet() override;
    /// Makes the plan view the active pane with the keyboard focus.
    void ActivatePlanView() override;
    int IsPlanTaskRunning() override;
    void UsePlanLayer(KxLayer* layer) override;
    void LayersSwitched() override;

protected:
    int OnCreate() override;
    void OnDestroy() override;
    /// Keeps the overview's height by the layout rule when the window is resized.
    void OnSize();
    void OnClose();
    void PostNcDestroy() override;

private:
    bool CreateToolBars();
    bool CreateOneBar(int index);
    bool CreateZoomBar();
    bool CreateStatusBar();
    bool OnCreateClient();
    bool CreateViews();
    void FitPanes();
    /// Sizes the overview rows by the layout rule for the overview's height and the left column's width.
    void ApplyOverviewRule(int bottom, int leftWidth);
    void StorePaneSizes();
    void TrackFocus(QWidget* focused);
    void ShowFloatingBars(bool active);
    template <class... A> void Trace(const QString& format, const A&... args) const;

    KxOverFrame* m_pMainFrame = nullptr;
    KxDrawDoc* m_pDoc = nullptr;
    QMainWindow* m_pInner = nullptr;
    QSplitter* m_pOuterSplitter = nullptr;
    QSplitter* m_pInnerSplitter = nullptr;
    int m_nPaneHeight = 0;
    int m_nLeftWidth = 0;
    int m_nRightWidth = 0;
    int m_nLeftBottom = 0;
    bool m_bFirstActivation = true;
    bool m_bPanesCreated = false;
    bool m_bActive = false;
    bool m_bAutoDelete = false;
    std::array<std::unique_ptr<KxToolBar>, kToolBarCount> m_bars;
    std::unique_ptr<KxStatusBar> m_pStatusBar;
    std::unique_ptr<KxRightView> m_pPlanView;
    kxw::Wnd* m_pActiveView = nullptr;
    std::unique_ptr<KxSheetView> m_pSheetView;
    std::unique_ptr<KxFocusView> m_pFocusView;
    std::unique_ptr<kxw::Menu> m_pFrameMenu;
    const kxw::AccelTable* m_pAccel = nullptr;

    // Command routing
private:
    /// Carries out a command of the routing table; false when the table does not hold it.
    bool RouteCommand(uint id);
    /// Sets the menu state of a command of the routing table; false when the table does not hold it.
    bool RouteUpdate(uint id, kxw::CmdUI* ui);
    bool RouteOwnCommand(uint id);
    bool RouteOwnUpdate(uint id, kxw::CmdUI* ui);
    /// Whether another sheet shows the current sheet in a peephole.
    bool IsCurrentSheetPeepedAt();
    /// Clears the selection of every sheet and redraws the plan view.
    void OnClearAllSelections();
    /// Toggles the fixed overview; the overview is repainted when it is released.
    void OnFixOverview();
    /// "&Neuer Zeichnungslayer..." (33062): a new drawing layer based on the current item's, made current unless a
    /// selection shown in the layer box keeps its layer; the layer bar and the plan view follow.
    void OnNewDrawingLayer();
    /// Layer properties (33026): the current item's layer edited; confirmed, the layer bar and the plan view follow.
    void OnLayerProperties();
    /// "S&chriften...": the assignment of the drawing fonts; confirmed with a change, the plan view redraws.
    void OnFonts();
    /// "&Optionen..." (33122) and "Punkt&fang..." (33129): the view options or the snapping of the drawing data;
    /// confirmed, every view is redrawn.
    void OnDrawSettings(uint id);
    /// Switches the current layer item on or off.
    void OnToggleLayer();
    /// Lets the user choose the current layer item's colour.
    void OnLayerColor();
    /// F4: the properties of the selection in the plan view, else of the current sheet.
    void OnProperties();
    /// F2: the point name of the one selected symbol in the plan view, or the sheet's name in the sheet list.
    void OnRename();
    /// The idle update of the tool bars' buttons, the layer box and the status pane of the plan view.
    void OnIdleUpdateCmdUI();
};
