// The road surface of an alignment: the pavement book of its project's profile collection that belongs to it.

#include "KxDtmRegisterComputationResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxTestProject.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Asks the same alignment for its surface at three stages of one project: without a profile
// collection, with an empty one and with a book in it. The answer goes from null to the book's own
// pointer without any step on the alignment itself, so the link is looked up in the project passed
// to the call.
TEST(KxAxisSurface, TheAlignmentFindsItsPavementBook)
{
    KxDtmRegisterComputationResources();
    KxTestProject project;
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    ASSERT_TRUE(axes);
    for (const char* name : {"A", "B"})
        axes->AddAxis(std::make_unique<KxAxis>(QString::fromLatin1(name),
                                               std::vector<KxPoint>{KxPoint(0, 0), KxPoint(100, 0)}, 0.0),
                      0);
    const KxAxis& a = *axes->GetAxis(QStringLiteral("A"));
    EXPECT_EQ(a.GetSurface(*project), nullptr) << "no profile collection is made for the question";
    // GetFacade looks without creating; MakeFacade here would hide a collection made by the
    // question above.
    EXPECT_EQ(project->GetFacade(KxCoorFacadeKind::Profiles), nullptr);

    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_TRUE(profiles);
    EXPECT_EQ(a.GetSurface(*project), nullptr) << "no book yet";
    // This call makes the book: the one before it still found none under the name A.
    KxSurface* book = profiles->GetSurface(QStringLiteral("A"), 1);
    ASSERT_TRUE(book);
    EXPECT_EQ(a.GetSurface(*project), book);
    // B has no book of its own and must not be handed the one of A.
    EXPECT_EQ(axes->GetAxis(QStringLiteral("B"))->GetSurface(*project), nullptr);
}
