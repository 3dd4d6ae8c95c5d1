#pragma once
// KxEditCore: the window half of the text editor. It shows one text buffer (KxEditBase, not owned) in a
// widget and keeps the caret, the selection, the scroll position, the font and its cell metrics, the
// margins and the colours. The document view and the edit control of the suite are thin users of it.
//
// Geometry: the client area is the whole widget (its scroll bars, when any, belong to the host and are
// handed in with SetScrollBars; the vertical one counts in the units of GetScrollMap, so that texts of any
// length scroll and both ends of the bar are the first and the last top line). The ruler is the band above
// m_TopMargin, the margin the strip left of m_LeftMargin (mark bar, then the line-number column), the text
// area the rest. The cell of line l and column c has its top left corner at
// x = m_LeftMargin + (c - m_LeftCol) x m_CharWidth, y = m_TopMargin + (l - m_TopLine) x m_LineHeight.
//
// Positions are signed 64-bit (lines 0 .. LinesInDoc, columns 0 .. line length). Editor parameters are the
// numbered values of the application (KxWinApp::GetEditParam; without an application the defaults of
// KxEditParams). Colours are 0x00BBGGRR values.
//
// Messages to the main frame go through the platform layer with this window's handle (the nearest window
// object that owns this widget) in lParam: 1050 after each update of the vertical scroll bar, 1052 with the
// caret line while the line-mark colour mode is on.
//
// The caret is painted by the widget (PaintCaret, called at the end of every paint) and blinks with a timer
// at the style's cursor flash time.
//
// Where the families live:
//   window core, shared members             KxEditCore.cpp
//   font, colours, tab stops, switches      KxEditCoreFont.cpp
//   caret, scroll bars, messages            KxEditCoreScroll.cpp
//   cursor shapes                           KxEditCoreCursor.cpp
//   remembered state, document settings     KxEditCoreState.cpp
//   caret placement, line scroll, view start KxEditCoreGoto.cpp
//   selection and stick selection           KxEditCoreSelection.cpp
//   line range, selection and word queries  KxEditCoreQueries.cpp
//   caret movement primitives               KxEditCoreMoves.cpp
//   painting                                KxEditCorePaint.cpp
//
// UI thread only.

#include "editor/KxEditScrollMap.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class KxEditBase;
class KxEditClipboard;
class KxEditKeys;
class KxEditMouse;
class KxEditParams;
class KxEditPaste;
class KxEditStatus;
class KxEditStickSel;
class KxRecordEvent;
class KxWinApp;
class QPainter;
class QScrollBar;

namespace kxw
{
class Wnd;
}

class KxEditCore : public QWidget
{
public:
    using int64 = std::int64_t;
    using COLORREF = unsigned;

    /// A modeless tool dialog beside the editor that follows its selection and caret line.
    class ToolDialog
    {
    public:
        virtual ~ToolDialog() = default;
        virtual void SelectionChanged() = 0;
        virtual void CaretLineChanged(int64 line) = 0;
    };

    /// Scroll-bar information as the window sets it (range, page, position; disabled when not needed).
    struct ScrollInfo
    {
        int min = 0;
        int max = 0;
        int page = 0;
        int pos = 0;
        bool disabled = true;
    };

    // ==== window core, shared members (KxEditCore.cpp) ==============================================
public:
    static constexpr int kMaxTabStops = 100;
    static constexpr unsigned kDragTimer = 1860;
    static constexpr unsigned kDocChangeTimer = 1812;

    /// app: the application object (null: the running one, if any).
    explicit KxEditCore(KxWinApp* app = nullptr, QWidget* parent = nullptr);
    ~KxEditCore() override;
    KxEditCore(const KxEditCore&) = delete;
    KxEditCore& operator=(const KxEditCore&) = delete;

    /// The buffer shown (not owned); InitView prepares the window on it.
    /// Attaches the buffer (null: none); a program's colouring-method finder is handed to it.
    void SetEditBase(KxEditBase* base);
    KxEditBase* GetEditBase() const { return m_pBase; }

