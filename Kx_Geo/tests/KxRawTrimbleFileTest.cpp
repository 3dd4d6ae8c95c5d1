// The Trimble DC reader of the stake-out report: units and coordinate order of the header, the target name that
// an A5 record takes, and the versions it refuses. The text the DC readers hand values on with is Qt's fixed
// notation, digit for digit, also on exact ties between two last digits, on values that round to zero, signed
// zeros, values far outside any survey's range and values that are no number.

#include "fieldrep/KxRawTrimbleFile.h"

#include "fieldrep/KxDcRecords.h"

#include "instruments/KxTrimbleRecords.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kxrawtrimblefiletest
{
// The version is padded to 14 characters behind the six of the file mark, and 21 blanks follow,
// which puts the unit in column 42 and the coordinate order in column 45. A version longer than 14
// characters would shift both.
QString Header(const char* version, char unit, char order)
{
    QString header = QStringLiteral("00NMSC") + QString::fromLatin1(version).leftJustified(14) + QString(21, u' ');
    return header + QChar::fromLatin1(unit) + QStringLiteral("  ") + QChar::fromLatin1(order);
}

// Every call replaces the same file, so a loop must finish with one file before it writes the
// next. The last line gets a line end too, and the QFile closes on return, so the text is complete
// when the reader opens it.
QString Write(const QTemporaryDir& dir, const QStringList& lines)
{
    const QString path = dir.filePath(QStringLiteral("test.dc"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return path;
}

const QString kStation = QStringLiteral("69RS              S1        100.0000        200.0000         10.0000");
// The text PFAHL follows the last 16-character field without a gap, from column 69 on, and is read
// back as item 71.
const QString kPoint = QStringLiteral("69KI              P1        300.0000        400.0000         20.0000PFAHL");
} // namespace kxrawtrimblefiletest

TEST(KxRawTrimbleFile, HeaderUnitAndOrderScaleAndSwapCoordinates)
{
    using namespace kxrawtrimblefiletest;
    struct Case
    {
        char unit, order;
        double factor;
        bool northFirst;
    };
    // Unit 2 is the international foot and unit 3 the US survey foot. Order 1 puts north first:
    // with unit 2 the station's east is its second value, 200 x 0.3048 = 60.96 m. With unit 3 and
    // order 0 it is the first one, 100 x 0.3048006096 = 30.48006096 m.
    const Case cases[] = {{'1', '1', 1.0, true}, {'2', '1', 0.3048, true}, {'3', '0', 0.3048006096, false}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit);
        const QString path = Write(dir, {Header("V10.70", c.unit, c.order), kStation,
                                         QStringLiteral("79F1              S1              P1        100.0000"), kPoint,
                                         QStringLiteral("A5NM          0.0120         -0.0080          0.0150")});
        KxRecordingFeedback feedback;
        KxRawTrimbleFile reader(feedback);
        ASSERT_EQ(reader.Open(path, 1), 1);
        QString name;
        // ReadNext returns 10 for a station, 30 for a target and 0 at the end. The items are
        // fetched after it returns and before the matching Clear call.
        ASSERT_EQ(reader.ReadNext(name, nullptr), 10u);
        int64_t line = 0;
        const double stationEast = c.northFirst ? 200.0 : 100.0;
        EXPECT_NEAR(GetDouble(reader.GetStationItem(13, &line)), stationEast * c.factor, 1e-9);
        reader.ClearStation();
        // The observation, the point and its differences come back as one target: the coordinates
        // are from the 69KI record, the differences from the A5 record, and the name P1 is the one
        // observed last.
        ASSERT_EQ(reader.ReadNext(name, nullptr), 30u);
        EXPECT_EQ(name.toStdString(), "              P1");
        // A tolerance of 1e-5 leaves room for values handed on as text with five decimals, whose
        // rounding is at most 0.000005.
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(50, &line)), (c.northFirst ? 400.0 : 300.0) * c.factor, 1e-5);
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(51, &line)), (c.northFirst ? 300.0 : 400.0) * c.factor, 1e-5);
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(52, &line)), 20.0 * c.factor, 1e-5);
        // Item 60 is expected to be the first value of the A5 record in all three cases. The unit
        // scales the differences, but the header's order does not swap them as it does the
        // coordinates.
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(60, &line)), 0.012 * c.factor, 1e-9);
        EXPECT_EQ(reader.GetTargetItem(71, &line).trimmed().toStdString(), "PFAHL");
        reader.ClearTarget();
        EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
        // The qualified name calls the Close of the base class KxFile, whatever the reader itself
        // declares under that name.
        reader.KxFile::Close(1);
    }
}

