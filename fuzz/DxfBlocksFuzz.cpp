// The DXF block import (over dxflib) of any bytes: the first line names the blocks to import (separated by
// "|"), the rest is the DXF file; the pre-scan of its block names runs, then the blocks become symbols of a fresh
// symbol table, which is expanded.
#include "KxFuzzHost.h"
#include "dxf/KxDxfBlockScan.h"
#include "objects/KxSymbols.h"
#include "utilities/KxFeedback.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const uint8_t* end = data;
    while (end < data + size && *end != '\n')
        ++end;
    const QStringList blocks = kxfuzz::TextOf(data, static_cast<size_t>(end - data)).split(u'|');
    const size_t rest = end < data + size ? static_cast<size_t>(data + size - end - 1) : 0;
    const QString path = host.WriteInput(end + (rest ? 1 : 0), rest, QStringLiteral("BLOCKS.DXF"));
    {
        QStringList names;
        if (!KxDxfBlockScan::Scan(path, &names)) kxfuzz::Require(names.isEmpty(), "names of a file that failed");
        KxSilentFeedback feedback;
        KxSymbols table(0);
        table.SetFeedback(&feedback);
        for (const int autoFit : {0, 1}) {
            const std::int64_t warnings =
                table.LoadFromDXF(path, &blocks, autoFit ? QStringLiteral("F_") : QString(), autoFit, 1.0,
                                  KxSymbols::kLocal, &feedback, 1, autoFit);
            kxfuzz::Require(warnings >= -1, "a negative warning count");
        }
        table.ExpandGeometry();
    }
    host.ForgetReports();
    return 0;
}
