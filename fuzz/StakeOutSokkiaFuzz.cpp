// The Sokkia SDR reader of the stake-out report on any bytes: every station and target is handed over and its
// items taken, as the report does, until the reader says the file has ended. A file without header asks
// the silent feedback and is not read.
#include "KxFuzzHost.h"
#include "fieldrep/KxRawSokkiaFile.h"

#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.sdr"));
    KxSilentFeedback feedback;
    KxRawSokkiaFile reader(6, feedback);
    if (!reader.Open(path, 1)) {
        host.ForgetReports();
        return 0;
    }
    kxfuzz::ReadRawRecords(reader, size);
    host.ForgetReports();
    return 0;
}
