// When the project binds its points to the application's object types again, the observations bind the object
// infos of their stations and targets too: a code takes the table's spelling, an unknown code gets its type.

#include "KxGeoRegisterResources.h"
#include "OrtelaFixtureTypes.h"
#include "app/KxCoreServices.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxObsData.h"
#include "testsupport/KxRecordingFeedback.h"

#include <gtest/gtest.h>

namespace obsobjecttypesprojecttest
{
TEST(KxObsObjectTypesProject, RebindingThePointsRebindsTheObservations)
{
    KxCoreApp app;
    KxGeoRegisterResources();
    KxCoorBase project;
    project.GetPointArray();
    auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
    ASSERT_NE(geo, nullptr);
    KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes();
    ASSERT_NE(types, nullptr);
    ASSERT_NE(ortelatest::FixtureObjectType(QStringLiteral("OBSREBIND")), nullptr);
    // The station's new code becomes a type without the single object-type dialog.
    types->EditNewObjectTypes(0);

    KxObsTarget target;
    target.name = QStringLiteral("A");
    target.flags = kxObsDistance;
    target.e = 12.5;
    target.objInfo = QStringLiteral("obsrebind|5");
    KxRecordingFeedback feedback;
    ASSERT_EQ(geo->GetObsData(1)->AddStation({QStringLiteral("S"), QStringLiteral("OBSREBIND_NEW"), {target}}, true,
                                             feedback),
              1);

    geo->Reposition(1, 0);
    ASSERT_EQ(geo->GetObsData()->IsPositioned(), true);

    project.UpdateObjTypePointers();

    const KxObsStationRecord* station = geo->GetObsData()->GetStation(0);
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->targets[0].objInfo, QStringLiteral("OBSREBIND|5"));
    EXPECT_EQ(station->objInfo, QStringLiteral("OBSREBIND_NEW"));
    EXPECT_NE(types->GetObjectType(QStringLiteral("OBSREBIND_NEW"), 0, 0), nullptr);
    ASSERT_EQ(geo->GetPositionedStations().size(), 1u) << "the placed stations are kept";
    EXPECT_EQ(geo->GetPositionedStations()[0].GetTarget(0).objInfo, QStringLiteral("OBSREBIND|5"))
        << "and follow the rebinding";
}
} // namespace obsobjecttypesprojecttest
