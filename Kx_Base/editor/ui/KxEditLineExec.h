#pragma once
// KxEditLineExec: how an editor window carries out the export of its text (or a part of it) into a file, the
// import of a file at the caret, and the line tools: going to the n-th marked line, cutting lines off at a
// column, lengthening lines with blanks or trimming their trailing blanks, and marking the lines for which a
// logical condition holds (with an offset and an extent of lines around each matching one).
//
// flags choose the lines as every tool of the editor does (KxEditCore::GetLineRange): 0 the whole text, 1-3 the
// lines of the current selection, 4-12 those of the stick selection, 16 added only the marked lines among them.
// progress (may be null) stands for the tool dialog's progress bar; a false answer stops the run, and what was
// done stays done (inside the run's one undo group for cutting, lengthening and trimming).
//
// Export writes through KxFile in the buffer's encoding: an overwrite goes into a temporary file beside the
// target that replaces it when complete, an append into a copy of the old content that replaces it the same
// way, so that a failed export leaves the target as it was. The whole text (flags 0) is written exactly as the
// buffer holds it, without touching the document's modified state.
//
// Questions (1933 read-only target, 1908 end-of-file characters) go through the feedback handed in. Marking is
// no edit of the text: it sets line marks and records no undo step. Going to a marked line records its event
// while the window records a macro; the other tools are recorded by the view that runs them.
//
// UI thread only.

#include <QString>
#include <QStringList>
#include <cstdint>

class KxEditBase;
class KxEditCore;
class KxFeedback;
class KxFile;
class KxGotoSelectedLineEvent;
class KxLineSelectEvent;
class KxLogiTerm;

class KxEditLineExec
{
public:
    using int64 = std::int64_t;

    KxEditLineExec(KxEditCore& core, KxFeedback& feedback);

    /// Writes the lines of the flags (a stream selection from its first column on its first line to its last
    /// column on its last line, a column selection's columns blank-filled) into the file, opened with the
    /// KxFile open mode. withLineEnds: each part with its own line-end characters, else each followed by CR LF.
    /// deleteAfter deletes the exported selection once all of it was written. The number of lines written (the
    /// number of the last line for the whole text), 0 when nothing was written.
    int64 ExecuteExport(unsigned flags, const QString& path, int openMode, int withLineEnds, int deleteAfter,
                        KxFeedback* progress);
    /// Inserts the file at the caret, before the caret column; removeEof 1 leaves the end-of-file characters at its
    /// end out without asking, 0 asks question 1908 about them. 0 after the insertion or when the user cancelled,
    /// -1 when the file cannot be opened or read.
    int ExecuteImport(const QString& path, int removeEof);
    /// The caret to column 0 of the n-th marked line (from 1; n <= 0: the last marked line); an event supplies
    /// n. 1 when the caret reached the line.
    int ExecuteGotoMarkedLine(int64 n, const KxGotoSelectedLineEvent* event);
    /// Cuts the lines longer than the column off at it (their line ends stay). The number of lines cut.
    int64 ExecuteLineCut(unsigned flags, int64 column, KxFeedback* progress);
    /// Lengthens the lines shorter than length with blanks to it; length < 1 trims trailing blanks instead. The
    /// number of lines changed.
    int64 ExecuteLineInflate(unsigned flags, int64 length, KxFeedback* progress);
    /// Marks, for each line of the range for which the condition holds, the lines line + offset + s x j for
    /// j = 0 .. |extent| (s the sign of extent; INT64_MIN marks nothing). clearFirst removes all marks first.
    /// Progress from start to start + span percent. The number of marks set, -1 when the line marks are locked.
    int64 ExecuteLineMark(unsigned flags, int clearFirst, KxLogiTerm& term, KxFeedback* progress, int64 offset,
                          int64 extent, double start, double span);
    /// The replayed marking: scope, condition, clear-first flag, offset and extent from the event (0 for a
    /// condition that cannot be read).
    int64 ExecuteLineMark(const KxLineSelectEvent& event, KxFeedback* progress, double start, double span);

    /// The texts of the column areas of a term for a line: area i covers the 1-based columns first[i] ..
    /// last[i] (last 0: to the end of the line, line end included) of line absolute[i] - 1 when that is above
    /// 0, else of line + offsets[i]; blank-filled to the area's width, all blanks for a line outside 0 ..
    /// LinesInDoc + extraLines - 1 or a first column of 0.
    static QStringList FillTextNumberAreas(KxEditBase& base, const int64* first, const int64* last,
                                           const int64* offsets, const int64* absolute, int64 count, int64 line,
                                           int64 extraLines);

private:
    struct Range
    {
        int64 first = 0;
        int64 last = 0;
        int64 count = 0;
    };
    /// The part of a line that the export writes: characters from .. to of the line's full text, then blanks.
    struct Part
    {
        int64 from = 0;
        int64 to = 0;
        int64 blanks = 0;
    };
    /// The lines of an editing line tool: false (with the warning sound for a read-only text) when there are
    /// none or the selection that a replayed run needs is missing.
    bool TakeEditRange(unsigned flags, Range& range);
    bool MayOverwrite(const QString& path);
    int64 WriteLines(KxFile& file, unsigned flags, const Range& range, int withLineEnds, KxFeedback* progress);
    Part LinePart(int64 line, unsigned flags, int withLineEnds) const;
    bool DeletesSelectionAfterExport(unsigned flags) const;
    int64 MarkedLineNumber(int64 n) const;
    int64 TrimOrPadMarked(const Range& range, int64 length, KxFeedback* progress);
    /// The ordinal of the line inside the shown selection (from 1), 0 outside it or without one.
    int64 SelectionOrdinal(int64 line) const;
    static bool Progress(KxFeedback* progress, double percent);

    KxEditCore& m_core;
    KxFeedback& m_feedback;
    int m_SelKind = 0;
    int64 m_SelLine1 = 0, m_SelCol1 = 0, m_SelLine2 = 0, m_SelCol2 = 0;
};
