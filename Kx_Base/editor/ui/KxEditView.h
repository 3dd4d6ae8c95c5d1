#pragma once
// KxEditView: the editor as a view of a document. The text buffer (KxEditBase) belongs to the document; the
// derived view of the editor program attaches it (SetEditBase) before InitView. Several views of one document
// share the buffer and keep in step through UpdateViews and OnUpdate with a line hint: n when the text changed
// from line n on, ~n (negative) when only line n changed, 0 when anything may have changed.
//
// The view's window (CreateView) is a window object of the platform whose frame holds the text area (this
// widget) and the two scroll bars. The view binds no command itself: commands and messages that reach its
// window are offered to OnViewCmdMsg and OnViewMessage, where the derived view binds the engine's command ids
// (1800 to 1890 through OnEditCommand), its menu ids and the messages of the modeless dialogs (1025 to 1029)
// to the handlers below.
//
// The bridge to macros: the program's recorder sets m_bRecording and receives every event through the virtual
// RecordEvent (the engine's does nothing and takes no ownership); its player calls SetReplaying, makes events
// with AllocRecordEvent or ParseRecordEvent (the caller owns them) and runs each through its execute operation.
// An execute operation given an event takes its parameters from it and ignores the matching arguments; while
// replaying no message is shown and an event whose selection is missing does nothing (CheckSelection).
//
// Scope flags of the execute operations: 0 the whole text, 1/2/3 the current stream/column/either selection,
// 4/8/12 the stick selection, 16 only the marked lines (combinable). Progress goes to the feedback given (may
// be null) as offset + p x span / 100; a false answer stops the run.
//
// UI thread only.

#include "editor/ui/KxEditCore.h"
#include "framework/KxDocView.h"
#include "platform/KxMsg.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxAlignEvent;
class KxAutoInsertEvent;
class KxBCharEvent;
class KxColCalcEvent;
class KxColFormEvent;
class KxColSumEvent;
class KxColWriteEvent;
class KxFeedback;
class KxFindEvent;
class KxGotoSelectedLineEvent;
class KxLine2Event;
class KxLineBreakEvent;
class KxLineSelectEvent;
class KxRecordEvent;
class KxReplEvent;
class KxSortEvent;
class KxUmfEvent;
class CUmformung;
class KxTableRepEvent;
class KxWinApp;
class KxXCharEvent;

namespace kxw
{
struct CmdHandlerInfo;
class CmdUI;
class Wnd;
} // namespace kxw

class KxEditView : public KxEditCore, public KxDocView
{
public:
    /// Messages of the modeless dialogs (wParam the request or character, lParam the dialog).
    static constexpr unsigned kFindDlgMessage = 1025;
    static constexpr unsigned kReplaceDlgMessage = 1026;
    static constexpr unsigned kReplTabDlgMessage = 1027;
    static constexpr unsigned kEndEditDlgMessage = 1028;
    static constexpr unsigned kCharInsertMessage = 1029;

    /// app: the application object (null: the running one, if any). No window and no buffer yet.
    explicit KxEditView(KxWinApp* app = nullptr);
    ~KxEditView() override;

    // ---- construction, document binding and repainting ------------------------------------------------
    /// Makes the view's window as a child of parent with the id; false when it cannot be made.
    bool CreateView(kxw::Wnd* parent, int id);
    /// The view's window object (null before CreateView and after its window was destroyed).
    kxw::Wnd* GetWnd() const;
    kxw::Wnd* GetParentFrame() const override;
    /// The document's buffer this view shows (null before it was attached).
    KxEditBase* GetBase() const { return m_pBase; }

    /// The core's InitView (-1 while no buffer is attached), traced.
    int InitView() override;
    /// After a change of the text: stores the line count and tells the document's other views.
    void UpdateViews(int64 hint) override;
    /// A freshly filled event for the macro recorder; nothing here (the event is not taken over).
    void RecordEvent(KxRecordEvent* event, int flag) override;
    /// Another view changed the text: repaints the changed lines of this one (see the hint above).
    void OnUpdate(KxDocView* sender, long hint, void* hintObject) override;
    /// The first update after the view was attached: the view becomes the parent of its dialogs.
    virtual void OnInitialUpdate();
    /// 1: the view never objects to saving.
    int QueryOnSave() { return 1; }
    /// Inserts the text at the caret with undo (the selection goes first); 1 for an empty text, 0 without a
    /// buffer, else the buffer's result.
    int InsertText(const QString& text);
    /// Releases the stick selection into the current selection.
    void UnstickSelection() { ApplyStickSelection(); }
    /// The lines the view handled at its last update.
    int64 GetViewLineCount() const { return m_ViewLineCount; }

