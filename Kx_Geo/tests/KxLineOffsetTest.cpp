// Dropping points onto a measurement line: abscissae and ordinates of random points equal shapely's project and
// signed distance (tests/data/linecons/offset/drop_points.py), also beyond the ends; the corridor leaves points out;
// a reduction scale divides the plan values; the line height interpolates between the tie points; the rows come
// in name or station order after the two tie points; the list and the attribute writes (one undo step); the
// messages for a missing selection and for corridor limits that cannot hold a point; the station range that the
// polyline mode hands to the alignment.

#include "linecons/KxLineOffset.h"

#include "api/KxLineAxis.h"
#include "api/KxProject.h"
#include "app/KxReports.h"
#include "linecons/KxRefLine.h"
#include "objects/KxObjectType.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <QMap>

#include <optional>
#include <vector>

namespace kxlineoffsettest
{
/// A plan point with its expected station and signed offset (drop_points.py).
struct Dropped
{
    // Station counts from A along A-B and offset is positive to the right of that direction.
    // Stations below 0 or above 100 lie beyond the ends. The last entry, station 120 and offset 5,
    // is the point (2000 + 72 + 4, 5000 + 96 - 3) = (2076, 5093).
    double x, y, station, offset;
};

// The line A (2000, 5000) - B (2060, 5080), 100 m.
const Dropped kDropped[] = {
    {2008.305193933, 5045.601598643, 41.464395274, -20.716804039},
    {2113.077449358, 5074.439148755, 127.397788619, 45.798470233},
    {2047.605383779, 4984.993334594, 16.557897943, 47.088306267},
    {1982.538803483, 4988.356225764, -19.791737299, -6.982692672},
    {2005.728381760, 5024.194198571, 22.792387913, -9.933813734},
    {2065.220476176, 5066.199010166, 92.091493838, 12.456974841},
    {2080.456439096, 5068.112856804, 102.764148901, 23.497437195},
    {2047.517753778, 5041.335399833, 61.578972134, 13.212963122},
    {2076.000000000, 5093.000000000, 120.000000000, 5.000000000},
};

/// The plan point at the station and offset of the line A-B.
KxPoint AtLine(double station, double offset)
{
    // (0.6, 0.8) is the unit vector from A to B and (0.8, -0.6) the unit vector to its right, so
    // this is the inverse of dropping a point. AtLine(30, -70) gives (1962, 5066). Both arguments
    // are plan metres: on a line with a scale they have to be divided by it before they compare
    // with a row's abscissa and ordinate.
    return KxPoint(2000.0 + 0.6 * station + 0.8 * offset, 5000.0 + 0.8 * station - 0.6 * offset);
}

/// Records the templates loaded and the values set.
class RecordingReports : public KxReports
{
public:
    // Answers 1 without reading a template, so the tests need no template files. The names keep
    // their loading order, which the list test compares.
    int LoadTemplate(const QString& name, int) override
    {
        loaded << name;
        return 1;
    }
    // The three overloads append, so a name collects one entry per write in row order. Text is
    // kept as it comes and numbers get a fixed format, which is why a length reads "100.000000"
    // and an empty entry can only have come in as text.
    void SetListValue(const QString& name, const QString& text) override { values[name] << text; }
    void SetListValue(const QString& name, double value) override { values[name] << QString::number(value, 'f', 6); }
    void SetListValue(const QString& name, std::int64_t value) override { values[name] << QString::number(value); }
    int OutputList(int) override
    {
        ++outputs;
        return 1;
    }
    // A name that was never set gives an empty list, so last() on the result needs at least one
    // write of that name before it.
    QStringList Field(const char* name) const { return values.value(QString::fromLatin1(name)); }

    int outputs = 0;
    QStringList loaded;
    QMap<QString, QStringList> values;
};

/// A project with the tie points A and B and further points, and the measurement line A (abscissa 0) - B
/// (abscissa 100) at the scale.
struct LineProject
{
    KxTestProject project;
    KxRefLine::Values values;
    std::optional<KxRefLine> line;
    KxRecordingFeedback feedback;

