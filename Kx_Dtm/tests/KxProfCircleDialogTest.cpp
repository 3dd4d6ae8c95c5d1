// The rounding task on plans of the terrain model: for a table of corners of horizons and Elling lines in the modes
// with a partner line, an inclination and at a point, sized by tangent length or radius and divided by sagitta,
// spacing or count, the arc touches both tangents as numpy has it (construction_checks.py: the centre at r from
// both tangents, every arc point at r from it, the tangent points at the tangent length or at r tan(delta / 2),
// within 1e-9 m, the segment count of the division); a ditch lies on the circle through both rims and its bottom
// and a too deep one is refused; sizes of 0 take their defaults; the inclination of a click beyond the line end;
// three ticked stations with the mask point missing in one.

#include "KxProfConstructionFixture.h"

#include "profile/ui/KxProfAddStdDialog.h"
#include "profile/ui/KxProfCircleDialog.h"
#include "profile/ui/KxProfIntersectDialog.h"

#include "app/KxCoreServices.h"
#include "framework/KxUndoMemory.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxCtrl.h"


#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace kxprofcircledialogtest
{
using kxprofconstructiontest::LinePoint;

// Opens the rounding dialog on plans drawn from small tables of line points, sets its controls as
// a user would and calls its handlers directly. The construction is first read from the dialog as
// vertex, arc and tangent polygon and checked against hand-set geometry and an external
// calculation. Some tests then confirm with OnOK and look at the lines of each station, the undo
// memory and the messages. The fixtures differ in what they draw, above all in the third station,
// which lacks a point or a crossing.
const std::vector<LinePoint> kArcRoof = {{-8, 100, "HZ01"}, {0, 102, "HZ01"}, {8, 100, "HZ01"}};
const std::vector<LinePoint> kArcFlat = {{-10, 100, "HZ02"}, {10, 100, "HZ02"}};
// It rises 8 on 20, so at x = 0 it is at 96 + 10 * 0.4 = 100 and crosses the flat line there; {10,
// 4} in the tables is its direction.
const std::vector<LinePoint> kArcRising = {{-10, 96, "HZ03"}, {10, 104, "HZ03"}};
// The first piece rises 2 on 5 and reaches height 100 at x = -6 + 2.5 = -3.5, the crossing with
// the flat horizon. The line turns at (-1, 101) and falls 1 on 5 from there.
const std::vector<LinePoint> kArcElling = {{-6, 99, "EP01"}, {-1, 101, "EP01"}, {4, 100, "EP01"}};

std::vector<LinePoint> ArcLines()
{
    // The roof must come first, because SetUp removes its top by the index 1.
    std::vector<LinePoint> lines = kArcRoof;
    for (const auto* more : {&kArcFlat, &kArcRising, &kArcElling})
        lines.insert(lines.end(), more->begin(), more->end());
    return lines;
}

/// The distance of the point from the line through a with the direction.
double LineDistance(const KxPoint& p, const KxPoint& a, const KxPoint& direction)
{
    // The cross product divided by the length of the direction is the perpendicular distance, so
    // the tables may give directions of any length except zero. The sense of the direction does
    // not matter either.
    const double length = std::hypot(direction.x, direction.y);
    return std::fabs((p.x - a.x) * direction.y - (p.y - a.y) * direction.x) / length;
}

class KxProfCircleDialogTest : public kxprofconstructiontest::ConstructionFixture
{
protected:
    using D = KxProfCircleDialog;
    using F = kxprofconstructiontest::Focusable<KxProfCircleDialog>;

    void SetUp() override
    {
        ConstructionFixture::SetUp();
        std::vector<LinePoint> withoutVertex = ArcLines();
        // Index 1 is the roof's top (0, 102). Without it the third station has a straight line
        // from (-8, 100) to (8, 100) and nothing to round at x = 0.
        withoutVertex.erase(withoutVertex.begin() + 1);
        // The empty entries leave the first two stations with the common lines; only the third
        // gets its own.
        DrawStations(ArcLines(), {{}, {}, withoutVertex});
    }
    // Sets the entry only; the tests call the dialog's handler themselves afterwards. A failed
    // assert leaves this helper but not the test that called it.
    static void Select(F& d, unsigned combo, int index)
    {
        auto* box = d.GetDlgItemAs<kxw::ComboBox>(int(combo));
        ASSERT_NE(box, nullptr);
        ASSERT_LT(index, box->GetCount());
        box->SetCurSel(index);
    }
    /// The task on the line in the mode with the reference entry, the sizes typed.
    std::unique_ptr<F> OpenIn(int lineNo, int lineSub, int mode, int reference)
    {
        std::unique_ptr<F> d = Open<D>(Profile(0), lineNo, lineSub, &*doc);
        Select(*d, D::kModeCombo, mode);
        // The mode is applied before the reference is chosen, so the entry is selected in the
        // state that belongs to the mode.
        d->OnPositionChanged();
        // At a point there is no reference to choose, and the argument is ignored in that mode.
        if (mode != D::kAtPoint) {
            Select(*d, D::kReferenceCombo, reference);
            d->UpdateConstruction();
        }
        return d;
    }
    void Click(F& d, double x, double y)
    {
        // The tests give terrain coordinates, while the dialog takes clicks in plan coordinates.
        // The first sheet converts them, as the dialog is open on the first profile.
        const KxPoint plan = sheets[0]->UtmToPlan(x, y);
        d.CatchCoords(plan.x, plan.y, 0.001, 1, nullptr, 0.0, nullptr);
    }
};
} // namespace kxprofcircledialogtest

