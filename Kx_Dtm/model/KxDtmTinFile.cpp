/*
 * Reads and writes a terrain model as little-endian binary: a header with the offset, count and
 * record size of each table, then the points, triangles, border triangles and sample triangles.
 * Reading runs ReadHeader, ReadPoints and ReadTriangles in that order, because each relies on
 * limits checked before it; it uses the first two tables only. Writing goes through one Sink:
 * WriteHeader works out the offsets, and Write must then append the tables in exactly that order
 * and with those record sizes. Plan coordinates are stored relative to the centre, y before x, and
 * corner numbers count from 1.
 */
#include "model/KxDtmTinFile.h"
#include "model/KxDtmFileTexts.h"
#include "utilities/KxLargeMemory.h"

#include <QBuffer>
#include <QtEndian>

#include <cmath>
#include <cstring>

namespace kxdtmtinfile
{
// Three doubles: y, x and z. The record sizes here serve the writer only; the reader takes them
// from the file's header.
constexpr std::int64_t kPointRecordSize = 24;
// Six 4-byte numbers: three corners, then three neighbours.
constexpr std::int64_t kTriangleRecordSize = 24;
constexpr std::int64_t kBorderEntrySize = 4;
// Two doubles for the centroid and a 4-byte triangle number: 8 + 8 + 4.
constexpr std::int64_t kSampleRecordSize = 20;
const char kTitle[] = "TNL TIN DTM FILE";

// Goes through an integer and memcpy because fields lie at odd offsets (the centre starts at byte
// 57), where reading through a double pointer would be undefined.
double DoubleAt(const char* field)
{
    const quint64 bits = qFromLittleEndian<quint64>(field);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double FloatAt(const char* field)
{
    const quint32 bits = qFromLittleEndian<quint32>(field);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

/// A stored coordinate of the size (4 a float, any other a double).
double CoordinateAt(const char* field, int size)
{
    return size == 4 ? FloatAt(field) : DoubleAt(field);
}

// The number is read as signed, so a 2-byte FFFF gives -1 and fails the caller's test for numbers
// from 1 up, instead of passing as 65535.
std::int64_t PointNumberAt(const char* field, int size)
{
    return size == 2 ? qFromLittleEndian<std::int16_t>(field) : qFromLittleEndian<std::int32_t>(field);
}

// No bounds check: the caller must have made sure that the header is complete. The 64-bit result
// lets offsets, counts and sizes be multiplied and added without overflow.
std::int64_t UInt32At(const QByteArray& bytes, std::int64_t offset)
{
    return qFromLittleEndian<quint32>(bytes.constData() + offset);
}

std::int64_t UInt16At(const QByteArray& bytes, std::int64_t offset)
{
    return qFromLittleEndian<quint16>(bytes.constData() + offset);
}

void Refuse(KxDtmFileDefect& defect, const char* part, std::int64_t record, const QString& reason)
{
    defect.part = QString::fromLatin1(part);
    defect.record = record;
    defect.reason = reason;
}

/// Appends little-endian fields to a device through a buffer of fixed size: a file of 10^6 points is some 70 MB,
/// which the writer need not hold (nor fault in as fresh memory) as a whole.
class Sink
{
public:
    static constexpr std::size_t kBufferSize = std::size_t(1) << 20;

    // There is no flush on destruction: the owner must call Flush at the end, or the last buffered
    // bytes never reach the device.
    explicit Sink(QIODevice& device) : m_device(device), m_buffer(kBufferSize) {}
    /// Appends a field (of at most a few bytes).
    void Bytes(const char* data, std::int64_t size)
    {
        // Flushes before the copy, so a field is never split between two writes. A single field
        // must not exceed kBufferSize, since even the emptied buffer could not hold it.
        if (m_used + static_cast<std::size_t>(size) > kBufferSize)
            Flush();
        std::memcpy(m_buffer.data() + m_used, data, static_cast<std::size_t>(size));
        m_used += static_cast<std::size_t>(size);
    }
    void Zeros(std::int64_t size)
    {
        for (std::int64_t k = 0; k < size; ++k)
            Byte(0);
    }
    void Byte(int value)
    {
        const char field = static_cast<char>(value);
        Bytes(&field, 1);
    }
    void UInt16(int value)
    {
        char field[2];
        qToLittleEndian<quint16>(static_cast<quint16>(value), field);
        Bytes(field, 2);
    }
    // Stores the low 32 bits. UInt32At reads offsets and counts back as unsigned, so they have to
    // stay below 2^32.
    void Int32(std::int64_t value)
    {
        char field[4];
        qToLittleEndian<std::int32_t>(static_cast<std::int32_t>(value), field);
        Bytes(field, 4);
    }
    void Double(double value)
    {
        quint64 bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        char field[8];
        qToLittleEndian<quint64>(bits, field);
        Bytes(field, 8);
    }
    /// Hands the buffered bytes to the device; false once any write fell short.
    bool Flush()
    {
        const auto size = static_cast<qint64>(m_used);
        // The first short write makes m_good false for good, and the && then skips all later
        // writes. The buffer is still emptied, so callers can go on appending without tests and
        // check just the last Flush.
        m_good = m_good && (size == 0 || m_device.write(m_buffer.data(), size) == size);
        m_used = 0;
        return m_good;
    }

private:
    QIODevice& m_device;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_good = true;
};

/// The header's fields the reader uses.
struct Header
{
    double centreY = 0.0;
    double centreX = 0.0;
    // The sizes in bytes of a stored plan coordinate, height and point number; the record size
    // checks and the field offsets within a record derive from them.
    int planSize = 8;
    int heightSize = 8;
    int numberSize = 4;
    std::int64_t pointStart = 0;
    std::int64_t pointCount = 0;
    std::int64_t pointSize = 0;
    std::int64_t triangleStart = 0;
    std::int64_t triangleCount = 0;
    std::int64_t triangleSize = 0;
};

bool ReadHeader(const QByteArray& bytes, Header& header, KxDtmFileDefect& defect)
{
    // Has to come first: the fixed offsets below are read without further checks.
    if (bytes.size() < KxDtmTinFile::kHeaderSize) {
        Refuse(defect, "header", 0, kxdtmfiles::Text(29623));
        return false;
    }
    const char* data = bytes.constData();
    if (data[0] != 1) {
        Refuse(defect, "header", 0, kxdtmfiles::Text(29624));
        return false;
    }
    header.centreY = DoubleAt(data + 57);
    header.centreX = DoubleAt(data + 65);
    // Any byte other than 4 counts as 8, and below any number size other than 2 counts as 4, so
    // the later steps meet no other sizes.
    header.planSize = data[105] == 4 ? 4 : 8;
    header.heightSize = data[106] == 4 ? 4 : 8;
    header.numberSize = data[108] == 2 ? 2 : 4;
    header.pointStart = UInt32At(bytes, 109);
    header.pointCount = UInt32At(bytes, 113);
    header.pointSize = UInt16At(bytes, 117);
    header.triangleStart = UInt32At(bytes, 119);
    header.triangleCount = UInt32At(bytes, 123);
    header.triangleSize = UInt16At(bytes, 127);
    if (header.pointCount < 3) {
        Refuse(defect, "header", 0, kxdtmfiles::Text(29625).arg(header.pointCount));
        return false;
    }
    if (header.triangleCount == 0) {
        Refuse(defect, "header", 0, kxdtmfiles::Text(29626));
        return false;
    }
    // A record may be longer than its fields, and the rest is skipped; it may not be shorter. With
    // 4-byte fields the least is 12 bytes, with 8-byte fields 24. This also keeps the divisor in
    // ReadPoints from being zero.
    if (header.pointSize < 2 * header.planSize + header.heightSize) {
        Refuse(defect, "header", 0, kxdtmfiles::Text(29627).arg(header.pointSize));
        return false;
    }
    // At least 6 bytes with 2-byte numbers and 12 with 4-byte ones, so the division in
    // ReadTriangles has a divisor above zero as well.
    if (header.triangleSize < 3 * header.numberSize) {
        Refuse(defect, "header", 0, kxdtmfiles::Text(29628).arg(header.triangleSize));
        return false;
    }
    return true;
}

bool ReadPoints(const QByteArray& bytes, const Header& header, KxDtmTinContent& content, KxDtmFileDefect& defect)
{
    // A table that starts behind the end of the data has no room, which leads to a refusal at
    // record 1 instead of a negative size.
    const std::int64_t room = header.pointStart <= bytes.size() ? bytes.size() - header.pointStart : 0;
    const std::int64_t whole = room / header.pointSize;
    // Tested before the memory is reserved, so a count the data cannot back allocates nothing.
    // With 240 bytes of room, 24-byte records and a count of 12, 10 records are whole and record
    // 11 is reported.
    if (whole < header.pointCount) {
        Refuse(defect, "point", whole + 1, kxdtmfiles::Text(29629));
        return false;
    }
    // The points and triangles are written from start to end: on large pages.
    KxLargeMemory::Reserve(content.points, static_cast<std::size_t>(header.pointCount));
    content.points.resize(static_cast<std::size_t>(header.pointCount));
    for (std::int64_t i = 0; i < header.pointCount; ++i) {
        const char* record = bytes.constData() + header.pointStart + i * header.pointSize;
        KxDtmFilePoint& point = content.points[static_cast<std::size_t>(i)];
        point.y = header.centreY + CoordinateAt(record, header.planSize);
        point.x = header.centreX + CoordinateAt(record + header.planSize, header.planSize);
        point.z = CoordinateAt(record + 2 * header.planSize, header.heightSize);
        // The centre is already added here, so a centre that is not finite is caught at the first
        // point too.
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
            Refuse(defect, "point", i + 1, kxdtmfiles::Text(29630));
            return false;
        }
        if (!IsWithinDtmFileLimit(point.x) || !IsWithinDtmFileLimit(point.y) || !IsWithinDtmFileLimit(point.z)) {
            Refuse(defect, "point", i + 1, kxdtmfiles::Text(29631));
            return false;
        }
    }
    return true;
}

/// The triangle records whose corners all name points of the file, in file order, into `triangles` as point
/// numbers less `base` (1: positions from 0); the others are counted as dropped.
template <class Corner>
void ReadTriangles(const QByteArray& bytes, const Header& header, KxDtmTinContent& content,
                   std::vector<std::array<Corner, 3>>& triangles, Corner base)
{
    const std::int64_t room = header.triangleStart <= bytes.size() ? bytes.size() - header.triangleStart : 0;
    // Unlike the points, a triangle table that is cut short is no reason to refuse: the whole
    // records are read, and the lacking ones are not counted as dropped.
    const std::int64_t count = std::min(header.triangleCount, room / header.triangleSize);
    KxLargeMemory::Reserve(triangles, static_cast<std::size_t>(count));
    for (std::int64_t t = 0; t < count; ++t) {
        const char* record = bytes.constData() + header.triangleStart + t * header.triangleSize;
        std::array<Corner, 3> corners{};
        bool resolved = true;
        for (int k = 0; k < 3; ++k) {
            const std::int64_t number = PointNumberAt(record + k * header.numberSize, header.numberSize);
            // One corner outside 1 to pointCount drops the whole record. The corner is converted
            // regardless, but a dropped record's values are not used. Repeated corners are not
            // tested for.
            resolved = resolved && number >= 1 && number <= header.pointCount;
            corners[static_cast<std::size_t>(k)] = static_cast<Corner>(number - base);
        }
        if (resolved)
            triangles.push_back(corners);
        else
            ++content.droppedTriangles;
    }
}

template <class Corner>
bool ReadContent(const QByteArray& bytes, KxDtmTinContent& content, std::vector<std::array<Corner, 3>>& triangles,
                 Corner base, KxDtmFileDefect& defect)
{
    // Must precede ReadTriangles, because `triangles` may be content.triangles itself. After a
    // refused point, content keeps the points resized and filled up to there.
    content = KxDtmTinContent();
    Header header;
    if (!ReadHeader(bytes, header, defect) || !ReadPoints(bytes, header, content, defect))
        return false;
    content.centreX = header.centreX;
    content.centreY = header.centreY;
    ReadTriangles(bytes, header, content, triangles, base);
    return true;
}

void WriteHeader(Sink& sink, const KxDtmTinContent& content, std::int64_t samples)
{
    const auto points = static_cast<std::int64_t>(content.points.size());
    const auto triangles = static_cast<std::int64_t>(content.triangles.size());
    const auto borders = static_cast<std::int64_t>(content.borderTriangles.size());
    // The offsets follow from the counts: with 10 points the triangles start 240 bytes behind the
    // header, and with 12 triangles the borders start another 288 bytes on.
    const std::int64_t triangleStart = KxDtmTinFile::kHeaderSize + points * kPointRecordSize;
    const std::int64_t borderStart = triangleStart + triangles * kTriangleRecordSize;
    sink.Byte(1);
    sink.Byte(0);
    // Exactly the 16 characters, without the terminating zero. The fields up to here and below are
    // placed by order alone: an added or resized one shifts the centre from byte 57 and the sizes
    // from byte 105, where ReadHeader expects them.
    sink.Bytes(kTitle, 16);
    sink.Zeros(36);
    sink.UInt16(257);
    sink.Byte(1);
    for (const double value : {content.centreY, content.centreX, content.minY, content.minX, content.maxY, content.maxX})
        sink.Double(value);
    for (const int size : {8, 8, 4, 4})
        sink.Byte(size);
    // The fields written here add up to 149 bytes; kHeaderSize has to match that sum, as each
    // table offset is built on it.
    sink.Int32(KxDtmTinFile::kHeaderSize);
    sink.Int32(points);
    sink.UInt16(kPointRecordSize);
    sink.Int32(triangleStart);
    sink.Int32(triangles);
    sink.UInt16(kTriangleRecordSize);
    sink.Int32(borderStart);
    sink.Int32(borders);
    sink.UInt16(kBorderEntrySize);
    sink.Int32(borderStart + borders * kBorderEntrySize);
    sink.Int32(samples);
    sink.UInt16(kSampleRecordSize);
}
} // namespace kxdtmtinfile

bool KxDtmTinFile::Read(const QByteArray& bytes, KxDtmTinContent& content, KxDtmFileDefect& defect)
{
    // Base 0 keeps the corner numbers as stored, counting from 1, which is the form Write expects.
    return kxdtmtinfile::ReadContent<std::int32_t>(bytes, content, content.triangles, 0, defect);
}

bool KxDtmTinFile::Read(const QByteArray& bytes, KxDtmTinContent& content,
                        std::vector<std::array<std::int64_t, 3>>& positions, KxDtmFileDefect& defect)
{
    // ReadContent resets only content, so this separate list has to be emptied here; otherwise new
    // triangles would follow old ones.
    positions.clear();
    return kxdtmtinfile::ReadContent<std::int64_t>(bytes, content, positions, 1, defect);
}

QByteArray KxDtmTinFile::Write(const KxDtmTinContent& content)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Write(content, buffer);
    return bytes;
}

