#pragma once
// KxEditBase: the text buffer behind every editor of the suite.
//
// The text is held as UTF-16 characters in blocks of at least 64000 characters (elements), in text
// order; nothing is translated on the way in or out, line ends stay as they stand. Lines are found by
// their separator, the first character of the line-end type (CR for CR LF documents, else the one
// line-end character). In a CR LF document every LF that directly follows a separator CR belongs to
// that line end (CR LF LF is one line end of 3); anywhere else an LF is an ordinary character.
//
// Positions are signed 64-bit: a char index counts from the start of the text (line ends included),
// lines run from 0 to LinesInDoc() (the number of separators), a column is the offset inside a line.
// Beside the elements the buffer keeps the start of every element and the start and separator of every
// line, so that LineStart is a look-up and LineFromIndex a short search around a guess from every 256th line
// start (KxEditLineSample, small enough to stay in the cache), whatever the text's size.
//
// The document file (reading in two steps, writing in six encodings, the backup copy, the exclusive
// hold and the test for outside changes) is described at ReadFile and WriteFile. Every write goes into
// a temporary file beside the target, flushed, and renamed over it only when it is complete: a failed or
// stopped save leaves the old file as it was.
//
// Undo restores what an edit took away with removed lines too: their line marks and bookmarks come back with
// them. The colouring state (KxEditColorState) keeps one byte per line for the method the finder gives for the
// document's name; edits only mark lines stale, a line's state is worked out when it is asked for. The background
// stripes (KxEditBkColors) are the buffer's own copy of the rules for the document's name with the temporary
// stripes of the user and the current line; painting and printing read them through GetBkColorMethod.
//
// Questions and messages go through the feedback handed in (KxFeedback::Silent() until one is set);
// trace lines begin "EditBase". UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/KxEditBkColors.h"
#include "editor/KxEditBlockMemory.h"
#include "editor/KxEditColorState.h"
#include "editor/KxEditLineSample.h"
#include "editor/KxEditMarks.h"

class CPrintParams;
class KxEditColorMethod;
class KxEditPageTable;
class KxFeedback;
class KxEditFileReader;
class KxEditLockFile;
class KxEditUndo;

class KxEditBase
{
public:
    /// Characters in a block read from a file, and the least capacity of an element.
    static constexpr int kBlockChars = 64000;

    /// Stages of a save at which a test may let it fail (SetSaveFault).
    enum class SaveStage
    {
        Open,
        Block,
        Rename
    };
    /// Answers true to make the save fail at that stage (block: the 0-based element just written).
    using SaveFault = std::function<bool(SaveStage stage, std::int64_t block)>;

    KxEditBase();
    ~KxEditBase();
    KxEditBase(const KxEditBase&) = delete;
    KxEditBase& operator=(const KxEditBase&) = delete;