    /// (Re)initialises the window on its buffer; 0, or -1 without a buffer or width.
    virtual int InitView();
    /// Other windows on the same buffer: the text changed from that line on (0 everything); empty here.
    virtual void UpdateViews(int64 line);
    /// Whether the window can scroll one line (low byte horizontal, high byte vertical, 0 up/left, 1
    /// down/right); with doScroll it scrolls.
    virtual int OnScroll(unsigned code, unsigned position, int doScroll);
    /// A recorded macro event; empty here.
    virtual void RecordEvent(KxRecordEvent* event, int flag);
    /// A command chosen in the context menu; the key table's command here (a derived view routes it as its own).
    virtual int RunContextCommand(int id);

    int CanCopy();
    int CanCut() const;
    int CanCopy4Xls() const;
    int IsRecording() const { return m_bRecording; }
    /// During replay: 0 when the selection that flags ask for is missing; else 1.
    int CheckSelection(unsigned flags);

    void AddTabStop(int64 column);
    void ClearTabStops();
    int64 GetTabStopCount();
    /// The user tab stop of the index, as stored or (sorted) in ascending order.
    int64 GetTabStop(int64 index, int sorted);
    /// The text of a status-bar pane (1 line, 2 column, 3 character code, 4 insert mode, 5 selection) and its
    /// value.
    int64 GetStatusInfo(int kind, QString& text);
    /// The import of a file at the caret and the export of the (selected) text through their dialogs.
    int OnFileImport();
    int OnFileExport();
    /// 1 when no modeless dialog is open or the user closed them; 0 when the user keeps them.
    int ClearTask();
    /// Removes the shown selection, remembering it in m_PrevSel.
    void Clear();
    /// Makes the caret anew for the insert or overwrite mode and puts it on a valid position.
    void CreateCaret();
    /// Copies the client area into m_ScreenCapture.
    void CaptureScreen();
    /// Warns about a font that is no TrueType font (bit 1) or an OEM font (bit 0 clear).
    void CommentFontType(unsigned flags);
    int EnableWindow(int enable);
    /// The print page table; the buffer holds no print parameters yet, so nothing is left to release.
    void EndPrinting();
    /// The printable width in characters, the first and last page shown in `height` pixels and the text lines of the
    /// first and of every following page, from the buffer's print parameters (laid out on the application's printer
    /// with the configuration of editor parameter 39 the first time); all 0 without a printer or print parameters.
    void CalcPrintPageExtent(int height, int* columns, int64* firstPage, int64* lastPage, int* firstLines,
                             int* pageLines);

    /// Editor parameter n (numbered) and text parameter type.
    unsigned EditParam(unsigned n);
    void StoreEditParam(unsigned n, unsigned value);
    QString EditText(unsigned type);
    /// Points to pixels with the screen resolution (1 horizontal, 2 vertical): MulDiv(points, dpi, 72).
    int PointsToPixels(int points, unsigned which);
    /// Client right and bottom (the width and the height of m_ClientRect).
    int ClientRight() const { return m_ClientRect.width(); }
    int ClientBottom() const { return m_ClientRect.height(); }
    /// Visible lines and columns of the text area, at least 1.
    int64 VisibleLines() const;
    int64 VisibleColumns() const;
    /// The window handle value sent as lParam (0 when no window object owns this widget).
    std::intptr_t WindowLParam() const;
    /// The warning sound of a refused command.
    void WarningBeep();
    /// Tells the tool dialog, when there is one, that the selection changed.
    void NotifyToolDialog();
    /// Lays the print parameters out for CalcPrintPageExtent; false without a printer or without text lines.
    bool LayOutPrintPages();
    int m_bPageLayoutTried = 0;