    // The constructor cannot use ASSERT_TRUE, so each test checks the optional line itself before
    // dereferencing it. The line gets no heights here although A and B have them; a test that
    // needs line heights calls SetHeights.
    explicit LineProject(double scale = 1.0)
    {
        values.point1 = Add(QStringLiteral("A"), KxPoint3D(2000.0, 5000.0, 100.0), 7u);
        values.point2 = Add(QStringLiteral("B"), KxPoint3D(2060.0, 5080.0, 102.0), 7u);
        // The abscissa of B has to fit the scale: the plan length stays 100 m, so at 0.9996 B lies
        // at 100 / 0.9996 = 100.040016.
        values.abscissa2 = 100.0 / scale;
        values.scale = scale;
        line = KxRefLine::Define(KxPoint(2000.0, 5000.0), KxPoint(2060.0, 5080.0), 0.0, 0.0, 0.0, values.abscissa2,
                                 scale, 1e-4);
    }
    // Validity 7 stores a point with its height, 3 one without, whatever z holds. Each point gets
    // an undo group of its own, so a later Undo() takes back only the step under test and the
    // point with its index stays.
    std::int64_t Add(const QString& name, const KxPoint3D& p, std::uint32_t validity, const QString& attributes = {})
    {
        tag_OBJINFO info;
        info.attributes = attributes;
        int mode = 0;
        project->StartUndoGroup(1, 0);
        const std::int64_t index = project->AddTaskPoint(name, p, validity, info, &mode, KxFeedback::Silent());
        project->CloseUndoGroup();
        return index;
    }
    // Keeps the order of the rows and includes the tie rows, so A and B appear twice when they are
    // also dropped as ordinary points.
    QStringList Names(const std::vector<KxLineOffset::Row>& rows) const
    {
        QStringList names;
        for (const KxLineOffset::Row& row : rows)
            names << project->GetPointName(row.index, 0).trimmed();
        return names;
    }
};

/// A straight alignment of the given station range that records the request it is handed.
class RecordingAxis : public KxLineAxis
{
public:
    // Only the station range and the closed flag vary between tests; the remaining geometry
    // queries answer 0.
    RecordingAxis(double first, double last, int closed) : m_first(first), m_last(last), m_closed(closed) {}
    QString GetName() const override { return QStringLiteral("L1"); }
    int GetMinMaxStation(double* first, double* last, int) const override
    {
        *first = m_first;
        *last = m_last;
        return 1;
    }
    int IsClosed(double) const override { return m_closed; }
    std::int64_t GetVtElementCount() const override { return 0; }
    int GetPosition(double, double, double*, double*) const override { return 0; }
    int GetStation(double, double, double, double, double, double, double[2], double[2]) const override { return 0; }
    int GetElevation(double, double*) const override { return 0; }
    void Draw(kxw::DC&, const double[4], double, double, double) const override {}
    // Stands in for the alignment's own search: it keeps the request for the test and reports
    // index 1 as the one point found. The copy in seen also copies the indexes pointer, so after
    // the call only the plain values should be read from it.
    int OffsetPoints(KxProject&, const KxLineAxisOffsetRequest& request, KxReports&) const override
    {
        seen = request;
        if (request.indexes) request.indexes->push_back(1);
        return 1;
    }
    // Mutable because OffsetPoints is const.
    mutable KxLineAxisOffsetRequest seen;

private:
    double m_first, m_last;
    int m_closed;
};

// The stations beyond the ends, such as -19.79 for P4 and 127.40 for P2, must stay in: the
// corridor limits the offset, not the station. The default limits have to admit P3 at 47.09 right
// and exclude W at 70 left.
TEST(KxLineOffsetTest, AbscissaeAndOrdinatesEqualShapelyAlsoBeyondTheEndsAndTheCorridorLeavesPointsOut)
{
    LineProject p;
    ASSERT_TRUE(p.line);
    int n = 0;
    // Single-digit names keep the name order equal to the order of kDropped, which the row lookup
    // further down relies on.
    for (const Dropped& d : kDropped)
        p.Add(QStringLiteral("P%1").arg(++n), KxPoint3D(d.x, d.y, 0.0), 3u);
    const KxPoint left70 = AtLine(30.0, -70.0);
    p.Add(QStringLiteral("W"), KxPoint3D(left70.x, left70.y, 0.0), 3u);
    KxLineOffset offset(*p.project, p.feedback);
    const std::vector<KxLineOffset::Row> rows = offset.DropOnRefLine(*p.line, p.values, KxLineOffset::Settings());
    // The tie points first, then by name: A and B themselves lie on the line; W (70 m left) is left out.
    ASSERT_EQ(p.Names(rows), (QStringList{"A", "B", "A", "B", "P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"}));
    EXPECT_TRUE(rows[0].tie && rows[1].tie && !rows[2].tie);
    EXPECT_DOUBLE_EQ(rows[1].abscissa, 100.0);
    for (std::size_t k = 0; k < std::size(kDropped); ++k) {
        // Skips four rows: the two tie rows, then A and B as dropped points.
        const KxLineOffset::Row& row = rows[4 + k];
        EXPECT_NEAR(row.abscissa, kDropped[k].station, 1e-9) << k;
        EXPECT_NEAR(row.ordinate, kDropped[k].offset, 1e-9) << k;
        const KxPoint foot = AtLine(kDropped[k].station, 0.0);
        EXPECT_NEAR(row.foot.x, foot.x, 1e-9) << k;
        EXPECT_NEAR(row.foot.y, foot.y, 1e-9) << k;
    }
    // Nine table points plus A and B; the 13 rows also count the two tie rows.
    EXPECT_EQ(offset.Dropped().size(), 11u) << "the tie points as dropped points, the others, not W";
}

TEST(KxLineOffsetTest, TheReductionScaleDividesThePlanValues)
{
    LineProject p(0.9996);
    ASSERT_TRUE(p.line);
    // Plan metres again: station 30 becomes abscissa 30.012005 and offset 10 becomes ordinate
    // 10.004002, far enough from the unscaled values for the 1e-9 tolerance to tell them apart.
    const KxPoint q = AtLine(30.0, 10.0);
    p.Add(QStringLiteral("Q"), KxPoint3D(q.x, q.y, 0.0), 3u);
    KxLineOffset offset(*p.project, p.feedback);
    const std::vector<KxLineOffset::Row> rows = offset.DropOnRefLine(*p.line, p.values, KxLineOffset::Settings());
    ASSERT_EQ(p.Names(rows).last(), QStringLiteral("Q"));
    EXPECT_NEAR(rows.back().ordinate, 10.0 / 0.9996, 1e-9);
    EXPECT_NEAR(rows.back().abscissa, 30.0 / 0.9996, 1e-9);
}

// H and N share one position at station 50 and differ only in having a height. The line height
// there is 100 + 2 * 50 / 100 = 101, and the difference is line minus point, 101 - 101.5 = -0.5,
// so it is negative for a point above the line.
TEST(KxLineOffsetTest, LineHeightsAndDifferencesNeedBothTieHeightsAndThePointsOwn)
{
    LineProject p;
    ASSERT_TRUE(p.line);
    const KxPoint mid = AtLine(50.0, 4.0);
    p.Add(QStringLiteral("H"), KxPoint3D(mid.x, mid.y, 101.5), 7u);
    p.Add(QStringLiteral("N"), KxPoint3D(mid.x, mid.y, 0.0), 3u);
    KxLineOffset offset(*p.project, p.feedback);
    std::vector<KxLineOffset::Row> rows = offset.DropOnRefLine(*p.line, p.values, KxLineOffset::Settings());
    EXPECT_EQ(rows[0].lineHeight, KxRefLine::kNotSet) << "the tie points' rows never carry heights";
    // Without the tie points' heights there are no line heights yet.
    EXPECT_EQ(rows[4].lineHeight, KxRefLine::kNotSet);
    // The heights go to the line itself; the run before shows that the stored heights of A and B
    // are not picked up from the project.
    p.line->SetHeights(100.0, 102.0);
    rows = offset.DropOnRefLine(*p.line, p.values, KxLineOffset::Settings());
    ASSERT_EQ(p.Names(rows), (QStringList{"A", "B", "A", "B", "H", "N"}));
    EXPECT_NEAR(rows[4].lineHeight, 101.0, 1e-12);
    EXPECT_NEAR(rows[4].difference, -0.5, 1e-12);
    EXPECT_EQ(rows[5].lineHeight, KxRefLine::kNotSet) << "N has no height";
}

TEST(KxLineOffsetTest, RowsByStationOrByNameAfterTheTwoTiePoints)
{
    LineProject p;
    ASSERT_TRUE(p.line);
    // D lies 5 m before A, so station order has to put it ahead of A: D -5, A 0, E 40, C 80, B
    // 100.
    for (const auto& [name, station] : {std::pair{"C", 80.0}, {"D", -5.0}, {"E", 40.0}}) {
        const KxPoint q = AtLine(station, 2.0);
        p.Add(QString::fromLatin1(name), KxPoint3D(q.x, q.y, 0.0), 3u);
    }
    KxLineOffset offset(*p.project, p.feedback);
    KxLineOffset::Settings settings;
    EXPECT_EQ(p.Names(offset.DropOnRefLine(*p.line, p.values, settings)),
              (QStringList{"A", "B", "A", "B", "C", "D", "E"}));
    settings.sort = 1;
    EXPECT_EQ(p.Names(offset.DropOnRefLine(*p.line, p.values, settings)),
              (QStringList{"A", "B", "D", "A", "E", "C", "B"}));
    EXPECT_EQ(offset.Dropped().size(), 5u);
    // Limits are signed with left as the lower one, so 5 to 1 is an empty range. The two tie rows
    // come back even then.
    settings.left = 5.0;
    settings.right = 1.0;
    EXPECT_EQ(p.Names(offset.DropOnRefLine(*p.line, p.values, settings)), (QStringList{"A", "B"}))
        << "limits that cannot hold a point drop none";
}

TEST(KxLineOffsetTest, TheListShowsTheLineAndTheRowsAndTheAttributesAreWrittenInOneUndoStep)
{
    LineProject p;
    ASSERT_TRUE(p.line);
    p.line->SetHeights(100.0, 102.0);
    const KxPoint q = AtLine(50.0, -3.0);
    const std::int64_t index =
        p.Add(QStringLiteral("Q"), KxPoint3D(q.x, q.y, 101.25), 7u, QStringLiteral("alt1|alt2|alt3|alt4"));
    // The last member of each entry, 0 to 2, matches the field of the point's attribute string
    // where the value is expected below: line name, ordinate, height difference. No entry names
    // the fourth field, so "alt4" has to survive.
    std::vector<tag_ATTRIB> attributeSlots = {{1, QStringLiteral("Linie"), QString(), 0},
                                              {3, QStringLiteral("Abstand"), QString(), 1},
                                              {4, QStringLiteral("dH"), QString(), 2}};
    KxLineOffset::Settings settings;
    settings.writeAttributes = 1;
    // Settings only points to the vector, so the vector must outlive the computation.
    settings.attributes = &attributeSlots;
    RecordingReports reports;
    KxLineOffset offset(*p.project, p.feedback);
    ASSERT_EQ(offset.ComputeRefLine(*p.line, p.values, settings, reports), 1);
    EXPECT_EQ(reports.loaded, (QStringList{"Geo.OffsetPoints1a", "Geo.OffsetPoints1b", "Geo.OffsetPoints1d"}));
    EXPECT_EQ(reports.Field("LENGTH"), QStringList{"100.000000"});
    EXPECT_EQ(reports.Field("DIFF"), QStringList{"0.000000"});
    EXPECT_EQ(reports.Field("AZIMUTH"), QStringList{"40.966553"}) << "atan2(0.6, 0.8) in gon";
    EXPECT_EQ(reports.Field("$NAME"), (QStringList{"A", "B", "A", "B", "Q"}));
    EXPECT_EQ(reports.Field("ORD").last(), QStringLiteral("-3.000000"));
    // Tie rows write an empty text instead of skipping the field. Otherwise the columns would slip
    // against $NAME and these two entries would be the heights of the dropped A and B.
    EXPECT_EQ(reports.Field("HEIGHTL").mid(0, 2), (QStringList{"", ""}));
    EXPECT_TRUE(reports.Field("HEIGHTL").last().startsWith(QStringLiteral("101.000")));
    EXPECT_TRUE(reports.Field("DELTAH").last().startsWith(QStringLiteral("-0.250")));

    // Reads the project afresh on each call, so the same lambda serves before and after the undo.
    // Only the first four fields are compared.
    const auto attributes = [&] { return p.project->GetPointObjInfo(index).attributes.split(u'|').mid(0, 4); };
    EXPECT_EQ(attributes(), (QStringList{"A - B", "-3.000", "-0.250", "alt4"}));
    p.project.Undo();
    EXPECT_EQ(attributes(), (QStringList{"alt1", "alt2", "alt3", "alt4"})) << "one undo step";
}

TEST(KxLineOffsetTest, SelectedPointsWithoutSelectionAndLimitsThatCannotHoldAPointAreTold)
{
    LineProject p;
    ASSERT_TRUE(p.line);
    KxLineOffset::Settings settings;
    settings.selectedOnly = 1;
    RecordingReports reports;
    KxLineOffset offset(*p.project, p.feedback);
    // The missing selection is found before a template is loaded, so no list is begun, and it is
    // told exactly once.
    EXPECT_EQ(offset.ComputeRefLine(*p.line, p.values, settings, reports), 0);
    EXPECT_EQ(p.feedback.Messages(),
              QStringList{"Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist jederzeit "
                          "möglich."});
    EXPECT_TRUE(reports.loaded.isEmpty());

    RecordingAxis axis(0.0, 100.0, 0);
    // Selected-only has to be off again, or the missing selection could be told instead of the
    // limits.
    settings.selectedOnly = 0;
    // Equal limits are refused as well, not just crossed ones.
    settings.left = 10.0;
    settings.right = 10.0;
    EXPECT_EQ(offset.ComputeAxis(axis, QStringLiteral("L1"), settings, nullptr, reports), 0);
    EXPECT_EQ(p.feedback.Messages().last(),
              QStringLiteral("Bitte geben Sie für die Abstände (links/rechts) sinnvolle Werte ein."));
}

TEST(KxLineOffsetTest, AnOpenAlignmentIsSearchedBeyondItsEndsByHalfTheProjectsDiagonal)
{
    LineProject p; // A and B: the diagonal is 100 m
    KxLineOffset::Settings settings;
    settings.left = -20.0;
    settings.right = 30.0;
    settings.sort = 1;
    RecordingReports reports;
    KxLineOffset offset(*p.project, p.feedback);
    const struct
    {
        int closed;
        double from, to;
    } cases[] = {{0, -50.0, 150.0}, {1, 0.0, 100.0}};
    for (const auto& c : cases) {
        RecordingAxis axis(0.0, 100.0, c.closed);
        ASSERT_EQ(offset.ComputeAxis(axis, QStringLiteral("L1"), settings, nullptr, reports), 1);
        EXPECT_NEAR(axis.seen.stationFrom, c.from, 1e-9) << c.closed;
        EXPECT_NEAR(axis.seen.stationTo, c.to, 1e-9) << c.closed;
        EXPECT_EQ(axis.seen.left, -20.0);
        EXPECT_EQ(axis.seen.right, 30.0);
        EXPECT_EQ(axis.seen.lineName, QStringLiteral("L1"));
        EXPECT_EQ(axis.seen.stationOrder, 1);
        EXPECT_EQ(axis.seen.reduce, 0);
        // The same KxLineOffset runs both cases, so a single index after the second one also shows
        // that each computation starts a new list.
        EXPECT_EQ(offset.Dropped(), std::vector<std::int64_t>{1}) << "the alignment's indexes are kept";
    }
}
} // namespace kxlineoffsettest