    /// The feedback that asks the buffer's questions and shows its progress (not owned; null: silent).
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }

    /// Empty text, no document name, default modes; 0 when the first element cannot be made.
    int InitEdit();

    // ---- Sizes ---------------------------------------------------------------------------------

    std::int64_t CharsInDoc() const { return m_CharsInDoc; }
    std::int64_t LinesInDoc() const { return m_LinesInDoc; }
    std::int64_t MaxLineLen() const { return m_MaxLineLen; }
    std::int64_t SetMaxChars(std::int64_t n) { return m_MaxChars = n; }
    void SetReadOnly(unsigned flag) { m_ReadOnly = flag; }
    unsigned GetReadOnly() const { return m_ReadOnly; }
    void SetDynamicWidth(unsigned flag) { m_DynamicWidth = flag; }
    unsigned GetDynamicWidth() const { return m_DynamicWidth; }
    /// Elements of the text list (at least 1).
    std::int64_t ElementCount() const { return static_cast<std::int64_t>(m_Elements.size()); }
    /// The characters of element i.
    const char16_t* ElementText(std::int64_t i) const { return m_Elements[static_cast<size_t>(i)].pText.get(); }
    /// Characters in use in element i.
    std::int32_t ElementChars(std::int64_t i) const { return m_Elements[static_cast<size_t>(i)].nChars; }

    // ---- Lines ---------------------------------------------------------------------------------

    /// The line's length, with its line end when withEnd is non-zero.
    std::int64_t LineLength(std::int64_t line, int withEnd);
    /// The length without trailing blanks (32 only).
    std::int64_t ReducedLineLength(std::int64_t line);
    /// Char index of the line's first character.
    std::int64_t LineStart(std::int64_t line);
    /// The line holding the char index (the last line at or beyond its start); column: index - start.
    std::int64_t LineFromIndex(std::int64_t index, std::int64_t* column = nullptr);
    /// Leading characters up to 32; 0 for an empty line or one of such characters only.
    std::int64_t IndentOfLine(std::int64_t line);
    /// A column of the line's length + 1 becomes its full length (answer 1); else 0.
    int AdjustCol(std::int64_t line, std::int64_t* column);
    /// Last line: kind 1 holds a 26, kind 2 holds a character other than 26, kind 3 one above 32.
    int TestLastLine(int kind);
    /// 1 when a tab stands in the text and it has a line end.
    int IsTabFormatted();

    // ---- Characters and text -------------------------------------------------------------------

    /// The character as a code of the document's encoding; -1 at a line end of more than one
    /// character, -2 at the end of the last line, -3 when none is found.
    int GetChar(std::int64_t line, std::int64_t column);
    /// Copies up to n characters from the index on; the number copied.
    std::int64_t GetText(std::int64_t index, char16_t* buffer, std::int64_t n);
    /// Overwrites up to n characters from the index (blanks without text); the number written.
    std::int64_t SetText(std::int64_t index, const char16_t* text, std::int64_t n);
    /// Copies a line into a buffer of size characters. endMode 0 display (line-end marker, blank-filled),
    /// 1 with its own line end, -1 the text alone (blank-filled); upper 1 upper-cases; blankMode >= 2
    /// gives blanks only. The number of characters that count as the line's text.
    std::int64_t TextOfLine(std::int64_t line, char16_t* buffer, std::int64_t size, std::int64_t startColumn,
                            int endMode, int upper, int blankMode);
    /// The text of a column block (see the source); without a buffer or with width < 1 only its size.
    /// progress (may be null) receives the rows' progress.
    std::int64_t GetColumnText(std::int64_t firstLine, std::int64_t startColumn, std::int64_t lineCount,
                               std::int64_t width, char16_t* buffer, int nulFill, KxFeedback* progress, int plain);
    /// The display column of a column with the tab-stop widths stops[0..stopCount-1].
    std::int64_t GetTabbedPos(std::int64_t line, std::int64_t column, const int* stops, int stopCount);
    /// The text for lexical sorting: umlauts as two upper-case letters, sharp s as SZ.
    static QString PrepareLexSort(const char16_t* text, std::int64_t n);

    // ---- Comparison ----------------------------------------------------------------------------

    int HasEqualText(KxEditBase& other);
    int IsEqualLine(std::int64_t line, KxEditBase& other, std::int64_t otherLine, int exact, int caseSensitive);
    /// One hash per line over its characters above 32 (h = h * 131 + c).
    std::vector<std::uint64_t> GetHashTable(int caseSensitive);

    // ---- Document file -------------------------------------------------------------------------

    /// readMode 0 the whole file, 1 the first block only (1 when more may follow), 2 the rest after a
    /// mode 1 that answered 1. 0 when reading ended (also after a stop), -1 on failure. The progress
    /// goes to the feedback as progressStart + progressSpan / 100 x percent.
    int ReadFile(const QString& name, int readMode, double progressStart, double progressSpan);
    /// Writes the text (header: a backup write, the header first as a line of its own, no question, no
    /// progress, modified state untouched). mode < 0 takes SetWriteMode's. 1 when written, else 0 and the
    /// old file is as it was.
    int WriteFile(const QString& name, int mode, const QString* header = nullptr);
    /// Writes the text in its encoding to another file, a copy to hand on: no question, no progress; the document's
    /// name, file time, hold and modified state stay as they are. 1 when written, else 0 and no file is left.
    int WriteCopy(const QString& name);
    const QString& GetDocName() const { return m_DocName; }
    void SetDocName(const QString& name);
    void SetWriteMode(unsigned mode) { m_WriteMode = mode; }
    /// With the backup switch (editor parameter 1) on, copies the document to its ".BAK" name.
    int SaveBakFile();
    /// 1 when set, 0 when the user refused question 1156.
    int SetEncoding(int encoding, int ask);
    int GetEncoding() const { return m_Encoding; }
    /// 0 when the separator is that character already; else sets the type, recounts and answers 1.
    int SetEOLType(char16_t character);
    char16_t GetEOLType() const { return m_EolText[0]; }
    /// The line-end characters (display: the display character); answers the line end's length.
    unsigned GetEOLText(char16_t* buffer, int display) const;
    void SetEOLDisplay(char16_t character, int on);
    char16_t GetEOLDisplay() const { return m_EolDisplay; }
    /// Keeps the document file open and locked between reads and writes (the program's exclusive mode).
    void SetExclusiveMode(int on) { m_ExclusiveMode = on; }
    int IsExclusive() const;
    void DetectDocChange(int on) { m_DetectDocChange = on; }
    int DidDocChange();
    void ClearDocChange();
    /// Appends count characters while a text is loaded (cut to the character limit with message 1909);
    /// recount 0 leaves the counters behind until a later recount. 0 when nothing was added.
    int AddText(const char16_t* text, std::int64_t count, int recount);
    /// Appends the document's line end to the text; 1, or 0 beyond the character limit.
    int AppendEOL();
    /// Removes the line end before the last line, with undo; SelReplace's result.
    int RemoveLastEOL();

    // ---- Search --------------------------------------------------------------------------------

    /// Finds one of count texts (texts[ends[j-1] .. ends[j])) from line/column forwards or backwards;
    /// matchCase 0 expects the texts in upper case. Without positions: the index of the text found
    /// (line, column and foundLength receive the place); with them every match is collected and their
    /// number answered. -1 when nothing is found (and after message 1910 for a text too long).
    std::int64_t FindTextW(std::int64_t* line, std::int64_t* column, const char16_t* texts, const std::int64_t* ends,
                           int count, int forward, int matchCase, int markedOnly, int joker, std::int64_t* foundLength,
                           std::vector<std::int64_t>* positions = nullptr,
                           std::vector<std::int64_t>* lengths = nullptr);
    /// 1 when a bracket stands there and its partner was found (range: its index, the partner's + 1).
    int MatchBrace(std::int64_t line, std::int64_t column, std::int64_t* range);

    // ---- Edits and undo ------------------------------------------------------------------------

    /// Replaces (firstLine, firstColumn) .. (lastLine, lastColumn), the end excluded, by count characters
    /// (count blanks without text; 0 deletes). A lastColumn beyond lastLine's length stands for its full
    /// length. withUndo records the change. 1, or 0 when nothing could be changed.
    /// colourChanged (may be null) is set to 1 when the colouring of later lines changed (never to 0).
    /// The texts of column areas for a line: area i covers the 1-based columns first[i] .. last[i] (last 0: to the
    /// end of the line, line end included) of line absolute[i] - 1 when that is above 0, else of line + offsets[i];
    /// blank-filled to the area's width, all blanks for a line outside 0 .. LinesInDoc + extraLines - 1 or a first
    /// column of 0.
    QStringList FillTextNumberAreas(const std::int64_t* first, const std::int64_t* last, const std::int64_t* offsets,
                                    const std::int64_t* absolute, std::int64_t count, std::int64_t line,
                                    std::int64_t extraLines);
    int SelReplace(std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine, std::int64_t lastColumn,
                   const char16_t* text, std::int64_t count, int withUndo, int* colourChanged = nullptr);
    /// The undo memory, made on first use.
    KxEditUndo* GetUndo();
    /// Undoes the last step (redoes the next): the caret's line (column in *column), or -1.
    std::int64_t UndoEdit(std::int64_t* column);
    std::int64_t RedoEdit(std::int64_t* column);
    void ResetUndoStack();
    /// 0 when the user cancelled at the question before a very large step.
    int StartUndoGroup(std::int64_t expectedRecords);
    void CloseUndoGroup();
    int CanUndo() const;
    int CanRedo() const;

    /// Whether the text differs from the file last read or written.
    int GetModified() const;
    void SetModified(int modified);

    // ---- Bulk operations -----------------------------------------------------------------------

    /// Replaces every match of the search text from line/column (search options as FindTextW; the
    /// text in upper case when matchCase is 0; joker may be null) by the replacement, as one undo
    /// step. The number of replacements, 0 or less when nothing was found, -1 on failure. inArea (may be
    /// null) keeps only the matches (char index, length) it answers true for. progress (may be null) hears the
    /// share replaced; a stop keeps the places replaced so far (downwards; upwards all are replaced) and
    /// answers their number.
    std::int64_t ReplaceAll(std::int64_t line, std::int64_t column, const QString& search, const QString& replacement,
                            int forward, int matchCase, int markedOnly, int withUndo, KxFeedback* progress,
                            const int* joker,
                            const std::function<bool(std::int64_t, std::int64_t)>* inArea = nullptr);

    /// Replaces by a table of count entries: entry i's search text is searchTexts[searchEnds[i-1] ..
    /// searchEnds[i]) (0 for the first), its replacement likewise. From line/column the next place where any
    /// entry's text stands is taken, one after the other (forwards behind the match, backwards before it),
    /// and all places are replaced in one undo step. progress (may be null) shows "search|replacement" for
    /// every place found and stops the search: nothing is changed then and 0 answered; a stop while the places
    /// are replaced (percentages) keeps those replaced so far (downwards). The number of replacements, 0 when
    /// none was found, -1 on failure.
    std::int64_t ReplaceAllByTable(std::int64_t line, std::int64_t column, const char16_t* searchTexts,
                                   const std::int64_t* searchEnds, const char16_t* replacements,
                                   const std::int64_t* replacementEnds, int count, int forward, int matchCase,
                                   int joker, int markedOnly, int withUndo, KxFeedback* progress,
                                   const std::function<bool(std::int64_t, std::int64_t)>* inArea = nullptr);

    /// Scopes of the bulk operations.
    enum Scope
    {
        kScopeAll = 0,
        kScopeStream = 1,
        kScopeBlock = 2,
        kScopeMarked = 16,
        kScopeMarkedBlock = 18
    };
    /// Changes the case of the scope's letters (lower 1: A-Z and 192-222 down; 0: a-z and 224-254 up), as
    /// one undo step. 1, or 0 on failure.
    int LowerUpper(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                   std::int64_t lastColumn, int lower, int withUndo, KxFeedback* progress);
    /// In the leading run of blanks and zeros of every line's columns: zeros to blanks (1) or back (0).
    int RemoveZeros(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                    std::int64_t lastColumn, int zerosToBlanks, int withUndo, KxFeedback* progress);
    /// Joins lines first..last: kind 2 joins the unmarked lines after a marked line to it, any other kind
    /// joins all; the line ends become the character (none when it is negative). 1, or 0 on failure.
    int EolToChar(int mode, std::int64_t firstLine, std::int64_t lastLine, int kind, int character, int withUndo,
                  KxFeedback* progress);

    /// Deletes the characters of columns column .. column + width - 1 on lineCount lines from firstLine (lines
    /// shorter than the column stay); block, when given, first receives them as a column block (NUL-filled).
    /// 1, or 0 on failure.
    int DeleteColumn(std::int64_t firstLine, std::int64_t column, std::int64_t lineCount, std::int64_t width,
                     std::u16string* block, int deleteFlag, int withUndo, KxFeedback* progress);
    /// Inserts the rows of a column block (header and rows of width + 2 characters, a row ending early at a
    /// NUL) at the column of lineCount lines; lines shorter than the column receive nothing. replace deletes
    /// the same block first. 1, or 0 on failure.
    int InsertColumn(std::int64_t firstLine, std::int64_t column, std::int64_t lineCount, std::int64_t width,
                     const char16_t* block, int withUndo, int replace, KxFeedback* progress);

    /// Tabs of the scope's lines to blanks up to the next tab stop (stops after widths[0], then each next
    /// width further, the last repeating). 1, or 0 on failure.
    int TabToBlank(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                   std::int64_t lastColumn, const int* widths, int widthCount, int withUndo, KxFeedback* progress);
    /// Runs of two or more blanks that end exactly at a tab stop (every width from the line start, at or
    /// after the first column) become one tab each. 1, or 0 on failure.
    int BlankToTab(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                   std::int64_t lastColumn, int width, int withUndo, KxFeedback* progress);

    /// Reorders count lines from first: position j receives line order[j] (forward 1) or the line k whose
    /// order[k] is j (forward 0), each with its line end; line marks move with their lines. The last of the
    /// lines must end with a line end. progress (may be null) receives start + span x percent / 100 and stops the
    /// work when it answers false. 1, or 0 on failure or a stop (nothing changed then).
    int SortLines(std::int64_t first, const std::vector<std::int64_t>& order, std::int64_t count, int forward,
                  int withUndo, KxFeedback* progress, double start, double span);

    /// Adds a place and its replacement to a list for ReplacePlaces: the length characters from the char index at
    /// of the present text (the former text is read now). Places go in ascending order and do not overlap.
    void AddReplacePlace(struct KxEditReplaceList& list, std::int64_t at, std::int64_t length,
                         std::u16string_view replacement);
    /// Puts the replacements of the list over its places in one pass over the text, as one undo step (withUndo):
    /// the result of editing the places one after another, without walking the text once per place. 1 when done
    /// or the list is empty, 0 when it could not be applied.
    int ReplacePlaces(std::unique_ptr<struct KxEditReplaceList> list, int withUndo);

    /// Pads the lines first .. first + count - 1 that are shorter than width with blanks to it, as one undo step.
    /// The number of lines padded, 0 when none is shorter (no message), -1 on failure.
    std::int64_t InflateLines(std::int64_t first, std::int64_t count, std::int64_t width, int withUndo,
                              KxFeedback* progress);
    /// Cuts the trailing blanks (32; a tab stays) of the lines first .. first + count - 1, as one undo step. The
    /// number of lines cut; 0 when none changed or progress stopped (message 1004 when progress is given), -1 on
    /// failure.
    std::int64_t ReduceLines(std::int64_t first, std::int64_t count, int withUndo, KxFeedback* progress);
    /// Appends count line ends of the document's type at the end of the text; SelReplace's result (0 for none).
    int AppendLines(std::int64_t count, int withUndo);
    /// Overwrites the scope's blanks with the character, or, for a negative character, with the character
    /// standing nearest above in the same column inside the scope (a blank with none above stays). 1, or 0 on
    /// failure; message 1004 through progress when there is no blank.
    int BlankOver(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                  std::int64_t lastColumn, int character, int withUndo, KxFeedback* progress);
    /// Breaks the scope's lines: width > 0 before every width-th character of a line (wordWrap: after the last
    /// blank of each part of at most width characters, or after its width-th character when it holds none);
    /// width 0 turns every occurrence of the character into a line end, -1 puts one before it, -2 after it. The
    /// line ends are the document's. 1, or 0 on failure; message 1004 through progress when nothing is broken.
    int CharToEol(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                  std::int64_t lastColumn, int character, std::int64_t width, int wordWrap, int withUndo,
                  KxFeedback* progress);
    /// Removes every marked line with its line end (the last line without one), as one undo step. 1, or 0 on
    /// failure.
    int RemoveMarkedLines(int withUndo, KxFeedback* progress);
    /// Inserts the file at line/column: read whole in its own encoding, converted to this buffer's, its last
    /// dropChars characters left out. -1 (nothing changed) when it cannot be read or does not hold exactly
    /// expectedChars characters; else the number of characters inserted.
    std::int64_t MergeFile(std::int64_t line, std::int64_t column, const QString& path, std::int64_t expectedChars,
                           std::int64_t dropChars, int withUndo);

    /// Line marks, bookmarks and the form-feed table, which follow every edit.
    KxEditMarks& Marks() { return m_Marks; }
    /// The form-feed table built afresh from the text.
    void BuildFFTable();
    /// The columns of the line's form feeds from column from (negative: 0) to column to (negative or beyond the
    /// line: its last column), ascending; none for an empty line.
    void GetFFPosInLine(std::int64_t line, std::vector<std::int64_t>& columns, std::int64_t from, std::int64_t to);
    /// The edit trace: every line an edit with undo touches becomes a marked line (undone with the edit).
    void SetTraceEdit(unsigned on) { m_TraceEdit = on; }
    unsigned GetTraceEdit() const { return m_TraceEdit; }
    /// Questions and messages go to the user (1, the default) or are left out (0); the undo memory (made when
    /// there is none) takes the same switch.
    void SetNotifyUser(unsigned on);
    /// Writes the buffer's counts and its line cache (the last line looked up and its start) to the trace.
    void XTrace() const;

    // ---- Colouring state -----------------------------------------------------------------------

    /// Finds the colouring method for a file name (null: none); the buffer asks it when a document is named
    /// or read. Without one nothing is coloured.
    using ColorMethodFinder = std::function<const KxEditColorMethod*(const QString& fileName)>;
    void SetColorMethodFinder(ColorMethodFinder finder) { m_ColorMethods = std::move(finder); }
    /// Chooses the method for the document's name (or the given name and size): colouring is on only with a
    /// method and at most 5242880 characters; nothing while locked.
    void CheckForSyntaxColor();
    void CheckForSyntaxColor(const QString& fileName, std::int64_t chars);
    const KxEditColorMethod* GetSyntaxColorMethod() const { return m_Color.Method(); }
    void ActivateSyntaxColor(int flag) { m_Color.Activate(flag, m_LinesInDoc); }
    int IsSyntaxColorActivated() const { return m_Color.IsOn() ? 1 : 0; }
    void LockSyntaxColor(int flag) { m_Color.Lock(flag, m_LinesInDoc); }
    /// The line's state byte (bits 0 to 3 the method's flags), recomputed first when stale; 0 without state.
    unsigned GetSyntaxColorFlag(std::int64_t line);
    /// Stores a line's state (all lines for a negative line) and spreads staleness to the lines depending on it.
    void SetSyntaxColorFlags(unsigned flags, std::int64_t line) { m_Color.Set(flags, line); }

    // ---- Background colouring -----------------------------------------------------------------

    /// Finds the background rules for a file name (null: none); the buffer asks it when a document is named or
    /// read and keeps its own copy of what it gives.
    /// Told after an edit that inserted lines (delta > 0, they stand at line .. line+delta-1) or removed them
    /// (delta < 0, the lines line+delta .. line-1 are gone); a comparison of two texts keeps its pairs in step.
    using LineMoveListener = std::function<void(std::int64_t line, std::int64_t delta)>;
    void SetLineMoveListener(LineMoveListener listener) { m_LineMoveListener = std::move(listener); }
    using BkColorMethodFinder = std::function<const KxBkColorMethod*(const QString& fileName)>;
    void SetBkColorMethodFinder(BkColorMethodFinder finder) { m_BkColorMethods = std::move(finder); }
    /// The stripes behind the text (KxBkColorMethod::GetTempColorAreas gives them over a range of 1-based columns
    /// or lines); null while the document has neither rules nor temporary stripes.
    KxBkColorMethod* GetBkColorMethod() { return m_BkColors.Method(); }
    /// Takes the rules for the document's name (or the given name; the count of characters is not used), with
    /// the temporary stripes carried over; no rules drop them.
    void CheckForBkColor();
    void CheckForBkColor(const QString& fileName, std::int64_t chars);
    /// Temporary stripes over 1-based columns ("colours"): added over first .. second; whether one covers the
    /// column (0: whether any exists); removed. Removing the last stripe of a document without rules drops the
    /// method.
    int AddTempBkColor(std::int64_t first, std::int64_t second, unsigned colour)
    {
        return m_BkColors.AddTempColor(first, second, colour);
    }
    int HasTempBkColor(std::int64_t column) const { return m_BkColors.HasTempColor(column); }
    int RemoveTempBkColor(std::int64_t column) { return m_BkColors.RemoveTempColor(column); }
    int RemoveTempBkColors() { return m_BkColors.RemoveTempColors(); }
    int RemoveLastTempBkColor() { return m_BkColors.RemoveLastTempColor(); }
    /// The same over 1-based lines ("layers"); the current-line highlight is none of them.
    int AddTempBkLayer(std::int64_t first, std::int64_t second, unsigned colour)
    {
        return m_BkColors.AddTempLayer(first, second, colour);
    }
    int HasTempBkLayer(std::int64_t line) const { return m_BkColors.HasTempLayer(line); }
    int RemoveTempBkLayer(std::int64_t line) { return m_BkColors.RemoveTempLayer(line); }
    int RemoveTempBkLayers() { return m_BkColors.RemoveTempLayers(); }
    int RemoveLastTempBkLayer() { return m_BkColors.RemoveLastTempLayer(); }
    /// Moves the current-line highlight to the (0-based) line, in the colour of editor parameter 36.
    void SetTempBkLine(std::int64_t line);
    /// Removes the current-line highlight; a method left without stripes goes.
    void RemoveTempBkLine() { m_BkColors.RemoveTempLine(); }
    /// With take 1 the buffer gives its method up (and holds none); else it drops its own, adopts the given one
    /// and returns null.
    std::unique_ptr<KxBkColorMethod> ExchangeBkColors(int take, std::unique_ptr<KxBkColorMethod> method)
    {
        return m_BkColors.Exchange(take, std::move(method));
    }

    // ---- Printing ------------------------------------------------------------------------------

    /// The buffer's print parameters, made and loaded with the general configuration on the first call; null only
    /// when they cannot be made.
    CPrintParams* GetPrintParams();
    /// Fills the page table of print parameters (the buffer's own for its print jobs; the print sheet hands in its
    /// own) for the text (KxEditPageTable); selStartColumn and selEndColumn are the window's selection columns on the
    /// first and the last selected line. The pages in use, -1 when the table was too small (message 1911), 0 without
    /// a table.
    std::int64_t BuildPageTable(CPrintParams& params, std::int64_t selStartColumn, std::int64_t selEndColumn);

    /// Fault injection for tests: the save fails where the function says so.
    void SetSaveFault(SaveFault fault) { m_SaveFault = std::move(fault); }

