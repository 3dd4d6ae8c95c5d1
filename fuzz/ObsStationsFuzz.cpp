// The stations of an observation file (".7") of any bytes in the observation store (KxObsData::LoadObsFile): the
// same file loaded again adds no station (equal stations are skipped); the store written as an observation file
// holds every station and target, and it is written as a WSH file too. The file does not keep what a target holds
// beyond its flags (the direction sigma of a target without direction is written as 0), so stations that differ
// only there come back as one: a written file loads into an empty store with at most as many stations, and the
// store loaded from it, written and loaded again, keeps every station and target.
#include "KxFuzzHost.h"
#include "obs/KxObsData.h"
#include "obs/KxObsFile.h"

#include "utilities/KxFeedback.h"

namespace
{
std::int64_t ObsStationsFuzzTargets(const QList<KxObsStationRecord>& stations)
{
    std::int64_t count = 0;
    for (const KxObsStationRecord& station : stations)
        count += station.targets.size();
    return count;
}
} // namespace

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
        const KxObsFile::ReadResult read =
            KxObsFile::Read(copy, store.GetPrecision(), store.GetEarthRadius(), store.GetRefraction());
        kxfuzz::Require(read.stations.size() == stations && ObsStationsFuzzTargets(read.stations) == targets,
                        "the written file holds every station and target");
        KxObsData again;
        kxfuzz::Require(again.LoadObsFile(copy, feedback) == 1, "a written observation file loads");
        kxfuzz::Require(again.GetStations().size() <= stations, "a written file loads no more stations than it holds");
        const QString twice = folder + QStringLiteral("/twice.7");
        again.SetComments(comments);
        if (!again.SaveObsFile(twice, kxObsFileStandard, feedback))
            continue;
        KxObsData third;
        kxfuzz::Require(third.LoadObsFile(twice, feedback) == 1, "a file written from a loaded file loads");
        kxfuzz::Require(third.GetStations().size() == again.GetStations().size() &&
                            third.CountTargets(false) == again.CountTargets(false),
                        "a file written from a loaded file keeps every station and target");
    }
    store.SaveObsFile(folder + QStringLiteral("/out.wsh"), kxObsFileWsh, feedback);
    host.ForgetReports();
    return 0;
}
