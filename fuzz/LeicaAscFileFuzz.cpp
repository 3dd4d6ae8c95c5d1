// A Leica SKI point file of any bytes: checked in batch mode, then read line by line with every info line mapped
// (lines without type code as 3D points); its points written again, which read back with as many points.
#include "KxFuzzHost.h"
#include "instruments/KxLeicaAscFile.h"

#include <vector>

namespace
{
struct LeicaAscFuzzPoint
{
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity;
    double x, y, z;
    tag_OBJINFO info;
};

const KxLeicaAscFile::InfoLines kLeicaAscFuzzMap = {1, 2, 3, 4, 1, 2, 0, 3, 4};

std::vector<LeicaAscFuzzPoint> ReadLeicaAscPoints(const QString& path, size_t size)
{
    std::vector<LeicaAscFuzzPoint> points;
    KxLeicaAscFile file(nullptr);
    file.SetShowDialog(0);
    file.SetLeicaAscOptions(kLeicaAscFuzzMap, 0);
    file.SetChosenDimension(31);
    if (!file.Open(path, 0))
        return points;
    for (std::int64_t line = 1;; ++line) {
        LeicaAscFuzzPoint point{};
        if (file.Read(point.name, &point.validity, line, &point.x, &point.y, &point.z, &point.info, nullptr) < 0)
            break;
        kxfuzz::Require(line <= static_cast<std::int64_t>(size) + 1, "more records than bytes");
        kxfuzz::Require((point.validity & ~7u) == 0, "flags beyond position and height");
        if (point.validity)
            points.push_back(point);
    }
    file.Close();
    return points;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.asc"));
    {
        KxLeicaAscFile check(nullptr);
        check.SetShowDialog(0);
        check.CheckLeicaAscFile(path);
    }
    const std::vector<LeicaAscFuzzPoint> points = ReadLeicaAscPoints(path, size);
    const QString copy = host.EmptyFolder(QStringLiteral("copy")) + QStringLiteral("/copy.asc");
    std::size_t written = 0;
    {
        KxLeicaAscFile file(nullptr);
        file.SetShowDialog(0);
        file.SetLeicaAscOptions(kLeicaAscFuzzMap, 0);
        kxfuzz::Require(file.Open(copy, 4) == 1, "the copy does not open");
        for (const LeicaAscFuzzPoint& point : points) {
            // A value too long for its column refuses the whole save.
            if (!file.Write(point.name, point.x, point.y, point.z, point.validity, &point.info, nullptr))
                break;
            ++written;
        }
        const int saved = file.Close();
        kxfuzz::Require(saved == (written == points.size() ? 1 : 0), "a refused save is saved or a good one lost");
    }
    if (written == points.size() && !points.empty())
        kxfuzz::Require(ReadLeicaAscPoints(copy, 1024 * points.size() + 1024).size() == points.size(),
                        "the copy reads back with another number of points");
    host.ForgetReports();
    return 0;
}
