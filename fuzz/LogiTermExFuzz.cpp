// The logical term of the user-defined text formats: the first line of the input is the condition,
// the second the separators (its first character, when a digit, is the field mode), the rest the line.
// An input of odd length is parsed with messages and the trial evaluation, as the dialogs do.
#include "KxFuzzHost.h"
#include "utilities/KxLogiTermEx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    QString term, rest, separators, line;
    kxfuzz::SplitFirstLine(kxfuzz::TextOf(data, size), term, rest);
    kxfuzz::SplitFirstLine(rest, separators, line);
    int fieldMode = 0;
    if (!separators.isEmpty() && separators[0].isDigit()) {
        fieldMode = separators[0].digitValue();
        separators.remove(0, 1);
    }
    KxLogiTermEx logic;
    if (!logic.SetTerm(term, separators, fieldMode, static_cast<int>(size % 2)))
        return 0;
    logic.CalculateResult(line, 7, line.size(), 2, 0);
    logic.CalculateResult(nullptr, 1, 0, -1, 0);
    return 0;
}
