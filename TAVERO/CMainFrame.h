#pragma once
// tavero::CMainFrame: the editor's multiple-document main window. Its menus carry the commands that concern several
// documents (save all, close all, side by side, coupled scrolling, the clipboard viewer, tracing) besides those of
// the application and the active document; its bars are the main tools, the find bar (Return in its box finds the
// next occurrence in the active view), the font bar, the macro recorder bar and the status bar. It keeps the
// column-mode switch of all views ("MARKCOLUMN" of section "TaveroFrame"), runs the backup timer 10007 and opens
// the File menu at "E&xit" for Escape in a view.
//
// It keeps the comparison of two documents (TaveroCompareMode): "Compare &Files..." starts it, "Terminate
// Comparison" ends it, the views' caret and scroll messages (1052, 1050) reach it. "&Merge Files..." opens the file
// join on the active document.
//
// Calling order: construct, CreateFrame, ShowWindow. UI thread only.

#include "framework/ui/KxPersMDIFrame.h"

#include <QList>
#include <QString>
#include <QTimer>
#include <memory>

class KxRecordData;
class QAction;
class QFontComboBox;
class QLabel;
class QMenu;
class QMdiSubWindow;
class QToolBar;
class Tavero;
class TaveroDoc;
class TaveroFindBox;
class TaveroView;

namespace tavero
{
class TaveroCompareMode;
class TaveroMacroHook;

/// Command ids of the editor's menus.
enum Command : unsigned
{
    kCmdNew = 57600,
    kCmdOpen = 57601,
    kCmdClose = 57602,
    kCmdSave = 57603,
    kCmdSaveAs = 57604,
    kCmdPrintSetup = 57606,
    kCmdSend = 57612,
    kCmdExit = 57665,
    kCmdAbout = 57664,
    kCmdArrange = 57649,
    kCmdCascade = 57650,
    kCmdTile = 57651,
    kCmdSaveAll = 30009,
    kCmdCloseAll = 30010,
    kCmdMerge = 30035,
    kCmdFindNext = 30040,
    kCmdFindPrevious = 30041,
    kCmdMacroEdit = 30110,
    kCmdMacroLoad = 30111,
    kCmdMacroSave = 30116,
    kCmdMacroAll = 30120,
    kCmdMacroBatch = 30122,
    kCmdFullPath = 30137,
    kCmdMouse = 30138,
    kCmdTimeFormat = 30146,
    kCmdFeedback = 30209,
    kCmdNews = 30211,
    kCmdRemote = 30212,
    kCmdTutorial = 30215,
    kCmdBkColors = 30149,
    kCmdBkShow = 30150,
    kCmdCompare = 30197,
    kCmdEndCompare = 30198,
    kCmdClipboard = 30204,
    kCmdSideBySide = 30207,
    kCmdCouple = 30208,
    kCmdTrace = 30214,
    kCmdSettings = 30142,
    kCmdColors = 30131,
    kCmdExport = 30012,
    kCmdMacroName = 30121,
};

/// Ids of the frame's bars, also the commands of their entries in "&Toolbars".
enum BarId : unsigned
{
    kBarMainTools = 59392,
    kBarLineTools = 30001,
    kBarFont = 30002,
    kBarColumnTools = 30003,
    kBarRecorder = 30004,
    kBarBookmarks = 30005,
    kBarFind = 30006,
    kBarClipboard = 30007,
    kBarHelp = 30008,
};

class CMainFrame : public KxPersMDIFrame
{
public:
    static constexpr unsigned kViewScrolled = 1050;

    CMainFrame();
    ~CMainFrame() override;

    /// Creates the window, its menus and its bars; false when a bar cannot be made.
    bool Create();

    bool IsMultiLoad() const { return m_bMultiLoad; }
    void SetMultiLoad(bool multiLoad) { m_bMultiLoad = multiLoad; }
    bool IsCoupled() const { return m_bCoupled; }
    void ClearCoupling() { m_bCoupled = false; }
    bool GetColumnMode() const { return m_bColumnMode; }
    void SetColumnMode(bool on) { m_bColumnMode = on; }
    void SetFontName(const QString& name);

    /// Carries out a menu command; false for one the frame does not know or that is disabled.
    bool RunCommand(unsigned id);
    /// Whether the command's menu entry is enabled now.
    bool IsCommandEnabled(unsigned id) const;
    /// Whether one of the open texts has background colours (rules or temporary stripes).
    static bool AnyDocumentHasBkColors();
    /// The menu entry of a command (null when there is none).
    QAction* FindAction(unsigned id) const;
    /// Brings every menu entry's enabled and checked state up to date.
    void UpdateCommands();

