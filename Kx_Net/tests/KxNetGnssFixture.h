#pragma once
// The baseline network of two GNSS groups in DHDN / Gauss-Krueger zone 3 (data/netfile/baselines-gnss.txt of
// make-network-files.py) with the reference system's conversion to WGS 84, and its adjustment as numpy made it:
// each group a GNSS scale of its own, the WGS rotations common to both, two runs.

#include "KxNetTestNetworks.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetUnknownDecision.h"
#include "api/KxDatum.h"
#include "testsupport/KxRecordingFeedback.h"

#include <utility>
#include <vector>

namespace kxnettest
{
class GnssNetworkFixture
{
public:
    GnssNetworkFixture()
    {
        defined = datum.SetDefinition(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|"
                                                     "1.000000000|9.000000000|3.000000000|3500000.000|0.000||0.000|"
                                                     "0.000|6371000|0.13|"),
                                      QString()) == 1;
        Reload();
    }
    GnssNetworkFixture(const GnssNetworkFixture&) = delete;
    GnssNetworkFixture& operator=(const GnssNetworkFixture&) = delete;

    /// The fixture's network as read, converted through the reference system.
    void Reload()
    {
        net = ReadOracleNetwork(QStringLiteral("baselines-gnss.txt"), QStringLiteral("netfile"));
        net.input.toWgs = [this](const double grid[3], double wgs[3]) {
            double at[3] = {grid[0], grid[1], grid[2]};
            return datum.TerrestrialToWgs(at, wgs, 1, 0, nullptr) != 0;
        };
    }
    /// Each group's scale decided per group (individually), the rotations common to both; the decisions asked
    /// (kind, group) are appended to asked.
    void UseFixtureUnknowns(KxNetUnknowns& unknowns, KxRecordingFeedback& feedback,
                            std::vector<std::pair<int, int>>& asked)
    {
        unknowns.SetAdditionalUnknown(net.input, true, 1, 9);
        for (const int kind : {10, 11, 12})
            unknowns.SetAdditionalUnknown(net.input, true, 0, kind);
        feedback.DecideWith([&asked](KxDecision& decision) {
            auto& unknown = dynamic_cast<KxNetUnknownDecision&>(decision);
            asked.emplace_back(unknown.kind, unknown.group);
            unknown.result = unknown.group + 1;
            return true;
        });
    }
    /// Two runs with the datum components restarted between; true when both adjusted.
    static bool AdjustTwice(KxNetAdjustment& adjustment, KxFeedback& feedback)
    {
        KxNetRunOptions options;
        if (adjustment.Adjust(options, feedback) != 1) return false;
        adjustment.ResetDatumCoordinates();
        options.firstRun = false;
        return adjustment.Adjust(options, feedback) == 1;
    }

    KxDatum datum;
    bool defined = false;
    OracleNetwork net;
};
} // namespace kxnettest
