// The standard profile task on plans of the terrain model: a template placed at the axis, at the right and the left
// end of the clicked horizon and at a mask point, with absolute and relative distance and height, previewed and
// inserted where numpy puts it (construction_checks.py, within 1e-9 m) in the ticked stations; switching a mode
// leaves the preview in place; unnamed template points take their running numbers; a station without the mask point
// stays as it was; the questions 11713 and 11715.

#include "KxProfConstructionFixture.h"

#include "profile/ui/KxProfAddStdDialog.h"

#include "api/KxProfiles.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "utilities/KxArrays.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace kxprofaddstddialogtest
{
using kxprofconstructiontest::LinePoint;

/// Horizon 1 of station 100 (the other stations take their own).
const std::vector<LinePoint> kStdHorizon = {{-6, 100.2, "HZ01"}, {-2, 100.9, "HZ01"}, {3, 100.5, "HZ01"}, {7, 101.3, "HZ01"}};
// The first horizon moved by 1 to the right and 0.5 up. A template placed by the wrong station's
// reference would therefore miss by a clear amount.
const std::vector<LinePoint> kStdShifted = {{-5, 100.7, "HZ01"}, {-1, 101.4, "HZ01"}, {4, 101.0, "HZ01"}, {8, 101.8, "HZ01"}};
/// Station 140 has two points only: the mask "L3" finds nothing there.
const std::vector<LinePoint> kStdShort = {{-4, 100.0, "HZ01"}, {4, 100.4, "HZ01"}};

/// The template: three points, the middle one without a name.
std::unique_ptr<KxProfile> StdTemplate()
{
    auto profile = std::make_unique<KxProfile>(QStringLiteral("RQ 10.5"));
    // Here y is the height. It goes into the fourth argument of AddPoint, and the station of the
    // template is 0.
    const struct
    {
        const char* name;
        double x, y;
    } points[] = {{"S1", 0.0, 0.0}, {"", 2.0, -0.5}, {"S3", 4.0, -0.4}};
    // Names are padded on the left to the fixed length, so the empty name becomes a name of
    // blanks. That is the point which has to get a running number on insertion.
    for (const auto& p : points)
        profile->AddPoint(QString::fromLatin1(p.name).rightJustified(KxProfile::kNameLength), p.x, 0.0, p.y, nullptr,
                          7);
    return profile;
}

// Turns the points into x, y, x, y and so on, the form in which the calculation outside the
// program receives them.
QJsonArray StdFlat(const std::vector<KxPoint>& points)
{
    QJsonArray flat;
    for (const KxPoint& p : points)
        flat << p.x << p.y;
    return flat;
}

// The tests drive the dialog through its controls and handlers, and compare its preview or the
// stations after OnOK with places calculated independently by numpy.
class KxProfAddStdDialogTest : public kxprofconstructiontest::ConstructionFixture
{
protected:
    using D = KxProfAddStdDialog;
    using F = kxprofconstructiontest::Focusable<KxProfAddStdDialog>;

    void SetUp() override
    {
        ConstructionFixture::SetUp();
        // Afterwards horizon 1 has 4, 4 and 2 points in the stations with index 0, 1 and 2. The
        // tests derive the expected sizes from these lines.
        DrawStations(kStdHorizon, {{}, kStdShifted, kStdShort});
    }
    std::unique_ptr<F> OpenOnHorizon() { return Open<D>(Profile(0), 1, &*doc); }
    static void Select(D& d, unsigned combo, int index)
    {
        auto* box = d.GetDlgItemAs<kxw::ComboBox>(int(combo));
        ASSERT_NE(box, nullptr);
        // An entry that the combo box does not offer fails here instead of leaving the old
        // selection in force. The tests call the matching handler themselves after selecting.
        ASSERT_LT(index, box->GetCount());
        box->SetCurSel(index);
    }
    /// The numpy places of the template points for the dialog's state on the horizon points of a station.
    std::vector<KxPoint> Expected(const D& d, double dx, double dy, const std::vector<KxPoint>& horizon,
                                  const KxPoint* point, QString& missing)
    {
        // Modes and placement are read from the dialog and not from the test's table, so the
        // calculation follows what the dialog really has set. The point is null unless the caller
        // gives one.
        QJsonObject input{{"kind", "standard"},
                          {"template", StdFlat({{0.0, 0.0}, {2.0, -0.5}, {4.0, -0.4}})},
                          {"dx", dx},
                          {"dy", dy},
                          {"fromReference", d.GetDistanceMode()},
                          {"heightRef", d.GetHeightMode()},
                          {"placement", d.GetPlacement()},
                          {"horizon", StdFlat(horizon)},
                          {"point", point ? QJsonValue(QJsonArray{point->x, point->y}) : QJsonValue()},
                          // Alignment "A" rises 1 % from 100 m at station 0.
                          {"gradient", 101.0}};
        std::vector<KxPoint> expected;
        // Lines that do not hold exactly two numbers are passed over. If the calculation cannot
        // run, the reason is left in missing, and the callers then skip the test instead of
        // failing it.
        for (const QString& line : Oracle(input, missing)) {
            const std::vector<double> v = Numbers(line);
            if (v.size() == 2) expected.emplace_back(v[0], v[1]);
        }
        return expected;
    }
    static void ExpectSame(const std::vector<KxPoint>& actual, const std::vector<KxPoint>& expected)
    {
        // Must be an assertion: with different sizes the loop would read beyond the shorter list.
        // The points are compared by position, so both lists need the same order.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t k = 0; k < actual.size(); ++k) {
            EXPECT_NEAR(actual[k].x, expected[k].x, kClose) << k;
            EXPECT_NEAR(actual[k].y, expected[k].y, kClose) << k;
        }
    }
    /// The points of horizon 1 that are not in the station's own fixture line.
    std::vector<KxPoint> Added(int station, const std::vector<LinePoint>& own) const
    {
        std::vector<KxPoint> added;
        for (const KxPoint& p : Line(station, 1)) {
            bool old = false;
            // A point counts as the station's own when both coordinates agree within 1e-12. A
            // template point falling exactly on one of them would be missing from the result.
            for (const LinePoint& o : own)
                old = old || (std::fabs(o.x - p.x) < 1e-12 && std::fabs(o.y - p.y) < 1e-12);
            if (!old) added.push_back(p);
        }
        // Brings the new points into ascending x, the order of the template and so of the
        // calculated places.
        std::sort(added.begin(), added.end(), [](const KxPoint& a, const KxPoint& b) { return a.x < b.x; });
        return added;
    }
};
} // namespace kxprofaddstddialogtest

