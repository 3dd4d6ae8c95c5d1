// The profiles kind of a site plan on the small plan project at 1 : 500 (plan cm = (x - 990, y - 1990) x 0.2), along
// an alignment that runs from (1000, 2000) with the unit vector u = (0.6, 0.8) for 20 m and then turns left on an
// arc of R = 20 m (right normal n = (0.8, -0.6)). Expected places are written from those formulas in the tests:
// a cross section's end at offset a lies at A + s u + a n. The independent oracle of the ends on straight and arc is
// numpy (tests/data/plangen/cross_sections.py): the alignment's point and tangent integrated from its parameters.

#include "KxPlanAxisDoubles.h"
#include "KxPlanTestSupport.h"
#include "KxPythonOracle.h"
#include "KxTestEnv.h"

#include "drawing/KxPolyVertex.h"
#include "objects/KxLineType.h"
#include "plangen/KxPlanProfilesBuilder.h"
#include "sheet/KxDensityMap.h"

#include <cmath>
#include <numbers>

using kxplanaxisdoubles::AxisShape;
using kxplanaxisdoubles::MakeProfile;
using kxplantest::KxPlanFixture;

namespace kxplanprofilesbuildertest
{
// One polyline of the plan as Run reads it back. lineType stays 0 when the element carries no line
// type; the tests use the number to tell a profile itself (1) from its dashed connection to the
// alignment (3).
struct Drawn
{
    QString layer;
    int lineType = 0;
    std::vector<tagPOLYVERTEX> vertices;
};
// One text of the plan. Run fills it by position in a braced list, so the order of the fields must
// match the order of the values there. Position and height are in plan cm, the angle is in
// degrees, and align is the element's nInfo.
struct Label
{
    QString text;
    QString layer;
    double x = 0.0;
    double y = 0.0;
    double height = 0.0;
    double angle = 0.0;
    int align = 0;
};

// Tests put alignments and profiles into content, and Run draws them on the sheet and keeps what
// it added in lines and labels. They change content, settings and params after SetUp, even between
// two runs, and expect the next Run to draw the new state.
class KxPlanProfilesBuilderTest : public KxPlanFixture
{
protected:
    // The doubles must be installed before the project is asked for its alignments and profiles,
    // so that it works on them. content still grows afterwards: each test adds its profiles after
    // this point, and the doubles have to see them.
    void SetUp() override
    {
        KxPlanFixture::SetUp();
        AxisShape axis;
        // The name starts with two blanks, as does the default in Add. A layer named after the
        // alignment is expected without them, as "ACHSE 1".
        axis.name = QStringLiteral("  ACHSE 1");
        content.axes.push_back(axis);
        installed = std::make_unique<kxplanaxisdoubles::Installed>(content);
        project.GetAxes(1);
        project.GetProfiles(1);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the doubles go before the base fixture is taken down.
        installed.reset();
        KxPlanFixture::TearDown();
    }
    // Points are pairs of offset and station in metres, with offsets to the right positive. A
    // cross section repeats its station, as in {-4, 10}, {6, 10}; a long section repeats its
    // offset, as in {3, 2}, {3, 30}, and passes that offset as its station.
    void Add(unsigned type, double station, const std::vector<std::pair<double, double>>& points,
             const QString& axis = QStringLiteral("  ACHSE 1"))
    {
        content.profiles.push_back(MakeProfile(axis, type, station, points));
    }
    // Draws the present content and returns the builder's result. lines and labels then hold the
    // elements of this run alone, in the order of the sheet, which the tests rely on when they
    // index them.
    int Run(KxDensityMap* density = nullptr)
    {
        // Built anew for each run, so that changes to settings between two runs take effect.
        KxPlanBuild build = Build(settings);
        // 10 and 20 are the start and the span of the progress: the last percentage reported is
        // 30.
        const int result = KxPlanProfilesBuilder(build, params, QStringLiteral("1")).Draw(10.0, 20.0, density);
        sheet->Close();
        lines.clear();
        labels.clear();
        std::size_t index = 0;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext) {
            // The sheet keeps the elements of earlier runs, so the ones already read are counted
            // off first. If the first run left three elements, the second starts reading at the
            // fourth.
            if (index++ < seen) continue;
            const QString layer = e->pLayer ? e->pLayer->GetName() : QString();
            if (e->nType == kDrawText) {
                const double* d = KxDrawDesc::Slots(e);
                // The characters follow the numeric slots of the element, and their count is
                // stored, so the string is built with an explicit length.
                const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
                labels.push_back({QString::fromUtf16(text, KxDrawDesc::TextLength(text)), layer, d[0], d[1],
                                  d[KxDrawDesc::kTextHeight], d[KxDrawDesc::kTextAngle], int(e->nInfo)});
            } else if (e->nType == kDrawPolyline) {
                Drawn line{layer, 0, {}};
                // For a polyline the resource is its line type. It may be null, and then the
                // number stays 0.
                if (const auto* type = static_cast<const KxLineType*>(e->pResource)) line.lineType = type->GetNumber();
                KxDrawBase::GetVerticesOfPolyline(e, line.vertices, 1);
                lines.push_back(line);
            }
        }
        // The total count, not just that of this run, since the next run walks the list from its
        // head again.
        seen = index;
        return result;
    }
    /// The plan point of the alignment's station and offset.
    static KxPoint At(double s, double d, const AxisShape& shape = AxisShape())
    {
        // On the straight, station 5 and offset 2 give x = 1000 + 5 x 0.6 + 2 x 0.8 = 1004.6 and y
        // = 2000 + 5 x 0.8 - 2 x 0.6 = 2002.8, which is (2.92, 2.56) on the plan.
        double x = 0.0;
        double y = 0.0;
        kxplanaxisdoubles::PointOf(shape, s, d, &x, &y);
        return KxPoint((x - 990.0) * 0.2, (y - 1990.0) * 0.2);
    }

