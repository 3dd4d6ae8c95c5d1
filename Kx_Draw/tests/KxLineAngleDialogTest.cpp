// The polyline angle task on a plan view: a row per inner vertex with the point name found there, ticked unless an
// arc meets it; OK writes arc and text of every ticked vertex as one undo step ("Kleiner Winkel" of a right corner
// in gon: 100.0000); with nothing ticked OK leaves the dialog open and writes nothing.

#include "measure/ui/KxLineAngleDialog.h"

#include "KxDrawRegisterResources.h"
#include "KxDrawViewTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "elements/KxTextElement.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstring>
#include <gtest/gtest.h>

namespace kxlineangledialogtest
{
using D = KxLineAngleDialog;

class KxLineAngleDialogTest : public kxviewtest::KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        KxDrawRegisterResources();
        settings.Reset();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        line = kxviewtest::RedLine(sheet, {{10, 10}, {20, 10}, {20, 20}, {30, 20}});
        // A point symbol named "P7" at the corner (20, 10).
        const std::u16string name = u"P7";
        tagDRAWDESC* point = KxDrawBase::AllocElement(kDrawSymbol, std::int64_t(name.size()) + 1);
        double* d = KxDrawDesc::Slots(point);
        d[0] = 20.0;
        d[1] = 10.0;
        d[3] = 1.0;
        std::memcpy(KxDrawBase::GetPointersOfElement(point, nullptr), name.c_str(), 2 * name.size());
        point->pLayer = kxviewtest::ViewLayer(sheet);
        sheet->AddElement(point, 0);
    }
    void TearDown() override
    {
        if (task) task->OnCancel();
        task.reset();
        QCoreApplication::processEvents();
        settings.Restore();
        KxPlanViewTest::TearDown();
    }
    D* Start()
    {
        std::unique_ptr<KxDrawDialog> started = D::Start(&view, sheet, line);
        task.reset(dynamic_cast<D*>(started.release()));
        return task.get();
    }
    void Choose(unsigned box, int index)
    {
        task->GetDlgItemAs<kxw::ComboBox>(int(box))->SetCurSel(index);
        task->ReadOptions();
    }
    QStringList SheetTexts() const
    {
        QStringList texts;
        for (const tagDRAWDESC* e = sheet->GetElements(); e; e = e->pNext)
            if (e->nType == kDrawText) texts << KxTextElement::ValuesOf(e).text;
        return texts;
    }

    KxStoredSettings settings{
        QStringLiteral("LineAngleDialog"),
        {{QStringLiteral("RADIUS"), QStringLiteral("10")}, {QStringLiteral("TEXTSIZE"), QStringLiteral("2.0")}},
        {{QStringLiteral("TYPE"), 0},
         {QStringLiteral("UNIT"), 0},
         {QStringLiteral("DECIMAL"), 4},
         {QStringLiteral("TRANSPAR"), 0},
         {QStringLiteral("PLANCOR"), 0}}};
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* line = nullptr;
    std::unique_ptr<D> task;
};

TEST_F(KxLineAngleDialogTest, TickedCornersGetArcAndTextInOneUndoStep)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(D::Start(&view, sheet, nullptr), nullptr);
    KxListCtrl* list = task->GetList();
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0), QStringLiteral("P7"));
    EXPECT_EQ(list->GetCheck(0), 1);
    EXPECT_EQ(list->GetCheck(1), 1);
    Choose(D::kKindBox, 1);
    Choose(D::kUnitBox, 0);
    EXPECT_EQ(task->GetOptions().kind, 1);
    const std::int64_t elements = sheet->GetElementCount(nullptr, 1);
    const std::int64_t events = sheet->GetUndoEventCount();
    task->OnOK();
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), elements + 4) << "an arc and a text per corner";
    EXPECT_EQ(sheet->GetUndoEventCount(), events + 1);
    // Both corners turn by a right angle (one to the left, one to the right): the small angle is 100 gon each.
    EXPECT_EQ(SheetTexts(), QStringList({"100.0000", "100.0000"}));
}

TEST_F(KxLineAngleDialogTest, NothingTickedKeepsTheDialogOpenAndWritesNothing)
{
    ASSERT_NE(Start(), nullptr);
    KxTaskEndHost owner;
    owner.Create(new QWidget);
    task->SetOwnerWnd(&owner);
    task->GetList()->SetCheck(0, 0);
    task->GetList()->SetCheck(1, 0);
    const std::int64_t elements = sheet->GetElementCount(nullptr, 1);
    task->OnOK();
    EXPECT_EQ(sheet->GetElementCount(nullptr, 1), elements);
    EXPECT_EQ(owner.ended, 0) << "the task goes on";
    task->OnCancel();
    EXPECT_EQ(owner.ended, 1);
    task.reset();
}
} // namespace kxlineangledialogtest
