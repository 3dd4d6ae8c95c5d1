// The Trimble DC reader of the stake-out report: units and coordinate order of the header, the target name that
// an A5 record takes, and the versions it refuses.

#include "fieldrep/KxRawTrimbleFile.h"

#include "instruments/KxTrimbleRecords.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxNumbers.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxrawtrimblefiletest
{
QString Header(const char* version, char unit, char order)
{
    QString header = QStringLiteral("00NMSC") + QString::fromLatin1(version).leftJustified(14) + QString(21, u' ');
    return header + QChar::fromLatin1(unit) + QStringLiteral("  ") + QChar::fromLatin1(order);
}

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
        ASSERT_EQ(reader.ReadNext(name, nullptr), 10u);
        int64_t line = 0;
        const double stationEast = c.northFirst ? 200.0 : 100.0;
        EXPECT_NEAR(GetDouble(reader.GetStationItem(13, &line)), stationEast * c.factor, 1e-9);
        reader.ClearStation();
        ASSERT_EQ(reader.ReadNext(name, nullptr), 30u);
        EXPECT_EQ(name.toStdString(), "              P1");
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(50, &line)), (c.northFirst ? 400.0 : 300.0) * c.factor, 1e-5);
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(51, &line)), (c.northFirst ? 300.0 : 400.0) * c.factor, 1e-5);
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(52, &line)), 20.0 * c.factor, 1e-5);
        EXPECT_NEAR(GetDouble(reader.GetTargetItem(60, &line)), 0.012 * c.factor, 1e-9);
        EXPECT_EQ(reader.GetTargetItem(71, &line).trimmed().toStdString(), "PFAHL");
        reader.ClearTarget();
        EXPECT_EQ(reader.ReadNext(name, nullptr), 0u);
        reader.KxFile::Close(1);
    }
}

TEST(KxRawTrimbleFile, DifferencesTakeTheLastObservedTargetAndABlankNameBeforeAny)
{
    using namespace kxrawtrimblefiletest;
    QTemporaryDir dir;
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
    const Case cases[] = {{"V10.70", 16}, {"  0V10-00", 16}, {"V07-70", 16}, {"V07", 0}, {"V09.00", 0}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        const QString path = Write(dir, {Header(c.version, '1', '1'), kStation});
        KxRecordingFeedback feedback;
        EXPECT_EQ(DetectTrimbleType(path, 1, feedback), c.type);
        EXPECT_EQ(feedback.Questions().size(), c.type ? 0 : 1);
    }
}
