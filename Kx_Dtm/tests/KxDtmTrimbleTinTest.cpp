// KxDtmBase with the binary TIN file: the reader builds the model from the file's triangles (8- and 4-byte
// variants), drops triangles that name no point, refuses malformed files without touching the model; the writer
// writes the visible points and triangles clockwise with their neighbours, border list and sample, through a
// temporary file, in pieces of a fixed buffer. Fixtures from tests/data/tin/make-tin.py, whose model comment gives
// the expected triangles.

#include "model/KxDtmBase.h"

#include "KxDtmShortDevice.h"
#include "KxTestEnv.h"
#include "facade/KxDtmFacade.h"
#include "model/KxDtmTinFile.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <random>
#include <set>

namespace kxdtmtrimbletintest
{
using Triple = std::array<int, 3>;
using Spot = std::pair<double, double>;

constexpr double kEast0 = 3500000.0;
constexpr double kNorth0 = 5600000.0;

QString TinPath(const char* name)
{
    return kxtest::DataFolder() + QStringLiteral("/tin/") + QString::fromLatin1(name);
}

QByteArray TinBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WriteTinBytes(const QTemporaryDir& folder, const char* name, const QByteArray& bytes)
{
    const QString path = folder.filePath(QString::fromLatin1(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(bytes);
    return path;
}

/// The visible triangles of the model as sorted triples of the numbers their corners are named by.
std::set<Triple> VisibleNamedTriangles(KxDtmBase& model)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::set<Triple> triangles;
    for (std::int64_t r = 0; r < count; ++r)
        for (int side = 2; side < 4; ++side) {
            const std::int64_t a = table[5 * r], b = table[5 * r + 1], c = table[5 * r + side];
            if (c <= b || model.IsInvisibleTriangle(a, b, c) != 0) continue;
            Triple triple{};
            int k = 0;
            for (const std::int64_t p : {a, b, c}) {
                char16_t name[17] = {};
                model.GetPointName(p - 1, name);
                triple[static_cast<std::size_t>(k++)] = QString::fromUtf16(name).trimmed().toInt();
            }
            std::sort(triple.begin(), triple.end());
            triangles.insert(triple);
        }
    return triangles;
}

/// The triangles of the fixtures' model (make-tin.py) as sorted point numbers.
const std::set<Triple> kTinTriangles{{1, 2, 5}, {2, 3, 5}, {3, 4, 5}, {1, 4, 5}, {2, 7, 8}, {2, 8, 9}};
/// The plan positions of the fixtures' points 1 to 9 (east, north) relative to 3500000 / 5600000.
const std::vector<Spot> kTinSpots{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}, {5, 20}, {20, -3}, {30, 0}, {20, 3}};

class KxDtmTrimbleTinTest : public ::testing::Test
{
protected:
    std::int64_t StoreIndexOf(int number)
    {
        char16_t name[17] = {};
        KxDtmBase::FormatPointIndex(name, number);
        return store.GetIndex(name);
    }

    std::vector<std::int64_t> Rows()
    {
        std::int64_t count = 0;
        const std::int64_t* table = model.GetLineTable(&count);
        return std::vector<std::int64_t>(table, table + 5 * count);
    }