    kxplanaxisdoubles::Content content;
    // Declared after content and therefore destroyed before it, even if TearDown did not run.
    std::unique_ptr<kxplanaxisdoubles::Installed> installed;
    KxPlanSettings settings;
    KxPlanProfilesParams params;
    std::vector<Drawn> lines;
    std::vector<Label> labels;
    // Number of sheet elements read by all runs so far. It must not be reset between runs of one
    // test, or old elements would be taken for new ones.
    std::size_t seen = 0;
};

// Compares the place only; a bulge needs its own check. The expectations do not stop the test, so
// the caller has to assert the number of vertices before indexing them.
void ExpectVertex(const tagPOLYVERTEX& v, const KxPoint& p, const char* what)
{
    EXPECT_NEAR(v.x, p.x, 1e-9) << what;
    EXPECT_NEAR(v.y, p.y, 1e-9) << what;
}
} // namespace kxplanprofilesbuildertest

using kxplanprofilesbuildertest::Drawn;
using kxplanprofilesbuildertest::ExpectVertex;
using kxplanprofilesbuildertest::KxPlanProfilesBuilderTest;
using kxplanprofilesbuildertest::Label;

TEST_F(KxPlanProfilesBuilderTest, ACrossSectionEndsPerpendicularToTheAlignmentWithItsStationCentredAboveTheLine)
{
    // The offsets -4 and 6 lie on both sides of the alignment, so the line crosses it and needs no
    // dashed connection. Its length is 10 m, or 2 cm on the plan.
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {6.0, 10.0}});
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(lines.size(), 1u) << "a section across the alignment has no connection";
    ASSERT_EQ(lines[0].vertices.size(), 2u);
    // A + 10 u - 4 n = (1002.8, 2010.4) and A + 10 u + 6 n = (1010.8, 2004.4).
    ExpectVertex(lines[0].vertices[0], KxPoint(2.56, 4.08), "first point");
    ExpectVertex(lines[0].vertices[1], KxPoint(4.16, 2.88), "last point");
    EXPECT_EQ(lines[0].lineType, 1);
    EXPECT_EQ(lines[0].layer, QStringLiteral("PROFILE"));
    ASSERT_EQ(labels.size(), 1u);
    const Label& label = labels[0];
    EXPECT_EQ(label.text, QStringLiteral("0+010.000"));
    EXPECT_NEAR(label.height, 0.16, 1e-12);
    // 0.7 x 0.16 x 9 = 1.008 cm fits between the axis point (3.2, 3.6) and the right end (1.2 cm): centred at
    // their middle (3.68, 3.24), lifted 0.2 x 0.16 along u.
    EXPECT_EQ(label.align, 12);
    // The lift is at right angles to the line, so it follows u, the direction of the alignment,
    // and not n.
    EXPECT_NEAR(label.x, 3.68 + 0.032 * 0.6, 1e-9);
    EXPECT_NEAR(label.y, 3.24 + 0.032 * 0.8, 1e-9);
    // The suite's degrees per radian (57.2957795) leave 1e-8 degrees.
    EXPECT_NEAR(label.angle, 360.0 - std::atan2(0.6, 0.8) * 180.0 / std::numbers::pi, 1e-6) << "reads along the line";
}

