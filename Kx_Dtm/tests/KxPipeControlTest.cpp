// The pipe control: the offset band, the seam points with their terrain from polylines (crossings, the nearest vertex
// standing in for a missing side) or from the terrain model, cover, depth and bed, the list's fields with the marks of
// values out of tolerance and the error lines, and the refusals before a computation. The pipe runs east from (0, 0)
// at height 99.5; the terrain lines run beside it at offset -1.5 m (left, 101.0) and +1.5 m (right, 102.0), so the
// expected numbers are the plain sums of the cases.

#include "axistasks/KxPipeControl.h"

#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "api/KxDtm.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "geometry/KxPoint3D.h"
#include "objects/KxObjectTypes.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QMap>
#include <QStringList>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace kxpipecontroltest
{
/// Every output of a template with the values set for it, and every error line.
class ListReports : public KxReports
{
public:
    // One finished output: the template's name and the fields as they stood when it was written. A
    // field that was never set reads as an empty string, so a test cannot tell it from one set to
    // an empty text.
    struct Output
    {
        QString name;
        QMap<QString, QString> values;
    };
    int LoadTemplate(const QString& name, int) override
    {
        // Starting from an empty map keeps the values of one template out of the next. Two outputs
        // without a load between them would share their values.
        current = Output{name, {}};
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override { current.values[name] = text; }
    void SetListValue(const QString& name, double value) override
    {
        // Six fixed decimals make the texts exact to compare: a cover of 2.0 is always "2.000000".
        current.values[name] = QString::number(value, 'f', 6);
    }
    void SetListValue(const QString& name, std::int64_t value) override
    {
        current.values[name] = QString::number(value);
    }
    int OutputList(int) override
    {
        // Stores a copy, so later values do not reach back into outputs already recorded.
        outputs.push_back(current);
        return 1;
    }
    int WriteError(int type, const QString& sender, const QString& text) override
    {
        // Type, sender and text become one line such as "2 AxisDlg Der Nahtpunkt ...", so that a
        // single comparison covers all three and their order.
        errors << QStringLiteral("%1 %2 %3").arg(type).arg(sender, text);
        return 1;
    }
    void StartSumReport() override { ++sums; }
    int EndSumReport(const QString& text) override
    {
        endText = text;
        return 1;
    }
    // Keeps the order of output, which lets the tests match rows by index with the stations of the
    // points.
    std::vector<Output> Of(const QString& name) const
    {
        std::vector<Output> found;
        for (const Output& o : outputs)
            if (o.name == name) found.push_back(o);
        return found;
    }

    Output current;
    std::vector<Output> outputs;
    QStringList errors;
    int sums = 0;
    QString endText;
};

/// A terrain model of one height everywhere, or none.
class FlatDtm : public KxDtm
{
public:
    explicit FlatDtm(double height) : m_height(height) {}
    int IsValid() const override { return 1; }
    int GetElevation(double, double, double* z) const override
    {
        // Any height above 1e99 stands for "no terrain here", in line with the 1e100 that the
        // results use for a missing value. *z is then left untouched.
        if (m_height > 1e99) return 0;
        *z = m_height;
        return 1;
    }

private:
    double m_height;
};

tag_OBJINFO TypeOf(const char* code)
{
    tag_OBJINFO info;
    info.pObjType = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QLatin1String(code), 1, 0);
    return info;
}

/// East from (0, 0), stations 0..100, gradient 99.5.
std::unique_ptr<KxAxis> Pipe()
{
    // The checks below are EXPECT, not ASSERT, because gtest's fatal assertions need a function
    // returning void. The same holds for Point further down.
    auto pipe = std::make_unique<KxAxis>(QStringLiteral("Kanal"));
    EXPECT_EQ(pipe->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1), 1);
    EXPECT_EQ(pipe->AddVtElement(99.5, 99.5, 0.0, 100.0, 0.0, 0.0), 1);
    return pipe;
}