    // Shared members (the design's fields). Defaults are what the constructor sets.
    kxw::Wnd* m_pParentWnd = nullptr;
    KxEditBase* m_pBase = nullptr;
    int m_bEnabled = 1;
    int m_bHScrollBar = 1;
    int m_bVScrollBar = 1;
    int64 m_TextLimit = INT64_MAX;
    int64 m_VirtualCol = 0;
    std::array<int64, kMaxTabStops> m_TabStops{};
    int64 m_TabStopCount = 0;
    QString m_FontName;
    int m_FontSize = 12;
    int m_FontBold = 1;
    QFont m_Font;
    QRect m_ClientRect;
    int m_TopMargin = 0;
    int m_MarkBarWidth = 0;
    int m_LeftMargin = 0;
    int m_CharWidth = 10;
    int m_CharHeight = 15;
    int m_LineHeight = 15;
    int m_RulerLines = 1;
    int m_LineNumWidth = 0;
    int m_LineDisplay = 0;
    int m_OnePoint = 1;
    int64 m_Line = 0;
    int64 m_Col = 0;
    int64 m_TopLine = 0;
    int64 m_LeftCol = 0;
    int64 m_MouseLine = 0;
    int64 m_MouseCol = 0;
    int m_bDragTimer = 0;
    int m_bCaretHidden = 0;
    int64 m_ColTrace = -9;
    int64 m_ScrollFactor = 1;
    int m_CaretHeight = 0;
    int m_CaretWidth = 0;
    int m_CaretX = 0;
    int m_CaretY = 0;
    COLORREF m_ColorBkText = 0xFFFFFF;
    COLORREF m_ColorText = 0;
    COLORREF m_ColorBkRuler = 0xC0C0C0;
    COLORREF m_ColorRuler = 0x808000;
    COLORREF m_ColorSpace = 0xC0C0C0;
    COLORREF m_ColorInvert = 0x800080;
    int m_SelType = 0;
    int m_bSelection = 0;
    int64 m_SelLine1 = 0;
    int64 m_SelCol1 = 0;
    int64 m_SelLine2 = 0;
    int64 m_SelCol2 = 0;
    std::array<int64, 4> m_PrevSel{};
    int m_PrevSelType = 0;
    int64 m_MarkDragLine = -1;
    int m_bColumnMode = 0;
    int m_ChangeMode = 0;
    COLORREF m_ChangeColor = 0;
    int m_bFramePrinting = 0;
    int m_bPrintFont = 0;
    QWidget* m_pDialogParent = nullptr;
    QRect m_AvoidRect;
    int m_AvoidCols = 0;
    kxw::Wnd* m_pFindDlg = nullptr;
    kxw::Wnd* m_pReplaceDlg = nullptr;
    kxw::Wnd* m_pExtraDlg = nullptr;
    int64 m_TablePair = 0;
    int64 m_FoundLine1 = 0;
    int64 m_FoundCol1 = 0;
    int64 m_FoundLine2 = 0;
    int64 m_FoundCol2 = 0;
    int m_FindDir = 0;
    int m_bFound = 0;
    ToolDialog* m_pToolDialog = nullptr;
    int m_CodeInput = -1;
    int m_bClipboard = 1;
    int m_bRecording = 0;
    int m_bReplaying = 0;
    QPixmap m_ScreenCapture;
    int m_FontKind = 0;
    int m_bIsView = 0;
    KxWinApp* m_pApp = nullptr;

    // ==== font, colours, tab stops and display switches (KxEditCoreFont.cpp) ========================
public:
    /// Makes the font and the cell metrics; device: the one to measure on (null: the screen).
    void InitFont(QPaintDevice* device, int repaint, int markPrint);
    int SetFontBigger();
    int SetFontSmaller();
    /// Kind: the editor parameter number of the colour (17 to 21, 23); any other changes nothing.
    void SetColor(COLORREF color, unsigned kind);
    void OnTabStop();
    void OnTabStopsRemove();
    void RemoveTabStop(int64 column);
    /// Toggles the stop at the column boundary nearest to a point in the ruler; 0 outside the ruler.
    int ToggleTabLine(QPoint point);
    void SetLineMarkColor(COLORREF color, int mode);
    void ResetLineMarkColor();
    void SetModify(int flag);
    int SetReadOnly(int flag);
    /// One font step bigger or smaller (5 to 36 points); 1 when the metrics changed.
    int ChangeFontSize(int bigger);
    /// Extra pixels between lines (parameter 7 while line display is set).
    int GetLineGap();
    /// Current-line display: 0 none, 1 triangle, 2 background band (parameter 35 while line display is set).
    int GetCurLineMode();
    /// Width of the line-number column in pixels, 0 when line numbers are off.
    int GetLineNumberWidth();
    /// A COLORREF as a QColor.
    static QColor ToQColor(COLORREF color);

private:
    struct FontChoice
    {
        QString name;
        int size = 12;
        int bold = 1;
    };
    FontChoice ChooseFont();
    QFont MakeFont(const QString& name, int size, int bold, QPaintDevice* device) const;
    void TakeMetrics(const QFont& font, QPaintDevice* device);
    void InvalidateTabStrip(int64 column, int width);

