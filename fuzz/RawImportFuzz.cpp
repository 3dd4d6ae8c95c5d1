// The raw-data import (KxRawData::ImportRawFile) of a native raw file of any bytes in each of its three modes:
// the stations it cuts out lie within the file in file order and the instrument counts within the file's records;
// every station reads its readings and is reduced, the polylines of the line codes are built, and the stations
// are written as a Z-file that imports again.
#include "KxFuzzHost.h"
#include "app/KxCoreServices.h"
#include "rawfile/KxZFileChoice.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"

#include "utilities/KxFeedback.h"

#include <QFileInfo>

#include <array>
#include <vector>

namespace
{
void RawImportCheckStations(const KxRawData& raw, size_t size)
{
    std::int64_t previous = 0;
    for (std::int64_t i = 0; i < raw.GetStationCount(); ++i) {
        std::int64_t first = 0, last = 0;
        raw.GetStation(i)->GetLineRange(&first, &last);
        kxfuzz::Require(first > previous && first <= last && last <= static_cast<std::int64_t>(size) + 1,
                        "stations are stretches of the file in file order");
        previous = last;
    }
}

/// The stations united by name, the selected ones loaded and reduced.
void RawImportReduce(KxRawData& raw)
{
    raw.SelectAll(1);
    raw.UniteStations();
    if (!raw.PostLoad(0, 0, 0, 100, nullptr, 0, nullptr))
        return;
    for (std::int64_t i = 0; i < raw.GetStationCount(); ++i) {
        KxRawStation& station = *raw.GetStation(i);
        if (station.IsSelected() && station.GetReadingCount() > 0)
            station.Reduce(0, 0, 1, 0, 0, 100);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.z"));
    const QString folder = host.EmptyFolder(QStringLiteral("rawimport"));
    KxSilentFeedback feedback;
    for (int mode = 0; mode <= 2; ++mode) {
        KxRawData raw(feedback, nullptr);
        int hasTime = 0, hasBar = 0;
        std::array<std::int64_t, 100> counts{};
        if (!raw.ImportRawFile(KxZFileChoice{1, {path}, 0, {}}, mode, &hasTime, &hasBar, counts.data()))
            continue;
        RawImportCheckStations(raw, size);
        std::int64_t counted = 0;
        for (const std::int64_t count : counts)
            counted += count;
        kxfuzz::Require(counted <= static_cast<std::int64_t>(size) + 1, "one count per record at most");
        if (mode != 0)
            continue;
        RawImportReduce(raw);
        const std::vector<QString> codes{QStringLiteral("L"), QStringLiteral("A"), QStringLiteral("E"),
                                         QStringLiteral("B"), QStringLiteral("-"), QStringLiteral("*"), QString()};
        for (int method = 1; method <= 5; ++method)
            raw.MakeLines(method, method % 2, method / 2 % 2, folder + QStringLiteral("/lines.v"), 4, codes,
                          KxCoreServices::Get());
        const QString copy = folder + QStringLiteral("/copy.z");
        if (!raw.SaveFile(copy, 4, 0, 0, 0, 100))
            continue;
        KxRawData again(feedback, nullptr);
        if (again.ImportRawFile(KxZFileChoice{1, {copy}, 0, {}}, 0, nullptr, nullptr, nullptr))
            RawImportCheckStations(again, static_cast<size_t>(QFileInfo(copy).size()));
    }
    host.ForgetReports();
    return 0;
}
