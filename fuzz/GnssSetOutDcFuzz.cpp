// The Trimble DC GNSS reader of the set-out report on any bytes: every reference station and rover is handed
// over and its items taken, as the report does, until the reader says the file has ended.
#include "KxFuzzHost.h"
#include "fieldrep/KxGpsTrimbleFile.h"

#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.dc"));
    KxSilentFeedback feedback;
    KxGpsTrimbleFile reader(feedback);
    if (!reader.Open(path, 1)) {
        host.ForgetReports();
        return 0;
    }
    QString name;
    QString text;
    size_t groups = 0;
    for (unsigned kind = reader.ReadNext(name, nullptr); kind != 0; kind = reader.ReadNext(name, nullptr)) {
        kxfuzz::Require(kind == 20 || kind == 40, "a group is a reference station or a rover");
        kxfuzz::Require(++groups <= size + 1, "reading ends with the file");
        if (kind == 20) {
            reader.GetContextItem(15, text, nullptr);
            reader.ClearRefPoint();
        } else {
            reader.GetRoverItem(42, text, nullptr);
            reader.ClearRover();
        }
    }
    reader.Close(1);
    host.ForgetReports();
    return 0;
}