TEST_F(KxPlanProfilesBuilderTest, CrossSectionEndsEqualNumpysOffsetsPerpendicularToTheAlignment)
{
    // Both-sided and one-sided sections on the straight and on the arc, and one at the arc's start.
    const struct
    {
        double station, first, last;
    } sections[] = {{10.0, -4.0, 6.0}, {20.0, -2.5, 2.5}, {25.0, -3.0, 5.0}, {30.0, -6.0, -1.0}, {33.0, 1.0, 6.0}};
    const AxisShape shape;
    // The geometry is passed with 17 significant digits, which give back the same double. The
    // other numbers use arg's default of six digits, so the shape and the sections must stay short
    // values such as 0.6 or -2.5, or the oracle would compute with rounded input.
    QStringList arguments{QStringLiteral("%1 %2 %3 %4")
                              .arg(geometry.x0, 0, 'g', 17)
                              .arg(geometry.y0, 0, 'g', 17)
                              .arg(geometry.rotation, 0, 'g', 17)
                              .arg(1.0 / geometry.scale, 0, 'g', 17),
                          QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                              .arg(shape.ax)
                              .arg(shape.ay)
                              .arg(shape.ux)
                              .arg(shape.uy)
                              .arg(shape.straight)
                              .arg(shape.radius)
                              .arg(shape.arc)
                              .arg(shape.turn)};
    for (const auto& c : sections) {
        Add(KxProfile::kCrossSection, c.station, {{c.first, c.station}, {c.last, c.station}});
        // Each section sends two arguments, first end then last end. The reading loop depends on
        // this order.
        arguments << QStringLiteral("%1 %2").arg(c.station).arg(c.first)
                  << QStringLiteral("%1 %2").arg(c.station).arg(c.last);
    }
    // Drawing and counting come before the oracle, so they are still checked where the oracle
    // cannot run.
    EXPECT_EQ(Run(), 1);
    std::vector<const Drawn*> sectionLines;
    for (const Drawn& line : lines)
        if (line.lineType == 1) sectionLines.push_back(&line);
    ASSERT_EQ(sectionLines.size(), std::size(sections));

    QString missing, error;
    const QStringList ends = kxtest::RunPythonOracle(kxtest::DataPath(QStringLiteral("plangen/cross_sections.py")),
                                                     arguments, missing, error);
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(ends.size(), 2 * qsizetype(std::size(sections)));
    for (std::size_t i = 0; i < std::size(sections); ++i) {
        const auto& v = sectionLines[i]->vertices;
        ASSERT_EQ(v.size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            // End k of section i is answer 2 i + k: the last end of the third section (i = 2, k =
            // 1) is answer 5, counted from 0.
            const QStringList uv = ends[qsizetype(2 * i + k)].split(u' ');
            ASSERT_EQ(uv.size(), 2);
            EXPECT_NEAR(v[k].x, uv[0].toDouble(), 1e-9) << "station " << sections[i].station << " end " << k;
            EXPECT_NEAR(v[k].y, uv[1].toDouble(), 1e-9) << "station " << sections[i].station << " end " << k;
        }
    }
}

TEST_F(KxPlanProfilesBuilderTest, AOneSidedSectionIsConnectedDashedAndALongTextMovesToTheEnd)
{
    Add(KxProfile::kCrossSection, 5.0, {{2.0, 5.0}, {5.0, 5.0}});
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(lines.size(), 2u);
    // The connection comes before the profile in the sheet and runs from the alignment to the
    // nearer end.
    EXPECT_EQ(lines[0].lineType, 3);
    ASSERT_EQ(lines[0].vertices.size(), 2u);
    ExpectVertex(lines[0].vertices[0], At(5.0, 0.0), "from the alignment");
    ExpectVertex(lines[0].vertices[1], At(5.0, 2.0), "to the first point");
    EXPECT_EQ(lines[1].lineType, 1);
    ExpectVertex(lines[1].vertices[0], At(5.0, 2.0), "profile start");
    ExpectVertex(lines[1].vertices[1], At(5.0, 5.0), "profile end");
    // The line is 0.6 cm, the text 1.008 cm: it starts at the first point, left aligned.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].align, 11);
    EXPECT_NEAR(labels[0].x, At(5.0, 2.0).x + 0.032 * 0.6, 1e-9);
    EXPECT_NEAR(labels[0].y, At(5.0, 2.0).y + 0.032 * 0.8, 1e-9);

    // The same section is added again, so the only difference from the first run is the entire
    // switch. The line count covers the second run alone because Run skips the elements of the
    // first.
    content.profiles.clear();
    params.entire = 0;
    Add(KxProfile::kCrossSection, 5.0, {{2.0, 5.0}, {5.0, 5.0}});
    Run();
    EXPECT_EQ(lines.size(), 1u) << "without ENTIRE only the profile itself";
}