using namespace kxprofcircledialogtest;

TEST_F(KxProfCircleDialogTest, TheArcTouchesBothTangentsAsNumpyHasIt)
{
    // param1 chooses the size, 0 for the tangent length and 1 for the radius; param2 chooses the
    // division, 0 for sagitta, 1 for spacing and 2 for count. Partner, mask and incline are used
    // only in the mode that needs them. The directions describe the two tangents through the
    // vertex as lines, without a length or sense.
    struct Case
    {
        const char* name;
        int lineNo, lineSub, mode, reference;
        const char* partner;
        const char* mask;
        const char* incline;
        int param1;
        const char* size;
        int param2;
        const char* division;
        KxPoint vertex, direction1, direction2;
    };
    // Both roof sides are inclined 1 in 4, so tan(delta / 2) is 0.25: a tangent length of 2.5
    // means a radius of 10, and a radius of 20 puts the tangent points 5 m from the top. The
    // inclination "- (2 : 3)" falls 2 on 3, hence the direction {3, -2} from the right end (8,
    // 100).
    const Case cases[] = {
        {"roof at its top, tangent length, spacing", 1, -1, 3, 0, "", "L2", "", 0, "2.5", 1, "1.0", {0, 102}, {8, 2},
         {8, -2}},
        {"roof at its top, radius, count", 1, -1, 3, 0, "", "L2", "", 1, "20", 2, "6", {0, 102}, {8, 2}, {8, -2}},
        {"roof at its top, radius, sagitta", 1, -1, 3, 0, "", "L2", "", 1, "12", 0, "0.01", {0, 102}, {8, 2},
         {8, -2}},
        {"flat line with the rising one, radius", 2, -1, 0, 0, "HZ03", "", "", 1, "10", 2, "4", {0, 100}, {1, 0},
         {10, 4}},
        {"flat line with the rising one, after", 2, -1, 0, 1, "HZ03", "", "", 0, "3", 1, "0.5", {0, 100}, {1, 0},
         {10, 4}},
        {"right end with an inclination", 1, -1, 1, 1, "", "", "- (2 : 3)", 1, "8", 2, "5", {8, 100}, {8, -2},
         {3, -2}},
        {"Elling line at its vertex", -1, 1, 3, 0, "", "S2", "", 1, "5", 0, "0.05", {-1, 101}, {5, 2}, {5, -1}},
        {"Elling line with the flat horizon", -1, 1, 0, 0, "HZ02", "", "", 0, "1.5", 2, "3", {-3.5, 100}, {5, 2},
         {1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<F> d = OpenIn(c.lineNo, c.lineSub, c.mode, c.reference);
        if (c.mode == D::kWithLine) {
            d->SetDlgItemText(int(D::kPartnerEdit), QString::fromLatin1(c.partner));
            // The handler is called by hand after the text is set, so that the dialog takes up the
            // partner before sizes are entered.
            d->OnPartnerLineEdited();
        }
        if (c.mode == D::kAtPoint) {
            d->SetDlgItemText(int(D::kMaskCombo), QString::fromLatin1(c.mask));
            d->OnMaskChanged();
        }
        if (c.mode == D::kWithInclination) d->SetDlgItemText(int(D::kInclineEdit), QString::fromLatin1(c.incline));
        Select(*d, D::kParam1Combo, c.param1);
        Select(*d, D::kParam2Combo, c.param2);
        // Only the edits of the chosen size and division are filled, so a construction that read
        // another edit would miss the expected result.
        d->SetDlgItemText(int(c.param1 ? D::kRadiusEdit : D::kTangentEdit), QString::fromLatin1(c.size));
        const unsigned divisionEdit = c.param2 == 0 ? D::kSagittaEdit : c.param2 == 1 ? D::kSpacingEdit : D::kCountEdit;
        d->SetDlgItemText(int(divisionEdit), QString::fromLatin1(c.division));
        d->OnParamsChanged();
        const std::vector<KxPoint>& arc = d->GetArc();
        // A fatal check, because front and back of the arc are used below and an empty arc has
        // neither.
        ASSERT_GE(arc.size(), 2u);
        EXPECT_NEAR(d->GetVertex().x, c.vertex.x, kClose);
        EXPECT_NEAR(d->GetVertex().y, c.vertex.y, kClose);
        // The tangent points lie on the two tangents, one on each.
        const bool firstOnOne = LineDistance(arc.front(), c.vertex, c.direction1) < kClose;
        const KxPoint& on1 = firstOnOne ? arc.front() : arc.back();
        const KxPoint& on2 = firstOnOne ? arc.back() : arc.front();
        EXPECT_LT(LineDistance(on1, c.vertex, c.direction1), kClose);
        EXPECT_LT(LineDistance(on2, c.vertex, c.direction2), kClose);
        const QString sizeKind = c.param1 ? QStringLiteral("radius") : QStringLiteral("tangent");
        // The tangent points themselves serve as the targets, since they tell on which side of the
        // vertex the arc lies, which the table's directions do not. Size and division are taken
        // from the values the dialog worked with, not from the typed text.
        const QJsonObject input{{"kind", "rounding"},
                                {"vertex", QJsonArray{c.vertex.x, c.vertex.y}},
                                {"towards1", QJsonArray{on1.x, on1.y}},
                                {"towards2", QJsonArray{on2.x, on2.y}},
                                {"size", QJsonArray{sizeKind, d->GetValues()[1]}},
                                {"division", QJsonArray{c.param2, d->GetValues()[2]}}};
        QString missing;
        const QStringList out = Oracle(input, missing);
        // Skipping returns from the whole test, so the remaining cases are not run either.
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ASSERT_EQ(out.size(), 5);
        // The first output holds the centre and, as third number, the radius; the third and fourth
        // hold the tangent points in the order of the targets, and the fifth the number of
        // segments.
        const std::vector<double> centre = Numbers(out[0]);
        const std::vector<double> t1 = Numbers(out[2]);
        const std::vector<double> t2 = Numbers(out[3]);
        EXPECT_NEAR(on1.x, t1[0], kClose);
        EXPECT_NEAR(on1.y, t1[1], kClose);
        EXPECT_NEAR(on2.x, t2[0], kClose);
        EXPECT_NEAR(on2.y, t2[1], kClose);
        for (std::size_t k = 0; k < arc.size(); ++k)
            EXPECT_NEAR(std::hypot(arc[k].x - centre[0], arc[k].y - centre[1]), centre[2], kClose) << k;
        // An open arc has one point more than it has segments.
        EXPECT_EQ(static_cast<int>(arc.size()) - 1, static_cast<int>(Numbers(out[4])[0]));
    }
}

TEST_F(KxProfCircleDialogTest, ADitchLiesOnTheCircleThroughItsRimsAndBottomAndATooDeepOneIsRefused)
{
    // "Rechts an Horizont": the ditch begins at the right end (8, 100) of the roof.
    for (const auto& [width, depth] : {std::pair{3.0, 1.0}, std::pair{4.0, 0.4}, std::pair{2.5, 1.248}}) {
        SCOPED_TRACE(depth);
        std::unique_ptr<F> d = OpenIn(1, -1, D::kDitch, 1);
        d->SetDlgItemText(int(D::kWidthEdit), QString::number(width));
        d->SetDlgItemText(int(D::kDepthEdit), QString::number(depth));
        Select(*d, D::kParam2Combo, 2);
        d->SetDlgItemText(int(D::kCountEdit), QStringLiteral("8"));
        d->OnParamsChanged();
        const QJsonObject input{{"kind", "ditch"},
                                {"rim1", QJsonArray{8.0, 100.0}},
                                {"rim2", QJsonArray{8.0 + width, 100.0}},
                                {"depth", depth}};
        QString missing;
        const QStringList out = Oracle(input, missing);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        const std::vector<double> centre = Numbers(out[0]);
        // With half the width as half chord, r = ((w / 2)^2 + d^2) / (2 d): a width of 3 and a
        // depth of 1 give (2.25 + 1) / 2 = 1.625.
        EXPECT_NEAR(centre[2], (width * width / 4.0 + depth * depth) / (2.0 * depth), kClose);
        const std::vector<KxPoint>& arc = d->GetArc();
        // A count of 8 gives 8 segments and thus 9 points, both rims included.
        ASSERT_EQ(arc.size(), 9u);
        for (std::size_t k = 0; k < arc.size(); ++k)
            EXPECT_NEAR(std::hypot(arc[k].x - centre[0], arc[k].y - centre[1]), centre[2], kClose) << k;
        EXPECT_NEAR(arc.front().x, 8.0, kClose);
        EXPECT_NEAR(arc.back().x, 8.0 + width, kClose);
    }
    std::unique_ptr<F> deep = OpenIn(1, -1, D::kDitch, 1);
    deep->SetDlgItemText(int(D::kWidthEdit), QStringLiteral("2.5"));
    // Half of 2.5 less a millimetre is 1.249. The depth 1.248 in the loop above is still accepted,
    // while 1.2495 is beyond the limit although it is less than half the width.
    deep->SetDlgItemText(int(D::kDepthEdit), QStringLiteral("1.2495"));
    deep->OnParamsChanged();
    EXPECT_TRUE(deep->GetArc().empty()) << "deeper than half the width less a millimetre";
    // The answer must be queued before OnOK, which asks the question while it runs.
    feedback.AnswerNext(-2);
    deep->OnOK();
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().back().question.textId, D::kNoPointText);
    EXPECT_EQ(Line(0, 1).size(), kArcRoof.size()) << "answered \"&Abbrechen\", nothing changes";
}

TEST_F(KxProfCircleDialogTest, SizesBelowAMillimetreTakeTheirDefaults)
{
    struct Case
    {
        int param1, param2;
        const char* text;
        double size, division;
    };
    // A zero gives the default of the chosen kind: radius 5, tangent length 1, count 5, sagitta
    // 0.01 and spacing 0.5. "0.0004" is below a millimetre and is treated the same way. "-7" is
    // not replaced but loses its sign and gives 7.
    const Case cases[] = {{1, 2, "0", 5.0, 5.0}, {0, 0, "0", 1.0, 0.01}, {0, 1, "0.0004", 1.0, 0.5},
                          {1, 1, "-7", 7.0, 7.0}};
    for (const Case& c : cases) {
        D::Texts texts;
        // All five edits hold the same text, so the differing results can only come from the
        // chosen kinds.
        texts.tangent = texts.radius = texts.sagitta = texts.spacing = texts.count = QString::fromLatin1(c.text);
        std::array<int, 4> kinds{};
        std::array<double, 4> values{};
        D::Construction(D::kAtPoint, c.param1, c.param2, 0, texts, kinds, values);
        EXPECT_EQ(kinds[1], c.param1) << c.text;
        EXPECT_EQ(kinds[2], c.param2) << c.text;
        EXPECT_EQ(values[1], c.size) << c.text;
        EXPECT_EQ(values[2], c.division) << c.text;
    }
}

TEST_F(KxProfCircleDialogTest, AClickBeyondTheLineEndGivesTheInclination)
{
    std::unique_ptr<F> d = OpenIn(1, -1, D::kWithInclination, 1);
    d->SetDlgItemText(int(D::kInclineEdit), QStringLiteral("- (2 : 3)"));
    // The offsets count from the line's right end (8, 100). Going 10 along and 2 up gives 1 : 5,
    // and 2 down gives the same with a minus. The third click is only 5 mm along, too little for
    // an inclination, and must leave the text of the second click, so the order of the entries
    // matters.
    for (const auto& [dx, dy, text] : {std::tuple{10.0, 2.0, "1 : 5.0000"}, std::tuple{10.0, -2.0, "- 1 : 5.0000"},
                                       std::tuple{0.005, 2.0, "- 1 : 5.0000"}}) {
        Click(*d, 8.0 + dx, 100.0 + dy);
        EXPECT_EQ(d->GetDlgItemText(int(D::kInclineEdit)), QString::fromLatin1(text)) << dx << ' ' << dy;
    }
}

TEST_F(KxProfCircleDialogTest, TheArcGoesIntoTheStationsThatHaveTheMaskPointUnderOneUndoId)
{
    std::unique_ptr<F> d = OpenIn(1, -1, D::kAtPoint, 0);
    d->SetDlgItemText(int(D::kMaskCombo), QStringLiteral("L2"));
    d->OnMaskChanged();
    Select(*d, D::kParam2Combo, 2);
    d->SetDlgItemText(int(D::kCountEdit), QStringLiteral("4"));
    d->OnParamsChanged();
    // Four segments make five points. They replace the roof's top, so a rounded line has its two
    // ends and these five, 7 in all.
    ASSERT_EQ(d->GetArc().size(), 5u);
    CheckAll(*d);
    d->OnOK();
    // Station 140 lacks the roof's top: "L2" is its right end there, which is no vertex to round.
    EXPECT_EQ(Line(0, 1).size(), 2u + 5u);
    EXPECT_EQ(Line(1, 1).size(), 2u + 5u);
    EXPECT_EQ(Line(2, 1).size(), 2u);
    KxUndoMemory* first = sets[0]->GetUndo();
    KxUndoMemory* second = sets[1]->GetUndo();
    // The check for positions above 0 is fatal because the code below reads the entry before the
    // position, which is the latest one.
    ASSERT_TRUE(first && second && first->GetPos() > 0 && second->GetPos() > 0);
    EXPECT_NE(first->GetID(first->GetPos() - 1), 0u);
    // Each station has its own undo memory; the shared id other than 0 marks the entries as one
    // action.
    EXPECT_EQ(first->GetID(first->GetPos() - 1), second->GetID(second->GetPos() - 1));
}

namespace kxprofcircledialogtest
{
/// Plans whose points lie on the mixed horizon.
class KxProfMixedHorizonTest : public kxprofconstructiontest::ConstructionFixture
{
protected:
    void SetUp() override
    {
        ConstructionFixture::SetUp();
        DrawStations({{-5, 100, ""}, {0, 101, ""}, {5, 100.5, ""}});
    }
};
} // namespace kxprofcircledialogtest

TEST_F(KxProfMixedHorizonTest, TheTasksOnTheMixedHorizonGiveNewPointsTheDefaultTypeWithoutAsking)
{
    ASSERT_EQ(Line(0, 0).size(), 3u);
    KxObjectType* standard = KxCoreServices::Get().GetObjectTypes()->GetDefObjectType(0);
    ASSERT_NE(standard, nullptr);
    // A horizon code for the mixed horizon would open the object type creation first (an unscripted dialog).
    EXPECT_EQ(Open<KxProfCircleDialog>(Profile(0), 0, -1, &*doc)->GetObjInfo().pObjType, standard);
    EXPECT_EQ(Open<KxProfIntersectDialog>(Profile(0), 0, -1, &*doc)->GetObjInfo().pObjType, standard);
    EXPECT_EQ(Open<KxProfAddStdDialog>(Profile(0), 0, &*doc)->GetObjInfo().pObjType, standard);
    EXPECT_TRUE(modal.dialogs().isEmpty());
}

namespace kxprofcircledialogtest
{
/// The flat horizon 2 and the rising horizon 3 cross at every station but 140, where horizon 3 runs above.
class KxProfCircleMissingCrossingTest : public kxprofconstructiontest::ConstructionFixture
{
protected:
    void SetUp() override
    {
        ConstructionFixture::SetUp();
        std::vector<LinePoint> lines = kArcFlat;
        lines.insert(lines.end(), kArcRising.begin(), kArcRising.end());
        std::vector<LinePoint> above = kArcFlat;
        for (LinePoint p : kArcRising) {
            // The loop variable is a copy, so the shared table stays unchanged. Raised by 10, the
            // line runs from 106 to 114 and stays above the flat one at 100 over its whole length.
            p.y += 10.0;
            above.push_back(p);
        }
        DrawStations(lines, {{}, {}, above});
    }
};
} // namespace kxprofcircledialogtest

TEST_F(KxProfCircleMissingCrossingTest, AStationWithoutTheIntersectionIsReportedAndTheOthersAreRounded)
{
    QString summary;
    // The summary has to be caught before OnOK, since it appears during that call.
    CatchSummary(&summary);
    auto d = Open<KxProfCircleDialog>(Profile(0), 2, -1, &*doc);
    d->SetDlgItemText(int(KxProfCircleDialog::kPartnerEdit), QStringLiteral("HZ03"));
    d->OnPartnerLineEdited();
    d->SetDlgItemText(int(KxProfCircleDialog::kRadiusEdit), QStringLiteral("10"));
    d->OnParamsChanged();
    ASSERT_GE(d->GetArc().size(), 2u);
    // Two points of the flat line plus the arc, worked out before OnOK. As the corner lies inside
    // the line, the arc also replaces the end beyond it, which is why one point fewer is expected
    // below.
    const std::size_t rounded = 2 + d->GetArc().size();
    CheckAll(*d);
    d->OnOK();
    EXPECT_EQ(Line(0, 2).size(), rounded - 1) << "the arc takes the place of the corner's side beyond it";
    EXPECT_EQ(Line(1, 2).size(), Line(0, 2).size());
    EXPECT_EQ(Line(2, 2).size(), kArcFlat.size()) << "no crossing at 140";
    EXPECT_TRUE(summary.contains(QStringLiteral("Es sind Fehler aufgetreten."))) << summary.toStdString();
    // The summary says only that errors occurred; the missing intersection itself is named in the
    // written log.
    const QString log = WrittenFiles();
    EXPECT_TRUE(log.contains(QStringLiteral("Der Schnittpunkt '1SP' wurde nicht gefunden."))) << log.toStdString();
}

TEST_F(KxProfCircleDialogTest, TheTangentPolygonStopsAtTheEndOfTheEditedLineThatTheArcReachesBeyond)
{
    // polygonEnd is where the tangent polygon must end on the edited line, which differs from the
    // arc's own end when the tangent length exceeds what the line offers.
    struct Case
    {
        const char* name;
        int lineNo, lineSub, reference;
        const char* partner;
        const char* tangent;
        KxPoint polygonEnd;
    };
    // HZ02 runs flat from -10 to 10 and meets the rising HZ03 at (0, 100). EP01 meets HZ02 at (-3.5, 100), 2.69 m
    // after its start (-6, 99) and before it turns at (-1, 101). The end at the edited line: on side +1 the first
    // arc point, on side -1 the last; with 4 m on the Elling line after the crossing it stays on its course.
    const KxPoint start(-6.0, 99.0);
    const Case cases[] = {
        {"horizon, before the crossing", 2, -1, 0, "HZ03", "12", {-10.0, 100.0}},
        {"horizon, after the crossing", 2, -1, 1, "HZ03", "12", {10.0, 100.0}},
        {"horizon, within", 2, -1, 0, "HZ03", "4", {-4.0, 100.0}},
        {"Elling line, before the crossing right", -1, 1, 0, "HZ02", "4", start},
        {"Elling line, before the crossing left", -1, 1, 1, "HZ02", "4", start},
        {"Elling line, after the crossing", -1, 1, 2, "HZ02", "4", {-3.5 + 4.0 * 5.0 / std::sqrt(29.0),
                                                                    100.0 + 4.0 * 2.0 / std::sqrt(29.0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<F> d = OpenIn(c.lineNo, c.lineSub, D::kWithLine, c.reference);
        d->SetDlgItemText(int(D::kPartnerEdit), QString::fromLatin1(c.partner));
        d->OnPartnerLineEdited();
        Select(*d, D::kParam1Combo, 0);
        Select(*d, D::kParam2Combo, 2);
        d->SetDlgItemText(int(D::kTangentEdit), QString::fromLatin1(c.tangent));
        d->SetDlgItemText(int(D::kCountEdit), QStringLiteral("4"));
        d->OnParamsChanged();
        const std::vector<KxPoint>& arc = d->GetArc();
        const std::vector<KxPoint>& polygon = d->GetTangentPoints();
        ASSERT_GE(arc.size(), 2u);
        // The polygon is tangent point, vertex, tangent point, so the fixed index 1 below is the
        // vertex.
        ASSERT_EQ(polygon.size(), 3u);
        // The side tells which end of the polygon belongs to the edited line: the front for 1,
        // otherwise the back. The opposite end belongs to the partner and must match the arc
        // exactly, without being cut.
        const bool first = d->GetSide1() == 1;
        const KxPoint& end = first ? polygon.front() : polygon.back();
        EXPECT_NEAR(end.x, c.polygonEnd.x, kClose);
        EXPECT_NEAR(end.y, c.polygonEnd.y, kClose);
        // The vertex and the partner's tangent point stay.
        EXPECT_NEAR(polygon[1].x, d->GetVertex().x, kClose);
        EXPECT_NEAR(polygon[1].y, d->GetVertex().y, kClose);
        const KxPoint& other = first ? polygon.back() : polygon.front();
        const KxPoint& otherArc = first ? arc.back() : arc.front();
        EXPECT_NEAR(other.x, otherArc.x, kClose);
        EXPECT_NEAR(other.y, otherArc.y, kClose);
    }
}
