// The station and offset file reader on any bytes: every value it reads is finite and has its nominal value; the
// values taken into a list stay ascending and apart by more than the duplicate tolerance, and the list written as a
// station file and as an offset file reads back to the same number of values.
#include "KxFuzzHost.h"
#include "axistasks/KxStationFile.h"
#include "utilities/KxArrays.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString folder = host.EmptyFolder(QStringLiteral("stations"));
    const QString path = folder + QStringLiteral("/IN.STA");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    KxFeedback& feedback = KxFeedback::Silent();
    KxStationFileData read;
    if (!KxStationFile::Read(path, read, feedback)) {
        host.ForgetReports();
        return 0;
    }
    kxfuzz::Require(read.values.size() == read.nominal.size(), "a nominal value per value");
    for (std::size_t i = 0; i < read.values.size(); ++i)
        kxfuzz::Require(std::isfinite(read.values[i]) && std::isfinite(read.nominal[i]), "finite values");
    constexpr double kTolerance = 0.0005;
    KxDoubleArray stations(1);
    KxDoubleArray nominal;
    const bool merged = KxStationFile::Merge(read, kTolerance, stations, &nominal);
    kxfuzz::Require(merged == !read.values.empty(), "values merge");
    kxfuzz::Require(stations.GetSize() == nominal.GetSize(), "a nominal station per station");
    for (std::int64_t i = 1; i < stations.GetSize(); ++i)
        kxfuzz::Require(stations[i] - stations[i - 1] > kTolerance, "ascending and apart");
    if (stations.IsEmpty() || std::fabs(stations[0]) > 1e12 || std::fabs(stations[stations.GetSize() - 1]) > 1e12) {
        host.ForgetReports();
        return 0;
    }
    const QString saved = folder + QStringLiteral("/OUT.STA");
    if (KxStationFile::WriteStations(saved, KxStationFile::kOverwrite, stations, &nominal, 3, feedback)) {
        KxStationFileData again;
        kxfuzz::Require(KxStationFile::Read(saved, again, feedback), "the written file opens");
        kxfuzz::Require(std::int64_t(again.values.size()) == stations.GetSize(), "every station reads back");
    }
    const QString offsets = folder + QStringLiteral("/OUT.STO");
    if (KxStationFile::WriteOffsets(offsets, KxStationFile::kOverwrite, stations, feedback)) {
        KxStationFileData again;
        kxfuzz::Require(KxStationFile::Read(offsets, again, feedback), "the written offsets open");
        kxfuzz::Require(std::int64_t(again.values.size()) == stations.GetSize(), "every offset reads back");
    }
    host.ForgetReports();
    return 0;
}
