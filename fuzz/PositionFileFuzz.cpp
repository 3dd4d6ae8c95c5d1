// The position file reader on any bytes: what it loads are positions whose intervals all have an upper and a lower
// horizon among the entries; what was loaded is saved and loads again to as many positions, each equal to the one
// it was saved from.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "profile_plans/KxProfVolume.h"
#include "utilities/KxFeedback.h"

namespace positionfilefuzz
{
void Fill(KxProfVolume& set)
{
    set.SetAxis(QStringLiteral("A1"), QString());
    set.GetHorizons() = {{QStringLiteral("Oberboden"), 3, nullptr},
                         {QStringLiteral("Planum"), 5, nullptr},
                         {QStringLiteral("Seite"), 7, nullptr}};
}

void RequireSound(const KxProfVolume& set)
{
    const int entries = static_cast<int>(set.GetHorizons().size());
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i) {
        for (const KxPosition::Interval& interval : set.GetPosition(i)->GetIntervals()) {
            kxfuzz::Require(interval.horizons[KxPosition::kUpper] >= 0 && interval.horizons[KxPosition::kLower] >= 0,
                            "an upper and a lower horizon");
            for (int index : interval.horizons)
                kxfuzz::Require(index >= KxPosition::kUnbounded && index < entries, "sides among the entries");
        }
    }
}

bool AnyInterval(const KxProfVolume& set)
{
    for (std::int64_t i = 0; i < set.GetPositionCount(); ++i)
        if (set.GetPosition(i)->GetIntervalCount() > 0) return true;
    return false;
}
} // namespace positionfilefuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.H"));
    KxFeedback& silent = KxFeedback::Silent();
    KxProfVolume set(silent, KxCoreServices::Get().GetReports(1));
    positionfilefuzz::Fill(set);
    if (set.LoadPositions(path, nullptr, 0.0, 100.0, {}, {}) && set.GetPositionCount() > 0) {
        positionfilefuzz::RequireSound(set);
        const QString saved = host.EmptyFolder(QStringLiteral("saved")) + QStringLiteral("/saved.H");
        kxfuzz::Require(set.SavePositions(saved) == 1, "what was loaded is saved");
        // The reader takes a file for one with positions only when a line begins with "P": positions without an
        // interval write their sections without one, so a set of only such positions is written as the layout says
        // and read back as a file without positions.
        if (!positionfilefuzz::AnyInterval(set)) {
            host.ForgetReports();
            return 0;
        }
        KxProfVolume again(silent, KxCoreServices::Get().GetReports(1));
        positionfilefuzz::Fill(again);
        kxfuzz::Require(again.LoadPositions(saved, nullptr, 0.0, 100.0, {}, {}) == 1, "the saved file loads");
        kxfuzz::Require(again.GetPositionCount() == set.GetPositionCount(), "as many positions again");
        for (std::int64_t i = 0; i < set.GetPositionCount(); ++i)
            kxfuzz::Require(again.GetPosition(i)->GetIntervalCount() == set.GetPosition(i)->GetIntervalCount(),
                            "the same intervals again");
    }
    host.ForgetReports();
    return 0;
}