// Holds a project that starts without terrain; each test adds the lines and points it needs. The
// options carry the seam type 15 and the terrain type 4 and otherwise keep their defaults.
class KxPipeControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        options.seamType = TypeOf("15");
        options.terrainType = TypeOf("4");
    }
    /// A point at station and offset (y = -offset for the pipe running east), selected.
    std::int64_t Point(const QString& name, double station, double offset, double z, const tag_OBJINFO& info,
                       bool selected = true)
    {
        int mode = 0;
        // A positive offset is to the right of the pipe. As it runs east, right is south and the
        // sign of y turns: offset 1.5 becomes y = -1.5.
        const std::int64_t index =
            project->AddTaskPoint(name, KxPoint3D(station, -offset, z), 7u, info, &mode, feedback);
        EXPECT_GE(index, 0);
        if (selected) project->SetPointSel(index, 1);
        return index;
    }
    /// A terrain polyline along the pipe at the offset from station `from` to `to` at the height.
    void TerrainLine(const QString& name, double offset, double from, double to, double height)
    {
        // Both vertices are selected, since that is the default of Point. They lie inside the
        // band, so it takes a rule of its own in the computation to keep them out of the results.
        const std::int64_t points[2] = {Point(name + u'a', from, offset, height, tag_OBJINFO()),
                                        Point(name + u'b', to, offset, height, tag_OBJINFO())};
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_GE(project->AddNamedTaskPolyline(name, points, 2, options.terrainType), 0);
    }
    void BothTerrainLines()
    {
        TerrainLine(QStringLiteral("GL"), -1.5, 0.0, 100.0, 101.0);
        TerrainLine(QStringLiteral("GR"), 1.5, 0.0, 100.0, 102.0);
    }
    // Null when the point was left out, so callers assert on it before use. The result belongs to
    // the control and must not outlive it.
    const KxPipePoint* Result(const KxPipeControl& control, const QString& name) const
    {
        for (const auto& p : control.Results())
            if (p->name == name) return p.get();
        return nullptr;
    }

    KxRecordingFeedback feedback;
    KxTestProject project;
    KxPipeControlOptions options;
    ListReports reports;
};

