// The network-kind detection before loading (KxNetFacade::Preload) on any bytes: it names a kind of network or
// none, and a network of the kind it names, when it loads the file, holds only observations that kind admits
// (a vertical network: fixed components and height differences; a plan network no slope distance, trigonometric
// height difference, zenith angle or baseline).
#include "KxFuzzHost.h"

#include "KxNetTestProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxNetFacade.h"
#include "network/KxNetwork.h"
#include "utilities/KxFeedback.h"

#include <initializer_list>

namespace
{
bool NetPreloadHoldsAny(const KxNetwork& network, std::initializer_list<int> types)
{
    for (const int type : types) {
        std::int64_t count = 0;
        network.GetObsBlock(type, &count);
        if (count > 0)
            return true;
    }
    return false;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.N"));
    KxSilentFeedback feedback;
    const unsigned kind = KxNetFacade::Preload(path, feedback);
    kxfuzz::Require(kind <= KxNetwork::kSpatial, "a network kind or none");
    if (kind != KxNetwork::kNone) {
        KxNetTestProject project;
        KxNetwork network(project, kind, KxCoreServices::Get());
        if (network.LoadFile(path, feedback)) {
            if (kind == KxNetwork::kVertical)
                kxfuzz::Require(!NetPreloadHoldsAny(network, {kxNetSlopeDistance, kxNetDistance, kxNetDirection,
                                                              kxNetBearing, kxNetZenith, kxNetBaseline}),
                                "a vertical network holds no plan or spatial observation");
            if (kind == KxNetwork::kPlan)
                kxfuzz::Require(!NetPreloadHoldsAny(network, {kxNetSlopeDistance, kxNetHeight, kxNetZenith,
                                                              kxNetBaseline}),
                                "a plan network holds no spatial observation");
        }
    }
    host.ForgetReports();
    return 0;
}
