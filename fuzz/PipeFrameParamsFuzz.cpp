// The frame parameters of the single-pipe diagrams from any bytes: an existing file always reads, R0 is never set,
// a parameter that no line names keeps its default, and reading the same file again, with its drawing part as the
// plan head, gives the same values.
#include "KxFuzzHost.h"

#include "drawing/KxDrawBase.h"
#include "pipecomp/KxPipeFrameParams.h"
#include "utilities/KxFeedback.h"

#include <algorithm>
#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("PIPE.FRM"));
    const auto read = KxPipeFrameParams::Load(path, KxFeedback::Silent());
    kxfuzz::Require(read.has_value(), "an existing file is read");
    kxfuzz::Require((*read)[0] == 0, "there is no parameter R0");
    KxDrawBase head;
    const auto again = KxPipeFrameParams::Load(path, KxFeedback::Silent(), &head);
    kxfuzz::Require(again.has_value(), "the file is read again");
    const KxPipeFrameParams::Values defaults = KxPipeFrameParams::Defaults();
    for (std::size_t i = 0; i < read->size(); ++i) {
        const bool same = (*read)[i] == (*again)[i] || (std::isnan((*read)[i]) && std::isnan((*again)[i]));
        kxfuzz::Require(same, "the same file gives the same values");
        // A byte sequence that holds no "R" or "r" names no parameter.
        if (!std::any_of(data, data + size, [](uint8_t c) { return c == 'R' || c == 'r'; }))
            kxfuzz::Require((*read)[i] == defaults[i], "without a parameter line the defaults stand");
    }
    return 0;
}