private:
    friend class KxEditUndo;

    struct Element
    {
        KxEditBlockMemory::Text pText;
        std::int32_t nAlloc = 0;
        std::int32_t nChars = 0;
    };
    struct LineInfo
    {
        std::int64_t start = 0;
        std::int64_t length = 0;
        std::int64_t eolLength = 0;
    };

    KxFeedback& Feedback() const;
    /// The capacity of an element made for n characters: at least kBlockChars, above n by up to 256.
    static constexpr std::int64_t ElementCapacity(std::int64_t n)
    {
        return n < kBlockChars ? kBlockChars : (n & ~std::int64_t(0xFF)) + 256;
    }
    bool NewElement(Element& element, std::int64_t n);
    int FirstElement();
    int InitText(int clearMarks);
    /// Puts the list's replacement over its matches (forward 1) or the former texts back (0), in one
    /// pass over the text. The char index of the first place, or -1.
    std::int64_t ApplyReplaceList(struct KxEditReplaceList& list, int forward, KxFeedback* progress);
    /// ApplyReplaceList for a list whose every place keeps its length and holds no line end or form feed before
    /// or after: the characters are overwritten where they stand, the lines and the form feeds stay. False (and
    /// nothing done) for any other list.
    bool OverwriteReplaceList(struct KxEditReplaceList& list, int forward, KxFeedback* progress);
    /// Puts the lines first .. first + source.size() - 1 in the order source (position j receives the line
    /// first + source[j]) as one undo step; false when that could not be done.
    bool ReorderLines(std::int64_t first, std::vector<std::int64_t> source, int withUndo);
    /// ReorderLines through one replacement of the whole block by its lines in the new order.
    bool ReplaceSortedBlock(std::int64_t first, const std::vector<std::int64_t>& source, int withUndo);
    /// ReorderLines without undo by copying each line once to its new place: the line index follows from the
    /// lengths, the form feeds move with their lines, the marks stay. False (nothing changed) when no block of
    /// text can be made.
    bool MoveLines(std::int64_t first, const std::vector<std::int64_t>& source);
    /// A line of a block as MoveLines reads it: all it needs of the line in 16 bytes, four lines to a cache line. A
    /// line that runs on into the next element (or is longer than 32 bits count) has no text here and is read from
    /// the block's index instead.
    struct LinePlace
    {
        const char16_t* text = nullptr; ///< its characters in their element
        std::uint32_t length = 0;       ///< with its line end
        std::uint32_t separator = 0;    ///< the place of its separator from its start
    };
    /// The places of the lines starting at starts[k] (up to the next start; the last entry ends the last line) with
    /// their separators at separators[k], in the elements from element on.
    std::vector<LinePlace> LinePlaces(size_t element, const std::vector<std::int64_t>& starts,
                                      const std::vector<std::int64_t>& separators) const;
    /// The form feeds of the lines first .. first + source.size() - 1 to the places MoveLines gives their lines.
    void MoveFFsOfLines(std::int64_t first, const std::vector<std::int64_t>& source);
    /// Moves the lines of an undo record to their sorted places (forward 1) or back (0); the char index of the first
    /// of them, or -1.
    std::int64_t ApplyLineOrder(const struct KxEditLineOrder& order, int forward);
    /// Appends n characters to a text being built in blocks of kBlockChars characters; put(at, k) writes the next k
    /// of them to at. False when a block cannot be made.
    template <class Put> bool AppendToElements(std::vector<Element>& text, std::int64_t n, Put put);
    /// Drops the matches of the list that keep answers false for, and their entries; the number left.
    static std::int64_t KeepMatches(struct KxEditReplaceList& list,
                                    const std::function<bool(std::int64_t, std::int64_t)>& keep,
                                    std::vector<int>* entries = nullptr);
    /// Converts the characters at the positions (kind 12: to lower case when flag is 1; kind 18: zeros to
    /// blanks when flag is 1, else blanks to zeros).
    void ApplyPositions(unsigned kind, const std::vector<std::int64_t>& positions, int flag);
    /// The places of the scope, ascending; each place is handed to take (char index, character).
    void WalkScope(int mode, std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine,
                   std::int64_t lastColumn, const std::function<void(std::int64_t, char16_t)>& take);
    /// Applies the list forwards and, with undo, records it as one step of the kind (the record owns the list).
    /// false when it could not be applied; applied (may be null): the places replaced (fewer when a list that
    /// keeps what is done on a stop was stopped).
    bool CommitReplaceList(std::unique_ptr<struct KxEditReplaceList> list, unsigned kind, int withUndo,
                           KxFeedback* progress, std::int64_t* applied = nullptr);
    /// Applies the change of single characters and, with undo, records it as one step of the kind.
    void CommitPositions(std::unique_ptr<struct KxEditPositionList> list, unsigned kind, int withUndo);
    /// Saves one trace record per traced line behind an edit's record, closes the group opened before that
    /// record, and marks the lines.
    void SaveTrace(std::uint64_t pos, const std::vector<std::int64_t>& traced);
    /// The lines the edit trace marks for a list applied forwards (see the source).
    std::vector<std::int64_t> TracedLines(const struct KxEditReplaceList& list);
    /// The columns [begin, end) of the line inside the scope; false when the line lies outside it.
    bool ScopeColumns(int mode, std::int64_t line, std::int64_t firstLine, std::int64_t firstColumn,
                      std::int64_t lastLine, std::int64_t lastColumn, std::int64_t* begin, std::int64_t* end);
    /// Tells the user that nothing was done (when a progress display was given).
    void NothingDone(KxFeedback* progress);
    /// Replaces the characters [start, end) by count characters; the buffer's own edit primitive.
    int ReplaceRange(std::int64_t start, std::int64_t end, const char16_t* text, std::int64_t count, int withUndo,
                     int* colourChanged = nullptr);
    /// The colouring state of the lines an edit changed brought up to date (see the source).
    void RecolourEdit(std::int64_t firstLine, std::int64_t firstColumn, std::int64_t lastLine, std::int64_t lastColumn,
                      std::int64_t count, std::int64_t lineDelta, int* colourChanged);
    /// A line's text without line end as the colouring method reads it.
    std::u16string ColorLineText(std::int64_t line);
    /// The line and column where an edit ending at the char index ends, for the marks that follow it; an end
    /// inside a line end counts as inside the next line.
    std::int64_t EditEndLine(std::int64_t end, std::int64_t* column);
    /// Separators among the characters [start, end).
    std::int64_t CountSeparators(std::int64_t start, std::int64_t end) const;
    void RemoveChars(std::int64_t at, std::int64_t n);
    int InsertChars(std::int64_t at, const char16_t* text, std::int64_t n);
    /// Brings the line index up to the edited text, rescanning from line `fromLine`; the line delta.
    std::int64_t ReindexAfterEdit(std::int64_t fromLine, std::int64_t editEnd, std::int64_t delta);
    void FollowEdit(std::int64_t firstLine, std::int64_t lastLine, std::int64_t markLine, std::int64_t lineDelta);
    void AddFFsOfLines(std::int64_t first, std::int64_t last);
    void CutToMaxChars();
    void IndexLines();
    /// The start of the line and the place of its separator as the text has them now.
    std::int64_t StartAt(std::int64_t line) const
    {
        const std::int64_t stored = m_LineStarts[static_cast<size_t>(line)];
        return line >= m_PendingLine ? stored + m_PendingShift : stored;
    }
    std::int64_t SeparatorAt(std::int64_t line) const
    {
        const std::int64_t stored = m_LineSeparators[static_cast<size_t>(line)];
        return line + 1 >= m_PendingLine ? stored + m_PendingShift : stored;
    }
    /// Moves the boundary of the owed shift to the line (starts before it hold their places).
    void MovePendingShift(std::int64_t line);
    /// The line ends of the text behind a rebuilt part, as the index had them before (places in the rebuilt text).
    struct IndexTail
    {
        std::int64_t from = 0;                ///< where the text behind the rebuilt part begins
        std::vector<std::int64_t> separators; ///< the separators from the first one at or behind `from`
        std::vector<std::int64_t> starts;     ///< the start of the line after each of them
        std::int64_t longest = 0;             ///< the longest of the lines between them
    };
    /// Indexes the lines anew from line `line` on (the starts and separators before it are kept).
    void IndexLinesFrom(std::int64_t line);
    /// The line ends found by a scan of the text in order, a piece at a time, as IndexLinesFrom finds them.
    struct LineScan
    {
        char16_t separator = 13;
        bool skipLf = false;
        std::int64_t runStart = 0;            ///< where the length of the line being scanned is counted from
        std::vector<std::int64_t> separators; ///< the separators found
        std::vector<std::int64_t> starts;     ///< the start of the first line, then of the line after each separator
        std::int64_t longest = 0;             ///< the longest line ended so far
        /// Scans the n characters that stand at `base` in the text.
        void Scan(const char16_t* text, std::int64_t n, std::int64_t base);
        /// true when a separator at or behind the place has been found.
        bool Reached(std::int64_t from) const;
    };
    /// A scan from the start of line `line`, which has scanned the present text up to `to` already.
    LineScan StartLineScan(std::int64_t line, std::int64_t to);
    /// Makes the scan the index of the lines from `line` on, after the present elements from `firstUnscanned` on
    /// are scanned up to the tail's first separator and the tail's line ends are taken from there: the index and
    /// longest line that IndexLines gives.
    void InstallLineScan(std::int64_t line, LineScan& scan, const IndexTail& tail, size_t firstUnscanned);
    /// The line ends of the present index from the first separator at or behind `oldEnd`, moved by `grow`.
    IndexTail TailOfIndex(std::int64_t oldEnd, std::int64_t grow) const;
    /// The elements at the front of the text that lie wholly before the place and are full: a rebuild of the text
    /// from that place makes the same elements, so it may keep them.
    size_t FullElementsBefore(std::int64_t place) const;
    /// The start of the line through the line cache (the line becomes the cached one).
    std::int64_t CachedStart(std::int64_t line);
    /// The line of the index (0 <= index < the start of the last line) searched in the line index from the sample's
    /// guess.
    std::int64_t SearchLine(std::int64_t index);
    void ResetLineCache()
    {
        m_Line = 0;
        m_LinePos = 0;
    }
    LineInfo Line(std::int64_t line);
    /// Element holding the char index (the last at or beyond the end).
    size_t SeekElement(std::int64_t index) const;
    /// The char index where element i starts. Only the starts of the first m_StartsKnown elements are stored; the
    /// ones after them are counted on when asked, so that an edit costs no pass over the elements behind it.
    std::int64_t ElementStart(size_t i) const;
    /// Element i and the ones after it changed: their starts are counted anew when asked (i's own is kept).
    void ForgetStartsAfter(size_t i);
    char16_t CharAt(std::int64_t index) const;
    int AppendChars(const char16_t* text, std::int64_t n);

    int ReadBlocks(KxEditFileReader& reader, int readMode, double progressStart, double progressSpan);
    void EndRead();
    int AskBeforeWrite(const QString& name, const QString* header);
    int WriteText(const QString& name, const QString* header);
    /// The file starts with a byte-order mark in this encoding.
    bool WritesBom() const;
    void TakeLock(const QString& name);
    double FileTime(const QString& name) const;
    static double Now();
    int TestDocChange();

    KxFeedback* m_pFeedback = nullptr;
    std::unique_ptr<KxEditFileReader> m_pFile;
    QString m_DocName;
    unsigned m_WriteMode = 4;
    int m_bWriting = 0;
    int m_Encoding = 0;
    int m_Utf8Bom = 1;
    unsigned m_DynamicWidth = 0;
    unsigned m_ReadOnly = 0;
    std::int64_t m_MaxChars = INT64_MAX;
    unsigned m_EolLen = 2;
    char16_t m_EolText[3] = {13, 10, 0};
    char16_t m_EolDisplay = 32;
    std::unique_ptr<KxEditLockFile> m_pLockFile;
    int m_ExclusiveMode = 0;

    /// Before the elements, which give their blocks back to it; its blocks hold the elements made for a block.
    KxEditBlockMemory m_BlockMemory{ElementCapacity(kBlockChars)};
    std::vector<Element> m_Elements;
    mutable std::vector<std::int64_t> m_ElementStart;
    mutable size_t m_StartsKnown = 0;
    // The line index. Entries from line m_PendingLine on (separators from m_PendingLine - 1 on) are stored without
    // the shift m_PendingShift that the edits before them still owe; StartAt and SeparatorAt add it. An edit moves
    // the boundary to its own line first, so typing in one place costs no pass over the lines behind it.
    std::vector<std::int64_t> m_LineStarts;
    std::vector<std::int64_t> m_LineSeparators;
    std::int64_t m_PendingLine = 1;
    std::int64_t m_PendingShift = 0;
    // The line cache: the last line whose start was looked up, and that start. Every new index of the lines sets
    // it back to line 0, whose start never moves, so a cached start is never stale.
    std::int64_t m_Line = 0;
    std::int64_t m_LinePos = 0;
    KxEditLineSample m_LineSample;
    // Counts the changes of the line index (a new index, an edit's rescan, moved lines): the sample's exact starts
    // are those of one version.
    std::uint64_t m_IndexVersion = 0;
    std::int64_t m_CharsInDoc = 0;
    std::int64_t m_LinesInDoc = 0;
    std::int64_t m_MaxLineLen = 0;

    unsigned m_DocChanged = 0;
    double m_LastSave = 0.0;
    double m_FileTime = 0.0;
    double m_PrevTime = 0.0;
    int m_bSaving = 0;
    unsigned m_DetectDocChange = 1;
    unsigned m_NotifyUser = 1;
    unsigned m_TraceEdit = 0;
    int m_Modified = 0;
    SaveFault m_SaveFault;
    KxEditMarks m_Marks;
    LineMoveListener m_LineMoveListener;
    KxEditColorState m_Color;
    ColorMethodFinder m_ColorMethods;
    KxEditBkColors m_BkColors;
    BkColorMethodFinder m_BkColorMethods;
    std::unique_ptr<KxEditUndo> m_pUndo;
    std::unique_ptr<CPrintParams> m_pPrintParams;
    std::unique_ptr<KxEditPageTable> m_pPageTable;
};
