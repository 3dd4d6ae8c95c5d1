// The network file reader on any bytes, into a network of each kind over a project of points only (the network
// tests' project face): a file it takes leaves a table that keeps its invariants (blocks by kind, sorted, sets of
// two directions or more that add up to the directions, whole baselines, indices of network points), and what it
// took is written and read again to the same table.
#include "KxFuzzHost.h"

#include "KxNetTestProject.h"
#include "app/KxCoreServices.h"
#include "network/KxNetwork.h"
#include "utilities/KxFeedback.h"

#include <memory>

namespace
{
void NetFuzzCheckTable(const KxNetwork& network)
{
    std::int64_t sum = 0;
    for (int type = 1; type <= 9; ++type) {
        std::int64_t count = 0;
        kxfuzz::Require(network.GetObsBlock(type, &count) == sum || count == 0, "blocks follow each other");
        sum += count;
        kxfuzz::Require(network.IsSorted(type), "every block is sorted");
        for (std::int64_t i = network.GetObsBlock(type, nullptr); i < sum; ++i) {
            const KxNetObs& obs = network.GetObs(i);
            kxfuzz::Require(obs.type == type, "a record stands in its type's block");
            kxfuzz::Require(obs.from >= 1 && obs.from <= network.GetNetPointCount(), "stations are network points");
            kxfuzz::Require(type == kxNetFixed ? network.AcceptControlMark(obs.to)
                                               : obs.to >= 1 && obs.to <= network.GetNetPointCount(),
                            "targets are network points or accepted marks");
        }
    }
    kxfuzz::Require(sum == network.GetObsCount(), "the counts add up to the table");
    std::int64_t directions = 0;
    for (unsigned size : network.GetSetSizes()) {
        kxfuzz::Require(size >= 2, "no set of fewer than two directions");
        directions += size;
    }
    std::int64_t count = 0;
    network.GetObsBlock(kxNetDirection, &count);
    kxfuzz::Require(directions == count, "the sets partition the directions");
    network.GetObsBlock(kxNetBaseline, &count);
    kxfuzz::Require(count % 3 == 0, "baselines are whole");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.N"));
    const QString again = host.EmptyFolder(QStringLiteral("net")) + QStringLiteral("/again.N");
    KxSilentFeedback feedback;
    for (unsigned kind = KxNetwork::kVertical; kind <= KxNetwork::kSpatial; ++kind) {
        KxNetTestProject project;
        KxNetwork network(project, kind, KxCoreServices::Get());
        if (!network.LoadFile(path, feedback))
            continue;
        NetFuzzCheckTable(network);
        if (!network.SaveFile(again, feedback))
            continue;
        KxNetTestProject second;
        KxNetwork reread(second, kind, KxCoreServices::Get());
        kxfuzz::Require(reread.LoadFile(again, feedback), "a written network file reads");
        kxfuzz::Require(reread.GetObsCount() == network.GetObsCount() &&
                            reread.GetSetSizes() == network.GetSetSizes() &&
                            reread.GetDistancePairCount() == network.GetDistancePairCount(),
                        "the written file holds the same network");
    }
    host.ForgetReports();
    return 0;
}