    /// The status panes of line, column, character code, insert mode and selection from the active view.
    void UpdateStatusPanes();

    /// The bar with that id (BarId); null for none.
    QToolBar* FindBar(unsigned id) const;

    QFontComboBox* GetFontBox() const { return m_pFontBox; }
    /// The find bar's box.
    TaveroFindBox* GetFindBox() const { return m_pFindBox; }

    /// Save all (command 30009).
    void OnSaveAll();
    /// The editor's settings sheet on the active view (without one on the editor parameters alone); after OK the
    /// program takes its own settings back from what the sheet stored.
    void OnSettings(TaveroView* view);
    /// Close all (command 30010): the close command of every document; false when one refused.
    bool OnCloseAll();
    /// Side by side (command 30207).
    void OnSideBySide();
    /// Coupling (command 30208).
    void OnCouple();
    /// The find bar's Return: the next occurrence in the active view, the focus back in the box.
    void FindNextFromBar();

    bool PreTranslateMessage(kxw::Msg& msg) override;

    /// The comparison of two documents (running or not).
    TaveroCompareMode* GetCompareMode() const { return m_pCompareMode.get(); }
    /// The file join's dialog (command 30035) with the document as its first file.
    void OnMergeFiles(TaveroDoc* first);
    /// A view goes: a comparison it takes part in ends.
    void ViewClosing(TaveroView* view);

    /// The macro that the recorder records and replays.
    KxRecordData* GetRecordData() const { return m_pRecordData.get(); }
    /// The recorder bar's name pane: the macro's name and number of steps, or "No macro loaded".
    void UpdateMacroName();

    KXW_DECLARE_MAP();

    /// Once the frame is shown: the top bars that do not fit in the frame's width continue in a new row, unless the
    /// bar state of the last run was restored.
    void WrapTopBars();

protected:
    int OnCreate() override;
    void OnDestroy() override;
    void PostNcDestroy() override;

private:
    /// The colour settings on the active view (without one on the editor parameters alone).
    void OnColors(TaveroView* view);
    /// The rules' background stripes on or off in every view.
    static void ToggleBkShow(Tavero& app);
    void MakeMenus();
    QMenu* AddMenu(const QString& title);
    QAction* AddCommand(QMenu* menu, unsigned id, const QString& text, const char* keys = nullptr);
    bool MakeBars();
    /// The tool bars of command buttons: main tools, clipboard and help, or (later) line tools, column tools,
    /// bookmarks and the macro recorder.
    void MakeCommandBars(bool later);
    void MakeRecorderBar();
    QToolBar* NewBar(unsigned id, const char* objectName, const QString& title, Qt::ToolBarArea area);
    void AddButton(QToolBar* bar, unsigned id);
    /// The "&Toolbars" entries, the bar state of the last run and the update of the buttons.
    void FinishBars();
    /// Shows or hides the bar with that id; false for an id that names no bar.
    bool ToggleBar(unsigned id);
    /// The menus of the editor view's commands and the update of one of their entries from the view.
    void MakeViewMenus();
    void UpdateViewAction(QAction* action, TaveroView* view);
    void OnClose();
    void OnTimer(unsigned id);
    int OnViewScrolled(kxw::WPARAM wParam, kxw::LPARAM lParam);
    int OnCaretLine(kxw::WPARAM wParam, kxw::LPARAM lParam);
    /// The child frames of all views of all documents, in list order.
    QList<QMdiSubWindow*> ViewFrames() const;
    void FollowActiveView();
    /// The font picked in the font bar becomes the editor's font in every view.
    void TakeChosenFont();

    QList<QAction*> m_actions;
    QMetaObject::Connection m_activation;
    TaveroFindBox* m_pFindBox = nullptr;
    QFontComboBox* m_pFontBox = nullptr;
    QLabel* m_pMacroName = nullptr;
    /// Brings the buttons up to date while the frame lives.
    QTimer m_barUpdate;
    bool m_bMultiLoad = false;
    bool m_bBarStateLoaded = false;
    bool m_bCoupled = false;
    bool m_bColumnMode = false;
    std::unique_ptr<KxRecordData> m_pRecordData;
    std::unique_ptr<TaveroMacroHook> m_pMacroHook;
    std::unique_ptr<TaveroCompareMode> m_pCompareMode;
};
} // namespace tavero
