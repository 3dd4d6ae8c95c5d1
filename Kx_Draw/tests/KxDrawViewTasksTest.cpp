// Commands of the plan view without a task dialog. Renaming a symbol (33110): a longer name keeps the code and
// attributes and is undone in one step; the same name or Cancel changes nothing; with more than the one symbol
// selected no box opens. Splines (33130) end a running task first, whose lock would keep the sheet unchanged.

#include "engine/KxSymbolRename.h"

#include "KxDrawViewTestSupport.h"
#include "KxLockingTaskTestSupport.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "framework/ui/KxMiniBaseDialog.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxModalDriver.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

namespace kxdrawviewtaskstest
{
using kxviewtest::KxPlanViewTest;

class KxDrawViewTasksTest : public KxPlanViewTest
{
protected:
    void SetUp() override
    {
        KxPlanViewTest::SetUp();
        sheet = AddSheet(QStringLiteral("A"));
        OpenView(sheet);
        const QString name = QStringLiteral("P1");
        const QString data = QStringLiteral("A|B");
        sheet->AddSymbol(1, 20.0, 10.0, 0.5, 0.0, 0.0, &name, &data);
        symbol = sheet->GetLastElement();
        sheet->SelectElement(symbol);
    }
    void TearDown() override
    {
        sheet->ClearSelection();
        KxPlanViewTest::TearDown();
    }
    /// The box answers with the name (OK) or is cancelled (empty name).
    void Rename(const QString& name)
    {
        modal.onModal(KxMiniDialog::kTemplateId, [name](kxw::test::UiProbe& box) {
            if (name.isEmpty()) {
                box.close();
                return;
            }
            box.type(KxMiniBaseDialog::kEditId, name);
            box.click(IDOK);
        });
        view.SendMessage(kxm::WM_COMMAND, 33110, 0);
    }
    static QString TextOf(const tagDRAWDESC* e)
    {
        return QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots));
    }

    kxw::test::ModalDriver modal;
    KxDrawSheet* sheet = nullptr;
    tagDRAWDESC* symbol = nullptr;
};

// "P1|A|B" named P100 becomes "P100|A|B" at the same place of the list, with its position and size; undo brings
// back the old record.
TEST_F(KxDrawViewTasksTest, LongerNameKeepsCodeAndAttributes)
{
    const double x = KxDrawDesc::Slots(symbol)[0];
    Rename(QStringLiteral("P100"));
    const tagDRAWDESC* renamed = sheet->GetLastElement();
    ASSERT_NE(renamed, symbol);
    ASSERT_EQ(renamed->nType, unsigned(kDrawSymbol));
    EXPECT_EQ(TextOf(renamed), QStringLiteral("P100|A|B"));
    EXPECT_EQ(renamed->nInfo, 9u);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(renamed)[0], x);
    EXPECT_DOUBLE_EQ(KxDrawDesc::Slots(renamed)[3], 0.5);
    EXPECT_EQ(renamed->pResource, symbol->pResource);
    ASSERT_TRUE(sheet->CanUndo());
    double ux = 0.0;
    double uy = 0.0;
    sheet->EditUndo(&ux, &uy);
    EXPECT_EQ(TextOf(sheet->GetLastElement()), QStringLiteral("P1|A|B"));
}

// The same name and Cancel leave the record and the undo memory alone.
TEST_F(KxDrawViewTasksTest, SameNameOrCancelChangesNothing)
{
    const int undo = sheet->CanUndo();
    for (const QString& name : {QStringLiteral("P1"), QString()}) {
        Rename(name);
        EXPECT_EQ(sheet->GetLastElement(), symbol) << name.toStdString();
        EXPECT_EQ(sheet->CanUndo(), undo) << name.toStdString();
    }
}

// With a second element selected the command opens no box (an unscripted box would fail the test).
TEST_F(KxDrawViewTasksTest, NoBoxWithMoreThanTheSymbolSelected)
{
    tagDRAWDESC* line = kxviewtest::RedLine(sheet, {{1.0, 1.0}, {5.0, 5.0}});
    sheet->SelectElement(line);
    view.SendMessage(kxm::WM_COMMAND, 33110, 0);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(TextOf(symbol), QStringLiteral("P1|A|B"));
}

// A running task locks the sheet: the spline command ends it first and then replaces the selected polyline.
TEST_F(KxDrawViewTasksTest, SplinesEndTheRunningTaskFirst)
{
    tagDRAWDESC* line = kxseltest::Line({{0.0, 0.0}, {5.0, 5.0}, {10.0, 0.0}, {15.0, 5.0}});
    line->pLayer = kxviewtest::ViewLayer(sheet);
    sheet->AddElement(line, 0);
    sheet->ClearSelection();
    sheet->SelectElement(line);
    view.m_pTaskDialog = kxlockingtasktest::HiddenLockingTask(&view, sheet);
    ASSERT_NE(view.m_pTaskDialog, nullptr);
    ASSERT_EQ(sheet->IsLocked(), 1);

    view.SendMessage(kxm::WM_COMMAND, 33130, 0);
    EXPECT_EQ(view.IsTaskRunning(), 0);
    EXPECT_EQ(sheet->IsLocked(), 0);
    const tagDRAWDESC* spline = sheet->GetLastElement();
    ASSERT_NE(spline, line);
    EXPECT_GT(KxDrawDesc::VertexCount(spline), 4);
}

// A symbol without "|" is renamed whole; other kinds have no name.
TEST(KxSymbolRenameTest, NameWithoutRestAndOtherKinds)
{
    tagDRAWDESC* plain = KxDrawBase::AllocElement(kDrawSymbol, 3);
    std::memcpy(KxDrawDesc::TextAt(plain, KxDrawDesc::kSymbolSlots), u"P7", 4);
    EXPECT_EQ(KxSymbolRename::NameOf(plain), QStringLiteral("P7"));
    tagDRAWDESC* renamed = KxSymbolRename::Renamed(plain, QStringLiteral("Q"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(QString::fromUtf16(KxDrawDesc::TextAt(renamed, KxDrawDesc::kSymbolSlots)), QStringLiteral("Q"));
    tagDRAWDESC* line = kxseltest::Line({{0.0, 0.0}, {1.0, 1.0}});
    EXPECT_EQ(KxSymbolRename::Renamed(line, QStringLiteral("Q")), nullptr);
    EXPECT_TRUE(KxSymbolRename::NameOf(line).isEmpty());
    for (tagDRAWDESC* e : {plain, renamed, line})
        KxDrawBase::FreeElement(e);
}
} // namespace kxdrawviewtaskstest
