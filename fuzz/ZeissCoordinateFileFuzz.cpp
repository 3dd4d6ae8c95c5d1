// A Zeiss recorder point file of any bytes, read in batch mode with the code at the format's columns and without
// conditions; its points written again in the format the labels gave, which reads back with as many points when the
// save took every one of them and no two points share a name (else a copy of the copy keeps the copy's count).
#include "KxFuzzHost.h"
#include "instruments/KxZeissFile.h"
#include "instruments/KxZeissSettings.h"

#include <vector>

namespace
{
struct ZeissFuzzPoint
{
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity;
    double x, y, z;
    tag_OBJINFO info;
};

void SetZeissFuzzOptions(KxZeissFile& file, bool load)
{
    KxZeissSettings settings = KxZeissSettings::Defaults(file.GetFormat(), load, nullptr);
    settings.infoUsed[0] = 1;
    settings.infoUsed[1] = 1;
    settings.infoEntries[1] = QStringLiteral("9-12|[01-03] = 'For' | [09-09] = 2");
    file.SetShowDialog(0);
    settings.ApplyTo(file, load);
}

std::vector<ZeissFuzzPoint> ReadZeissPoints(const QString& path, int& format)
{
    std::vector<ZeissFuzzPoint> points;
    KxZeissFile file(25, nullptr, 0);
    file.SetShowDialog(0);
    if (!file.DetectFormat(path))
        return points;
    SetZeissFuzzOptions(file, true);
    if (!file.Open(path, 1))
        return points;
    format = file.GetFormat();
    for (std::int64_t record = 1;; ++record) {
        ZeissFuzzPoint point{};
        if (file.Read(point.name, &point.validity, record, &point.x, &point.y, &point.z, &point.info, nullptr) < 0)
            break;
        kxfuzz::Require((point.validity & 7) != 0, "a preloaded record without position or height");
        points.push_back(point);
    }
    file.Close();
    return points;
}

/// Writes the points into `copy` in `format`; whether the save took every one of them.
bool WriteZeissCopy(const std::vector<ZeissFuzzPoint>& points, int format, const QString& copy)
{
    bool saved = true;
    KxZeissFile file(format, nullptr, 0);
    SetZeissFuzzOptions(file, false);
    kxfuzz::Require(file.Open(copy, 4) == 1, "the copy does not open");
    for (const ZeissFuzzPoint& point : points)
        saved = saved && file.Write(point.name, point.x, point.y, point.z, point.validity, &point.info, nullptr);
    return file.Close() && saved;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.dat"));
    int format = 25;
    const std::vector<ZeissFuzzPoint> points = ReadZeissPoints(path, format);
    kxfuzz::Require(points.size() <= size, "more points than bytes");
    if (points.empty()) {
        host.ForgetReports();
        return 0;
    }
    const QString copy = host.EmptyFolder(QStringLiteral("copy")) + QStringLiteral("/copy.dat");
    if (WriteZeissCopy(points, format, copy)) {
        int copyFormat = 0;
        const std::vector<ZeissFuzzPoint> back = ReadZeissPoints(copy, copyFormat);
        kxfuzz::Require(copyFormat == format, "the copy reads back in another format");
        if (!kxfuzz::NamesRepeat(points)) {
            kxfuzz::Require(back.size() == points.size(), "the copy reads back with another number of points");
        } else if (WriteZeissCopy(back, format, copy)) {
            // The copy holds the values to the decimals of its fields: two points of one name closer than those
            // come back at one place, and the store takes them for one point. Once rounded, a copy keeps its count.
            kxfuzz::Require(ReadZeissPoints(copy, copyFormat).size() == back.size(),
                            "the copy of the copy reads back with another number of points");
        }
    }
    host.ForgetReports();
    return 0;
}
