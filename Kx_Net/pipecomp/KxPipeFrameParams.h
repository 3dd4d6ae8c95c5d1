#pragma once
// KxPipeFrameParams: the frame parameters R1 to R66 of the single-pipe diagrams (paper cm) with their defaults, and
// their reading from a frame parameter file (".FRM"): a line "R" (or "r") with the parameter number in the three
// characters after the letter and the value from the fifth character on ("R021 -20"), or the number up to a "|"
// and the value after it ("R21|-20", the form the suite's plan frames write); a comma is a decimal point too.
// Numbers outside 1 to 66 and every other line are passed over; the drawing text lines of the file are the plan
// head, read on request.
//
// A negative R21 and R22 fix the sheet: |R21| x |R22| is the diagram window. UI thread only.

#include <QString>
#include <array>
#include <optional>

class KxDrawBase;
class KxFeedback;

class KxPipeFrameParams
{
public:
    static constexpr int kCount = 66;
    /// Index i is R(i); index 0 is unused.
    using Values = std::array<double, kCount + 1>;

    /// R2 1.5, R5 1.5, R6 0.5, R11 2, R14 28, R16 14.85, R19 68, R21 -18, R22 -25.5, R25 0.18, R33 1, R34 0.1,
    /// R35 28, R37 38, R38 0.25, R65 12, R66 28; every other 0.
    static Values Defaults();
    /// Sets the parameter that the line gives; false for a line that sets none.
    static bool ReadLine(const QString& line, Values& values);
    /// The defaults overwritten by the file's parameter lines; none when the file cannot be opened. With a head, the
    /// file's drawing part replaces its elements (none for a file without one); an unopened file leaves it.
    static std::optional<Values> Load(const QString& path, KxFeedback& feedback, KxDrawBase* head = nullptr);
};
