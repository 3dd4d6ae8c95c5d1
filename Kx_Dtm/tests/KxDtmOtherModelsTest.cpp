// KxDtmOtherModels: which models of the open projects a task may choose, their order and names, and the
// positions of the choice box turned back into models.

#include "tasks/KxDtmOtherModels.h"

#include "KxDtmPlaneProjects.h"

#include <gtest/gtest.h>

namespace kxdtmothermodelstest
{
/// Own model first, then a project without model, one with an empty model and two valid ones.
class KxDtmOtherModelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The own project gets the default ground at z0 = 100, while {95.0} and {90.0} below
        // change only z0, so the three valid models differ in height alone.
        own = open.AddPlane(QStringLiteral("Nachaufnahme"), {});
        open.AddWithoutModel(QStringLiteral("Ohne DGM"));
        open.AddEmptyModel(QStringLiteral("Leeres DGM"));
        first = open.AddPlane(QStringLiteral("Voraufnahme"), {95.0});
        second = open.AddPlane(QStringLiteral("Urgelände"), {90.0});
        // AddPlane gives null when a triangulation fails, and the tests dereference all three
        // pointers.
        ASSERT_TRUE(own && first && second);
    }
    KxDtmPlaneProjects open;
    // These pointers stay valid while the list grows, because open owns each project through a
    // unique_ptr.
    KxDtmTargetProject* own = nullptr;
    KxDtmTargetProject* first = nullptr;
    KxDtmTargetProject* second = nullptr;
};

TEST_F(KxDtmOtherModelsTest, OnlyValidModelsOfOtherProjectsCountInDocumentOrder)
{
    const std::vector<KxProject*> list = open.List();
    // Five projects are open; the own one, the one without a model and the empty one drop out,
    // which leaves 2.
    EXPECT_EQ(KxDtmOtherModels::CountOtherDtms(own->Dtm(), list), 2);
    EXPECT_EQ(KxDtmOtherModels::FillOtherDtmCombo(own->Dtm(), list),
              QStringList({QStringLiteral("Voraufnahme"), QStringLiteral("Urgelände")}));
    EXPECT_EQ(KxDtmOtherModels::GetOtherDtm(0, own->Dtm(), list), first->Dtm());
    EXPECT_EQ(KxDtmOtherModels::GetOtherDtm(1, own->Dtm(), list), second->Dtm());
    // This has to follow the calls above, as it shows that they left the project at index 1
    // without a model.
    EXPECT_EQ(open.List()[1]->GetFacade(KxCoorFacadeKind::Dtm), nullptr) << "no model is made for the count";
}

TEST_F(KxDtmOtherModelsTest, TheOwnModelIsLeftOutWhereverItStands)
{
    const std::vector<KxProject*> list = open.List();
    EXPECT_EQ(KxDtmOtherModels::FillOtherDtmCombo(first->Dtm(), list),
              QStringList({QStringLiteral("Nachaufnahme"), QStringLiteral("Urgelände")}));
    // With first left out, position 0 is "Nachaufnahme" and position 1 "Urgelände", so positions
    // count the remaining models, not the projects.
    EXPECT_EQ(KxDtmOtherModels::GetComboDtm(1, first->Dtm(), list), second->Dtm());
    EXPECT_EQ(KxDtmOtherModels::CountOtherDtms(nullptr, list), 3) << "without an own model every valid one counts";
}

TEST_F(KxDtmOtherModelsTest, PositionsOutsideTheListGiveNoModel)
{
    const std::vector<KxProject*> list = open.List();
    // Two models can be chosen, at 0 and 1; 2 is the first position past the end, and -1 is what a
    // Qt combo box reports without a selection.
    for (const int position : {-1, 2, 5}) {
        SCOPED_TRACE(position);
        EXPECT_EQ(KxDtmOtherModels::GetOtherDtm(position, own->Dtm(), list), nullptr);
        EXPECT_EQ(KxDtmOtherModels::GetComboDtm(position, own->Dtm(), list), nullptr);
    }
    EXPECT_EQ(KxDtmOtherModels::CountOtherDtms(own->Dtm(), {}), 0);
    EXPECT_TRUE(KxDtmOtherModels::FillOtherDtmCombo(own->Dtm(), {own}).isEmpty());
}
} // namespace kxdtmothermodelstest
