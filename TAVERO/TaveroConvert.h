#pragma once
// TaveroConvert: converting the selected column of lines: the table of the twenty conversions (their format and
// decimal-character slots and whether the decimal character is read or written), the conversion of one column
// text through the event's mask, and the execution of an "EditConvert" step on a view as one undo group
// (read-only text: a beep; an empty range, no selected width or, while replaying, a missing column selection:
// nothing to do). The column becomes as wide as the mask, so the lines grow or shrink by the difference.
//
// UI thread only.

#include <QString>

class KxConvertEvent;
class KxEditView;
class KxFeedback;

class TaveroConvert
{
public:
    /// How a conversion uses the decimal character.
    enum class Decimal
    {
        None,
        Read,  ///< the character stands for "." in the column text
        Write, ///< the character takes the place of "." in the mask
    };
    struct Row
    {
        int number;
        int formatSlot;
        Decimal decimal;
        int decimalSlot;
    };
    static constexpr int kRows = 20;
    static constexpr int kFormatSlots = 6;
    static constexpr int kDecimalSlots = 5;

    /// The rows in the order of the conversion list.
    static const Row& RowAt(int index);
    /// The row of a conversion number; null when it has none.
    static const Row* FindRow(int number);
    /// Whether the conversion writes a date or time text (15 to 17) or reads one (18 to 20).
    static bool IsTimeConversion(int number);
    /// The column text converted and written into the event's mask; as long as the mask.
    static QString ConvertValue(const QString& input, const KxConvertEvent& event);
    /// 1 when finished (also with nothing to do), 0 on a read-only text or when the progress stopped the run.
    /// warn: the view's message on an empty range (never while replaying).
    static int ExecuteConvertEvent(KxEditView& view, const KxConvertEvent& event, KxFeedback* progress, int warn);
};
