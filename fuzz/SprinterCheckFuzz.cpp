// The check of Leica Sprinter field-book reports on any bytes: it answers 25 or 0 and never reads past line 6.
#include "KxFuzzHost.h"
#include "rawconv/KxNivSprinterConverter.h"

#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.csv"));
    KxSilentFeedback feedback;
    const int type = KxNivSprinterConverter::DetectLeicaSprinterType(path, 0, feedback);
    kxfuzz::Require(type == 25 || type == 0, "a report or none");
    host.ForgetReports();
    return 0;
}
