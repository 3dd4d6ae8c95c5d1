// The arithmetic column term: the first line of the input is the term, the rest the line it is
// evaluated on (with line values).
// An input of odd length is parsed with messages and the trial evaluation, as the dialogs do.
#include "KxFuzzHost.h"
#include "utilities/KxMathTerm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    QString term, line;
    kxfuzz::SplitFirstLine(kxfuzz::TextOf(data, size), term, line);
    KxMathTerm math;
    if (!math.SetTerm(term, 0, static_cast<int>(size % 2)))
        return 0;
    const int64_t lineValues[5] = {3, line.size(), 1, 2, 4};
    int error = 0;
    math.CalculateResult(line, lineValues, &error, 0, 0);
    math.CalculateResult(line, nullptr, &error, 0, 1);
    return 0;
}
