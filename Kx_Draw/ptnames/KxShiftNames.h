#pragma once
// KxShiftNames: adds a constant to the trailing number of the names of a range of points (17 by 1000 gives 1017,
// A5 gives A1005, P007 by 1 gives P008: a number with leading zeros keeps its width). The constant travels as two
// integers, high x 100 000 000 + low, each rounded half away from zero, so that a fraction below one half is no
// shift. The new names are checked and committed by KxNameCutCheck: one renaming record (undo kind 8) per run;
// with the report switched on the changes are listed with the template "PtArray.ShiftNames".

#include <QString>
#include <cstdint>
#include <vector>

class KxCoorBase;
class KxFeedback;

class KxShiftNames
{
public:
    enum : unsigned
    {
        kHelpId = 11120,    ///< the dialog's help id
        kZeroShift = 11120, ///< message: the shift is no number or 0
    };
    static constexpr std::int64_t kUnit = 100000000;

    /// The shift as the project carries it.
    struct Shift
    {
        std::int64_t high = 0;
        std::int64_t low = 0;
        std::int64_t Value() const { return high * kUnit + low; }
        bool IsZero() const { return high == 0 && low == 0; }
    };
    static QString ZeroShiftText();

    /// The typed constant read as a number (GetDouble) and split into high and low.
    static Shift Split(const QString& text);
    /// The whole new name (not yet cut to the stored length) of a trimmed name.
    static QString ShiftedName(const QString& name, std::int64_t shift);

    KxShiftNames(KxCoorBase& base, KxFeedback& feedback);

    /// Shifts the names of the points (all points in name order when the list is empty). A zero shift gives
    /// message 11120; 0 then, and when the cut check refuses or the project has no point; 1 when renamed.
    int Run(const Shift& shift, const std::vector<std::int64_t>& points, int list);

private:
    /// The points in name order.
    std::vector<std::int64_t> AllPoints();
    /// The rows of the report "PtArray.ShiftNames" (old names given, new names read from the project).
    void Report(const Shift& shift, const std::vector<std::int64_t>& points, const QStringList& oldNames);

    KxCoorBase& m_base;
    KxFeedback& m_feedback;
};