using namespace kxprofaddstddialogtest;

TEST_F(KxProfAddStdDialogTest, EachPlacementAndModeLandsWhereNumpyPutsIt)
{
    struct Case
    {
        int placement;
        int distanceMode;
        int heightMode;
        double dx, dy;
        const char* mask;
    };
    // Placement 3 takes the mask's point; 0 at the axis with the gradient.
    const Case cases[] = {{0, 0, 1, 1.5, 0.2, ""},       {0, 0, 0, -3.0, 100.5, ""}, {1, 1, 1, 0.5, -0.2, ""}, {1, 0, 0, 12.0, 99.0, ""}, {2, 1, 1, -4.5, 0.3, ""},
                          {2, 1, 0, -1.0, 100.0, ""}, {3, 1, 1, 0.25, 0.1, "L3"}, {3, 0, 1, 6.0, -0.3, "R2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "placement " << c.placement << " modes " << c.distanceMode << '/'
                                        << c.heightMode);
        std::unique_ptr<F> d = OpenOnHorizon();
        d->SetStdProfile(StdTemplate());
        Select(*d, D::kPlacementCombo, c.placement);
        d->OnPlacementChanged();
        d->SetDlgItemText(int(D::kMaskEdit), QString::fromLatin1(c.mask));
        d->OnMaskChanged();
        Select(*d, D::kDistanceModeCombo, c.distanceMode);
        d->OnDistanceModeChanged();
        Select(*d, D::kHeightModeCombo, c.heightMode);
        d->OnHeightModeChanged();
        // The values are entered after the modes. Switching a mode keeps the preview where it is,
        // so numbers typed before would no longer mean the same afterwards.
        d->SetDlgItemText(int(D::kDistanceEdit), QString::number(c.dx));
        d->SetDlgItemText(int(D::kHeightEdit), QString::number(c.dy));
        d->OnValueChanged();
        const std::vector<KxPoint> horizon = Line(0, 1);
        KxIntArray found;
        Profile(0)->GetPointsFromMask(QString::fromLatin1(c.mask), 1, -1, found, nullptr);
        // An empty mask may find nothing, and then a default point stands in. It does no harm,
        // because the point is handed on for placement 3 alone.
        const KxPoint point = found.GetSize() > 0 ? Profile(0)->GetPoint(found[0], nullptr) : KxPoint();
        QString missing;
        const std::vector<KxPoint> expected =
            Expected(*d, c.dx, c.dy, horizon, c.placement == 3 ? &point : nullptr, missing);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ExpectSame(d->GetPreviewPoints(), expected);
    }
}

