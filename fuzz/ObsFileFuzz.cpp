// The observation file on any bytes: read at both precisions, every station written back as lines and read again.
#include "KxFuzzHost.h"
#include "obs/KxObsFile.h"

#include <QStringList>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.7"));
    for (const KxObsFilePrecision& precision : {KxObsFilePrecision::Normal(), KxObsFilePrecision::High()}) {
        const KxObsFile::ReadResult read = KxObsFile::Read(path, precision, 6371000.0, 0.13);
        for (const QString& line : KxObsFile::Lines(read.stations, precision, 6371000.0, 0.13))
            KxObsFileLine::Parse(line);
    }
    return 0;
}
