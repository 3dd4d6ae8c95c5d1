// The coupling task on plans of the terrain model: where the edited horizon and the clicked one cover the same
// range of the profile (either one the other), the preview finds no course, OK asks whether to go on, and going on
// leaves that station alone with the error in the error file while the stations whose horizons cross take the
// coupled course.

#include "KxProfConstructionFixture.h"

#include "profile/ui/KxProfConnectDialog.h"

#include <algorithm>

namespace kxprofconnectdialogtest
{
using kxprofconstructiontest::LinePoint;

/// Stations 120 and 140: horizon 1 begins further left, horizon 2 reaches further right, and they cross at 3 m.
const std::vector<LinePoint> kCrossing = {
    {-10, 100, "HZ01"}, {4, 100, "HZ01"}, {-4, 99, "HZ02"}, {10, 101, "HZ02"}};

/// Station 100's lines: the two horizons cover the same range, one of them the other.
struct CoveringCase
{
    const char* name;
    std::vector<LinePoint> station100;
};

const CoveringCase kCoveringCases[] = {
    {"EditedCoversClicked",
     {{-10, 100, "HZ01"}, {10, 100, "HZ01"}, {-5, 99.5, "HZ02"}, {0, 99.6, "HZ02"}, {5, 99.5, "HZ02"}}},
    {"ClickedCoversEdited",
     {{-4, 100, "HZ01"}, {4, 100, "HZ01"}, {-10, 99.4, "HZ02"}, {-5, 99.5, "HZ02"}, {0, 99.6, "HZ02"},
      {10, 99.4, "HZ02"}}},
};

class KxProfConnectDialogTest : public kxprofconstructiontest::ConstructionFixture,
                                public testing::WithParamInterface<CoveringCase>
{
protected:
    using D = KxProfConnectDialog;

    /// A left click on the segment of horizon 2 between -5 m and 0 m of the first sheet.
    void ClickHorizon2(D& d)
    {
        const KxPoint plan = sheets[0]->UtmToPlan(-2.5, 99.55);
        d.CatchCoords(plan.x, plan.y, 0.01, 1, nullptr, 0.0, nullptr);
    }
    static bool HasJoint(const std::vector<PTPROF>& points)
    {
        return std::any_of(points.begin(), points.end(),
                           [](const PTPROF& p) { return p.name.trimmed() == QStringLiteral("XS"); });
    }
    std::vector<PTPROF> Records(int station, int h) const
    {
        std::vector<PTPROF> records;
        Profile(station)->GetHorizonLine(h, records, 0);
        return records;
    }
};
} // namespace kxprofconnectdialogtest

using namespace kxprofconnectdialogtest;

TEST_P(KxProfConnectDialogTest, HorizonsCoveringTheSameRangeAreReportedAndTheCrossingStationsCoupled)
{
    DrawStations(kCrossing, {GetParam().station100});
    QString summary;
    CatchSummary(&summary);
    const std::vector<PTPROF> before = Records(0, 1);
    std::unique_ptr<kxprofconstructiontest::Focusable<D>> d = Open<D>(&*doc, Profile(0), 1);
    ClickHorizon2(*d);
    ASSERT_EQ(d->GetCoupledHorizon(), 2);
    EXPECT_EQ(d->HasCourse(), 0);
    EXPECT_EQ(d->GetPreview(1), nullptr) << "no course, no preview";
    CheckAll(*d);
    const qsizetype asked = feedback.Questions().size();
    feedback.AnswerNext(1);
    d->OnOK();
    ASSERT_EQ(feedback.Questions().size(), asked + 1);
    EXPECT_EQ(feedback.Questions().back().question.textId, D::kNoCourseText);
    // "&Weiter": every station tries; station 100 keeps both horizons.
    EXPECT_EQ(Records(0, 1).size(), before.size());
    EXPECT_FALSE(HasJoint(Records(0, 1)));
    for (int station : {1, 2})
        EXPECT_TRUE(HasJoint(Records(station, 1))) << "station " << station << " crosses";
    EXPECT_TRUE(summary.contains(QStringLiteral("Es sind Fehler aufgetreten."))) << summary.toStdString();
    // The error file wraps its lines.
    const QString log = WrittenFiles().simplified();
    EXPECT_TRUE(log.contains(QStringLiteral("Station 0+100.000: Die beiden Horizonte überdecken denselben "
                                            "Profilbereich.")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Station 0+120.000: Die beiden Horizonte"))) << log.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Covering, KxProfConnectDialogTest, testing::ValuesIn(kCoveringCases),
                         [](const testing::TestParamInfo<CoveringCase>& info) { return std::string(info.param.name); });
