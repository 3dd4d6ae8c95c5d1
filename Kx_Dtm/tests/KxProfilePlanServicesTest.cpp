// The services a profile plan draws and binds its points with: the pool hands the plans it makes its own services
// unless the request names others, and a plan binds its points' object types again in the table of the services
// it was handed, never in another program's.

#include "KxProfilePlanFixture.h"

#include "api/KxProfilePool.h"
#include "app/KxCoreServices.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "profile_plans/KxDtmProfileSet.h"

#include <gtest/gtest.h>

#include <memory>

namespace kxprofileplanservicestest
{
using kxprofileplantest::Projects;

std::unique_ptr<KxDtmProfileSet> PlanAt(KxProfilePool& pool, KxCoreServices* services)
{
    KxProfileSetRequest request;
    request.name = QStringLiteral("A");
    request.type = KxDtmProfileSet::kTypeCrossSection;
    request.value = 100.0;
    request.services = services;
    return std::unique_ptr<KxDtmProfileSet>(dynamic_cast<KxDtmProfileSet*>(pool.NewProfileSet(request)));
}

TEST(KxProfilePlanServices, ThePoolHandsItsPlansTheProgramsServicesUnlessTheRequestNamesOthers)
{
    Projects projects(1);
    projects.AddProfile(0, 3, 100.0, {{"1", -5.0, 100, 100.0}, {"2", 4.0, 100, 101.5}});
    KxProfilePool pool(nullptr, KxCoreServices::Get());
    const std::unique_ptr<KxDtmProfileSet> served = PlanAt(pool, nullptr);
    ASSERT_TRUE(served);
    EXPECT_EQ(served->GetServices(), &pool.Services());
    EXPECT_EQ(served->GetServices(), &KxCoreServices::Get()) << "the services the fixture installed";
    KxCoreServices other;
    const std::unique_ptr<KxDtmProfileSet> named = PlanAt(pool, &other);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->GetServices(), &other);
}

TEST(KxProfilePlanServices, APlanBindsItsPointsAgainInTheObjectTypesOfItsServices)
{
    KxCoreServices before, handed;
    for (KxCoreServices* services : {&before, &handed})
        services->GetObjectTypes()->EditNewObjectTypes(0);
    KxObjectType* old = before.GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 0);
    KxObjectType* rebound = handed.GetObjectTypes()->GetObjectType(QStringLiteral("BAUM"), 1, 0);
    ASSERT_NE(old, nullptr);
    ASSERT_NE(rebound, nullptr);
    ASSERT_NE(old, rebound);
    struct Case
    {
        KxCoreServices* services;
        KxObjectType* expected;
    };
    for (const Case& c : {Case{nullptr, old}, Case{&handed, rebound}}) {
        KxDtmProfileSet plan(nullptr, 0, KxDtmProfileSet::kTypeCrossSection);
        plan.SetServices(c.services);
        tag_OBJINFO info;
        info.pObjType = old;
        plan.GetPlanPoints().infos.push_back(info);
        plan.UpdateObjTypePointers();
        EXPECT_EQ(plan.GetPlanPoints().infos.front().pObjType, c.expected) << (c.services ? "handed" : "none");
    }
}
} // namespace kxprofileplanservicestest
