// The wizard's plane traverse reduced into the projection: at the zero level the reduction changes nothing; 2000 m
// above it every leg shrinks by 2000 / (2000 + R), while the entered observations stay as they were. With the list,
// the reference system's own report follows the plane head and comes before the spatial one.

#include "KxPtCalcTaskProject.h"
#include "api/KxDatum.h"
#include "api/KxDatumSystem.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "traverse/KxTraverseModel.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
/// A local system on GRS 80 with the zero level at 0 m.
std::unique_ptr<KxDatum> TraverseDatum()
{
    auto datum = std::make_unique<KxDatum>();
    KxDatumSystem grs;
    grs.name = QStringLiteral("GRS 80");
    grs.ellipsoidName = QStringLiteral("GRS 80");
    grs.a = 6378137.0;
    grs.secondEccSq = 0.00673949677548;
    datum->SetRefSystem(grs);
    datum->SetProjection(7);
    datum->SetZeroLevel(0);
    datum->SetZeroChecked(1);
    return datum;
}

/// A -> 1 -> 2 due east, 100 m legs, A at `height` with its circle oriented to north.
void EnterEastward(KxTraverseModel& model)
{
    model.SetKind(2);
    model.SetPointCount(3);
    model.SetPointName(0, QStringLiteral("A"));
    model.SetPointName(1, QStringLiteral("1"));
    model.SetPointName(2, QStringLiteral("2"));
    model.SetOrientation(1, 0);
    model.SetConnectionReading(1, 0);
    model.SetObservation(0, 100, 100, 0);
    model.SetObservation(1, 200, 100, 0);
    model.SetObservation(2, 0, 0, 0);
}
/// The report writer of the list order test: every template loads, the names loaded are recorded.
class TemplateOrder : public KxReports
{
public:
    int LoadTemplate(const QString& name, int) override
    {
        names << name;
        return 1;
    }
    void SetListValue(const QString&, const QString&) override {}
    void SetListValue(const QString&, double) override {}
    void SetListValue(const QString&, std::int64_t) override {}
    int OutputList(int) override { return 1; }
    QStringList names;
};

class TemplateOrderServices : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<TemplateOrder>(); }
};
} // namespace

TEST(KxTraverseReduction, ReferenceSystemReportFollowsThePlaneHeadAndLeadsTheSpatialOne)
{
    const std::unique_ptr<KxDatum> datum = TraverseDatum();
    TemplateOrderServices services;
    KxCoreServices* previous = KxCoreServices::Install(&services);
    for (int kind : {2, 3}) {
        KxPtCalcTaskProject project;
        project.datum = datum.get();
        project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, 0), 7}};
        KxTraverseModel model(project, nullptr, KxCoreServices::Get());
        EnterEastward(model);
        model.SetKind(kind);
        for (int i = 0; i < 2; ++i)
            model.SetObservation(i, model.Observations().angles[i], 100, 0.5);
        auto& order = static_cast<TemplateOrder&>(*services.GetReports(1));
        order.names.clear();
        ASSERT_EQ(kind == 2 ? model.Calculate2d(true, true) : model.Calculate3d(true, true), 1) << kind;
        const QString datumReport = order.names.value(1);
        EXPECT_TRUE(datumReport.startsWith(QStringLiteral("Datum.Report"))) << order.names.join(u' ').toStdString();
        EXPECT_EQ(order.names.first(), kind == 2 ? QStringLiteral("Geo.Traverse1") : QStringLiteral("Geo.Traverse6"));
        if (kind == 3) {
            EXPECT_EQ(order.names.value(2), QStringLiteral("Geo.Traverse6")) << "the head set after the system";
        }
        EXPECT_TRUE(order.names.contains(QStringLiteral("Geo.Traverse3"))) << "the start connection";
    }
    KxCoreServices::Install(previous);
}

TEST(KxTraverseReduction, LegsShrinkAboveTheZeroLevel)
{
    const std::unique_ptr<KxDatum> datum = TraverseDatum();
    for (double height : {0.0, 2000.0}) {
        KxPtCalcTaskProject project;
        project.datum = datum.get();
        project.points = {{QStringLiteral("A"), KxPoint3D(0, 0, height), 7}};
        KxTraverseModel model(project, nullptr, KxCoreServices::Get());
        EnterEastward(model);
        const KxTraverseObs entered = model.Observations();
        ASSERT_EQ(model.Calculate2d(false), 1);
        EXPECT_NEAR(model.Points().east[2], 200, 1e-9);
        ASSERT_EQ(model.Calculate2d(true), 1);
        const double factor = 1 - height / (height + datum->GetEarthRadius());
        EXPECT_NEAR(model.Points().east[1], 100 * factor, 1e-6) << height;
        EXPECT_NEAR(model.Points().east[2], 200 * factor, 1e-6) << height;
        EXPECT_NEAR(model.Points().north[2], 0, 1e-6) << height;
        EXPECT_EQ(model.Observations().distances, entered.distances);
        EXPECT_EQ(model.Observations().angles, entered.angles);
    }
}
