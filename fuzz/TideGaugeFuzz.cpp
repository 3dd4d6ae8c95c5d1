// The tide gauge file reader on any bytes: what it loads is a series of ascending times at least 7e-5 day apart
// whose levels at and between the readings are finite; the gauge is written and read again to no more readings.
#include "KxFuzzHost.h"
#include "tide/KxGauge.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.EmptyFolder(QStringLiteral("tide")) + QStringLiteral("/PEGEL.T");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    KxSilentFeedback feedback;
    KxGauge gauge(20);
    kxfuzz::Require(gauge.LoadFile(path, feedback) == 1, "an existing file opens");
    for (std::int64_t i = 1; i < gauge.GetCount(); ++i)
        kxfuzz::Require(gauge.GetTime(i) - gauge.GetTime(i - 1) >= KxGauge::kMinimumStep,
                        "ascending readings at least 6 seconds apart");
    for (std::int64_t i = 0; i < gauge.GetCount(); ++i) {
        const double time = gauge.GetTime(i);
        if (!std::isfinite(time) || !std::isfinite(gauge.GetValue(i))) continue;
        kxfuzz::Require(std::isfinite(gauge.GetValueAt(time)), "a finite level at a reading");
        if (i + 1 < gauge.GetCount())
            kxfuzz::Require(std::isfinite(gauge.GetValueAt(0.5 * (time + gauge.GetTime(i + 1)))) ||
                                !std::isfinite(gauge.GetValue(i + 1)),
                            "a finite level between readings");
    }
    const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/PEGEL.T");
    if (gauge.SaveFile(saved, feedback)) {
        KxGauge again(20);
        kxfuzz::Require(again.LoadFile(saved, feedback) == 1, "the written file opens");
        kxfuzz::Require(again.GetCount() <= gauge.GetCount(), "no reading appears on the way");
    }
    host.ForgetReports();
    return 0;
}
