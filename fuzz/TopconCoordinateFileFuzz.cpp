// A Topcon point file of any bytes (GTS-7 data file or comma file, as the content says), read in batch mode with
// the code and two attributes in columns of the info field; its points written in both forms, which read back
// with as many points where no two points share a name (else a copy of the copy keeps the copy's count). A comma
// file refuses a point whose value pushes the line's second comma past the columns the read check looks at; the
// data file takes every point. A comma file whose first name begins with the bytes of a byte-order mark reads as
// another encoding (the writer of a new file does not guard against that).
#include "KxFuzzHost.h"
#include "instruments/KxTopconFile.h"
#include "points/KxPointArray.h"

#include <vector>

namespace
{
struct TopconFuzzPoint
{
    char16_t name[KxStdFile::kNameLength];
    std::uint32_t validity;
    double x, y, z;
    tag_OBJINFO info;
};

std::array<int, KxTopconFile::kTableSize> TopconFuzzTable()
{
    std::array<int, KxTopconFile::kTableSize> table{};
    table[KxTopconFile::kInfoEntry] = 1004;
    table[KxTopconFile::kInfoEntry + 1] = 3010;
    table[KxTopconFile::kInfoEntry + 2] = 200256;
    return table;
}

std::vector<TopconFuzzPoint> ReadTopconPoints(const QString& path, int type)
{
    std::vector<TopconFuzzPoint> points;
    KxTopconFile file(type, nullptr, 0);
    file.SetShowDialog(0);
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    file.SetParameters(TopconFuzzTable(), options, 1.0, 0.0, 0.0, 0.0);
    if (!file.Open(path, 1))
        return points;
    for (std::int64_t record = 1;; ++record) {
        TopconFuzzPoint point{};
        if (file.Read(point.name, &point.validity, record, &point.x, &point.y, &point.z, &point.info, nullptr) < 0)
            break;
        kxfuzz::Require((point.validity & 7) != 0, "a preloaded record without position or height");
        points.push_back(point);
    }
    file.Close();
    return points;
}
/// A comma file whose point name begins like a data-file record reads as a data file: no count to compare.
bool NamesLookLikeRecords(const std::vector<TopconFuzzPoint>& points)
{
    for (const TopconFuzzPoint& point : points) {
        // Trimmed as the writer trims it: of the point store's blanks only.
        const QString name = KxPointArray::TrimName(QString::fromUtf16(point.name, KxStdFile::kNameLength)).toString();
        if (name.startsWith(QStringLiteral("STN     ")) || name.startsWith(QStringLiteral("UNITS   ")))
            return true;
    }
    return false;
}

/// Writes the points into `copy` as a file of `type`; false when the comma file refused a point (and was not
/// saved).
bool WriteTopconCopy(const std::vector<TopconFuzzPoint>& points, int type, const QString& copy)
{
    KxTopconFile file(type, nullptr, 0);
    file.SetShowDialog(0);
    KxTopconFile::Options options;
    options.onlyDigits = 0;
    file.SetParameters(TopconFuzzTable(), options, 1.0, 0.0, 0.0, 0.0);
    kxfuzz::Require(file.Open(copy, 4) == 1, "the copy does not open");
    int written = 1;
    for (const TopconFuzzPoint& point : points)
        written &= file.Write(point.name, point.x, point.y, point.z, point.validity, &point.info, nullptr);
    const int saved = file.Close();
    kxfuzz::Require(written == saved, "a refused point fails the save");
    kxfuzz::Require(saved == 1 || type == 23, "a point is not written");
    return saved == 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    kxfuzz::Host& host = kxfuzz::Host::Get();
    const QString path = host.WriteInput(data, size, QStringLiteral("input.dat"));
    const std::vector<TopconFuzzPoint> points = ReadTopconPoints(path, 22);
    kxfuzz::Require(points.size() <= size, "more points than bytes");
    for (const int type : {22, 23}) {
        const QString copy = host.EmptyFolder(QStringLiteral("copy")) + QStringLiteral("/copy.dat");
        if (!WriteTopconCopy(points, type, copy) || points.empty() || (type == 23 && NamesLookLikeRecords(points)))
            continue;
        const std::vector<TopconFuzzPoint> back = ReadTopconPoints(copy, type);
        if (!kxfuzz::NamesRepeat(points)) {
            kxfuzz::Require(back.size() == points.size(), "the copy reads back with another number of points");
            continue;
        }
        // The copy holds the values to the millimetre, and a GTS-7 height of zero means none was measured: two
        // points of one name can come back at one place, and the store takes them for one point. Once written,
        // a copy keeps its count.
        kxfuzz::Require(WriteTopconCopy(back, type, copy), "the copy of a saved copy is saved");
        kxfuzz::Require(ReadTopconPoints(copy, type).size() == back.size(),
                        "the copy of the copy reads back with another number of points");
    }
    host.ForgetReports();
    return 0;
}
