// The plan network's set-up report as the user gets it: "Lagenetz aufbauen" started from the network menu's task on
// a real project with five points and seven direction sets, each set read from an arbitrary zero (one station observed
// in two sets, one set of a single direction), walked through its pages with the report on. The set-up runs while
// the project's views are locked; every set must still be oriented onto the points before its directions are checked
// at 10, 20 and 50 standard errors. Oracle: the bearings from the true coordinates (plain atan2 in the test), each
// set's orientation the mean of bearing minus direction over its targets.

#include "KxGeoRegisterResources.h"
#include "KxNetRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "facade/KxNetFacade.h"
#include "facade/KxProjectObsPoints.h"
#include "network/KxNetwork.h"
#include "obs/KxObsStationRecord.h"
#include "obs/KxObsTarget.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxRecordingFeedback.h"
#include "wizard/ui/KxControlPtList.h"
#include "wizard/ui/KxSetupDialog.h"
#include "wizard/ui/KxSetupPage2.h"
#include "wizard/ui/KxSetupPage4.h"

#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kxnetsetupreportprojecttest
{
constexpr double kGonPerRadian = 200 / 3.14159265358979323846;

struct Point
{
    const char* name;
    double east, north; // m, the true position
};
// Sights of 580 to 1250 m, as in a small control network.
const Point kPoints[] = {{"101", 4502800.000, 5601900.000},
                         {"102", 4503650.000, 5602050.000},
                         {"103", 4503900.000, 5601300.000},
                         {"104", 4503050.000, 5600950.000},
                         {"105", 4503350.000, 5601500.000}};

double Bearing(int from, int to)
{
    const double b =
        std::atan2(kPoints[to].east - kPoints[from].east, kPoints[to].north - kPoints[from].north) * kGonPerRadian;
    return b < 0 ? b + 400 : b;
}

/// Into (-200, 200].
double Signed(double gon)
{
    gon = std::fmod(gon, 400);
    if (gon > 200) gon -= 400;
    if (gon <= -200) gon += 400;
    return gon;
}

/// One direction set: the station, its targets and the direction the zero of the circle points to (gon).
struct Set
{
    int station;
    std::vector<int> targets;
    double zero;
};
const Set kSets[] = {{0, {1, 2, 3, 4}, 137.4},
                     {1, {2, 0, 4}, 311.25},
                     {2, {3, 0, 1, 4}, 12.3456},
                     {3, {0, 1, 2}, 250.0},
                     {4, {0, 1, 2, 3}, 399.9},
                     {0, {4, 2}, 55.0},
                     {3, {4}, 80.0}};

/// A direction that a gross error spoils (gon added), or none.
struct Planted
{
    int set = -1;
    int target = -1;
    double error = 0;
};

double Direction(const Set& set, int target, const Planted& planted, int setIndex)
{
    const double error = planted.set == setIndex && planted.target == target ? planted.error : 0;
    return std::fmod(Bearing(set.station, target) - set.zero + 800, 400) + error;
}

KxObsStationRecord Station(int setIndex, const Planted& planted)
{
    const Set& set = kSets[setIndex];
    KxObsStationRecord record{QString::fromLatin1(kPoints[set.station].name), QString(), {}};
    for (const int t : set.targets) {
        KxObsTarget target;
        target.name = QString::fromLatin1(kPoints[t].name);
        target.flags = kxObsDistance | kxObsDirection;
        target.e =
            std::hypot(kPoints[t].east - kPoints[set.station].east, kPoints[t].north - kPoints[set.station].north);
        target.hz = Direction(set, t, planted, setIndex);
        target.sigmaE = 0.003;
        target.sigmaHz = 0.0005;
        record.targets.append(target);
    }
    return record;
}

/// One row of the direction list as the set-up fills it, or as the oracle expects it.
struct Row
{
    QString station, target, warn;
    bool setStart = false; ///< the station's name stands at the first row of each set
    double meas = 0, value = 0, calc = 0, diff = 0, sigma = 0;
};

/// The report writer: every template loads, the rows of the direction list are kept with their values.
class DirectionRows : public KxReports
{
public:
    std::vector<Row> rows;

    int LoadTemplate(const QString& name, int) override
    {
        m_directions = name == QStringLiteral("Network.SetupR");
        return 1;
    }
    void SetListValue(const QString& name, const QString& text) override
    {
        if (!m_directions) return;
        if (name == QStringLiteral("$NAME1")) {
            Row row;
            row.setStart = !text.trimmed().isEmpty();
            row.station = row.setStart || rows.empty() ? text.trimmed() : rows.back().station;
            rows.push_back(row);
        }
        if (rows.empty()) return;
        if (name == QStringLiteral("$NAME2")) rows.back().target = text.trimmed();
        if (name == QStringLiteral("$WARN")) rows.back().warn = text;
    }
    void SetListValue(const QString& name, double value) override
    {
        if (!m_directions || rows.empty()) return;
        Row& r = rows.back();
        for (auto [field, into] : {std::pair{"MEAS", &r.meas}, std::pair{"VALUE", &r.value}, std::pair{"CALC", &r.calc},
                                   std::pair{"DIFF", &r.diff}, std::pair{"SIGMA", &r.sigma}})
            if (name == QLatin1String(field)) *into = value;
    }
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }

private:
    bool m_directions = false;
};