TEST_F(KxPipeControlTest, TheBandLeavesOutPointsBesideThePipeAndThoseBeyondItsEnds)
{
    BothTerrainLines();
    // Each point breaks at most one condition: P2 and P3 lie 2.5 m aside, P4 is past the end at
    // 100 and P5 is not selected. P1 at 1.9 m stays just inside. P6 is added last although its
    // station is the lowest, which shows that the results are sorted and do not follow the order
    // of entry.
    Point(QStringLiteral("P1"), 20.0, 1.9, 99.6, TypeOf("20"));
    Point(QStringLiteral("P2"), 25.0, 2.5, 99.6, TypeOf("20"));
    Point(QStringLiteral("P3"), 30.0, -2.5, 99.6, TypeOf("20"));
    Point(QStringLiteral("P4"), 120.0, 0.0, 99.6, TypeOf("20"));
    Point(QStringLiteral("P5"), 40.0, 0.5, 99.6, TypeOf("20"), false);
    Point(QStringLiteral("P6"), 10.0, -1.0, 99.6, TypeOf("20"));
    const auto pipe = Pipe();
    KxPipeControl control(feedback);
    // Null reports mean that nothing is listed; the results are filled all the same.
    ASSERT_EQ(control.Compute(*project, *pipe, options, nullptr), 1);
    QStringList names;
    for (const auto& p : control.Results())
        names << p->name;
    // In station order; 2.5 m aside, beyond the end, unselected and the terrain lines' own vertices are left out.
    EXPECT_EQ(names, (QStringList{QStringLiteral("P6"), QStringLiteral("P1")}));
    const KxPipePoint* p1 = Result(control, QStringLiteral("P1"));
    ASSERT_NE(p1, nullptr);
    EXPECT_NEAR(p1->station, 20.0, 1e-9);
    EXPECT_NEAR(p1->offset, 1.9, 1e-6);
    EXPECT_NEAR(p1->heightDifference, 0.1, 1e-9);
    // P6 is at station 10 and offset -1.0, P1 at 20 and 1.9, both at height 99.6: 10 along, 2.9
    // across and 0 up, about 10.41 m.
    EXPECT_NEAR(p1->length3D, std::hypot(10.0, 2.9), 1e-9) << "to the previous point in station order";
    // Code 20 is not the seam type 15 of the options, so the point is listed but counts as an
    // ordinary one.
    EXPECT_FALSE(p1->seam);
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST_F(KxPipeControlTest, CoverDepthAndBedOfASeamPointBetweenTwoTerrainLines)
{
    BothTerrainLines();
    // Exactly on the axis and at its height, so no mark, no error line and no closing warning may
    // appear.
    Point(QStringLiteral("N1"), 10.0, 0.0, 99.5, options.seamType);
    const auto pipe = Pipe();
    KxPipeControl control(feedback);
    ASSERT_EQ(control.Compute(*project, *pipe, options, &reports), 1);
    const KxPipePoint* n1 = Result(control, QStringLiteral("N1"));
    ASSERT_NE(n1, nullptr);
    EXPECT_TRUE(n1->seam);
    EXPECT_NEAR(n1->leftTerrain.offset, -1.5, 1e-6);
    EXPECT_NEAR(n1->leftTerrain.height, 101.0, 1e-9);
    EXPECT_NEAR(n1->rightTerrain.offset, 1.5, 1e-6);
    EXPECT_NEAR(n1->rightTerrain.height, 102.0, 1e-9);
    // The mean of 101.0 and 102.0 is 101.5, less the pipe's 99.5.
    EXPECT_NEAR(n1->GetCover(), 2.0, 1e-9);
    const auto seams = reports.Of(QStringLiteral("Axis.PipeControl2"));
    ASSERT_EQ(seams.size(), 1u);
    const auto& v = seams[0].values;
    EXPECT_EQ(v.value(QStringLiteral("$JOINTNR")), QStringLiteral("N1"));
    EXPECT_EQ(v.value(QStringLiteral("COVER")), QStringLiteral("2.000000"));
    // The bed lies 1.2 m below the pipe's height, 99.5 - 1.2 = 98.3, and the depth runs from the
    // mean terrain down to it: 101.5 - 98.3 = 3.2, which is the cover plus the same 1.2.
    EXPECT_EQ(v.value(QStringLiteral("DEPTH")), QStringLiteral("3.200000"));
    EXPECT_EQ(v.value(QStringLiteral("HBED")), QStringLiteral("98.300000"));
    EXPECT_EQ(v.value(QStringLiteral("HLEFT")), QStringLiteral("101.000000"));
    EXPECT_EQ(v.value(QStringLiteral("HRIGHT")), QStringLiteral("102.000000"));
    EXPECT_EQ(v.value(QStringLiteral("SDIFF")), QString()) << "the first seam point";
    EXPECT_EQ(v.value(QStringLiteral("$REMHZ")), QString());
    EXPECT_EQ(v.value(QStringLiteral("$REMVT")), QString());
    EXPECT_TRUE(reports.errors.isEmpty());
    EXPECT_EQ(reports.endText, QString()) << "no warnings";
    // The settings once first, the closing template once last.
    ASSERT_GE(reports.outputs.size(), 3u);
    EXPECT_EQ(reports.outputs.front().name, QStringLiteral("Axis.PipeControl1"));
    EXPECT_EQ(reports.outputs.front().values.value(QStringLiteral("$CODEJ")), QStringLiteral("15"));
    EXPECT_EQ(reports.outputs.front().values.value(QStringLiteral("$CODET")), QStringLiteral("4"));
    EXPECT_EQ(reports.outputs.back().name, QStringLiteral("Axis.PipeControl4"));
}

TEST_F(KxPipeControlTest, ValuesOutOfToleranceAreMarkedWithOneErrorLineEach)
{
    BothTerrainLines();
    Point(QStringLiteral("N1"), 10.0, 0.0, 99.5, options.seamType);
    // N2 leaves only the horizontal tolerance of 0.20 (0.25 aside) and N3 only the vertical one
    // (99.8 - 99.5 = 0.3 above), so each mark can be tied to its own cause.
    Point(QStringLiteral("N2"), 30.0, 0.25, 99.5, options.seamType);
    Point(QStringLiteral("N3"), 45.0, 0.0, 99.8, options.seamType);
    tag_OBJINFO other = TypeOf("20");
    other.attributes = QStringLiteral("Schieber|DN 200");
    // S1 lies 1.0 m aside and 0.5 m too low, far beyond both tolerances, yet causes no error line:
    // the tolerances hold for seam points only.
    Point(QStringLiteral("S1"), 40.0, 1.0, 99.0, other);
    const auto pipe = Pipe();
    KxPipeControl control(feedback);
    ASSERT_EQ(control.Compute(*project, *pipe, options, &reports), 1);
    const auto seams = reports.Of(QStringLiteral("Axis.PipeControl2"));
    ASSERT_EQ(seams.size(), 3u);
    struct Case
    {
        const char* name;
        const char* sdiff;
        const char* remHz;
        const char* remVt;
    };
    // The distance runs from seam point to seam point: N2 is 30 - 10 = 20 and N3 is 45 - 30 = 15.
    // S1 at station 40 lies between them and is skipped, otherwise N3 would show 5. N1 has no
    // predecessor and stays empty.
    const Case cases[] = {{"N1", "", "", ""}, {"N2", "20.000000", "!!!!!", ""}, {"N3", "15.000000", "", "!!!!!"}};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& v = seams[i].values;
        EXPECT_EQ(v.value(QStringLiteral("$JOINTNR")), QLatin1String(cases[i].name));
        EXPECT_EQ(v.value(QStringLiteral("SDIFF")), QLatin1String(cases[i].sdiff)) << cases[i].name;
        EXPECT_EQ(v.value(QStringLiteral("$REMHZ")), QLatin1String(cases[i].remHz)) << cases[i].name;
        EXPECT_EQ(v.value(QStringLiteral("$REMVT")), QLatin1String(cases[i].remVt)) << cases[i].name;
    }
    // Comparing the whole list also proves that N1 and S1 gave no line.
    EXPECT_EQ(
        reports.errors,
        (QStringList{QStringLiteral("2 AxisDlg Der Nahtpunkt 'N2' ist weiter als 0.200 m von der Achse entfernt."),
                     QStringLiteral("2 AxisDlg Der Nahtpunkt 'N3' liegt mehr als 0.200 m über/unter der Achse.")}));
    EXPECT_TRUE(reports.endText.startsWith(QStringLiteral("Bei der Berechnung wurden Warnungen ausgegeben.")));
    const auto others = reports.Of(QStringLiteral("Axis.PipeControl3"));
    ASSERT_EQ(others.size(), 1u);
    EXPECT_EQ(others[0].values.value(QStringLiteral("$NAME")), QStringLiteral("S1"));
    // The attributes are one text with '|' between the parts; the first part goes into $ATTRIB1.
    EXPECT_EQ(others[0].values.value(QStringLiteral("$ATTRIB1")), QStringLiteral("Schieber"));
    // Point less axis, 99.0 - 99.5, so a negative value means below the pipe.
    EXPECT_EQ(others[0].values.value(QStringLiteral("HDIFF")), QStringLiteral("-0.500000"));
    EXPECT_EQ(others[0].values.value(QStringLiteral("$CODE")), QStringLiteral("20"));
}