    // ==== caret, scrolling, window messages and remembered state (KxEditCoreScroll.cpp,
    //      KxEditCoreState.cpp) =====================================================================
public:
    /// Places the caret (hidden while it lies outside the text area).
    void UpdateCaretPos();
    /// Draws (1) or erases (0) the insertion mark at the caret.
    void ShowInsertMark(int show);
    void UpdateHScroll(int initial);
    void UpdateVScroll(int initial, int post);
    /// Vertical scroll codes: 0 line up, 1 line down, 2 page up, 3 page down, 4 thumb position, 5 track.
    void OnVScroll(unsigned code, unsigned position);
    void OnSize(int type, int width, int height);
    /// The window that covers part of this one (screen rectangle) and the columns to keep visible.
    void SetAvoidWindow(QWidget* window, int columns);
    void PrepareDrag();
    void ReleaseDrag();
    void OnTimer(unsigned id);
    /// Asks whether to reload a file that another program changed.
    void ReloadChangedDoc();
    /// Cursor shapes over the window's regions.
    enum CursorKind
    {
        kTextCursor = 0,      ///< the I-beam of the text area and the right end of the ruler
        kMarginCursor = 1801, ///< arrow up and right over the line margin
        kRulerCursor = 1802,  ///< arrow down over the ruler and the edge of the margin
        kNoCursor = 1         ///< "not allowed" over the corner
    };
    /// The cursor for a point of the client area (set on the widget); asks about an outside change first.
    int OnSetCursor(QPoint point);
    void OnSetFocus();
    void OnSysChar(int character);
    void OnRepaint();
    void SetReplaying(int on);
    void ShowScrollBars(int horizontal, int vertical);
    /// The host's scroll bars (either may be null); they follow UpdateHScroll and UpdateVScroll and move the text.
    void SetScrollBars(QScrollBar* horizontal, QScrollBar* vertical);
    const ScrollInfo& GetHScrollInfo() const { return m_HScrollInfo; }
    const ScrollInfo& GetVScrollInfo() const { return m_VScrollInfo; }
    const KxEditScrollMap& GetScrollMap() const { return m_ScrollMap; }

    void RememberState(int64* state, int mode);
    void RestoreState(const int64* state);
    void RedrawView(int mode);
    void SaveDocSettings();

    /// Shows or hides the caret as the platform's ShowCaret and HideCaret do (a hide count).
    void ShowCaret();
    void HideCaret();
    /// 1 while the caret is drawn (shown, inside the text area and in its blink phase).
    int IsCaretVisible() const;
    /// Draws the caret; the paint calls it last.
    void PaintCaret(QPainter& painter);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    /// Hover moves give the cursor shape (the platform's cursor message).
    bool event(QEvent* event) override;

private:
    void ApplyScrollInfo(QScrollBar* bar, const ScrollInfo& info, int maxPos, int pos);
    void OnScrollBarAction(QScrollBar* bar, int action);
    void BlinkCaret();
    void InvalidateCaret();
    QRect InsertMarkRect() const;
    int64 RestoredIndex(const int64* state);

    ScrollInfo m_HScrollInfo;
    ScrollInfo m_VScrollInfo;
    KxEditScrollMap m_ScrollMap;
    QScrollBar* m_pHBar = nullptr;
    QScrollBar* m_pVBar = nullptr;
    int m_bSettingBars = 0;
    int m_CaretHideCount = 1;
    int m_bCaretBlinkOn = 1;
    QPoint m_CaretDrawPos;
    int m_bInsertMark = 0;
    QTimer m_CaretTimer;
    QTimer m_DragTimer;
    QTimer m_DocChangeTimer;