    KxPointArray store{1000, 0};
    KxDtmBase model{nullptr, &store};
    KxRecordingFeedback feedback;
};

class KxDtmTrimbleTinVariant : public KxDtmTrimbleTinTest, public ::testing::WithParamInterface<const char*>
{
};

TEST_P(KxDtmTrimbleTinVariant, LoadBuildsTheFileTrianglesAndHidesTheRest)
{
    ASSERT_EQ(model.LoadTrimbleTIN(TinPath(GetParam()), feedback), 0) << feedback.Notes().join(u'\n').toStdString();

    EXPECT_EQ(VisibleNamedTriangles(model), kTinTriangles);
    ASSERT_EQ(store.GetCount(), 9);
    for (int number = 1; number <= 9; ++number) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = store.GetPoint(StoreIndexOf(number), &x, &y, &z);
        EXPECT_EQ(validity, 0x87u) << number;
        EXPECT_DOUBLE_EQ(x, kEast0 + kTinSpots[number - 1].first) << number;
        EXPECT_DOUBLE_EQ(y, kNorth0 + kTinSpots[number - 1].second) << number;
        EXPECT_DOUBLE_EQ(z, 99.0 + number) << number;
    }
    // The file splits the flat quad along 2-8, not along the shorter 7-9 a free triangulation takes.
    const std::int64_t p2 = store.DtmSubset().GetIndex(StoreIndexOf(2)) + 1;
    const std::int64_t p7 = store.DtmSubset().GetIndex(StoreIndexOf(7)) + 1;
    const std::int64_t p8 = store.DtmSubset().GetIndex(StoreIndexOf(8)) + 1;
    const std::int64_t p9 = store.DtmSubset().GetIndex(StoreIndexOf(9)) + 1;
    EXPECT_NE(model.GetLineIndex(p2, p8), 0);
    EXPECT_EQ(model.GetLineIndex(p7, p9), 0);
    // Point 6 lies in no file triangle: all its lines are hidden.
    EXPECT_NE(model.IsInvisiblePoint(store.DtmSubset().GetIndex(StoreIndexOf(6)) + 1), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, KxDtmTrimbleTinVariant, ::testing::Values("tin-8.ttm", "tin-4.ttm"));

TEST_F(KxDtmTrimbleTinTest, TrianglesNamingNoPointDropOutNotTheLoad)
{
    ASSERT_EQ(model.LoadTrimbleTIN(TinPath("tin-badindex.ttm"), feedback), 0);
    EXPECT_EQ(VisibleNamedTriangles(model), kTinTriangles);
}

TEST_F(KxDtmTrimbleTinTest, TriangleBlockEndingEarlyIsTakenAsFarAsItGoes)
{
    QTemporaryDir folder;
    const QByteArray whole = TinBytes(TinPath("tin-8.ttm"));
    // Header, 9 points, 5 whole triangle records and 10 bytes of the sixth.
    const QString path = WriteTinBytes(folder, "cut.ttm", whole.left(149 + 9 * 24 + 5 * 24 + 10));
    ASSERT_EQ(model.LoadTrimbleTIN(path, feedback), 0);
    std::set<Triple> expected = kTinTriangles;
    expected.erase({2, 8, 9});
    EXPECT_EQ(VisibleNamedTriangles(model), expected);
}

TEST(KxDtmTinFileTest, TrianglesReadAsPositionsAreTheNumberedOnesLessOne)
{
    // The 16-bit file, one with triangles naming no point, and one whose triangle block ends early.
    const QByteArray whole = TinBytes(TinPath("tin-8.ttm"));
    for (const QByteArray& bytes : {TinBytes(TinPath("tin-4.ttm")), TinBytes(TinPath("tin-badindex.ttm")),
                                    whole.left(149 + 9 * 24 + 5 * 24 + 10)}) {
        KxDtmTinContent numbered, listed;
        std::vector<std::array<std::int64_t, 3>> positions{{7, 7, 7}};
        KxDtmFileDefect defect;
        ASSERT_TRUE(KxDtmTinFile::Read(bytes, numbered, defect));
        ASSERT_TRUE(KxDtmTinFile::Read(bytes, listed, positions, defect));

        EXPECT_TRUE(listed.triangles.empty());
        ASSERT_EQ(positions.size(), numbered.triangles.size());
        for (std::size_t t = 0; t < positions.size(); ++t)
            for (std::size_t k = 0; k < 3; ++k)
                EXPECT_EQ(positions[t][k], numbered.triangles[t][k] - 1) << t;
        EXPECT_EQ(listed.droppedTriangles, numbered.droppedTriangles);
        EXPECT_EQ(listed.points.size(), numbered.points.size());
    }
    const QByteArray bad = TinBytes(TinPath("tin-badindex.ttm"));
    KxDtmTinContent content;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmTinFile::Read(bad, content, defect));
    EXPECT_GT(content.droppedTriangles, 0);
}

struct MalformedTin
{
    const char* name;
    int offset;        ///< where the patch goes, -1 none
    const char* patch; ///< two bytes
    int length;    ///< the file cut to this length, -1 whole
    const char* reason;
};

class KxDtmTrimbleTinMalformed : public KxDtmTrimbleTinTest, public ::testing::WithParamInterface<MalformedTin>
{
};

