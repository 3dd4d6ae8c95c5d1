// The intersection task on plans of the terrain model: five crossings at the places GDAL/ogr Intersection gives
// (line_intersections.py, within 1e-9 m) labelled 1SP/SP5 to 5SP/SP1, a click near the second giving 2SP and near
// the fourth SP2, the insert check cleared and disabled by an offset of 0.002 m and kept at 0.001 m, the cut taking
// the points before or after the crossing, the inclination of a click beside the reference point, and a station
// without the chosen crossing reported while the others take it.

#include "KxProfConstructionFixture.h"

#include "profile/ui/KxProfIntersectDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawDesc.h"
#include "platform/KxCtrl.h"

#include <QJsonArray>

#include <algorithm>

namespace kxprofintersectdialogtest
{
using kxprofconstructiontest::LinePoint;

// Horizon 1, nearly level between 99.8 and 100.3, so that a line swinging between about 99 and 101
// crosses it on each swing.
const std::vector<LinePoint> kCutGently = {{-10, 100, "HZ01"}, {0, 100.3, "HZ01"}, {10, 99.8, "HZ01"}};
// Horizon 2 changes from one side of horizon 1 to the other on each of its first five segments.
// The last one, from 101.5 to 101, stays above, so there are five crossings.
const std::vector<LinePoint> kCutFiveTimes = {{-9, 99, "HZ02"}, {-7, 101, "HZ02"}, {-4, 99, "HZ02"}, {-1, 101, "HZ02"},
                                           {2, 99.5, "HZ02"}, {6, 101.5, "HZ02"}, {9, 101, "HZ02"}};
/// Station 140 crosses once only.
const std::vector<LinePoint> kCutOnce = {{-9, 99, "HZ02"}, {9, 101.5, "HZ02"}};

// Joins two lines into one drawing. The first is taken by value and extended, so the shared
// constants stay unchanged; the name in each point keeps the horizons apart.
std::vector<LinePoint> CutJoin(std::vector<LinePoint> a, const std::vector<LinePoint>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Writes the points as x, y, x, y in one flat array, the form in which the lines are handed to the
// Python script.
QJsonArray CutFlat(const std::vector<LinePoint>& points)
{
    QJsonArray flat;
    for (const LinePoint& p : points)
        flat << p.x << p.y;
    return flat;
}

QString CutLabelText(const tagDRAWDESC* label)
{
    const char16_t* text = KxDrawDesc::TextAt(label, KxDrawDesc::kTextSlots);
    return QString::fromUtf16(text, KxDrawDesc::TextLength(text));
}

// Draws both horizons at three stations and opens the dialog on them. Input is simulated by
// setting a control and then calling the handler that evaluates it, so the order of these two
// steps matters in every test.
class KxProfIntersectDialogTest : public kxprofconstructiontest::ConstructionFixture
{
protected:
    using D = KxProfIntersectDialog;
    using F = kxprofconstructiontest::Focusable<KxProfIntersectDialog>;

    void SetUp() override
    {
        ConstructionFixture::SetUp();
        // The base class has to be set up before anything is drawn. An empty list leaves a station
        // with the common lines; the third station gets its own, with a single crossing.
        DrawStations(CutJoin(kCutGently, kCutFiveTimes), {{}, {}, CutJoin(kCutGently, kCutOnce)});
    }
    /// The task on horizon 1 cutting with horizon 2.
    std::unique_ptr<F> OpenWithHorizon2()
    {
        std::unique_ptr<F> d = Open<D>(Profile(0), 1, -1, &*doc);
        d->SetDlgItemText(int(D::kCutLineEdit), QStringLiteral("HZ02"));
        // The handler reads the name set just before and works out the crossings, so the tests can
        // ask for them as soon as this returns.
        d->OnCutLineChanged();
        return d;
    }
    /// A left click at the profile point.
    void Click(D& d, double x, double y)
    {
        // The dialog takes clicks in plan coordinates, so the profile point is first converted
        // through the sheet of the first station.
        const KxPoint plan = sheets[0]->UtmToPlan(x, y);
        d.CatchCoords(plan.x, plan.y, 0.001, 1, nullptr, 0.0, nullptr);
    }
    static QString Label(D& d) { return d.GetDlgItemText(int(KxEditProfDialog::kLabelCombo)).trimmed(); }
};
} // namespace kxprofintersectdialogtest

using namespace kxprofintersectdialogtest;

TEST_F(KxProfIntersectDialogTest, FiveCrossingsLieWhereOgrPutsThemAndAreLabelledFromBothEnds)
{
    std::unique_ptr<F> d = OpenWithHorizon2();
    ASSERT_NE(d->GetCutProfile(), nullptr);
    ASSERT_EQ(d->GetIntersectionCount(), 5);
    QString missing;
    QString error;
    const QJsonObject input{{"kind", "cross"}, {"line1", CutFlat(kCutGently)}, {"line2", CutFlat(kCutFiveTimes)},
                            {"shift1", 0.0},   {"shift2", 0.0},           {"parallel", 0},
                            {"extend1", 0},    {"extend2", 0}};
    const QStringList out = kxtest::RunPythonOracle(
        kxtest::DataPath(QStringLiteral("profile_plans/line_intersections.py")),
        {QString::fromUtf8(QJsonDocument(input).toJson(QJsonDocument::Compact))}, missing, error);
    // A missing Python environment skips the test, whereas an error of the script itself fails it.
    if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(out.size(), 5);
    for (int k = 0; k < 5; ++k) {
        const std::vector<double> v = Numbers(out[k]);
        EXPECT_NEAR(d->GetIntersectionsX()[static_cast<std::size_t>(k)], v[0], kClose) << k;
        EXPECT_NEAR(d->GetIntersectionsY()[static_cast<std::size_t>(k)], v[1], kClose) << k;
    }
    const std::vector<tagDRAWDESC*>* labels = d->GetLabels();
    ASSERT_NE(labels, nullptr);
    QStringList texts;
    // The labels may include other drawing elements, so the texts are picked out. Each text counts
    // the crossing from both ends, and with five crossings the two numbers add up to 6: the second
    // from the left is the fourth from the right.
    for (const tagDRAWDESC* e : *labels)
        if (e->nType == kDrawText) texts << CutLabelText(e);
    EXPECT_EQ(texts, (QStringList{"1SP/SP5", "2SP/SP4", "3SP/SP3", "4SP/SP2", "5SP/SP1"}));
}

TEST_F(KxProfIntersectDialogTest, AClickChoosesTheNearestCrossingCountedFromTheNearerEnd)
{
    std::unique_ptr<F> d = OpenWithHorizon2();
    ASSERT_EQ(d->GetIntersectionCount(), 5);
    // The crossing is an index from 0, the label counts from 1 and from the nearer end: index 3 of
    // five is SP2. The middle one, index 2, is as far from either end and is left out.
    const struct
    {
        int crossing;
        const char* label;
    } cases[] = {{1, "2SP"}, {3, "SP2"}, {0, "1SP"}, {4, "SP1"}};
    for (const auto& c : cases) {
        // A click fills the field that has the focus, so the label field is focused again before
        // each one. The click is 0.05 beside the crossing, so the nearest one really has to be
        // searched for.
        d->GotoCtrl(KxEditProfDialog::kLabelCombo);
        const std::size_t k = static_cast<std::size_t>(c.crossing);
        Click(*d, d->GetIntersectionsX()[k] + 0.05, d->GetIntersectionsY()[k] + 0.05);
        EXPECT_EQ(Label(*d), QString::fromLatin1(c.label)) << c.crossing;
    }
}

TEST_F(KxProfIntersectDialogTest, AnOffsetAboveAMillimetreClearsAndDisablesTheInsertCheck)
{
    std::unique_ptr<F> d = OpenWithHorizon2();
    for (const auto& [offset, kept] : {std::pair{"0.001", true}, std::pair{"0.002", false}, std::pair{"-0.002", false}}) {
        SCOPED_TRACE(offset);
        // One dialog serves all cases. The offset goes back to zero first, which enables the check
        // again, and then the check is set, so each case begins from the same state.
        d->SetDlgItemText(int(D::kOffsetEdit), QStringLiteral("0.000"));
        d->OnOffsetChanged();
        d->CheckDlgButton(int(D::kInsertCheck), 1);
        d->SetDlgItemText(int(D::kOffsetEdit), QString::fromLatin1(offset));
        d->OnOffsetChanged();
        // Exactly 0.001 still counts as no offset, and the negative case shows that the amount
        // decides, not the sign.
        EXPECT_EQ(d->IsDlgButtonChecked(int(D::kInsertCheck)), kept ? 1 : 0);
        EXPECT_EQ(d->GetDlgItem(int(D::kInsertCheck))->IsWindowEnabled(), kept);
    }
}

// The second crossing lies at about x = -5.69, y = 100.13. Cutting before it removes the point at
// -10 and leaves the crossing, 0 and 10; cutting after it leaves -10 and the crossing. The
// crossing must become a point of the line in both cases.
TEST_F(KxProfIntersectDialogTest, TheCutTakesThePointsBeforeOrAfterTheCrossing)
{
    for (int side : {0, 1}) {
        SCOPED_TRACE(side);
        std::unique_ptr<F> d = OpenWithHorizon2();
        d->SetDlgItemText(int(KxEditProfDialog::kLabelCombo), QStringLiteral("2SP"));
        d->OnIntersectionInputChanged();
        const double x = d->GetIntersectionsX()[1];
        const double y = d->GetIntersectionsY()[1];
        d->CheckDlgButton(int(D::kCutCheck), 1);
        d->OnCutFlagChanged();
        // Both buttons are set explicitly, so that exactly one of the two is on, whatever the
        // dialog had preset.
        d->CheckDlgButton(int(side ? D::kCutAfterRadio : D::kCutBeforeRadio), 1);
        d->CheckDlgButton(int(side ? D::kCutBeforeRadio : D::kCutAfterRadio), 0);
        d->OnOK();
        const std::vector<KxPoint> line = Line(0, 1);
        ASSERT_FALSE(line.empty());
        bool hasCrossing = false;
        for (const KxPoint& p : line) {
            hasCrossing = hasCrossing || (std::fabs(p.x - x) < kClose && std::fabs(p.y - y) < kClose);
            if (side == 0)
                EXPECT_GE(p.x, x - kClose);
            else
                EXPECT_LE(p.x, x + kClose);
        }
        EXPECT_TRUE(hasCrossing);
        sets[0]->Undo();
        EXPECT_EQ(Line(0, 1).size(), kCutGently.size()) << "one undo step brings the line back";
    }
}

// From the reference point (-9, 99) the click at x = -7 is 2 m away and 0.04 m higher, and 2 /
// 0.04 = 50 gives 1 : 50. With 0.04 m lower the sign stands in front of the ratio.
TEST_F(KxProfIntersectDialogTest, AClickBesideTheReferencePointGivesTheInclination)
{
    std::unique_ptr<F> d = Open<D>(Profile(0), 1, -1, &*doc);
    auto* modes = d->GetDlgItemAs<kxw::ComboBox>(int(D::kModeCombo));
    ASSERT_NE(modes, nullptr);
    // The mode has to be switched before the reference line is entered; the handler runs after
    // each of the two changes.
    modes->SetCurSel(1);
    d->OnCutLineChanged();
    d->SetDlgItemText(int(KxEditProfDialog::kRefLineEdit), QStringLiteral("HZ02"));
    d->OnCutLineChanged();
    ASSERT_EQ(d->GetMode(), 1);
    // The reference point "L1" of horizon 2 is (-9, 99).
    for (const auto& [dy, text] : {std::pair{0.04, "1 : 50.0000"}, std::pair{-0.04, "- 1 : 50.0000"}}) {
        d->GotoCtrl(D::kInclineEdit);
        Click(*d, -7.0, 99.0 + dy);
        EXPECT_EQ(d->GetDlgItemText(int(D::kInclineEdit)), QString::fromLatin1(text));
    }
}

// SP3 counts from the right end. It exists where there are five crossings but not at the third
// station with its single one. The failure there must not stop the other stations, whose lines
// each gain one point, from 3 to 4, while the third line keeps its 3.
TEST_F(KxProfIntersectDialogTest, AStationWithoutTheChosenCrossingIsReportedAndTheOthersTakeIt)
{
    QString summary;
    // Has to be in place before OK, because the summary appears while OK is being carried out.
    CatchSummary(&summary);
    std::unique_ptr<F> d = OpenWithHorizon2();
    d->SetDlgItemText(int(KxEditProfDialog::kLabelCombo), QStringLiteral("SP3"));
    d->OnIntersectionInputChanged();
    // Ticks the stations, so that OK works on the other profiles as well as the one the dialog was
    // opened on.
    CheckAll(*d);
    d->OnOK();
    EXPECT_EQ(Line(0, 1).size(), kCutGently.size() + 1);
    EXPECT_EQ(Line(1, 1).size(), kCutGently.size() + 1);
    EXPECT_EQ(Line(2, 1).size(), kCutGently.size()) << "station 140 crosses once";
    EXPECT_TRUE(summary.contains(QStringLiteral("Es sind Fehler aufgetreten."))) << summary.toStdString();
    // The error file of the working folder names the station and the label.
    const QString log = WrittenFiles();
    EXPECT_TRUE(log.contains(QStringLiteral("Der Schnittpunkt 'SP3' wurde nicht gefunden."))) << log.toStdString();
}
