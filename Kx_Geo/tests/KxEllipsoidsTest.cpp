// KxEllipsoid and KxEllipsoids: the built-in table, names and keys, adding with renaming, matching, and the
// geometry against oracles: the radii against their closed forms evaluated in numpy, the meridian arc against
// GeographicLib's GeodSolve along a meridian (fixtures written by tests/data/refsys/make-ellipsoid-fixtures.sh,
// the command lines beside the values).

#include "refsys/KxEllipsoid.h"
#include "refsys/KxEllipsoids.h"

#include "KxTestEnv.h"
#include "app/KxReports.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <stdexcept>

namespace
{
/// The data lines of a fixture (lines starting with "#" are comments), split at blanks.
QList<QStringList> EllipsoidFixtureRows(const QString& name)
{
    QFile file(kxtest::DataFolder() + QStringLiteral("/refsys/") + name);
    QList<QStringList> rows;
    // A fixture that cannot be opened gives an empty list; the ASSERT_GE(rows.size(), 10) of the
    // callers turns this into a failure, where the loop alone would pass without having checked a
    // row.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Runs of blanks count as one separator, so the columns may be aligned in the fixture
        // without shifting the field indices.
        if (!line.isEmpty() && !line.startsWith(u'#'))
            rows.append(line.split(u' ', Qt::SkipEmptyParts));
    }
    return rows;
}
} // namespace

// Fixes the positions, numbers and values of the built-in table; the tests below rely on them, for
// instance on index 0 being Bessel and index 13 being WGS 1984.
TEST(KxEllipsoids, BuiltInTableInOrder)
{
    KxEllipsoids table;
    ASSERT_EQ(table.GetCount(), 16);
    EXPECT_EQ(KxEllipsoids::BuiltInLines().front(), QStringLiteral("E-01  6377397.155  0.006719218742  Bessel 1841"));
    // The numbers have gaps at 12, 16 and 17, so position and number part after the eleventh
    // entry: number 13 stands at index 11, number 15 at index 13 and number 19 at index 15.
    const int numbers[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 18, 19};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(table.GetAt(i)->GetNumber(), numbers[i]) << i;
    EXPECT_EQ(table.GetAt(0)->GetName(), QStringLiteral("Bessel 1841"));
    EXPECT_DOUBLE_EQ(table.GetAt(0)->GetMajorAxis(), 6377397.155);
    // Argument 2 reads the second eccentricity e'², the value in the third column of the built-in
    // line; argument 1 reads the first, e².
    EXPECT_DOUBLE_EQ(table.GetAt(0)->GetEccentricitySq(2), 0.006719218742);
    EXPECT_EQ(table.GetAt(15)->GetName(), QStringLiteral("Airy modified"));
    // FindByNumber gives a position for GetAt, not a number, and -1 for a number the table lacks.
    EXPECT_EQ(table.FindByNumber(12), -1);
    EXPECT_EQ(table.FindByNumber(15), 13);
    EXPECT_THROW(table.GetAt(16), std::out_of_range);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(table.GetAt(i)->IsGeocentric(), numbers[i] == 14 || numbers[i] == 15) << i;
}

TEST(KxEllipsoid, NamesKeysAndAxes)
{
    KxEllipsoid e;
    // The leading bar is dropped, the semicolon becomes a comma and the inner bar an exclamation
    // mark. The semicolon cannot stay in a name because the key checked below uses it to part the
    // name from the axes.
    EXPECT_TRUE(e.SetName(QStringLiteral("|Name;X|Y")));
    EXPECT_EQ(e.GetName(), QStringLiteral("Name,X!Y"));
    // Nothing usable remains of this text, and SetName reports that by returning false.
    EXPECT_FALSE(e.SetName(QStringLiteral("|!  ")));

    const KxEllipsoid test(QStringLiteral("Test"), 6378137.0, 6356752.314);
    // An ellipsoid without a table number has its name and both axes to the millimetre as key; a
    // built-in one has just its number. FindOrAdd takes both forms.
    EXPECT_EQ(test.GetKey(), QStringLiteral("Test;6378137.000;6356752.314"));
    KxEllipsoids table;
    EXPECT_EQ(table.GetAt(table.FindByNumber(15))->GetKey(), QStringLiteral("15"));

    KxEllipsoid grs;
    grs.SetMajorAxis(6378137.0);
    // The minor axis follows from b = a(1 - f): 6378137 · (1 - 1/298.257223563) = 6356752.314. The
    // tolerance below is half a unit of that last decimal.
    grs.SetFlattening(1.0 / 298.257223563);
    EXPECT_NEAR(grs.GetMinorAxis(), 6356752.314, 0.0005);
    // Since b/a = 1/√(1 + e'²), the ratio depends on the eccentricity alone and has to survive the
    // change of the major axis below.
    const double ratio = grs.GetMinorAxis() / grs.GetMajorAxis();
    grs.SetMajorAxis(6378000.0); // a moves, e'² stays
    EXPECT_NEAR(grs.GetMinorAxis() / 6378000.0, ratio, 1e-15);
    // Sets the first eccentricity this time. The two are tied by e'² = e²/(1 - e²), here about
    // 0.0067395, so reading back with argument 1 has to give e² and not e'².
    grs.SetEccentricitySq(0.00669438, 1);
    EXPECT_NEAR(grs.GetEccentricitySq(1), 0.00669438, 1e-15);
}

