// The stations of an observation file (".7") of any bytes in the observation store (KxObsData::LoadObsFile): the
// same file loaded again adds no station (equal stations are skipped); the store written as an observation file
// loads into an empty store with as many stations and targets, and it is written as a WSH file too.
#include "KxFuzzHost.h"
#include "obs/KxObsData.h"

#include "utilities/KxFeedback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.7"));
    KxSilentFeedback feedback;
    KxObsData store;
    if (!store.LoadObsFile(path, feedback) || store.GetStations().isEmpty()) {
        host.ForgetReports();
        return 0;
    }
    const qsizetype stations = store.GetStations().size();
    const std::int64_t targets = store.CountTargets(false);
    kxfuzz::Require(store.LoadObsFile(path, feedback) == 1, "a loaded file loads again");
    kxfuzz::Require(store.GetStations().size() == stations, "a file loaded again adds no station");
    store.HasEqualStations();

    const QString folder = host.EmptyFolder(QStringLiteral("obsstations"));
    for (const bool comments : {false, true}) {
        store.SetComments(comments);
        const QString copy = folder + (comments ? QStringLiteral("/comments.7") : QStringLiteral("/plain.7"));
        if (!store.SaveObsFile(copy, kxObsFileStandard, feedback))
            continue;
        KxObsData again;
        kxfuzz::Require(again.LoadObsFile(copy, feedback) == 1, "a written observation file loads");
        kxfuzz::Require(again.GetStations().size() == stations && again.CountTargets(false) == targets,
                        "the written file holds every station and target");
    }
    store.SaveObsFile(folder + QStringLiteral("/out.wsh"), kxObsFileWsh, feedback);
    host.ForgetReports();
    return 0;
}