TEST_P(KxDtmTrimbleTinMalformed, IsRefusedAndLeavesModelAndStoreAsTheyWere)
{
    ASSERT_EQ(model.LoadTrimbleTIN(TinPath("tin-8.ttm"), feedback), 0);
    const std::vector<std::int64_t> before = Rows();
    const MalformedTin c = GetParam();
    QByteArray bytes = TinBytes(TinPath("tin-8.ttm"));
    if (c.offset >= 0) bytes.replace(c.offset, 2, QByteArray(c.patch, 2));
    if (c.length >= 0) bytes.truncate(c.length);
    QTemporaryDir folder;
    const QString path = WriteTinBytes(folder, c.name, bytes);
    KxRecordingFeedback refused;

    EXPECT_EQ(model.LoadTrimbleTIN(path, refused), -2);

    EXPECT_EQ(Rows(), before);
    EXPECT_EQ(store.GetCount(), 9);
    ASSERT_EQ(refused.Notes().size(), 1);
    EXPECT_TRUE(refused.Notes()[0].contains(QString::fromLatin1(c.name)));
    EXPECT_TRUE(refused.Notes()[0].contains(QString::fromLatin1(c.reason))) << refused.Notes()[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Defects, KxDtmTrimbleTinMalformed,
    ::testing::Values(MalformedTin{"short.ttm", -1, "", 148, "shorter than its header"},
                      MalformedTin{"first.ttm", 0, "\x02\x00", -1, "first byte"},
                      MalformedTin{"two.ttm", 113, "\x02\x00", -1, "at least 3"},
                      MalformedTin{"none.ttm", 123, "\x00\x00", -1, "no triangle"},
                      MalformedTin{"points.ttm", -1, "", 149 + 5 * 24 + 3, "point 6: the point block ends early"},
                      MalformedTin{"offset.ttm", 111, "\x00\x7f", -1, "point block ends early"},
                      // The east value of point 2 (the second double of its record) made a NaN: 0x7ff8 on top.
                      MalformedTin{"nan.ttm", 149 + 24 + 14, "\xf8\x7f", -1, "point 2: a coordinate"},
                      // The same value made about 9e307: finite, but the triangulation of it would never end.
                      MalformedTin{"far.ttm", 149 + 24 + 14, "\xe0\x7f", -1, "point 2: a coordinate lies beyond"}));

/// A TIN file as the test reads it from the layout table, independent of the reader.
struct ParsedTin
{
    std::vector<Spot> spots; ///< east, north of each point
    std::vector<std::array<std::int32_t, 6>> triangles;
    std::vector<std::int32_t> borders;
    std::int64_t samples = 0;
};

double TinDoubleAt(const QByteArray& bytes, std::int64_t offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(bytes.constData() + offset);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::int32_t TinInt32At(const QByteArray& bytes, std::int64_t offset)
{
    return qFromLittleEndian<std::int32_t>(bytes.constData() + offset);
}

ParsedTin ParseTin(const QByteArray& bytes)
{
    ParsedTin parsed;
    const double north0 = TinDoubleAt(bytes, 57), east0 = TinDoubleAt(bytes, 65);
    const std::int32_t points = TinInt32At(bytes, 113), triangles = TinInt32At(bytes, 123);
    for (std::int32_t k = 0; k < points; ++k)
        parsed.spots.push_back({east0 + TinDoubleAt(bytes, TinInt32At(bytes, 109) + 24 * k + 8) - kEast0,
                                north0 + TinDoubleAt(bytes, TinInt32At(bytes, 109) + 24 * k) - kNorth0});
    for (std::int32_t t = 0; t < triangles; ++t) {
        std::array<std::int32_t, 6> record{};
        for (int k = 0; k < 6; ++k) record[k] = TinInt32At(bytes, TinInt32At(bytes, 119) + 24 * t + 4 * k);
        parsed.triangles.push_back(record);
    }
    for (std::int32_t b = 0; b < TinInt32At(bytes, 133); ++b) parsed.borders.push_back(TinInt32At(bytes, TinInt32At(bytes, 129) + 4 * b));
    parsed.samples = TinInt32At(bytes, 143);
    return parsed;
}

TEST_F(KxDtmTrimbleTinTest, SaveWritesTheVisiblePartClockwiseWithNeighboursAndBorders)
{
    ASSERT_EQ(model.LoadTrimbleTIN(TinPath("tin-8.ttm"), feedback), 0);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("saved.ttm"));

    ASSERT_EQ(model.SaveTrimbleTIN(path, feedback), 0);

    const QByteArray bytes = TinBytes(path);
    ASSERT_GE(bytes.size(), 149);
    EXPECT_EQ(bytes.left(18), QByteArray("\x01\x00TNL TIN DTM FILE", 18));
    EXPECT_EQ(bytes.mid(54, 3), QByteArray("\x01\x01\x01", 3));
    EXPECT_EQ(bytes.mid(105, 4), QByteArray("\x08\x08\x04\x04", 4));
    // Centre and extent of all model points, point 6 included: east 0..30, north -3..20.
    EXPECT_DOUBLE_EQ(TinDoubleAt(bytes, 57), kNorth0 + 8.5);
    EXPECT_DOUBLE_EQ(TinDoubleAt(bytes, 65), kEast0 + 15.0);
    EXPECT_DOUBLE_EQ(TinDoubleAt(bytes, 73), kNorth0 - 3.0);
    EXPECT_DOUBLE_EQ(TinDoubleAt(bytes, 97), kEast0 + 30.0);
    const ParsedTin tin = ParseTin(bytes);
    // Point 6 is hidden: 8 points, 6 triangles, each with a side on the border, 6 sample records.
    ASSERT_EQ(tin.spots.size(), 8u);
    ASSERT_EQ(tin.triangles.size(), 6u);
    EXPECT_EQ(tin.borders, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(tin.samples, 6);
    EXPECT_EQ(bytes.size(), 149 + 8 * 24 + 6 * 24 + 6 * 4 + 6 * 20);
    EXPECT_EQ(TinInt32At(bytes, 119), 149 + 8 * 24);
    EXPECT_EQ(TinInt32At(bytes, 129), 149 + 14 * 24);
    EXPECT_EQ(TinInt32At(bytes, 139), 149 + 14 * 24 + 6 * 4);

    std::set<std::set<Spot>> written, expected;
    for (const Triple& t : kTinTriangles) expected.insert({kTinSpots[t[0] - 1], kTinSpots[t[1] - 1], kTinSpots[t[2] - 1]});
    int links = 0;
    for (std::size_t t = 0; t < tin.triangles.size(); ++t) {
        const auto& r = tin.triangles[t];
        const Spot a = tin.spots[r[0] - 1], b = tin.spots[r[1] - 1], c = tin.spots[r[2] - 1];
        written.insert({a, b, c});
        // Clockwise with north up and east right: the cross product of (b - a) and (c - a) is negative.
        EXPECT_LT((b.first - a.first) * (c.second - a.second) - (b.second - a.second) * (c.first - a.first), 0.0) << t;
        // A neighbour across corners (1, 2), (2, 3), (1, 3) shares those two corners.
        const int sides[3][2] = {{0, 1}, {1, 2}, {0, 2}};
        for (int s = 0; s < 3; ++s) {
            const std::int32_t n = r[3 + s];
            if (n == -1) continue;
            ++links;
            ASSERT_GE(n, 1);
            ASSERT_LE(n, 6);
            const auto& other = tin.triangles[n - 1];
            const std::set<std::int32_t> corners(other.begin(), other.begin() + 3);
            EXPECT_TRUE(corners.count(r[sides[s][0]]) && corners.count(r[sides[s][1]])) << t << " side " << s;
        }
    }
    EXPECT_EQ(written, expected);
    // Inner sides, each seen from both triangles: 1-5, 2-5, 3-5, 4-5 in the square and 2-8 in the quad.
    EXPECT_EQ(links, 10);

    KxPointArray again(1000, 0);
    KxDtmBase reread(nullptr, &again);
    ASSERT_EQ(reread.LoadTrimbleTIN(path, feedback), 0);
    EXPECT_EQ(VisibleNamedTriangles(reread).size(), kTinTriangles.size());
}

TEST_F(KxDtmTrimbleTinTest, SavedRandomNetLinksEachSideToTheOtherTriangleOnIt)
{
    // 400 points at distinct random places, stored in random order, so that the model's order (by position) is not
    // the store's. Their coordinates are eighths of a metre: the file's offsets from the centre and back are exact.
    std::mt19937 random(2027);
    std::uniform_int_distribution<int> eighths(0, 1600);
    std::map<Spot, double> heights;
    while (heights.size() < 400) {
        const double x = eighths(random) / 8.0, y = eighths(random) / 8.0, z = eighths(random) / 8.0;
        if (!heights.emplace(Spot{x, y}, z).second) continue;
        const std::u16string name = QString::number(heights.size()).toStdU16String();
        store.AddPoint(name.c_str(), 0x7u | KxPointArray::kDtmPoint, kEast0 + x, kNorth0 + y, z, nullptr, nullptr, -1,
                       nullptr, 1);
    }
    ASSERT_EQ(model.TriangulateAll(0, feedback, 0.0, 0), 1);
    // The visible triangles by the plan positions of their corners, read from the model's table.
    std::set<std::set<Spot>> expected;
    std::int64_t rows = 0;
    const std::int64_t* table = model.GetLineTable(&rows);
    const auto spotOf = [&](std::int64_t point) {
        double x = 0, y = 0;
        model.GetPoint(point - 1, &x, &y, nullptr, nullptr, nullptr);
        return Spot{x - kEast0, y - kNorth0};
    };
    for (std::int64_t r = 0; r < rows; ++r)
        for (int side = 2; side < 4; ++side) {
            const std::int64_t a = table[5 * r], b = table[5 * r + 1], c = table[5 * r + side];
            if (c > b && model.IsInvisibleTriangle(a, b, c) == 0) expected.insert({spotOf(a), spotOf(b), spotOf(c)});
        }
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("random.ttm"));

    ASSERT_EQ(model.SaveTrimbleTIN(path, feedback), 0);

    const QByteArray bytes = TinBytes(path);
    const ParsedTin tin = ParseTin(bytes);
    ASSERT_EQ(tin.spots.size(), 400u);
    std::set<std::set<Spot>> written;
    // Each side of corners (1, 2), (2, 3), (1, 3) against the triangles found sharing it.
    std::map<std::pair<std::int32_t, std::int32_t>, std::vector<std::int32_t>> onSide;
    const int sides[3][2] = {{0, 1}, {1, 2}, {0, 2}};
    for (std::size_t t = 0; t < tin.triangles.size(); ++t) {
        const auto& r = tin.triangles[t];
        written.insert({tin.spots[r[0] - 1], tin.spots[r[1] - 1], tin.spots[r[2] - 1]});
        for (const auto& side : sides)
            onSide[std::minmax(r[side[0]], r[side[1]])].push_back(static_cast<std::int32_t>(t + 1));
    }
    EXPECT_EQ(written, expected);
    std::vector<std::int32_t> borders;
    for (std::size_t t = 0; t < tin.triangles.size(); ++t) {
        const auto& r = tin.triangles[t];
        bool border = false;
        for (int s = 0; s < 3; ++s) {
            const std::vector<std::int32_t>& sharing = onSide[std::minmax(r[sides[s][0]], r[sides[s][1]])];
            ASSERT_LE(sharing.size(), 2u);
            const std::int32_t other = sharing.size() == 2 ? sharing[0] + sharing[1] - static_cast<std::int32_t>(t + 1) : -1;
            EXPECT_EQ(r[3 + s], other) << "triangle " << t + 1 << " side " << s;
            border = border || other == -1;
        }
        if (border) borders.push_back(static_cast<std::int32_t>(t + 1));
    }
    EXPECT_EQ(tin.borders, borders);
    // The heights go with their positions.
    for (std::int32_t k = 0; k < 400; ++k)
        EXPECT_EQ(TinDoubleAt(bytes, TinInt32At(bytes, 109) + 24 * k + 16), heights[tin.spots[static_cast<std::size_t>(k)]])
            << "point " << k + 1;
}

TEST_F(KxDtmTrimbleTinTest, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir folder;
    const QString path = WriteTinBytes(folder, "old.ttm", QByteArray("old"));

    EXPECT_EQ(model.SaveTrimbleTIN(path, feedback), -1);
    ASSERT_EQ(model.LoadTrimbleTIN(TinPath("tin-8.ttm"), feedback), 0);
    // The third progress call comes after the bytes are written (one for the points, one for the rows of this
    // small model): stopping there must leave the old file in place.
    KxRecordingFeedback stopping;
    stopping.StopAtProgress(3);
    EXPECT_EQ(model.SaveTrimbleTIN(path, stopping), -1);

    EXPECT_EQ(TinBytes(path), QByteArray("old"));
}

TEST(KxDtmTinFileTest, SampleSpreadsAtMostFortyTriangles)
{
    // Hand-worked from the running value s += n / m, a triangle l taken while round(s) < l.
    struct Case
    {
        std::int64_t n;
        std::size_t count;
        std::int64_t second;
        std::int64_t last;
    } cases[] = {{10, 10, 2, 10}, {41, 40, 2, 41}, {100, 40, 4, 99}, {1000, 40, 26, 976}};
    for (const Case& c : cases) {
        const std::vector<std::int64_t> sample = KxDtmTinFile::SampleTriangles(c.n);
        ASSERT_EQ(sample.size(), c.count) << c.n;
        EXPECT_EQ(sample[0], 1) << c.n;
        EXPECT_EQ(sample[1], c.second) << c.n;
        EXPECT_EQ(sample.back(), c.last) << c.n;
    }
    EXPECT_TRUE(KxDtmTinFile::SampleTriangles(0).empty());
}

/// A content of `points` points on a row (more than the writer's buffer of 1 MB holds) and two triangles.
KxDtmTinContent LargeTinContent(std::int64_t points)
{
    KxDtmTinContent content;
    content.centreX = kEast0;
    content.centreY = kNorth0;
    for (std::int64_t k = 0; k < points; ++k) {
        KxDtmFilePoint point;
        point.x = kEast0 + 0.25 * static_cast<double>(k);
        point.y = kNorth0 + static_cast<double>(k % 7);
        point.z = 100.0 + 0.001 * static_cast<double>(k);
        content.points.push_back(point);
    }
    content.triangles = {{1, 2, static_cast<std::int32_t>(points)}, {2, 3, static_cast<std::int32_t>(points - 1)}};
    content.neighbours = {{2, -1, -1}, {1, -1, -1}};
    content.borderTriangles = {1, 2};
    return content;
}

TEST(KxDtmTinFileTest, WriteInPiecesGivesEveryRecordAcrossItsBuffer)
{
    // 60000 points are 1.44 MB of point records: the buffer is handed on within them.
    constexpr std::int64_t kPoints = 60000;
    const KxDtmTinContent content = LargeTinContent(kPoints);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);

    ASSERT_TRUE(KxDtmTinFile::Write(content, buffer));

    ASSERT_EQ(bytes.size(), 149 + 24 * (kPoints + 2) + 2 * 4 + 2 * 20);
    KxDtmTinContent back;
    KxDtmFileDefect defect;
    ASSERT_TRUE(KxDtmTinFile::Read(bytes, back, defect)) << defect.reason.toStdString();
    ASSERT_EQ(back.points.size(), content.points.size());
    for (std::size_t k = 0; k < content.points.size(); ++k) {
        ASSERT_EQ(back.points[k].x, content.points[k].x) << k;
        ASSERT_EQ(back.points[k].y, content.points[k].y) << k;
        ASSERT_EQ(back.points[k].z, content.points[k].z) << k;
    }
    EXPECT_EQ(back.triangles, content.triangles);
    const std::int64_t triangleStart = 149 + 24 * kPoints;
    EXPECT_EQ(TinInt32At(bytes, triangleStart + 12), 2);
    EXPECT_EQ(TinInt32At(bytes, triangleStart + 24 + 12), 1);
    EXPECT_EQ(KxDtmTinFile::Write(content), bytes);
}

