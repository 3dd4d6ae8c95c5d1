#pragma once
// KxEditColumnExec: how an editor window carries out the column tools on the columns of its column selection
// (or of its stick selection) over a range of lines: the column calculation and number format, the
// alignment, the column write and the column statistics written under the column. Each run is one undo
// group and leaves the caret and the scroll position as they were.
//
// flags: 2 the lines of the current selection, 8 those of the stick selection, 16 added: only the marked
// lines among them. A replayed event (the tool's macro event) supplies the parameters instead of the
// arguments and shows no progress. progress (may be null) stands for the tool dialog's progress bar: it
// receives start + done x span / total and a false answer stops the run (what was done stays, inside the
// one undo group).
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxAlignEvent;
class KxColCalcEvent;
class KxColFormEvent;
class KxColSumEvent;
class KxColWriteEvent;
class KxEditCore;
class KxFeedback;
class KxMathTerm;
struct KxEditReplaceList;

class KxEditColumnExec
{
public:
    using int64 = std::int64_t;

    KxEditColumnExec(KxEditCore& core, KxFeedback* progress);
    ~KxEditColumnExec();

    /// mode 0 keeps each line's number format, 1 writes into `format`, 3 as 1 and lengthens short lines. New
    /// number = old x factor + addend. 1 when done or nothing to do, 0 when stopped or refused.
    int ExecuteColCalc(unsigned flags, int mode, double factor, double addend, const QString& format, int rounding);
    /// A formula over the columns of each line (null: the old number x factor + addend) for the calculations that
    /// follow (its message about an invalid result shown with showErrors); the term must outlive them.
    void SetTerm(KxMathTerm* term, int showErrors = 1)
    {
        m_pTerm = term;
        m_nShowErrors = showErrors;
    }
    /// The replayed calculation and number format events (an invalid formula is refused: 0).
    int ExecuteColCalc(const KxColCalcEvent& event);
    int ExecuteColForm(const KxColFormEvent& event);
    /// alignment 0 left, 1 centred, 2 right; extend widens each part to the column's width.
    int ExecuteColAlign(unsigned flags, int alignment, int extend, double start, double span,
                        const KxAlignEvent* event);
    /// mode 0 overwrite, 1 replace, 2 insert (the event numbers them 1, 0, 2 as the dialog lists them).
    int ExecuteColReplace(unsigned flags, int extend, const QString& text, int mode, double start, double span,
                          int report, const KxColWriteEvent* event);
    /// The statistics of the numbers in the column, written into the line after the selection.
    void ExecuteColSum(const KxColSumEvent& event);
    /// The numbers of the selected column in the selected lines (only the marked ones with markedOnly; a line
    /// without a number gives 0), each with its line in lines (may be null).
    std::vector<double> ColumnValues(bool markedOnly, std::vector<int64>* lines);
    /// The statistic of the kind (0 sum, 1 mean, 2 sd of the mean, 3 sd of one value, 4 root of the square sum
    /// with the mean's sign, 5 count, 6 minimum, 7 maximum) over the values.
    static double Statistic(const std::vector<double>& values, int kind);
    /// Inserts the text into the line at the column (at its end when shorter; after a new line end when the
    /// line lies behind the text), as one undo step; the caret goes to the start of the text.
    void InsertSumText(const QString& text, int64 line, int64 column);

    /// One line of the calculation: its new column text in out (width characters at least); the length, 0 to
    /// leave the line alone.
    int64 DoSingleColCalc(int64 line, int64 readLength, double factor, double addend, const QString& format, int mode,
                          char16_t* out, int64 col1, int64 width, int rounding);

private:
    struct Block
    {
        int64 first = 0;
        int64 last = 0;
        int64 count = 0;
        int64 col1 = 0;
        int64 col2 = 0;
    };
    /// The lines and columns of the flags; count 0 or less when there is nothing to do.
    Block TakeBlock(unsigned flags, int report);
    bool Takes(unsigned flags, int64 line) const;
    /// Lengthens the lines of the block shorter than the column with blanks; false on failure.
    bool LengthenTo(const Block& block, unsigned flags, int64 column);
    /// Notes the replacement of a line's columns (blanks without text); CommitPlaces makes the noted replacements
    /// in one pass over the text, as if each had been made in turn (lines go downwards, each is read before its
    /// own replacement only).
    void Replace(int64 line, int64 column, int64 length, const char16_t* text, int64 count);
    /// Room for the replacements of up to lines lines of width characters each.
    void ExpectPlaces(int64 lines, int64 width);
    bool CommitPlaces();
    bool Progress(double percent);

    /// The five line values of the formula for the line (number, length, number among the marked lines, number in
    /// the selection, marked count); markedBefore counts the marked lines before it.
    void SetLineValues(int64 line, int64 first, int64 markedBefore);

    KxEditCore& m_core;
    KxFeedback* m_pProgress;
    KxMathTerm* m_pTerm = nullptr;
    std::unique_ptr<KxEditReplaceList> m_pPlaces;
    int64 m_lineValues[5] = {};
    int m_nShowErrors = 1;
};
