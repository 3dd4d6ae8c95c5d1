// The old reference-system file "RefSys.DAT" on any bytes: its "E-" and "R-" lines (with continuation lines)
// read into a reference-system table, then every old number looked up and adopted.
#include "KxFuzzHost.h"
#include "refsys/KxRefSystem.h"
#include "refsys/KxRefSystems.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host::Get();
    QStringList lines = kxfuzz::TextOf(data, size).split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    KxRefSystems table;
    table.Load();
    table.ReadOldLines(lines, QStringLiteral("RefSys.DAT"), 1);
    for (int i = 0; i < table.GetOldCount(); ++i)
        table.GetOldSystem(table.GetOldAt(i)->GetNumber());
    return 0;
}