TEST(KxRawTrimbleFile, DifferencesTakeTheLastObservedTargetAndABlankNameBeforeAny)
{
    using namespace kxrawtrimblefiletest;
    QTemporaryDir dir;
    // The first A5 record has no observation before it, the second follows the one to Q7. Each
    // becomes a target of its own, and item 59 takes the second value of its record, 0.002 and
    // then 0.005.
    const QString path = Write(dir, {Header("V10.70", '1', '1'), kStation,
                                     QStringLiteral("A5NM          0.0010          0.0020          0.0030"),
                                     QStringLiteral("79F1              S1              Q7        100.0000"),
                                     QStringLiteral("A5NM          0.0040          0.0050          0.0060")});
    KxRecordingFeedback feedback;
    KxRawTrimbleFile reader(feedback);
    ASSERT_EQ(reader.Open(path, 1), 1);
    QString name;
    int64_t line = 0;
    ASSERT_EQ(reader.ReadNext(name, nullptr), 10u);
    reader.ClearStation();
    ASSERT_EQ(reader.ReadNext(name, nullptr), 30u);
    // The missing name is 16 blanks, the full width of a name field, and not an empty string.
    EXPECT_EQ(name.toStdString(), std::string(16, ' '));
    EXPECT_NEAR(GetDouble(reader.GetTargetItem(59, &line)), 0.002, 1e-9);
    reader.ClearTarget();
    ASSERT_EQ(reader.ReadNext(name, nullptr), 30u);
    EXPECT_EQ(name.toStdString(), "              Q7");
    EXPECT_NEAR(GetDouble(reader.GetTargetItem(59, &line)), 0.005, 1e-9);
    reader.KxFile::Close(1);
}

TEST(KxRawTrimbleFile, OnlyVersionsTenAndSevenSevenAreRead)
{
    using namespace kxrawtrimblefiletest;
    struct Case
    {
        const char* version;
        int type;
    };
    // Characters before the V and a dash in place of the dot are accepted. Version 10 passes with
    // 70 and with 00, whereas version 7 needs its 70: "V07" alone is refused.
    const Case cases[] = {{"V10.70", 16}, {"  0V10-00", 16}, {"V07-70", 16}, {"V07", 0}, {"V09.00", 0}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QString path = Write(dir, {Header(c.version, '1', '1'), kStation});
        KxRecordingFeedback feedback;
        EXPECT_EQ(DetectTrimbleType(path, 1, feedback), c.type);
        // The feedback is new in each pass, so the count belongs to one file: a refusal asks once
        // and an accepted version asks nothing.
        EXPECT_EQ(feedback.Questions().size(), c.type ? 0 : 1);
    }
}

TEST(KxRawTrimbleFile, DcRecordsFixedWritesTheDigitsOfQtsFixedNotation)
{
    const double infinity = std::numeric_limits<double>::infinity();
    // The ties are sums of powers of two, which a double holds exactly, so no representation error
    // decides the last digit. For example, 0.125 with 2 decimals lies exactly between 0.12 and
    // 0.13, and 0.0009765625 is 1/1024 with ten decimals, a tie at nine.
    struct
    {
        double value;
        int decimals;
    } const cases[] = {
        {5712000.0123, 5}, {385000.02, 9}, {-0.008, 9}, {100.0, 4}, {1.55, 9}, {0.3048006096 * 1234.5678, 9},
        // exact ties between two last digits
        {2.5, 0}, {-2.5, 0}, {3.5, 0}, {0.125, 2}, {-0.375, 2}, {0.0009765625, 9}, {1.0009765625, 9},
        {-1.0009765625, 9}, {0.00048828125, 10}, {1234.5, 0},
        // round to zero, signed zeros
        {-1e-12, 9}, {4e-10, 9}, {-4e-10, 9}, {0.0, 5}, {-0.0, 5}, {-0.00004, 4},
        // far outside, no number
        {1e15, 4}, {-123456789012345678.0, 4}, {1e300, 2}, {infinity, 4}, {-infinity, 4},
        {std::numeric_limits<double>::quiet_NaN(), 4}, {0.1, 17}, {2.0 / 3.0, 17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KxDcRecords::Fixed(c.value, c.decimals), QString::number(c.value, 'f', c.decimals))
            << c.value << " with " << c.decimals << " decimals";
    // These expected texts are written out, so they hold independently of the Qt function used
    // above. They also show that trailing zeros are kept: 5712000.0123 with 5 decimals ends in
    // 01230.
    EXPECT_EQ(KxDcRecords::Fixed(5712000.0123, 5), QStringLiteral("5712000.01230"));
    EXPECT_EQ(KxDcRecords::Fixed(-0.008, 9), QStringLiteral("-0.008000000"));
    EXPECT_EQ(KxDcRecords::Fixed(100.0, 4), QStringLiteral("100.0000"));
}

TEST(KxRawTrimbleFile, DcRecordsFixedAgreesWithQtOverManyMagnitudes)
{
    // The fixed seed gives the same sequence in every run, so a difference can be reproduced. The
    // unsigned multiplication below wraps modulo 2^64, which the language defines.
    std::uint64_t state = 2027;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift keeps the upper 53 bits, as many as a double holds exactly. Dividing by 2^53
        // gives a number from 0 up to but not including 1.
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    int differing = 0;
    for (int i = 0; i < 20000; ++i) {
        // The cast yields 0 to 21, so the exponent runs from -11 to 10 and the values stay below
        // 1e10 in size.
        const double magnitude = std::pow(10.0, int(next() * 22) - 11);
        const double value = (next() < 0.5 ? -1 : 1) * magnitude * next();
        // every fourth value a multiple of a small power of two, where ties between two last digits lie
        const double snapped = i % 4 == 0 ? std::ldexp(std::round(std::ldexp(value, 12)), -12) : value;
        // The decimals run from 0 to 11. A multiple of 1/4096 has at most 12 decimals, so with 11
        // decimals a value such as 0.000244140625 is an exact tie.
        const int decimals = int(next() * 12);
        // The comparison adds 1 for each differing text, so a failure shows one count and not up
        // to 20000 messages.
        differing += KxDcRecords::Fixed(snapped, decimals) != QString::number(snapped, 'f', decimals);
    }
    EXPECT_EQ(differing, 0);
}