bool KxDtmTinFile::Write(const KxDtmTinContent& content, QIODevice& device)
{
    using namespace kxdtmtinfile;
    const std::vector<std::int64_t> samples = SampleTriangles(static_cast<std::int64_t>(content.triangles.size()));
    Sink sink(device);
    WriteHeader(sink, content, static_cast<std::int64_t>(samples.size()));
    for (const KxDtmFilePoint& point : content.points) {
        sink.Double(point.y - content.centreY);
        sink.Double(point.x - content.centreX);
        sink.Double(point.z);
    }
    for (std::size_t t = 0; t < content.triangles.size(); ++t) {
        for (const std::int32_t corner : content.triangles[t])
            sink.Int32(corner);
        // The neighbour list may be empty or shorter than the triangles; -1 fills the gap so that
        // every record keeps its 24 bytes.
        for (int k = 0; k < 3; ++k)
            sink.Int32(t < content.neighbours.size() ? content.neighbours[t][static_cast<std::size_t>(k)] : -1);
    }
    for (const std::int32_t triangle : content.borderTriangles)
        sink.Int32(triangle);
    for (const std::int64_t number : samples) {
        double north = 0.0, east = 0.0;
        // Sample numbers and corners both count from 1, hence the - 1 for each index. The mean of
        // the three corners is the triangle's centroid, stored relative to the centre like the
        // points.
        for (const std::int32_t corner : content.triangles[static_cast<std::size_t>(number - 1)]) {
            north += content.points[static_cast<std::size_t>(corner - 1)].y;
            east += content.points[static_cast<std::size_t>(corner - 1)].x;
        }
        sink.Double(north / 3.0 - content.centreY);
        sink.Double(east / 3.0 - content.centreX);
        sink.Int32(number);
    }
    return sink.Flush();
}

// Picks up to kMaxSamples triangle numbers spread evenly over 1 to n, in ascending order; none for
// n = 0.
std::vector<std::int64_t> KxDtmTinFile::SampleTriangles(std::int64_t n)
{
    const std::int64_t m = std::min(n, kMaxSamples);
    std::vector<std::int64_t> numbers;
    double s = 0.0;
    for (std::int64_t l = 1; l <= n && m > 0; ++l) {
        // s is the running target, raised by n / m with each pick, and numbers up to its rounded
        // value are passed over. With n = 10 and m = 4 the step is 2.5 and the picks are 1, 4, 6
        // and 9; with m = n the step is 1 and every triangle is taken.
        if (std::round(s) >= static_cast<double>(l))
            continue;
        s += static_cast<double>(n) / static_cast<double>(m);
        numbers.push_back(l);
    }
    return numbers;
}