    // ---- routing ---------------------------------------------------------------------------------------
    /// A command or update request that reached the view's window; false here (the derived view binds).
    virtual bool OnViewCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info);
    /// A message that reached the view's window; false here (the derived view binds).
    virtual bool OnViewMessage(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam, kxw::LRESULT* result);

    // ---- command handlers ------------------------------------------------------------------------------
    /// A command of the engine's table (1800 to 1890): the editing, caret, selection, mark and tool
    /// commands; the finds (1823, 1824, 1830, 1831, 1841, 1844, 1848, 1851) search with the shared text.
    /// 0 for an id without a command.
    int OnEditCommand(int id);
    /// The quick finds with the shared search text: kind 1 first, 2 next, 3 last, 4 previous; extend 1 extends
    /// the selection.
    void QuickFind(int kind, int extend);
    void OnFindFirst() { QuickFind(1, 0); }
    void OnFindNext() { QuickFind(2, 0); }
    void OnFindLast() { QuickFind(3, 0); }
    void OnFindPrev() { QuickFind(4, 0); }
    void OnFindFirstSel() { QuickFind(1, 1); }
    void OnFindNextSel() { QuickFind(2, 1); }
    void OnFindLastSel() { QuickFind(3, 1); }
    void OnFindPrevSel() { QuickFind(4, 1); }
    void OnIndent();
    void OnColAssist();
    void OnTraceEdit();
    void OnViewBin();
    void OnViewEol();
    void OnViewMaxWidth();
    /// Line feed line ends become carriage return and line feed, any other become line feed.
    void OnViewUnix();
    void OnAutoInsert();
    void OnEditLineUmb();
    void OnMarkLine2();
    /// Opens the replace-by-table dialog, or closes it when it is open.
    void OnEditReplTab();

    // ---- messages of the modeless dialogs --------------------------------------------------------------
    int OnEditFindDlg(unsigned request, const void* dialog);
    int OnEditReplaceDlg(unsigned request, const void* dialog);
    /// -1 for a dialog other than the view's replace-by-table dialog; request 0: the dialog closed.
    int OnEditReplTabDlg(unsigned request, const void* dialog);
    int OnEndEditDialog(const void* dialog);
    int OnCharInsert(char32_t character, const void* dialog);

    // ---- update handlers -------------------------------------------------------------------------------
    void OnUpdateAlwaysUI(kxw::CmdUI* ui);
    void OnUpdateExistUI(kxw::CmdUI* ui);
    void OnUpdateSortUI(kxw::CmdUI* ui);
    void OnUpdateEolUI(kxw::CmdUI* ui);
    void OnUpdateBinUI(kxw::CmdUI* ui);
    void OnUpdateMaxWidthUI(kxw::CmdUI* ui);
    void OnUpdateIndentUI(kxw::CmdUI* ui);
    void OnUpdateUnixUI(kxw::CmdUI* ui);
    void OnUpdateTraceUI(kxw::CmdUI* ui);
    void OnUpdateUndoUI(kxw::CmdUI* ui);
    void OnUpdateRedoUI(kxw::CmdUI* ui);
    void OnUpdateFindUI(kxw::CmdUI* ui);
    void OnUpdateReplaceUI(kxw::CmdUI* ui);
    void OnUpdateReplTabUI(kxw::CmdUI* ui);
    void OnUpdateCopyUI(kxw::CmdUI* ui);
    void OnUpdateCutUI(kxw::CmdUI* ui);
    void OnUpdateCopy4XlsUI(kxw::CmdUI* ui);
    void OnUpdatePasteUI(kxw::CmdUI* ui);
    void OnUpdateCopyPlusUI(kxw::CmdUI* ui);
    void OnUpdateCutPlusUI(kxw::CmdUI* ui);
    void OnUpdateLinCpyPlusUI(kxw::CmdUI* ui);
    void OnUpdateLinCutPlusUI(kxw::CmdUI* ui);
    void OnUpdateColumnUI(kxw::CmdUI* ui);
    void OnUpdateColSumUI(kxw::CmdUI* ui);
    void OnUpdateFlyMarkUI(kxw::CmdUI* ui);
    void OnUpdateFixMarkUI(kxw::CmdUI* ui);
    void OnUpdateRemoveUI(kxw::CmdUI* ui);
    void OnUpdateColMarkUI(kxw::CmdUI* ui);
    void OnUpdateRecallUI(kxw::CmdUI* ui);
    void OnUpdateLine2UI(kxw::CmdUI* ui);
    void OnUpdateLineMarkUI(kxw::CmdUI* ui);
    void OnUpdateLineMarxUI(kxw::CmdUI* ui);
    void OnUpdateMarkedLinUI(kxw::CmdUI* ui);
    void OnUpdateBookmarkUI(kxw::CmdUI* ui);
    void OnUpdateTabStopsUI(kxw::CmdUI* ui);
    void OnUpdateBraceUI(kxw::CmdUI* ui);

    // ---- macro interface -------------------------------------------------------------------------------
    /// An empty event of the engine's class with the type code; null for any other code.
    static std::unique_ptr<KxRecordEvent> AllocRecordEvent(int code);
    /// The event a macro line describes (null when no class accepts it); errors counts missing data.
    static std::unique_ptr<KxRecordEvent> ParseRecordEvent(const QString& line, int* errors, const QString& mainFile);
    /// The lines of an execution's scope; message 1928 for an empty range when notify is set (not replaying).
    int64 GetExecuteCount(unsigned scope, int64* first, int64* last, int notify);

    // ---- execute operations ----------------------------------------------------------------------------
    /// Find (kinds 1-5) and replace (1-6) with the values a dialog filled (asked) or of a replayed event.
    int ExecuteFind(int kind, const KxFindEvent* asked, const KxFindEvent* event);
    void ExecuteReplace(int action, const KxReplEvent* asked, KxReplEvent* event);
    /// Sorts with the event's six values; 1 sorted or in order, 0 nothing done.
    int ExecuteLineSort(const KxSortEvent& event, KxFeedback* progress, double offset, double span, int notify);
    /// Reformats the lines of the range (flags 0 whole text, 3 selection, 16 marked lines) with the recipe, or
    /// with the recipe and range of the event, as one undo step; recorded while recording. 1 on success.
    int ExecuteLineUmform(unsigned flags, CUmformung* recipe, KxFeedback* progress, double offset, double span,
                          int notify, const KxUmfEvent* event);
    int ExecuteLineSort(int kind, int dateForm, int timeForm, int ascending, KxFeedback* progress, double offset,
                        double span, int notify);
    int ExecuteColAlign(unsigned scope, int alignment, int extend, KxFeedback* progress, double offset, double span,
                        const KxAlignEvent* event);
    int ExecuteColReplace(unsigned scope, int extend, const QString& text, int mode, KxFeedback* progress,
                          double offset, double span, int notify, const KxColWriteEvent* event);
    void ExecuteColSum(const KxColSumEvent& event);
    /// The number format (factor 1, addend 0) and the calculation of a column.
    int ExecuteColForm(unsigned scope, int mode, const QString& format, int rounding, KxFeedback* progress,
                       const KxColFormEvent* event);
    int ExecuteColCalc(unsigned scope, int mode, double factor, double addend, const QString& format, int rounding,
                       KxFeedback* progress, const KxColCalcEvent* event);
    /// The event's character code typed at the caret.
    int ExecuteBinChar(const KxBCharEvent& event);
    int ExecuteExtChar(const KxXCharEvent& event);
    int ExecuteTabToBlank(unsigned scope, int tabWidth, int useTabStops, KxFeedback* progress, double offset,
                          double span, int notify);
    int ExecuteBlankToTab(unsigned scope, int tabWidth, KxFeedback* progress, double offset, double span, int notify);
    /// width 0 the character becomes a line end, -1 one before it, -2 one after it, > 0 every width characters.
    int ExecuteLineBreak(unsigned scope, int character, int64 width, KxFeedback* progress, double offset,
                         double span, int notify, int wordWrap);
    /// kind 2 joins the records that begin at marked lines, any other every line end of the range.
    int ExecuteLineMerge(unsigned scope, int kind, int character, KxFeedback* progress, double offset, double span,
                         int notify);
    /// The line-end tool: method 0-6 (see the source) with the event's values when one is given.
    int ExecuteLineUmb(unsigned scope, int method, int character, int64 width, KxFeedback* progress, double offset,
                       double span, int notify, const KxLineBreakEvent* event);
    /// Compares a term on each line of the scope with a term on the line after it (comparison 0-6 numbers of
    /// arithmetic terms with the angle unit, 7 and 8 texts of text terms) and marks the first (mark mode 0), the
    /// second (1) or both (2) lines of every matching pair; the number of matching pairs (0 when none or refused).
    int64 ExecuteLine2(unsigned scope, int markMode, int clearFirst, const QString& firstTerm,
                       const QString& secondTerm, int comparison, int caseSensitive, double tolerance, int angleUnit,
                       KxFeedback* progress, const KxLine2Event* event);
    /// The caret to the event's marked line (counted from 1); 0 without marked lines.
    int ExecuteGotoMarkedLine(const KxGotoSelectedLineEvent& event);
    /// Marks the lines around each line of the scope for which the logical term holds (offset and extent of
    /// lines), with the event's values when one is given; the number of marks set, -1 when marks are locked.
    int64 ExecuteLineMark(unsigned scope, int clearFirst, const QString& term, KxFeedback* progress, int64 offset,
                          int64 extent, double start, double span, const KxLineSelectEvent* event);
    /// A replayed replace-by-table step: the event's table file (a regular file, else looked for in the data
    /// folders), options and action (1-4 find, 5 replace once, 6 replace all) in one undo step; 1 when it ran,
    /// 0 without table, pairs or place found.
    int ExecuteTableRep(const KxTableRepEvent& event, KxFeedback* progress);
    /// Lines of the scope longer than the column are cut off at it; the number of lines cut.
    int64 ExecuteLineCut(unsigned scope, int64 column, KxFeedback* progress);
    /// Lines of the scope shorter than length are padded with blanks (length < 1 trims trailing blanks).
    int64 ExecuteLineInflate(unsigned scope, int64 length, KxFeedback* progress);
    /// Inserts the text into every marked line at place 0 (line start), 1 (line end) or 2 (after the line end).
    int ExecuteAutoInsert(const QString& text, int place, KxFeedback* progress, const KxAutoInsertEvent* event);
    /// The characters of a file to insert (read in its own encoding), with dropEof without its trailing end-of-file
    /// characters (code 26); empty when it cannot be read.
    static QString ReadInsertFile(const QString& path, int dropEof);

    // ---- printing hooks --------------------------------------------------------------------------------
    /// Prints with configuration n (-2 the default at once, -1 parameter 39, 0 the dialog, 1-8 a stored
    /// set-up) through the print job (KxEditPrintJob).
    virtual void DoFilePrint(int n);
    /// The print preview of configuration n (as DoFilePrint) in the preview window (KxEditPrintPreview); its
    /// print command prints through DoFilePrint(-1) with the previewed configuration.
    virtual void DoFilePrintPreview(int n);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    class Window;
    friend class Window;
    void Trace(const QString& text);
    /// Another view changed the text from the hint's line on (change: of the line count): the caret and the
    /// selection follow.
    void FollowLineChange(int64 hint, int64 change, int64 count);
    /// The repaint of OnUpdate: the rectangle without erasing, at once, then the scroll bar.
    void RepaintNow(const QRect& rect);
    /// The buffer mode of a selection scope: 1 stream when the scope and the selection share only the stream
    /// bit, else 2.
    int SelectionMode(unsigned scope);
    bool HasText() const;
    void Toggle(unsigned param);
    /// Hands a copy of the event to RecordEvent while a macro is recorded.
    void RecordCopy(const KxRecordEvent& event);
    /// The buffer mode and bounds of an execution's scope (the selection's with selection bits, else the lines
    /// first to last).
    struct ScopeRange
    {
        int mode = 0;
        int64 line1 = 0, col1 = 0, line2 = 0, col2 = 0;
    };
    ScopeRange RangeOf(unsigned scope, int64 first, int64 last);
    /// The common start of the tab and blank tools (read-only text, empty range, missing selection): the result
    /// to return, or -1 to go on with the range.
    int StartTabTool(unsigned scope, int notify, int alwaysBeep, ScopeRange& range);
    /// Types a character code at the caret; 0 without a buffer or for a code beyond Unicode.
    int TypeCode(std::int64_t code);
    /// The tab widths of the tabs-to-blanks run: the sorted user tab stops as distances, then the tab width.
    std::vector<int> TabWidths(int tabWidth, int useTabStops) const;
    /// Whether the pair of values of ExecuteLine2 matches.
    struct PairTest;
    /// The first visible line that shows a match of ExecuteLine2 (the current one when the match is visible,
    /// else half a window above it).
    int64 ScrollProposal(int64 line) const;
    /// The text an auto-insert event inserts (its text, the clipboard or its file).
    QString AutoInsertText(const KxAutoInsertEvent& event);

    int64 m_ViewLineCount = 0;
    std::unique_ptr<Window> m_pWindow;
};
