#pragma once
// An oracle network (data/adjust/) as a network of a points-only test project: its points in the store, its records
// inserted into the table (direction sets opened as the oracle's set sizes say), its sigma0; adjusted twice as numpy
// did.

#include "KxNetTestNetworks.h"
#include "KxNetTestProject.h"
#include "adjust/KxNetAdjustment.h"
#include "adjust/KxNetLoop.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "network/KxNetwork3.h"
#include "testsupport/KxRecordingFeedback.h"

#include <memory>
#include <vector>

namespace kxnettest
{
/// Over a project of the given test class; with spatialClass a spatial oracle becomes a KxNetwork3.
template <class Project = KxNetTestProject> class OracleNetOf
{
public:
    explicit OracleNetOf(const QString& name, const QString& folder = QStringLiteral("adjust"),
                         bool spatialClass = false)
        : oracle(kxnettest::ReadOracleNetwork(name, folder))
    {
        if (spatialClass && oracle.input.dimension == 3)
            network = std::make_unique<KxNetwork3>(project, KxCoreServices::Get());
        else
            network = std::make_unique<KxNetwork>(project, static_cast<unsigned>(oracle.input.dimension),
                                                  KxCoreServices::Get());
        network->SetFeedback(&feedback);
        std::vector<std::int64_t> stores;
        for (std::size_t i = 0; i < oracle.input.names.size(); ++i)
            stores.push_back(project.Add(oracle.input.names[i], oracle.input.east[i], oracle.input.north[i],
                                         oracle.input.height[i]));
        network->SetNetPoints(stores.data(), static_cast<std::int64_t>(stores.size()));
        std::int64_t set = 0;
        unsigned left = 0;
        for (const KxNetObs& record : oracle.input.obs) {
            std::int64_t setArg = 0;
            if (record.type == kxNetDirection) {
                setArg = left == 0 ? ++set : -set;
                if (left == 0) left = oracle.input.setSizes[static_cast<std::size_t>(set - 1)];
                --left;
            }
            network->InsertObs(network->GetObsCount(), record, setArg, nullptr);
        }
        network->SetSigma0(oracle.input.sigma0);
    }

    /// The first run, the datum coordinates taken again from the point store, the second run (as numpy).
    bool AdjustTwice()
    {
        KxNetAdjustment& engine = network->Engine();
        for (const auto& [kind, value] : oracle.settings)
            engine.Unknowns().SetAdditionalUnknown(engine.Input(), value > 0, static_cast<int>(value) - 1, kind);
        KxNetRunOptions options;
        options.defects.flags = oracle.defects;
        if (network->Adjust(options, feedback) != 1) return false;
        engine.ResetDatumCoordinates();
        options.firstRun = false;
        return network->Adjust(options, feedback) == 1;
    }

    KxNetLoop::Options LoopOptions() const
    {
        KxNetLoop::Options options;
        options.run.defects.flags = oracle.defects;
        return options;
    }

    kxnettest::OracleNetwork oracle;
    Project project;
    KxRecordingFeedback feedback;
    std::unique_ptr<KxNetwork> network;
};
using OracleNet = OracleNetOf<>;
} // namespace kxnettest