TEST_F(KxPipeControlTest, AMissingSideIsTakenFromTheNearestVertexWithinTheBand)
{
    // The left line ends at station 5: at station 6 its end vertex lies 1.80 m away (within the band), at station 10
    // 5.22 m away (beyond it).
    TerrainLine(QStringLiteral("GL"), -1.5, 0.0, 5.0, 101.0);
    TerrainLine(QStringLiteral("GR"), 1.5, 0.0, 100.0, 102.0);
    struct Case
    {
        double station;
        double leftOffset, leftHeight, cover;
    };
    // Station 3 crosses the left line itself. Station 6 takes the vertex at station 5 and keeps
    // its distance as the offset, negative for the left side. Station 10 finds nothing within 2 m
    // and holds 1e100 for offset and height; its cover then rests on the right side alone, 102.0 -
    // 99.5 = 2.5, not on a mean.
    const Case cases[] = {{3.0, -1.5, 101.0, 2.0}, {6.0, -std::hypot(1.0, 1.5), 101.0, 2.0}, {10.0, 1e100, 1e100, 2.5}};
    for (const Case& c : cases)
        Point(QStringLiteral("N%1").arg(c.station), c.station, 0.0, 99.5, options.seamType);
    const auto pipe = Pipe();
    KxPipeControl control(feedback);
    ASSERT_EQ(control.Compute(*project, *pipe, options, &reports), 1);
    for (const Case& c : cases) {
        const KxPipePoint* p = Result(control, QStringLiteral("N%1").arg(c.station));
        ASSERT_NE(p, nullptr) << c.station;
        EXPECT_NEAR(p->leftTerrain.offset, c.leftOffset, 1e-6) << c.station;
        EXPECT_NEAR(p->leftTerrain.height, c.leftHeight, 1e-9) << c.station;
        EXPECT_NEAR(p->rightTerrain.height, 102.0, 1e-9) << c.station;
        EXPECT_NEAR(p->GetCover(), c.cover, 1e-9) << c.station;
    }
    // One side is enough for a cover, so even station 10 is not reported.
    EXPECT_TRUE(reports.errors.isEmpty());
}

