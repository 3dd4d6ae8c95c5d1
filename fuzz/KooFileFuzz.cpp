// A KOO or KSD file of any bytes, read in batch mode by the four readers: the point and line files of both layouts,
// the line files with and without joining their runs.
#include "KxFuzzHost.h"
#include "KxFuzzStdFile.h"
#include "koo/KxKooLinFile.h"
#include "koo/KxKooPtFile.h"
#include "koo/KxKsdLinFile.h"
#include "koo/KxKsdPtFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    KxKooPtFile kooPoints(nullptr);
    kxfuzz::ReadStdFile(kooPoints, data, size, QStringLiteral("input.koo"));
    KxKsdPtFile ksdPoints(nullptr);
    kxfuzz::ReadStdFile(ksdPoints, data, size, QStringLiteral("input.ksd"));
    for (const int join : {0, 1}) {
        KxKooLinFile kooLines(nullptr);
        kooLines.SetJoinLines(join);
        kxfuzz::ReadStdFile(kooLines, data, size, QStringLiteral("input.koo"));
        KxKsdLinFile ksdLines(nullptr);
        ksdLines.SetJoinLines(join);
        kxfuzz::ReadStdFile(ksdLines, data, size, QStringLiteral("input.ksd"));
    }
    return 0;
}