    // ==== caret placement, line scrolling and view start (KxEditCoreGoto.cpp) ========================
public:
    /// Moves the caret (clamped) and scrolls it into view; 1 when it stands exactly where asked.
    int GotoLineCol(int64 line, int64 column, int reset, int notify);
    /// Moves the first visible line and column, copying what stays visible.
    void LineScroll(int64 lineDelta, int64 columnDelta, int keepCaret, int caret);
    /// Client point of a character's cell.
    QPoint GetCharPos(int64 index);
    int64 GetCurrentLine(int64* column) const;
    int64 GetFirstVisibleLine() const { return m_TopLine; }

private:
    int64 VerticalTarget(int64 line, int64 visible) const;
    int64 AvoidTarget(int64 line, int64 visible, int64 top) const;
    void ScrollRows(int64 distance, int caretLineMoved);
    void ScrollColumns(int64 distance);
    void RestoreDocSet();

    // ==== selection and stick selection (KxEditCoreSelection.cpp) ====================================
public:
    void StartSelection(int kind);
    void UpdateSelection(int64 line, int64 column);
    int NormalizeSel(int64& line1, int64& column1, int64& line2, int64& column2);
    void ResetSel();
    void SetSel(int64 line1, int64 column1, int64 line2, int64 column2, int kind, int toEnd);
    void SetSel(int64 start, int64 end);
    void SelectAll();
    void ReplaceSel(const QString& text, int undo, int repaint);
    void StickSelection();
    void ApplyStickSelection();
    void OnSelectAll();
    void OnSelectBottom();
    void OnSelectBrace();
    void OnSelectColumn();
    void OnSelectDown();
    void OnSelectEnd();
    void OnSelectHome();
    void OnSelectLeft();
    void OnSelectLineMark();
    void OnSelectPgDn();
    void OnSelectPgUp();
    void OnSelectQLeft();
    void OnSelectQLeftEnd();
    void OnSelectQRight();
    void OnSelectQRightEnd();
    void OnSelectRecall();
    void OnSelectRemove();
    void OnSelectRight();
    void OnSelectStick();
    void OnSelectTop();
    void OnSelectUp();
    void OnSetBookMark();
    /// The stick selection (kept beside the buffer, which holds none itself): its kind (0 none) and bounds as
    /// lines and columns (as stored, not ordered).
    int GetStickSelection(int64* line1, int64* column1, int64* line2, int64* column2);
    /// 1 when the length characters from the column on lie inside the stick selection.
    int InStickArea(int64 line, int64 column, int64 length);
    /// Replaces (line1, column1) .. (line2, column2) of the buffer as its SelReplace does and keeps the stick
    /// selection in step; every edit of the window's text goes through it. lineDelta (may be null) receives
    /// the change of the line count. 1, or 0 when the buffer refused.
    int ReplaceRange(int64 line1, int64 column1, int64 line2, int64 column2, const char16_t* text, int64 count,
                     int undo, int64* lineDelta);
    /// Replaces places within single lines in one pass (KxEditBase::ReplacePlaces, one undo step); the stick
    /// selection keeps its lines and columns as around a column edit. 1, or 0 when the buffer refused.
    int ReplacePlaces(std::unique_ptr<struct KxEditReplaceList> list);

private:
    /// Starts a selection at the caret unless one is shown: a column selection while Alt is down or the
    /// column mode is on, else a stream selection.
    void StartIfNone();
    /// Repaints the cells from column1 to before column2 of a visible line.
    void RepaintCells(int64 line, int64 column1, int64 column2);
    /// Repaints the cells of a stream range, line ends included on every line but the last.
    void RepaintStream(int64 line1, int64 column1, int64 line2, int64 column2);
    void RepaintBlockChange(int64 line, int64 column);
    KxEditStickSel& Stick();
    std::shared_ptr<KxEditStickSel> m_pStickSel;