TEST_F(KxPipeControlTest, ASeamPointWithoutTerrainIsReportedAndKept)
{
    Point(QStringLiteral("N1"), 10.0, 0.0, 99.5, options.seamType);
    const auto pipe = Pipe();
    KxPipeControl control(feedback);
    ASSERT_EQ(control.Compute(*project, *pipe, options, &reports), 1);
    ASSERT_EQ(control.Results().size(), 1u);
    // Compared exactly, since 1e100 is a mark for "no value" and not the outcome of a sum.
    EXPECT_EQ(control.Results()[0]->GetCover(), 1e100);
    EXPECT_EQ(reports.errors,
              QStringList{QStringLiteral("2 AxisDlg Für den Nahtpunkt 'N1' kann keine Geländehöhe ermittelt werden.")});
    const auto seams = reports.Of(QStringLiteral("Axis.PipeControl2"));
    ASSERT_EQ(seams.size(), 1u);
    // The mark must not get into the list as a number, so cover and depth stay empty. The bed
    // needs only the pipe's height and is still given.
    EXPECT_EQ(seams[0].values.value(QStringLiteral("COVER")), QString());
    EXPECT_EQ(seams[0].values.value(QStringLiteral("DEPTH")), QString());
    EXPECT_EQ(seams[0].values.value(QStringLiteral("HBED")), QStringLiteral("98.300000"));
}

