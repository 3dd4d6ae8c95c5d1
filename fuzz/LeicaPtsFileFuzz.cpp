// A Leica point cloud of any bytes, read record by record; its points written as a cloud again, which reads back
// with as many points.
#include "KxFuzzHost.h"
#include "instruments/KxLeicaPtsFile.h"
#include "objects/KxObjectType.h"

#include <vector>

namespace
{
struct LeicaPtsFuzzPoint
{
    double x, y, z;
    QString attributes;
};

// Serves both the input and the copy. The size only bounds the record number, so the caller may
// pass an estimate for a file it did not measure. A file that does not open gives an empty list.
std::vector<LeicaPtsFuzzPoint> ReadLeicaPtsPoints(const QString& path, size_t size)
{
    std::vector<LeicaPtsFuzzPoint> points;
    KxLeicaPtsFile file;
    file.SetShowDialog(0);
    if (!file.Open(path, 1))
        return points;
    char16_t name[KxStdFile::kNameLength];
    for (std::int64_t line = 1;; ++line) {
        std::uint32_t validity = 0;
        LeicaPtsFuzzPoint point{};
        tag_OBJINFO info;
        if (file.Read(name, &validity, line, &point.x, &point.y, &point.z, &info, nullptr) < 0)
            break;
        kxfuzz::Require(line <= static_cast<std::int64_t>(size) + 1, "more records than bytes");
        // Records with another validity count towards the bound but are not kept. The copy is
        // written with the same 7, so each of its points should pass this test again when read
        // back.
        if (validity == 7) {
            point.attributes = info.attributes;
            points.push_back(point);
        }
    }
    file.Close();
    return points;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.pts"));
    const std::vector<LeicaPtsFuzzPoint> points = ReadLeicaPtsPoints(path, size);
    const QString copy = host.EmptyFolder(QStringLiteral("copy")) + QStringLiteral("/copy.pts");
    {
        KxLeicaPtsFile file;
        file.SetShowDialog(0);
        kxfuzz::Require(file.Open(copy, 4) == 1, "the copy does not open");
        for (const LeicaPtsFuzzPoint& point : points) {
            tag_OBJINFO info;
            info.attributes = point.attributes;
            kxfuzz::Require(file.Write(nullptr, point.x, point.y, point.z, 7, &info, nullptr) == 1,
                            "a point is not written");
        }
        // The copy must be closed successfully before it is read again below.
        kxfuzz::Require(file.Close() == 1, "the copy is not saved");
    }
    // The bound for the copy is generous, 64 per point plus 1024: 2 points give 1152, so record
    // 1153 is the last one allowed. With no points the copy is still opened and closed, but not
    // read.
    if (!points.empty())
        kxfuzz::Require(ReadLeicaPtsPoints(copy, 64 * points.size() + 1024).size() == points.size(),
                        "the copy reads back with another number of points");
    host.ForgetReports();
    return 0;
}
