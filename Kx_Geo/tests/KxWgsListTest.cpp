// The lists of the WGS point files through the program's standard templates: the import of a geographic ".1" and
// a cartesian ".0" file into ETRS89 / UTM 32 and the export of project points in both kinds. The rows carry the
// oracle's figures (PROJ; commands beside each test); every field has its place in the templates (the base fails
// the test on a field without place or a missing template).

#include "KxObsListFiles.h"
#include "api/KxDatum.h"
#include "gps/KxWgsPointReport.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxStdType.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QRegularExpression>

namespace kxwgslisttest
{
class KxWgsListTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        utm.SetEllipsoid(KxDatum::GetGrs80Ellipsoid());
        utm.SetUtmZone(32, 0);
        modal.onAnyBox(1);
        modal.onModal(
            5250,
            [](kxw::test::UiProbe& d) {
                ADD_FAILURE() << d.text(5251).toStdString();
                d.click(IDCANCEL);
            },
            100);
    }
    void TearDown() override
    {
        for (const kxw::MessageBoxRecord& box : modal.boxes())
            ADD_FAILURE() << box.format.toStdString();
        KxObsListFiles::TearDown();
    }
    /// The numbers of the list row of `name` (its first line beginning with the name).
    static QList<double> Row(const QString& listed, const QString& name)
    {
        for (const QString& line : listed.split(u'\n')) {
            QStringList cells = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (cells.isEmpty() || cells.takeFirst() != name) continue;
            QList<double> numbers;
            for (const QString& cell : cells)
                numbers.append(cell.toDouble());
            return numbers;
        }
        return {};
    }
    static void ExpectNear(const QList<double>& row, const QList<double>& expected, const QList<double>& tolerance)
    {
        ASSERT_EQ(row.size(), expected.size());
        for (qsizetype i = 0; i < row.size(); ++i)
            EXPECT_NEAR(row[i], expected[i], tolerance[i]) << "column " << i;
    }
    void WriteNative(const QString& path, unsigned type, const double v[3])
    {
        KxCorFile file(type);
        ASSERT_TRUE(file.Open(path, 4));
        ASSERT_EQ(file.Write(u"              P1", v[0], v[1], v[2], 7, nullptr, nullptr), 1);
        ASSERT_EQ(file.Close(), 1);
    }

    KxDatum utm;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxwgslisttest

using kxwgslisttest::KxWgsListTest;