TEST_F(KxPipeControlTest, TheTerrainModelGivesBothSidesAndItsPointsAreNotChecked)
{
    const auto pipe = Pipe();
    KxPipePoint point;
    point.x = 10.0;
    point.z = 99.5;
    // Places the point on the pipe first, with the band's left and right limits; false would mean
    // that it does not belong to the pipe.
    ASSERT_TRUE(point.Locate(*pipe, -2.0, 2.0));
    EXPECT_TRUE(point.TerrainFromDtm(FlatDtm(101.25)));
    EXPECT_NEAR(point.leftTerrain.height, 101.25, 1e-12);
    // The model is asked at the point itself and not beside it, so both sides have offset 0 and
    // the same height: cover 101.25 - 99.5 = 1.75.
    EXPECT_EQ(point.leftTerrain.offset, 0.0);
    EXPECT_EQ(point.rightTerrain.offset, 0.0);
    EXPECT_NEAR(point.GetCover(), 1.75, 1e-12);
    KxPipePoint none;
    none.x = 10.0;
    ASSERT_TRUE(none.Locate(*pipe, -2.0, 2.0));
    // A failed height query leaves the sides as they were, hence the cover without a value.
    EXPECT_FALSE(none.TerrainFromDtm(FlatDtm(1e100)));
    EXPECT_EQ(none.GetCover(), 1e100);

    // A point of the model (validity bit 0x80) is terrain, not pipe.
    int mode = 0;
    // D1 is selected and lies on the axis at station 20, so nothing but the bit can keep it out.
    // If it were taken, it would come before P1 and fail the check of the first result.
    const std::int64_t dtmPoint =
        project->AddTaskPoint(QStringLiteral("D1"), KxPoint3D(20.0, 0.0, 101.0), 7u | KxPipeControl::kDtmPointBit,
                              tag_OBJINFO(), &mode, feedback);
    ASSERT_GE(dtmPoint, 0);
    project->SetPointSel(dtmPoint, 1);
    Point(QStringLiteral("P1"), 30.0, 0.0, 99.5, tag_OBJINFO());
    Point(QStringLiteral("N1"), 40.0, 0.0, 99.5, options.seamType);
    options.terrainMode = 1;
    KxPipeControl control(feedback);
    // A missing model does not refuse the computation. It ends like a seam point without
    // polylines: an error line for N1 and none for P1, which is no seam point.
    ASSERT_EQ(control.Compute(*project, *pipe, options, &reports), 1);
    ASSERT_EQ(control.Results().size(), 2u);
    EXPECT_EQ(control.Results()[0]->name, QStringLiteral("P1"));
    EXPECT_EQ(reports.errors,
              QStringList{QStringLiteral("2 AxisDlg Für den Nahtpunkt 'N1' kann keine Geländehöhe ermittelt werden.")})
        << "the project has no terrain model";
}

TEST_F(KxPipeControlTest, ABandWithLeftAboveRightOrAPipeWithoutGradientIsRefused)
{
    // A point in reach of the pipe, so that a 0 from Compute below is not owed to an empty
    // selection.
    Point(QStringLiteral("P1"), 30.0, 0.0, 99.5, tag_OBJINFO());
    auto flat = std::make_unique<KxAxis>(QStringLiteral("Ohne"));
    ASSERT_EQ(flat->AddHzElement(0.0, 0.0, 100.0, 0.0, 100.0, 0.0, 0.0, 1), 1);
    const auto pipe = Pipe();
    struct Case
    {
        double left, right;
        const KxAxis* axis;
        KxPipeControl::Refusal refusal;
        const char* text;
    };
    // Each refused case has a single cause: the reversed band comes with a pipe that has a
    // gradient, and the alignments without one come with a good band. A null axis is answered like
    // one without gradient.
    const Case cases[] = {
        {2.0, -2.0, pipe.get(), KxPipeControl::kBadBand, "Der vorgegebene Lösungsbereich"},
        {-2.0, 2.0, flat.get(), KxPipeControl::kNoGradient, "Die Achse besitzt keine Gradiente!"},
        {-2.0, 2.0, nullptr, KxPipeControl::kNoGradient, "Die Achse besitzt keine Gradiente!"},
        {-2.0, 2.0, pipe.get(), KxPipeControl::kAccepted, ""},
    };
    for (const Case& c : cases) {
        // A recorder of its own for each case, so that the count of one question starts from zero.
        KxRecordingFeedback asked;
        KxPipeControl control(asked);
        options.left = c.left;
        options.right = c.right;
        EXPECT_EQ(control.Check(c.axis, options), c.refusal) << c.text;
        if (c.refusal == KxPipeControl::kAccepted) {
            EXPECT_TRUE(asked.Questions().isEmpty());
            continue;
        }
        ASSERT_EQ(asked.Questions().size(), 1) << c.text;
        // The expected text holds an umlaut and the source is UTF-8, so it is converted as such.
        // Only the beginning is compared.
        EXPECT_TRUE(asked.Questions()[0].question.Formatted().startsWith(QString::fromUtf8(c.text)));
        EXPECT_EQ(asked.Questions()[0].question.module, QStringLiteral("AxisDlg"));
        // Compute takes the axis by reference, so the null case ends with Check. For the others it
        // repeats the refusal by itself and returns 0, even if a caller did not ask Check first.
        if (c.axis) {
            EXPECT_EQ(control.Compute(*project, *c.axis, options, nullptr), 0) << c.text;
        }
    }
}

