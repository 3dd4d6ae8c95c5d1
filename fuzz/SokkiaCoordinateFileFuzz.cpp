// A Sokkia SDR point file of any bytes, read in batch mode with the code and an attribute at columns of the code
// area; its points written again in the form the header gave, which reads back with as many points when the save
// took every one of them.
#include "KxFuzzHost.h"
#include "instruments/KxSokkiaFile.h"

#include <vector>

namespace
{
struct SokkiaFuzzPoint
{
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity;
    double x, y, z;
    tag_OBJINFO info;
};

void SetSokkiaFuzzOptions(KxSokkiaFile& file)
{
    KxSokkiaFile::Tables tables = file.DefaultTables(true);
    tables.columns[KxSokkiaFile::kInfoEntry + 1] = file.IsSdr33() ? 73084 : 43054;
    KxSokkiaFile::Options options;
    options.onlyDigits = 0;
    file.SetShowDialog(0);
    file.SetOptions(tables, options, 1.0, 0.0, 0.0, 0.0);
}

/// The points of the file read with the tables of `type`; `type` becomes the type its header gives.
std::vector<SokkiaFuzzPoint> ReadSokkiaPointsAs(const QString& path, int& type)
{
    std::vector<SokkiaFuzzPoint> points;
    KxSokkiaFile file(type, nullptr, 0);
    SetSokkiaFuzzOptions(file);
    if (!file.Open(path, 1))
        return points;
    type = file.GetType();
    for (std::int64_t record = 1;; ++record) {
        SokkiaFuzzPoint point{};
        if (file.Read(point.name, &point.validity, record, &point.x, &point.y, &point.z, &point.info, nullptr) < 0)
            break;
        kxfuzz::Require((point.validity & 7) != 0, "a preloaded record without position or height");
        points.push_back(point);
    }
    file.Close();
    return points;
}

/// The points of the file read with the tables of the type its header gives. SDR20 and SDR33 put the name and the
/// code into other columns, and the import sheet gives the tables once the header is known: an SDR20 file read with
/// the SDR33 tables took 16 columns for a name that the SDR20 copy writes into 4.
std::vector<SokkiaFuzzPoint> ReadSokkiaPoints(const QString& path, int& type)
{
    type = 21;
    std::vector<SokkiaFuzzPoint> points = ReadSokkiaPointsAs(path, type);
    if (type == 21)
        return points;
    return ReadSokkiaPointsAs(path, type);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.sdr"));
    int type = 0;
    const std::vector<SokkiaFuzzPoint> points = ReadSokkiaPoints(path, type);
    kxfuzz::Require(points.size() <= size, "more points than bytes");
    if (points.empty()) {
        host.ForgetReports();
        return 0;
    }
    const QString copy = host.EmptyFolder(QStringLiteral("copy")) + QStringLiteral("/copy.sdr");
    bool saved = true;
    {
        KxSokkiaFile file(type, nullptr, 0);
        SetSokkiaFuzzOptions(file);
        kxfuzz::Require(file.Open(copy, 4) == 1, "the copy does not open");
        for (const SokkiaFuzzPoint& point : points)
            saved = saved && file.Write(point.name, point.x, point.y, point.z, point.validity, &point.info, nullptr);
        saved = file.Close() && saved;
    }
    if (saved) {
        int copyType = 0;
        kxfuzz::Require(ReadSokkiaPoints(copy, copyType).size() == points.size(),
                        "the copy reads back with another number of points");
    }
    host.ForgetReports();
    return 0;
}