    // ==== line range, selection and word queries (KxEditCoreQueries.cpp) =============================
public:
    /// The selection record of GetSelFlags.
    struct SelRecord
    {
        int64 line1 = 0, col1 = 0, line2 = 0, col2 = 0;
        int64 stickLine1 = 0, stickCol1 = 0, stickLine2 = 0, stickCol2 = 0;
        int64 markedLines = 0;
        int64 lastLine = 0;
    };
    int64 GetLineRange(unsigned flags, int64* first, int64* last, int report);
    unsigned GetSelFlags(SelRecord* record = nullptr);
    int GetSel(int64* line1, int64* column1, int64* line2, int64* column2);
    int64 GetSel(int64* begin, int64* end);
    int64 GetSelText(char16_t* buffer, int64 capacity);
    int GetStickMode();
    int IsInStreamSel(int64 line, int64 column);
    int IsInBlockSel(int64 line, int64 column);
    static int IsLineStartSel(int64 line1, int64 column1, int64 line2, int64 column2);
    static int ComparePos(int64 line1, int64 column1, int64 line2, int64 column2);
    int64 MaxLineLength(unsigned flags);
    static int IsWordChar(char16_t character);
    int GetWordLimits(int64 line, int64 column, int64* limits);
    int64 FindWord(unsigned direction, int64 line, int64 column, int atLineStart, int toWordStart);
    std::unique_ptr<char16_t[]> GetClipboardText(int64* length, int decode);
    int CanPaste();
    int64 LimitText(int64 maximum);
    int64 GetLimitText() const { return m_TextLimit; }
    int64 GetTextLength();
    int64 GetLineCount();
    int64 LineFromIndex(int64 index);
    int64 LineStart(int64 line);
    int64 LineLength(int64 line);
    int64 LineMarkCount();
    int GetModify();
    int HasFindText();
    int IsFindDialogOpen() const { return m_pFindDlg ? 1 : 0; }
    int IsReplaceDialogOpen() const { return m_pReplaceDlg ? 1 : 0; }

private:
    /// Ordered bounds of a range of the kind; a stream range ending in column 0 of a later line ends at the
    /// line end before instead.
    void OrderedRange(int kind, int64& line1, int64& column1, int64& line2, int64& column2, int wholeLines);

    // ==== caret movement primitives (KxEditCoreMoves.cpp) ============================================
public:
    int DoBackSpace();
    int DoEditDown();
    int DoEditUp();
    int DoEditLeft();
    int DoEditRight();
    int DoEditPgDn();
    int DoEditPgUp();
    int DoQuickLeft(int mode);
    int DoQuickRight(int mode);
    int DoSelectQuickLeft(int mode);
    int DoSelectQuickRight(int mode);
    int DoNextBookMark(int noWrap);
    int DoNextBookMarkSel(int noWrap);
    int DoPrevBookMark(int noWrap);
    int DoPrevBookMarkSel(int noWrap);
    int DoNextLineMark(int noWrap);
    int DoNextLineMarkSel(int noWrap);
    int DoPrevLineMark(int noWrap);
    int DoPrevLineMarkSel(int noWrap);
    int DoSelectBrace(int select);

private:
    /// Lines of a page move: visible lines x parameter 5 ("VSCROLL") / divisor (100 a page, 200 half a page).
    int64 PageLines(int divisor);
    int StepLeft();
    int DeleteShownSelection();
    /// The caret and the moving end of a shown selection (the caret again without one).
    std::array<int64, 4> MovingEnds() const;
    /// The caret to column 0 of a found mark line (found < 0: none); selecting extends the selection to it.
    int MarkJump(int64 found, int noWrap, int next, int select);