TEST_F(KxPlanProfilesBuilderTest, BehindTheLineTheLabelContinuesItOnTheSideOfTheProfile)
{
    // Placement 1 puts the label behind the end of the line. The gap of 0.2 x 0.16 = 0.032 cm then
    // runs along the line and no longer at right angles to it.
    params.typet = 1;
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {6.0, 10.0}});
    Add(KxProfile::kCrossSection, 15.0, {{-5.0, 15.0}, {-1.0, 15.0}});
    Run();
    ASSERT_EQ(labels.size(), 2u);
    // Right of the first end: behind the last point along n (0.8, -0.6), right aligned behind it.
    EXPECT_EQ(labels[0].align, 21);
    EXPECT_NEAR(labels[0].x, 4.16 + 0.032 * 0.8, 1e-9);
    EXPECT_NEAR(labels[0].y, 2.88 - 0.032 * 0.6, 1e-9);
    // Wholly left: before the first point, against n.
    EXPECT_EQ(labels[1].align, 23);
    // At(15, -5) is the point (1005, 2015), on the plan (3.0, 5.0). Going against n gives (2.9744,
    // 5.0192).
    EXPECT_NEAR(labels[1].x, At(15.0, -5.0).x - 0.032 * 0.8, 1e-9);
    EXPECT_NEAR(labels[1].y, At(15.0, -5.0).y + 0.032 * 0.6, 1e-9);
}

TEST_F(KxPlanProfilesBuilderTest, OnePointUnselectedOutsideAndForeignProfilesAreLeftOut)
{
    // Every profile here fails for a reason of its own, so a broken filter shows up as a line or a
    // label. This one has a single point and thus no line to draw.
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}});
    Add(KxProfile::kCrossSection, 12.0, {{-4.0, 12.0}, {4.0, 12.0}});
    // back() is the profile added just before, so this has to stay directly behind its Add.
    content.profiles.back()->Select(0);
    // content has no alignment of this name.
    Add(KxProfile::kCrossSection, 12.0, {{-4.0, 12.0}, {4.0, 12.0}}, QStringLiteral("GELOESCHT"));
    Add(KxProfile::kCrossSection, 80.0, {{-4.0, 80.0}, {4.0, 80.0}});
    // Two points would make a line, but this kind is neither a cross nor a long section.
    Add(KxProfile::kDetailPoints, 0.0, {{-4.0, 10.0}, {4.0, 10.0}});
    AxisShape far;
    far.name = QStringLiteral("FERN");
    // With x starting at 3000 the section lands about 402 cm to the right on the plan, although
    // station and offsets are ordinary ones.
    far.ax = 3000.0;
    content.axes.push_back(far);
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {4.0, 10.0}}, QStringLiteral("FERN"));
    // Drawing nothing still counts as success, and the progress still runs to its end at 10 + 20 =
    // 30.
    EXPECT_EQ(Run(), 1);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(labels.empty());
    ASSERT_FALSE(feedback.Percents().isEmpty());
    EXPECT_EQ(feedback.Percents().back(), 30.0);
}

TEST_F(KxPlanProfilesBuilderTest, DistinguishedAlignmentsAndMasksGiveEachAlignmentItsLayers)
{
    AxisShape second;
    second.name = QStringLiteral("B2");
    // Only the start moves, 10 m in x, so the second section is the first one shifted by 2 cm on
    // the plan. The layers alone tell which alignment a line belongs to.
    second.ax = 1010.0;
    content.axes.push_back(second);
    settings.distinguish[KxPlanSettings::Profiles] = 1;
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {6.0, 10.0}});
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {6.0, 10.0}}, QStringLiteral("B2"));
    Run();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].layer, QStringLiteral("ACHSE 1"));
    EXPECT_EQ(lines[1].layer, QStringLiteral("B2"));

    // The test sets no mask texts, so the names come from the defaults of KxPlanSettings. With
    // masks, line and label of one profile go to different layers: CS_ for the line and ST_ for
    // the label, each with the alignment's name.
    settings.useMask[KxPlanSettings::Profiles] = 1;
    Run();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(lines[1].layer, QStringLiteral("CS_B2"));
    EXPECT_EQ(labels[1].layer, QStringLiteral("ST_B2"));
}