class RowsApp : public KxCoreApp
{
public:
    DirectionRows& Reports() { return *static_cast<DirectionRows*>(GetReports(1)); }

protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<DirectionRows>(); }
};

/// The rows the list should hold: the sets by their stations (a station's sets in the order observed), each set's
/// targets by their points, each set oriented by the mean of bearing minus direction.
std::vector<Row> Oracle(const Planted& planted)
{
    std::vector<int> order(std::size(kSets));
    for (std::size_t s = 0; s < order.size(); ++s)
        order[s] = static_cast<int>(s);
    std::stable_sort(order.begin(), order.end(), [](int a, int b) { return kSets[a].station < kSets[b].station; });
    std::vector<Row> rows;
    for (const int s : order) {
        const Set& set = kSets[s];
        // Each target's orientation taken next to the first one's, so that 0/400 does not break the mean.
        double first = 0, sum = 0;
        for (std::size_t k = 0; k < set.targets.size(); ++k) {
            const int t = set.targets[k];
            const double o = Bearing(set.station, t) - Direction(set, t, planted, s);
            if (k == 0) first = o;
            sum += first + Signed(o - first);
        }
        const double orientation = sum / static_cast<double>(set.targets.size());
        std::vector<int> targets = set.targets;
        std::sort(targets.begin(), targets.end());
        for (const int t : targets) {
            Row r;
            r.station = QString::fromLatin1(kPoints[set.station].name);
            r.target = QString::fromLatin1(kPoints[t].name);
            r.setStart = t == targets.front();
            r.meas = Direction(set, t, planted, s);
            r.value = std::fmod(r.meas + orientation + 800, 400);
            r.calc = Bearing(set.station, t);
            r.diff = Signed(r.calc - r.value);
            rows.push_back(r);
        }
    }
    return rows;
}

class KxNetSetupReportProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        KxNetRegisterResources();
        app.Reports();
        auto* widget = new QWidget;
        widget->setGeometry(100, 100, 900, 700);
        host.Create(widget);
        app.SetMainWnd(&host);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        project.reset();
    }
    /// The project with the points and the sets, the plan set-up wizard through the network menu's task, 101 and
    /// 102 ticked as control points, and OK on its last page with the report on.
    void Build(const Planted& planted)
    {
        project = std::make_unique<KxCoorBase>();
        for (const Point& p : kPoints)
            kxpointdialogtest::AddPoint(*project, p.name, p.east, p.north, 0, 3);
        auto* geo = dynamic_cast<KxGeoFacade*>(project->GetGeo(1));
        ASSERT_NE(geo, nullptr);
        for (int s = 0; s < static_cast<int>(std::size(kSets)); ++s)
            geo->ReplaceObsStation(-1, Station(s, planted), -1, 0);
        auto* net = dynamic_cast<KxNetFacade*>(project->GetNet(1));
        ASSERT_NE(net, nullptr);
        KxTaskCall call;
        call.function = QStringLiteral("RunSetupDialog");
        call.arg = KxNetwork::kPlan;
        call.view = &host;
        call.project = project.get();
        call.feedback = &feedback;
        auto* wizard = dynamic_cast<KxSetupDialog*>(net->RunTask(call));
        ASSERT_NE(wizard, nullptr) << feedback.Messages().join(u'\n').toStdString();
        host.task = wizard;
        NextUntil(*wizard, wizard->PlanControlPage());
        KxControlPtList& controls = *wizard->PlanControlPage()->List();
        for (int row = 0; row < controls.GetItemCount(); ++row) {
            const QString name = controls.GetItemText(row, 0).trimmed();
            controls.SetCheck(row, name == QStringLiteral("101") || name == QStringLiteral("102") ? 1 : 0);
        }
        NextUntil(*wizard, wizard->GeneratePage());
        ASSERT_EQ(wizard->GeneratePage()->IsDlgButtonChecked(KxSetupPage4::kWriteReport), 1u) << "the report is on";
        Press(*wizard->GeneratePage(), IDOK);
        ASSERT_EQ(wizard->IsBuilt(), 1) << feedback.Messages().join(u'\n').toStdString();
        ASSERT_NE(net->GetNetwork(), nullptr);
    }
    static void Press(kxw::Wnd& window, unsigned id) { window.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    void NextUntil(KxSetupDialog& wizard, const KxStepPage* page)
    {
        while (wizard.GetPage(wizard.GetPageIndex()) != page) {
            const int at = wizard.GetPageIndex();
            Press(*wizard.GetPage(at), IDOK);
            ASSERT_NE(wizard.GetPageIndex(), at) << feedback.Messages().join(u'\n').toStdString();
        }
    }
    /// The listed rows against the oracle's: names, sets, the observed, oriented and computed directions and the
    /// difference (gon); each mark as the listed standard error makes it ("?" from 10, "??" from 20 times).
    void ExpectRows(const std::vector<Row>& expected)
    {
        const std::vector<Row>& listed = app.Reports().rows;
        ASSERT_EQ(listed.size(), expected.size());
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const Row& l = listed[i];
            const Row& e = expected[i];
            SCOPED_TRACE(QStringLiteral("row %1: %2 -> %3").arg(i).arg(e.station, e.target).toStdString());
            EXPECT_EQ(l.station, e.station);
            EXPECT_EQ(l.target, e.target);
            EXPECT_EQ(l.setStart, e.setStart);
            EXPECT_NEAR(l.meas, e.meas, 1e-9);
            EXPECT_NEAR(l.value, e.value, 1e-7);
            EXPECT_NEAR(l.calc, e.calc, 1e-7);
            EXPECT_NEAR(l.diff, e.diff, 1e-7);
            ASSERT_GT(l.sigma, 1e-5);
            const double ratio = std::fabs(e.diff) / l.sigma;
            EXPECT_EQ(l.warn, ratio >= 20   ? QStringLiteral("??")
                              : ratio >= 10 ? QStringLiteral("?")
                                            : QString())
                << "ratio " << ratio;
        }
    }
    /// The directions the error file names (more than 50 standard errors off), as "station -> target".
    QStringList Noted() const
    {
        QStringList noted;
        const QRegularExpression direction(QStringLiteral("Richtung von Standpunkt (\\S+) zum Zielpunkt (\\S+) "));
        for (const QString& note : feedback.Notes()) {
            const QRegularExpressionMatch m = direction.match(note);
            if (m.hasMatch()) noted << m.captured(1) + QStringLiteral(" -> ") + m.captured(2);
        }
        return noted;
    }

    RowsApp app;
    kxpointdialogtest::TaskHost host;
    std::unique_ptr<KxCoorBase> project;
    KxRecordingFeedback feedback;
};

// The set-up locks the project's views, and the views then count no points: the sets' orientations were formed over
// none, every set kept the zero of its circle and each of its directions was listed as off by that zero.
TEST_F(KxNetSetupReportProjectTest, TheSetUpReportOrientsEveryDirectionSetWhileTheViewsAreLocked)
{
    Build({});
    ExpectRows(Oracle({}));
    for (const Row& r : app.Reports().rows)
        EXPECT_TRUE(r.warn.isEmpty()) << r.station.toStdString() << " -> " << r.target.toStdString();
    EXPECT_EQ(Noted(), QStringList());
}

// 0.05 gon on 103 -> 101 (1253 m): that direction lies 3/4 of it off its oriented set and is the one named in the
// error file; its set's other three lie 1/4 of it off, the other sets not at all.
TEST_F(KxNetSetupReportProjectTest, APlantedGrossErrorIsTheOneDirectionTheSetUpNames)
{
    const Planted planted{2, 0, 0.05};
    Build(planted);
    const std::vector<Row> expected = Oracle(planted);
    ExpectRows(expected);
    for (const Row& e : expected) {
        const bool spoiled = e.station == QStringLiteral("103") && e.target == QStringLiteral("101");
        EXPECT_NEAR(std::fabs(e.diff),
                    e.station != QStringLiteral("103") ? 0
                    : spoiled                          ? 0.0375
                                                       : 0.0125,
                    1e-9)
            << "the oracle's own check: " << e.target.toStdString();
    }
    EXPECT_EQ(Noted(), QStringList{QStringLiteral("103 -> 101")});
}

// The project's points as the observations see them are the point store's, also while the views count none.
TEST_F(KxNetSetupReportProjectTest, TheObservationsSeeTheStoresPointsWhileTheViewsAreLocked)
{
    project = std::make_unique<KxCoorBase>();
    for (const Point& p : kPoints)
        kxpointdialogtest::AddPoint(*project, p.name, p.east, p.north, 0, 3);
    const KxProjectObsPoints points(*project);
    project->LockView(1);
    EXPECT_EQ(points.PointCount(), 5);
    project->LockView(0);
    EXPECT_EQ(points.PointCount(), 5);
}
} // namespace kxnetsetupreportprojecttest
