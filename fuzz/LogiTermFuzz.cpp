// The logical column term: the first line of the input is the condition, the rest the line it is
// tested on (with line values).
// An input of odd length is parsed with messages and the trial evaluation, as the dialogs do.
#include "KxFuzzHost.h"
#include "utilities/KxLogiTerm.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    QString term, line;
    kxfuzz::SplitFirstLine(kxfuzz::TextOf(data, size), term, line);
    KxLogiTerm logic;
    if (!logic.SetTerm(term, static_cast<int>(size % 2)))
        return 0;
    const int64_t lineValues[5] = {3, line.size(), 1, 2, 4};
    logic.CalculateResult(line, lineValues, 0);
    logic.CalculateResult(line, nullptr, 0);
    return 0;
}