// CheckDimensions asks only about odd axes, and its result then depends on the answer, which the
// recording feedback supplies without a dialog.
TEST(KxEllipsoid, UnusualDimensionsAsk)
{
    KxRecordingFeedback feedback;
    feedback.SetDefaultAnswer(-2);
    // The second axis is 69.4 m longer than the first, so the body is stretched at the poles
    // instead of flattened.
    const KxEllipsoid unusual(QStringLiteral("Flat"), 6378137.0, 6378206.4);
    EXPECT_FALSE(unusual.CheckDimensions(feedback));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23218u);
    const KxEllipsoid usual(QStringLiteral("Usual"), 6378137.0, 6356752.314);
    EXPECT_TRUE(usual.CheckDimensions(feedback));
    // Still one question in total: the usual ellipsoid passed without asking.
    EXPECT_EQ(feedback.Questions().size(), 1);
}

TEST(KxEllipsoids, FindOrAddRenamesAnotherEllipsoidOfTheSameName)
{
    KxRecordingFeedback feedback;
    KxEllipsoids table(&feedback);
    KxEllipsoid* first = table.FindOrAdd(QStringLiteral("Test;6378137.000;6356752.314"));
    ASSERT_NE(first, nullptr);
    // The same key again yields the same object, with no second entry and no message.
    EXPECT_EQ(table.FindOrAdd(QStringLiteral("Test;6378137.000;6356752.314")), first);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    // The major axis differs by 2 mm, which the three decimals of the key still show. It is
    // therefore another ellipsoid under a taken name, and is added as "Test-1" with message 23219.
    KxEllipsoid* second = table.FindOrAdd(QStringLiteral("Test;6378137.002;6356752.314"));
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->GetName(), QStringLiteral("Test-1"));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 23219u);
    // The 16 built-in entries plus "Test" and "Test-1"; the repeated key added nothing.
    EXPECT_EQ(table.GetCount(), 18);
    // A key of digits alone is looked up as a number. Number 12 is one of the gaps, and without
    // axes there is nothing to add, so the result is null.
    EXPECT_EQ(table.FindOrAdd(QStringLiteral("12")), nullptr);
    EXPECT_EQ(table.FindOrAdd(QStringLiteral("1"))->GetName(), QStringLiteral("Bessel 1841"));

    // Only the name collides here, the axes are quite different. A refused Add leaves the object
    // with the caller, which is why the test deletes it.
    auto* duplicate = new KxEllipsoid(QStringLiteral("Bessel 1841"), 1.0, 1.0);
    EXPECT_FALSE(table.Add(duplicate, false));
    delete duplicate;
}

TEST(KxEllipsoids, FindMatchNeedsTheWholeAskedName)
{
    KxEllipsoids table;
    const KxEllipsoid* bessel = table.GetAt(0);
    // The axes are those of the table entry, so in this test the name alone decides. "Bessel" is
    // wholly contained in "Bessel 1841", while "Besselius" goes beyond the common letters and
    // finds nothing.
    const KxEllipsoid shortName(QStringLiteral("Bessel"), bessel->GetMajorAxis(), bessel->GetMinorAxis());
    EXPECT_EQ(table.FindMatch(&shortName), bessel);
    const KxEllipsoid otherName(QStringLiteral("Besselius"), bessel->GetMajorAxis(), bessel->GetMinorAxis());
    EXPECT_EQ(table.FindMatch(&otherName), nullptr);
    // With no match, the ellipsoid enters the table under its own name and the count rises from 16
    // to 17.
    KxEllipsoid* added = table.FindOrAddMatch(&otherName);
    EXPECT_EQ(added->GetName(), QStringLiteral("Besselius"));
    EXPECT_EQ(table.GetCount(), 17);
}

TEST(KxEllipsoid, RadiiEqualTheirClosedForms)
{
    KxEllipsoids table;
    const QList<QStringList> rows = EllipsoidFixtureRows(QStringLiteral("radii.txt"));
    ASSERT_GE(rows.size(), 10);
    for (const QStringList& row : rows) {
        // The fixture names ellipsoids by number, and FindByNumber turns that into the position
        // GetAt wants. The columns after the latitude hold the radii for the arguments 1, 2 and 0,
        // in this order.
        const KxEllipsoid* e = table.GetAt(table.FindByNumber(row[0].toInt()));
        const double latitude = row[1].toDouble();
        EXPECT_NEAR(e->GetRadius(latitude, 1), row[2].toDouble(), 1e-6) << row.join(u' ').toStdString();
        EXPECT_NEAR(e->GetRadius(latitude, 2), row[3].toDouble(), 1e-6) << row.join(u' ').toStdString();
        EXPECT_NEAR(e->GetRadius(latitude, 0), row[4].toDouble(), 1e-6) << row.join(u' ').toStdString();
    }
}

