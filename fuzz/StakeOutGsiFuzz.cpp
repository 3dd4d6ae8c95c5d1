// The Leica GSI reader of the stake-out report on any bytes: every station and target is handed over and its
// items taken, as the report does, until the reader says the file has ended. A file that fails the checks asks
// the silent feedback and is not read.
#include "KxFuzzHost.h"
#include "fieldrep/KxRawLeicaFile.h"

#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.gsi"));
    KxSilentFeedback feedback;
    KxRawLeicaFile reader(3, feedback);
    if (!reader.Open(path, 1)) {
        host.ForgetReports();
        return 0;
    }
    QString name;
    int64_t line = 0;
    size_t records = 0;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        kxfuzz::Require(kind == 10 || kind == 30, "a record is a station or a target");
        kxfuzz::Require(++records <= size + 1, "reading ends with the file");
        if (kind == 10) {
            reader.GetStationItem(13, &line);
            reader.ClearStation();
        } else {
            reader.GetTargetItem(50, &line);
            reader.ClearTarget();
        }
    }
    reader.KxFile::Close(1);
    host.ForgetReports();
    return 0;
}