TEST_F(KxProfAddStdDialogTest, TheTemplateGoesIntoEveryTickedStationAtItsOwnReference)
{
    std::unique_ptr<F> d = OpenOnHorizon();
    d->SetStdProfile(StdTemplate());
    // Opened on a horizon, the dialog starts with its right end as the reference, so no placement
    // is selected here. The ends differ by station: x is 7, 8 and 4.
    ASSERT_EQ(d->GetPlacement(), D::kRightOfHorizon);
    d->SetDlgItemText(int(D::kDistanceEdit), QStringLiteral("0.5"));
    d->SetDlgItemText(int(D::kHeightEdit), QStringLiteral("-0.2"));
    CheckAll(*d);
    d->OnOK();
    const std::vector<std::vector<LinePoint>> own = {kStdHorizon, kStdShifted, kStdShort};
    for (int station = 0; station < 3; ++station) {
        SCOPED_TRACE(station);
        std::vector<KxPoint> ownPoints;
        for (const LinePoint& p : own[static_cast<std::size_t>(station)])
            ownPoints.emplace_back(p.x, p.y);
        QString missing;
        // The station's own points are the horizon for the calculation, taken from the fixture
        // lines because the drawn horizon already contains the template.
        const std::vector<KxPoint> expected = Expected(*d, 0.5, -0.2, ownPoints, nullptr, missing);
        if (!missing.isEmpty()) GTEST_SKIP() << missing.toStdString();
        ExpectSame(Added(station, own[static_cast<std::size_t>(station)]), expected);
    }
    // Unnamed template points take their running number, named ones keep their names.
    QStringList inserted;
    for (std::int64_t k = 0; k < Profile(1)->GetPointCount(); ++k)
        inserted << Profile(1)->GetPointName(k).trimmed();
    EXPECT_TRUE(inserted.contains(QStringLiteral("S1"))) << inserted.join(u',').toStdString();
    EXPECT_TRUE(inserted.contains(QStringLiteral("S3")));
    QString running;
    // The profile itself supplies the running name through the reference, so the test does not
    // depend on how such names are formed.
    Profile(1)->SetPointName(2, running, 120.0);
    EXPECT_TRUE(inserted.contains(running.trimmed())) << running.toStdString();
}

TEST_F(KxProfAddStdDialogTest, SwitchingEitherModeLeavesThePreviewInPlace)
{
    for (int placement : {1, 2, 3}) {
        SCOPED_TRACE(placement);
        std::unique_ptr<F> d = OpenOnHorizon();
        d->SetStdProfile(StdTemplate());
        Select(*d, D::kPlacementCombo, placement);
        d->OnPlacementChanged();
        d->SetDlgItemText(int(D::kDistanceEdit), QStringLiteral("1.25"));
        d->SetDlgItemText(int(D::kHeightEdit), QStringLiteral("0.4"));
        d->OnValueChanged();
        const std::vector<KxPoint> before = d->GetPreviewPoints();
        ASSERT_EQ(before.size(), 3u);
        // First both modes go to 0, then both back to 1 in the opposite order, so the conversion
        // is tried with the other mode in either state.
        for (unsigned combo : {D::kDistanceModeCombo, D::kHeightModeCombo}) {
            Select(*d, combo, 0);
            combo == D::kDistanceModeCombo ? d->OnDistanceModeChanged() : d->OnHeightModeChanged();
        }
        ExpectSame(d->GetPreviewPoints(), before);
        for (unsigned combo : {D::kHeightModeCombo, D::kDistanceModeCombo}) {
            Select(*d, combo, 1);
            combo == D::kDistanceModeCombo ? d->OnDistanceModeChanged() : d->OnHeightModeChanged();
        }
        // Compared with the first preview and not with the one in between, so that errors of both
        // conversions would add up and show.
        ExpectSame(d->GetPreviewPoints(), before);
    }
}