// Runs each fixture row in both directions, latitude to arc and arc to latitude, each time against
// the fixture so that errors common to both directions cannot cancel out.
TEST(KxEllipsoid, MeridianArcAgreesWithGeodSolve)
{
    KxEllipsoids table;
    const QList<QStringList> rows = EllipsoidFixtureRows(QStringLiteral("meridian-arc.txt"));
    ASSERT_GE(rows.size(), 10);
    for (const QStringList& row : rows) {
        const KxEllipsoid* e = table.GetAt(table.FindByNumber(row[0].toInt()));
        // Not const, because MeridianArc takes latitude and arc as variables for input or output:
        // direction 1 fills the arc, direction -1 the latitude.
        double latitude = row[1].toDouble();
        double arc = 0.0;
        KxEllipsoid::ArcResult out;
        ASSERT_EQ(e->MeridianArc(latitude, 0.0, out, arc, 1), 1);
        EXPECT_NEAR(arc, row[2].toDouble(), 1e-4) << row.join(u' ').toStdString();
        double back = 0.0;
        double given = row[2].toDouble();
        ASSERT_EQ(e->MeridianArc(back, 0.0, out, given, -1), 1);
        // In degrees; 1e-9° is about 0.1 mm along the meridian, matching the 1e-4 m allowed for
        // the arc.
        EXPECT_NEAR(back, row[1].toDouble(), 1e-9) << row.join(u' ').toStdString();
        // In the meridian (azimuth 0) the normal section is the meridian radius.
        EXPECT_NEAR(out.sectionRadius, e->GetRadius(row[1].toDouble(), 1), 1e-6);
    }
    // A latitude beyond the pole is refused with 0.
    double outside = 90.5, arc = 0.0;
    KxEllipsoid::ArcResult out;
    EXPECT_EQ(table.GetAt(0)->MeridianArc(outside, 0.0, out, arc, 1), 0);
}

namespace
{
/// Records the fields set on the list template instead of writing files.
class EllipsoidListRecorder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        loaded = name;
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { fields.append(name + u'=' + text); }
    void SetListValue(const QString& name, double value) override
    {
        // A double is recorded with six decimals. The ten decimals of IFLAT expected below can
        // thus only arrive through the text overload.
        fields.append(name + u'=' + QString::number(value, 'f', 6));
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        fields.append(name + u'=' + QString::number(value));
    }
    int OutputList(int output) override
    {
        outputs.append(output);
        return 1;
    }
    QString loaded;
    QStringList fields;
    QList<int> outputs;
};
} // namespace

TEST(KxEllipsoids, ListReportSortedByNameWithoutOldFileEllipsoids)
{
    KxEllipsoids table;
    KxEllipsoid old(QStringLiteral("Aaa"), 6378000.0, 6357000.0);
    // Number -1 marks the ellipsoid as one from an old file. Its name would sort first, so the
    // name check below would show at once if it were listed.
    old.SetNumber(-1);
    const KxEllipsoid user(QStringLiteral("Bessel Eigen"), 6377397.155, 6356078.963);
    // Deliberately out of order, with WGS 1984 first and Bessel 1841 last, so that the report has
    // to sort.
    const std::vector<const KxEllipsoid*> list = {table.GetAt(13), &old, &user, table.GetAt(0)};
    EllipsoidListRecorder reports;
    // Without a report object nothing can be written and the result is 0.
    EXPECT_EQ(KxEllipsoids::ReportEllipsoids(list, nullptr), 0);
    ASSERT_EQ(KxEllipsoids::ReportEllipsoids(list, &reports), 1);
    EXPECT_EQ(reports.loaded, QStringLiteral("RefSys.List3"));
    EXPECT_EQ(reports.outputs, QList<int>{1});
    // filter keeps the order in which the fields were set, so the comparison below checks the
    // sorting as well as the selection.
    const QStringList names = reports.fields.filter(QStringLiteral("$ELLI="));
    EXPECT_EQ(names, (QStringList{QStringLiteral("$ELLI=Bessel 1841"), QStringLiteral("$ELLI=Bessel Eigen"),
                                  QStringLiteral("$ELLI=WGS 1984")}));
    // 1/f of the table's e'² 0.006739496742 (twelve decimals), not the defining 298.257223563.
    EXPECT_TRUE(reports.fields.contains(QStringLiteral("IFLAT=298.2572235752")));
    EXPECT_TRUE(reports.fields.contains(QStringLiteral("ELLNO=15")));
    EXPECT_TRUE(reports.fields.contains(QStringLiteral("$ORIGIN=Benutzerdefiniert")));
}