TEST_F(KxPlanProfilesBuilderTest, ARefusedLabelGoesToTheHiddenLayer)
{
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {6.0, 10.0}});
    // Two identical sections want their labels in the same place. The first one occupies it in the
    // density map, so the second is refused; it is still written, but on the hidden layer.
    Add(KxProfile::kCrossSection, 10.0, {{-4.0, 10.0}, {6.0, 10.0}});
    KxDensityMap density;
    ASSERT_TRUE(density.Init(geometry.PlanRect(), 0.0));
    Run(&density);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].layer, QStringLiteral("PROFILE"));
    EXPECT_EQ(labels[1].layer, QStringLiteral("UNSICHTBAR"));
}

TEST_F(KxPlanProfilesBuilderTest, ALongSectionFollowsTheParallelWithTheArcAsOneBulge)
{
    // The section runs from station 2 to 30 at offset 3, across the start of the arc at station
    // 20.
    Add(KxProfile::kLongSection, 3.0, {{3.0, 2.0}, {3.0, 30.0}});
    EXPECT_EQ(Run(), 1);
    ASSERT_EQ(lines.size(), 1u) << "straight and arc form one line";
    const auto& v = lines[0].vertices;
    ASSERT_EQ(v.size(), 3u);
    ExpectVertex(v[0], At(2.0, 3.0), "first station");
    ExpectVertex(v[1], At(20.0, 3.0), "start of the arc");
    ExpectVertex(v[2], At(30.0, 3.0), "last station");
    // A bulge belongs to the vertex where its segment starts: none on the straight from v[0], the
    // arc's on v[1].
    EXPECT_DOUBLE_EQ(v[0].bulge, 0.0);
    // 10 m of a left turn of R = 20: theta = 0.5, bulge tan(theta / 4), counter-clockwise.
    EXPECT_NEAR(v[1].bulge, std::tan(0.125), 1e-9);
    EXPECT_EQ(lines[0].layer, QStringLiteral("PROFILE"));
}

TEST_F(KxPlanProfilesBuilderTest, ALongSectionThroughTheCentreOfItsCurveUsesTheCurvatureLimit)
{
    AxisShape tight;
    tight.name = QStringLiteral("ENG");
    tight.straight = 0.0;
    tight.radius = 2.0;
    tight.arc = 3.0;
    // A right turn puts the centre on the side of positive offsets, 2 m from the alignment, so the
    // parallel at offset 2.0 shrinks to the centre itself.
    tight.turn = -1;
    // As a transition the curve is divided into chords, not drawn as one bulge, which brings the
    // curvature into the number of vertices.
    tight.curvedKind = KxPlanAxis::kTransition;
    content.axes.push_back(tight);
    Add(KxProfile::kLongSection, 2.0, {{2.0, 0.5}, {2.0, 2.5}}, QStringLiteral("ENG"));
    // 2.0 - 1.9995 = 0.0005 m from the centre, hence the curvature 1 / 0.0005 = 2000. It is added
    // last because the vertex count below is taken from the last line.
    Add(KxProfile::kLongSection, 1.9995, {{1.9995, 0.5}, {1.9995, 2.5}}, QStringLiteral("ENG"));
    EXPECT_EQ(Run(), 1);
    for (const Drawn& line : lines)
        for (const tagPOLYVERTEX& p : line.vertices) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    ASSERT_FALSE(lines.empty());
    // At 0.5 mm from the centre the curvature 2000 is limited to 1000: chords of sqrt(8e-5 / (0.002 x 1000)) =
    // 6.32 mm over 2 m give 317 chords and 318 vertices (2000 would give 448 chords).
    const double chord = std::sqrt(8e-5 / (0.002 * 1000.0));
    // The 2 m are the stations from 0.5 to 2.5 on the alignment, not the length of the tiny
    // parallel. 2.0 / 0.0063246 = 316.2, rounded up to 317 chords, plus one for the closing
    // vertex.
    EXPECT_EQ(lines.back().vertices.size(), std::size_t(std::ceil(2.0 / chord)) + 1);
}