// 10 degrees 30 minutes east, 48 degrees north, 100 m (sexagesimal 10.3 48.0): cct -d 5 +proj=cart +ellps=WGS84
// gives 4204186.30656 779199.87476 4716950.64450; cs2cs -f %.5f +proj=cart +ellps=GRS80 +to +proj=utm +zone=32
// +ellps=GRS80 of that gives 611891.93495 5317388.79886 100.00006.
TEST_F(KxWgsListTest, ImportListsShowTheFileTheFormatAndEveryPointInGonAndGrid)
{
    struct Case
    {
        const char* file;
        unsigned type;
        int kind;
        int wgs;
        double value[3];
        const char* title;
        const char* format;
        QList<double> expected;
        QList<double> tolerance;
    };
    const Case cases[] = {
        {"plain.1",
         1,
         2,
         1,
         {10.3, 48.0, 100.0},
         "WGS-Punkte laden, Koordinaten im WGS 84",
         "Standard-1",
         {10.5 / 0.9, 48.0 / 0.9, 100.0, 611891.93495, 5317388.79886, 100.0},
         {1e-9, 1e-9, 1e-9, 1e-3, 1e-3, 1e-3}},
        {"plain.0",
         4,
         1,
         0,
         {4204186.30656, 779199.87476, 4716950.64450},
         "WGS-Punkte laden, Koordinaten auf dem Ellipsoid des Projektes",
         "Standard-0",
         {4204186.30656, 779199.87476, 4716950.64450, 611891.93495, 5317388.79886, 100.0},
         {1e-4, 1e-4, 1e-4, 1e-3, 1e-3, 1e-3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = folders.work + QString::fromLatin1(c.file);
        WriteNative(path, c.type, c.value);
        KxStdType registry(nullptr);
        ASSERT_TRUE(KxWgsPointReport::ImportHeader(Reports(), path, QString(), QString(), c.kind == 2, utm, c.wgs, 1));
        KxWgsPointReport::ImportPoints(Reports(), registry, path, c.type, c.kind, c.wgs, utm, feedback);
        const QString listed = ListText();
        for (const char* expected : {c.title, c.format, "Anzahl Punkte          1", "Geschrieben     Keine"})
            EXPECT_TRUE(listed.contains(QString::fromUtf8(expected))) << expected << "\n" << listed.toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Gewählte Datei  ") + QString::fromLatin1(c.file)))
            << listed.toStdString();
        SCOPED_TRACE(listed.toStdString());
        ExpectNear(Row(listed, QStringLiteral("P1")), c.expected, c.tolerance);
        EXPECT_TRUE(feedback.Questions().isEmpty()) << feedback.Messages().join(u'\n').toStdString();
    }
}

// The grid position of the import back: cs2cs -f %.5f +proj=utm +zone=32 +ellps=GRS80 +to +proj=cart +ellps=GRS80
// gives 4204186.30654 779199.87477 4716950.64460, cct -d 8 -I +proj=cart +ellps=WGS84 of that 10.5 48.0 100.00000301
// (cs2cs to +proj=longlat +ellps=GRS80: 10.49999999998 48.00000000092).
TEST_F(KxWgsListTest, ExportListsShowTheGridPointBesideItsWgsPosition)
{
    KxPointArray points(100, 0);
    points.AddPoint(u"              P1", 611891.93495, 5317388.79886, 100.00006, 7, nullptr, nullptr);
    struct Case
    {
        int kind;
        const char* title;
        QList<double> expected;
        QList<double> tolerance;
    };
    const Case cases[] = {
        {2,
         "WGS-Punkte speichern: geographische",
         {611891.93495, 5317388.79886, 100.00006, 10.5 / 0.9, 48.0 / 0.9, 100.0},
         {1e-5, 1e-5, 1e-5, 1e-8, 1e-8, 1e-4}},
        {1,
         "WGS-Punkte speichern: geozentrische",
         {611891.93495, 5317388.79886, 100.00006, 4204186.30654, 779199.87477, 4716950.64460},
         {1e-5, 1e-5, 1e-5, 1e-4, 1e-4, 1e-4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const QString path = folders.work + QStringLiteral("out.1");
        ASSERT_TRUE(KxWgsPointReport::ExportHeader(Reports(), path, 1, utm, 1));
        KxWgsPointReport::ExportPoints(Reports(), points, false, c.kind, 1, utm);
        const QString listed = ListText();
        EXPECT_TRUE(listed.contains(QStringLiteral("WGS-Punkte speichern, Koordinaten im WGS 84")))
            << listed.toStdString();
        EXPECT_TRUE(listed.contains(QStringLiteral("Datei           out.1"))) << listed.toStdString();
        SCOPED_TRACE(listed.toStdString());
        ExpectNear(Row(listed, QStringLiteral("P1")), c.expected, c.tolerance);
    }
}

// A geographic record without height: both height columns stay blank, the template takes the empty texts.
TEST_F(KxWgsListTest, ImportRowWithoutHeightLeavesBothHeightsBlank)
{
    const QString path = folders.work + QStringLiteral("flat.1");
    {
        KxCorFile file(1);
        ASSERT_TRUE(file.Open(path, 4));
        ASSERT_EQ(file.Write(u"              P2", 10.3, 48.0, 0.0, 3, nullptr, nullptr), 1);
        ASSERT_EQ(file.Close(), 1);
    }
    KxStdType registry(nullptr);
    ASSERT_TRUE(KxWgsPointReport::ImportHeader(Reports(), path, QString(), QString(), true, utm, 1, 1));
    KxWgsPointReport::ImportPoints(Reports(), registry, path, 1, 2, 1, utm, feedback);
    const QString listed = ListText();
    SCOPED_TRACE(listed.toStdString());
    const QList<double> row = Row(listed, QStringLiteral("P2"));
    ASSERT_EQ(row.size(), 4);
    EXPECT_NEAR(row[0], 10.5 / 0.9, 1e-9);
    EXPECT_NEAR(row[1], 48.0 / 0.9, 1e-9);
}