    // ==== painting (KxEditCorePaint.cpp) =============================================================
public:
    /// A run of characters of one colour in a painted line.
    struct ColorRun
    {
        int count = 0;
        COLORREF color = 0;
    };
    /// Draws count characters into consecutive cells from (x, y) (the cells' top left), each run (none: all
    /// in the text colour) in its colour; non-printable characters become blanks, marked while parameter 4
    /// "BINVISIBLE" is set. Answers 1.
    int DrawTextLine(char16_t* characters, int count, QPainter& painter, int x, int y,
                     const std::vector<ColorRun>& runs);
    /// The small squares of the non-printable characters at the positions (ascending character indexes of
    /// the line) from first to first + count - 1; x is the left edge of the cell of position first.
    void DrawBinChars(QPainter& painter, int x, int y, const std::vector<int>& positions, int first, int count,
                      int cellWidth, int cellHeight);
    /// The bookmark symbol in the mark bar of the row (the row's rectangle).
    void DrawBookMark(QPainter& painter, const QRect& row);
    /// The line-mark symbol (marked) and the current-line triangle (current) in the mark bar of the row.
    void DrawLineMark(QPainter& painter, const QRect& row, int marked, int current);
    /// Paints the area (client coordinates) as the window's paint does, into any painter whose device covers
    /// the client; recomputes the line-number column and the left margin first.
    void PaintArea(QPainter& painter, const QRect& area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct CellTextDeleter
    {
        void operator()(class KxEditCellText* text) const;
    };
    /// What one paint works with: the painted columns (the first and their number) and the normalised
    /// current and stick selections (kind 0: none shown).
    struct PaintFrame
    {
        int64 first = 0;
        int count = 0;
        int selType = 0;
        int64 selLine1 = 0, selCol1 = 0, selLine2 = 0, selCol2 = 0;
        int stickType = 0;
        int64 stickLine1 = 0, stickCol1 = 0, stickLine2 = 0, stickCol2 = 0;
    };
    PaintFrame MakePaintFrame(const QRect& area);
    void UpdatePaintMargins();
    bool PaintDisabled() const;
    QColor PaintBackColor() const;
    QColor PaintTextColor() const;
    void PaintRuler(QPainter& painter, const QRect& area);
    /// The buffer's background stripes (with the current-line stripe) over the text part of the paint: column
    /// stripes over the painted height, line stripes over the painted width, their crossings cross-hatched.
    void PaintBkStripes(QPainter& painter, const QRect& text);
    void PaintRow(QPainter& painter, const QRect& area, const PaintFrame& frame, int64 line, int y);
    int64 PaintRowText(QPainter& painter, const PaintFrame& frame, int64 line, int y);
    /// The colour runs of the painted columns of a line by the buffer's syntax-colouring method (none: empty).
    void PaintColorRuns(const PaintFrame& frame, int64 line, std::vector<ColorRun>& runs);
    void PaintTabStops(QPainter& painter, const PaintFrame& frame, int y);
    void PaintRowSelection(QPainter& painter, const PaintFrame& frame, int64 line, int y, int64 shown);
    void PaintRowStick(QPainter& painter, const PaintFrame& frame, int64 line, int y, int64 shown, int marked);
    void PaintRowMargin(QPainter& painter, int64 line, int y, int marked);
    /// Inverts the cells of the columns from .. to (excluded) of the row at y, within the painted columns;
    /// with a pattern colour by exclusive-or with it, else as destination inversion.
    void InvertCells(QPainter& painter, const PaintFrame& frame, int64 from, int64 to, int y, const QColor* pattern);
    void InvertBand(QPainter& painter, const QRect& band, const QColor* pattern);
    /// The cell writer for the present font and cell width.
    KxEditCellText& CellText();

    std::unique_ptr<KxEditCellText, CellTextDeleter> m_pCellText;
    std::vector<char16_t> m_PaintLine;
    std::vector<int> m_PaintBinPositions;
    std::vector<ColorRun> m_PaintRuns;

    // ==== families in classes of their own =============================================================
    // Each is owned by the window, made on first use, and reaches the window's members as a friend:
    //   keyboard and editing commands             KxEditKeys (KxEditKeys.cpp; with keyPressEvent)
    //   clipboard transfer                         KxEditClipboard (KxEditClipboard.cpp)
    //   paste, undo and replacement placeholders   KxEditPaste (KxEditPaste.cpp)
    //   mouse and context menus                    KxEditMouse (KxEditMouse.cpp; with the mouse, wheel and
    //                                              context-menu events)
    //   status indicators, tab stops, display      KxEditStatus (KxEditStatus.cpp)
public:
    KxEditKeys& Keys();
    KxEditClipboard& Clipboard();
    KxEditPaste& Pasting();
    KxEditMouse& Mouse();
    KxEditStatus& Status();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class KxEditKeys;
    friend class KxEditClipboard;
    friend class KxEditPaste;
    friend class KxEditMouse;
    friend class KxEditStatus;
    std::unique_ptr<KxEditKeys> m_pKeys;
    std::unique_ptr<KxEditClipboard> m_pClipboard;
    std::unique_ptr<KxEditPaste> m_pPaste;
    std::unique_ptr<KxEditMouse> m_pMouse;
    std::unique_ptr<KxEditStatus> m_pStatus;

    // ==== end of the families ========================================================================
private:
    std::unique_ptr<KxEditParams> m_pOwnParams; ///< defaults when there is no application
};