/// The list through the program's templates.
class KxPipeControlListTest : public dtmlistfile::Fixture
{
};

TEST_F(KxPipeControlListTest, TheTemplatesWriteTheSeamPointsAndTheirMarks)
{
    KxDtmRegisterResources();
    // The program's object types confirm the two new codes; the warnings' summary is closed.
    kxw::test::ModalDriver modal;
    modal.onModal(
        6950, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Return); }, 2);
    modal.onModal(5250, [](kxw::test::UiProbe& d) { d.pressKey(Qt::Key_Escape); });
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxPipeControlOptions options;
    options.seamType = TypeOf("15");
    options.terrainType = TypeOf("4");
    int mode = 0;
    std::vector<std::int64_t> ends;
    // The left line's ends come first, so the first pair in ends is GL at 101.0 and the second GR
    // at 102.0.
    for (const double offset : {-1.5, 1.5})
        for (const double station : {0.0, 100.0})
            ends.push_back(project->AddTaskPoint(QStringLiteral("G%1_%2").arg(offset).arg(station),
                                                 KxPoint3D(station, -offset, offset < 0 ? 101.0 : 102.0), 7u,
                                                 tag_OBJINFO(), &mode, feedback));
    ASSERT_GE(project->AddNamedTaskPolyline(QStringLiteral("GL"), ends.data(), 2, options.terrainType), 0);
    ASSERT_GE(project->AddNamedTaskPolyline(QStringLiteral("GR"), ends.data() + 2, 2, options.terrainType), 0);
    // 0.25 m aside once more: it takes a value out of tolerance to get both the mark and the
    // summary of warnings that the driver closes.
    const std::int64_t seam = project->AddTaskPoint(QStringLiteral("N2"), KxPoint3D(30.0, -0.25, 99.5), 7u,
                                                    options.seamType, &mode, feedback);
    project->SetPointSel(seam, 1);
    const auto pipe = Pipe();
    KxPipeControl control(feedback);
    KxReports& reports = *app.GetReports(1);
    ASSERT_EQ(control.Compute(*project, *pipe, options, &reports), 1);
    // The list is closed before its file is read back.
    reports.CloseAllTmpLists(1);
    const QString list = Written(QStringLiteral("pipe-control.lst"));
    EXPECT_TRUE(list.contains(QStringLiteral("Leitungskontrolle an Achse Kanal"))) << list.toStdString();
    const QStringList rows = list.split(u'\n').filter(QStringLiteral("N2"));
    // A single row with the name also shows that the error line, which names N2 too, does not go
    // into this list.
    ASSERT_EQ(rows.size(), 1) << list.toStdString();
    EXPECT_EQ(rows[0].count(QStringLiteral("!!!!!")), 1) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("2.000000"))) << "the cover";
    EXPECT_TRUE(rows[0].contains(QStringLiteral("3.200000"))) << "the depth";
    EXPECT_TRUE(rows[0].contains(QStringLiteral("98.300"))) << "the bed";
    EXPECT_TRUE(list.contains(QStringLiteral("Ende der Leitungskontrolle")));
}
} // namespace kxpipecontroltest