TEST_F(KxProfAddStdDialogTest, AStationWithoutTheMaskPointStaysAsItWas)
{
    std::unique_ptr<F> d = OpenOnHorizon();
    d->SetStdProfile(StdTemplate());
    Select(*d, D::kPlacementCombo, D::kAtPoint);
    d->OnPlacementChanged();
    d->SetDlgItemText(int(D::kMaskEdit), QStringLiteral("L3"));
    d->OnMaskChanged();
    // Beside the mask point: a template point on it would be that point again.
    d->SetDlgItemText(int(D::kDistanceEdit), QStringLiteral("0.5"));
    CheckAll(*d);
    d->OnOK();
    // The three template points are added to the 4 points of each of the first two stations, which
    // gives 7.
    EXPECT_EQ(Line(0, 1).size(), kStdHorizon.size() + 3);
    EXPECT_EQ(Line(1, 1).size(), kStdShifted.size() + 3);
    EXPECT_EQ(Line(2, 1).size(), kStdShort.size()) << "L3 names no point in station 140";
}

TEST_F(KxProfAddStdDialogTest, WithoutAClickOnlyTheAxisIsOfferedAndOkWithoutTemplateAsks11713)
{
    // Without a catalogue the choice finds nothing.
    const KxProfiles::StdProfileChooser catalogue = KxProfiles::SetStdProfileChooser(nullptr);
    // No profile and horizon 0 stand for opening without a click. There is then no horizon end or
    // point to refer to, so both boxes have a single entry.
    std::unique_ptr<F> d = Open<D>(nullptr, 0, &*doc);
    auto* placements = d->GetDlgItemAs<kxw::ComboBox>(int(D::kPlacementCombo));
    auto* distances = d->GetDlgItemAs<kxw::ComboBox>(int(D::kDistanceModeCombo));
    ASSERT_NE(placements, nullptr);
    ASSERT_NE(distances, nullptr);
    EXPECT_EQ(placements->GetCount(), 1);
    EXPECT_EQ(distances->GetCount(), 1);
    EXPECT_EQ(distances->GetLBText(0), QStringLiteral("Abstand von Achse"));
    d->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, D::kNoProfileText);
    EXPECT_EQ(Line(0, 1).size(), kStdHorizon.size());
    KxProfiles::SetStdProfileChooser(catalogue);
}

TEST_F(KxProfAddStdDialogTest, AHorizonInUseAtTheAxisIsAskedAbout)
{
    // Answers of 11715: the second button "&Hinzufügen" goes on, the first "&Lieber nicht" clears the stations.
    for (std::int64_t answer : {-2, 1}) {
        SCOPED_TRACE(answer);
        std::unique_ptr<F> d = OpenOnHorizon();
        d->SetStdProfile(StdTemplate());
        Select(*d, D::kPlacementCombo, D::kAtAxis);
        d->OnPlacementChanged();
        // Read anew in each round, because the first one inserts: it goes from 4 to 7 points, and
        // the second round starts at 7 and must stay there.
        const std::size_t before = Line(0, 1).size();
        // The answer has to be queued before OnOK, which asks and goes on within the same call.
        feedback.AnswerNext(answer);
        // The questions of both rounds collect in one feedback, so the increase is checked and not
        // the total.
        const int asked = static_cast<int>(feedback.Questions().size());
        d->OnOK();
        ASSERT_EQ(static_cast<int>(feedback.Questions().size()), asked + 1);
        const QString message = feedback.Messages().back();
        EXPECT_TRUE(message.startsWith(QStringLiteral("Der Horizont HZ01 wird in der(den) Station(en)")))
            << message.toStdString();
        EXPECT_EQ(Line(0, 1).size(), answer == -2 ? before + 3 : before);
    }
}
