#pragma once
// What the tests of the observation commands share: a sight (distance and direction with their standard
// deviations), the task call of a command on a project hosted by a window, a point of an object type with one
// attribute value, a reference system and a station with two sights; and a fixture of such a project whose commands
// run as the menu starts them.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaFixtureTypes.h"
#include "api/KxDatum.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "obs/KxObsTarget.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QString>
#include <QWidget>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace kxobstasktest
{
inline KxObsTarget Sight(const char* name, double e, double hz)
{
    KxObsTarget t;
    t.name = QString::fromLatin1(name);
    t.flags = kxObsDistance | kxObsDirection;
    t.e = e;
    t.hz = hz;
    t.sigmaE = 0.002;
    t.sigmaHz = 0.0003;
    return t;
}

inline KxTaskCall Call(const char* function, KxCoorBase& project, void* host, int arg = 0, unsigned command = 0)
{
    KxTaskCall call;
    call.function = QLatin1String(function);
    call.arg = arg;
    call.taskId = command;
    call.project = &project;
    call.view = host;
    return call;
}

/// A project with its geodetic facade, hosted by a window: Run starts a command as the menu does.
class ObsTaskTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        host.Create(new QWidget);
        geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        ASSERT_NE(geo, nullptr);
    }
    /// The command's result; it opens no window of its own.
    int Run(const char* function)
    {
        KxTaskCall call = Call(function, project, &host);
        EXPECT_EQ(geo->RunTask(call), nullptr);
        return call.result;
    }

    kxpointdialogtest::ReportsApp app;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
    KxGeoFacade* geo = nullptr;
};
/// The index of the point added, -1 when refused.
inline std::int64_t AddTypedPoint(KxCoorBase& project, const char* name, const KxPoint3D& at, KxObjectType* type,
                                  const QString& attribute, const QString& value)
{
    tag_OBJINFO info;
    info.pObjType = type;
    KxObjectTypes::SetValueOfAtt(&info, attribute, value);
    int mode = 10;
    KxRecordingFeedback told;
    return project.AddTaskPoint(QString::fromLatin1(name), at, 7, info, &mode, told);
}
/// Gives the project the reference system ETRS89 / UTM zone 32 (zone number in the easting); 1 when set.
inline int SetUtm32Datum(KxCoorBase& project)
{
    auto datum = std::make_unique<KxDatum>();
    if (datum->SetDefinition(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                            "0.999600000|9.000000000|6.000000000|32500000.000|0.000||0.000|"
                                            "0.000|6371000|0.13|"),
                             QString()) != 1)
        return 0;
    project.SetDatum(std::move(datum));
    return 1;
}
/// D at (200, 0) with its sights to C at the origin and to A at (0, 100), directions oriented by 300 gon (the
/// sight to C along the plan's x axis, the one to A through (100, 50)); the three points are added to the project.
inline void AddStationD(KxCoorBase& project, KxObsData& data)
{
    kxpointdialogtest::AddPoint(project, "A", 0, 100, 0, 3);
    kxpointdialogtest::AddPoint(project, "C", 0, 0, 0, 3);
    kxpointdialogtest::AddPoint(project, "D", 200, 0, 0, 3);
    const double toA = 400 - std::atan2(200.0, 100.0) * 200 / std::numbers::pi - 300;
    KxRecordingFeedback added;
    data.AddStation({QStringLiteral("D"), QString(), {Sight("C", 200, 0), Sight("A", std::hypot(200.0, 100.0), toA)}},
                    true, added);
}
/// The object type "BAUM" of the application's table with one more attribute of the kind (4 Bouguer anomaly, 9
/// gravity value); null when the table has no such type.
inline KxObjectType* TreeWithAttribute(const char* attribute, int kind)
{
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    KxObjectType* tree = types ? ortelatest::FixtureObjectType(QStringLiteral("BAUM")) : nullptr;
    if (tree) tree->AddAttribute(QString::fromLatin1(attribute), kind);
    return tree;
}
} // namespace kxobstasktest
