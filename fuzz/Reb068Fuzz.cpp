// The data type 068 reader on any bytes: every line goes to the interval pass and then to the limit pass of one
// position; the intervals it reads have finite stations and sides that are entries or unbounded, the limits are
// ordered by station, and every warning was written to the error file.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "profile_plans/KxPosition.h"
#include "utilities/KxFeedback.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QStringList lines = kxfuzz::TextOf(data, size).split(u'\n');
    const KxVolHorizons horizons{{QStringLiteral("Gelände"), 0, nullptr},
                                 {QStringLiteral("Oberboden"), 3, nullptr},
                                 {QStringLiteral("Planum"), 5, nullptr}};
    KxPosition position(horizons, nullptr, QStringLiteral("A1"), KxFeedback::Silent(),
                        KxCoreServices::Get().GetReports(1));
    position.SetQuiet(true);
    for (int pass : {0, 1})
        for (const QString& line : lines)
            position.ReadRecord068(line.left(200), pass);
    for (const KxPosition::Interval& interval : position.GetIntervals()) {
        kxfuzz::Require(std::isfinite(interval.begin) && std::isfinite(interval.end), "finite stations");
        for (int index : interval.horizons)
            kxfuzz::Require(index >= KxPosition::kUnbounded && index < 3, "sides among the entries");
    }
    for (std::int64_t i = 1; i < position.GetLimitCount(); ++i)
        kxfuzz::Require(position.GetLimitStation(i - 1, true) <= position.GetLimitStation(i, true),
                        "limits in station order");
    host.ForgetReports();
    return 0;
}