TEST(KxDtmTinFileTest, WriteToADeviceThatTakesFewerBytesFails)
{
    const KxDtmTinContent content = LargeTinContent(60000);
    const qint64 size = KxDtmTinFile::Write(content).size();
    // Short in the first piece, in the last piece, by one byte; and room for exactly the file.
    for (const qint64 room : {qint64(1000), qint64(1) << 20, size - 1}) {
        KxDtmShortDevice device(room);
        EXPECT_FALSE(KxDtmTinFile::Write(content, device)) << room;
    }
    KxDtmShortDevice device(size);
    EXPECT_TRUE(KxDtmTinFile::Write(content, device));
    EXPECT_EQ(device.Written(), size);
}

TEST(KxDtmTrimbleTinFacadeTest, FormatCodeReachesTheReaderAndTheWriter)
{
    KxPointArray store(1000, 0);
    KxDtmFacade dtm(&store);
    KxRecordingFeedback feedback;
    ASSERT_EQ(dtm.LoadFile(TinPath("tin-4.ttm"), KxDtmFacade::kTrimbleTinFormat, feedback), 1);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("facade.ttm"));

    ASSERT_EQ(dtm.SaveFile(path, KxDtmFacade::kTrimbleTinFormat, feedback), 1);

    EXPECT_EQ(TinBytes(path).left(18), QByteArray("\x01\x00TNL TIN DTM FILE", 18));
    EXPECT_EQ(TinInt32At(TinBytes(path), 123), 6);
}
} // namespace kxdtmtrimbletintest
