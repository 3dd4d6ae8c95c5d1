#pragma once
// KxSymbolNumbering: new names for the selected symbols of a sheet - counted from a start name in steps of an
// increment, or made from a name mask in which <N> stands for the symbol's current name. Only the name (the text
// before the first "|") changes; code and attributes stay. Names are at most 16 characters: a longer result keeps
// its last 16, so that a counter at the end of a long name keeps counting.
//
// Plain computation, no window.

#include <QString>
#include <cstdint>

class KxDrawSheet;

class KxSymbolNumbering
{
public:
    static constexpr int kMaxName = 16;

    /// The name counted on by the step: the number starts at the first digit, leading zeros keep the width
    /// ("P007" + 1 "P008", "P099" + 1 "P100", "K0099" + 5 "K0104", "P9" + 1 "P10"); a name without digits gets the
    /// number appended ("PA" + 1 "PA1"); a negative step counts down (below 0 with a minus sign).
    static QString IncrementNumber(const QString& name, int step);
    /// The mask's result for the name (trimmed) as <N>, its last 16 characters; empty for an invalid mask.
    static QString MaskedName(const QString& mask, const QString& name);
    /// True for a mask that can be evaluated (balanced tag brackets).
    static bool IsValidMask(const QString& mask);
    /// The last name counted from `start` over `count` symbols (the start itself for fewer than two).
    static QString LastName(const QString& start, int step, std::int64_t count);

    /// Counts the selected, unlocked symbols of the sheet, in its selection order, from `start` by `step`; one
    /// undo group. The number renamed; -1 when no undo group could be opened (nothing renamed).
    static std::int64_t NumberFrom(KxDrawSheet& sheet, const QString& start, int step);
    /// Renames the selected, unlocked symbols of the sheet by the mask; one undo group. As NumberFrom.
    static std::int64_t NumberByMask(KxDrawSheet& sheet, const QString& mask);
};
