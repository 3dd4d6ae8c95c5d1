// The management dialog of the back scenes: the rows with their view values and marks, cancel giving the project
// its scenes as they were after loads and removals (the loaded ones freed), removing the checked scenes and
// renaming on OK, reloading a scene from the drawing file named in its name, and the message for a scene whose
// file cannot be found out.

#include "KxProjectTestSupport.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "platform/KxWnd.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "project/ui/KxBackSceneManageDialog.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxbackscenemanagedialogtest
{
using Dialog = KxBackSceneManageDialog;

std::unique_ptr<KxDrawSheet> ManagedScene(const QString& name)
{
    auto sheet = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, name);
    // The values are colour, visible, own and mark, in the order GetViewParameters returns them; a
    // row made from them reads "A| x||255 0".
    sheet->SetViewParameters(255, 1, 0, 0);
    return sheet;
}

// Counts loads over calls of ManagedLoader; SetUp resets it, so the first load of each test is
// "Neu1".
int g_managedLoads = 0;

// Hands over one new sheet per call, owned by the returned vector, and uses neither argument.
std::vector<std::unique_ptr<KxDrawSheet>> ManagedLoader(KxCoorBase&, KxFeedback&)
{
    std::vector<std::unique_ptr<KxDrawSheet>> sheets;
    sheets.push_back(ManagedScene(QStringLiteral("Neu%1").arg(++g_managedLoads)));
    return sheets;
}

class KxBackSceneManageDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        g_managedLoads = 0;
        // The loader is set on the class, not on base, so it would outlast this fixture; TearDown
        // takes it out again.
        KxCoorBase::SetBackSceneLoader(ManagedLoader);
        base.GetBackScene().push_back(ManagedScene(QStringLiteral("A")));
        base.GetBackScene().push_back(ManagedScene(QStringLiteral("B")));
        // Starts the flag at 0, so that the 1 read after OK comes from the dialog run and not from
        // filling the list here.
        base.SetBackSceneModified(0);
        // Scenes without drawing lie outside the empty project: the load says so.
        modal.onBoxContaining(QStringLiteral("außerhalb"), IDOK, -1);
    }
    void TearDown() override
    {
        KxCoorBase::SetBackSceneLoader(nullptr);
        app.SetMainWnd(nullptr);
    }
    // Names in vector order, the opposite of what Rows gives.
    QStringList SceneNames()
    {
        QStringList names;
        for (const auto& scene : base.GetBackScene())
            names << scene->GetName();
        return names;
    }
    static KxListCtrl* ListOf(kxw::test::UiProbe& d) { return static_cast<Dialog*>(d.dialog())->GetList(); }
    // One string per row: name, visible, own and colour, then the check state. The first arg call
    // fills %1 to %4 in one pass, the second puts the check state into %5.
    static QStringList Rows(KxListCtrl* list)
    {
        QStringList rows;
        for (int row = 0; row < list->GetItemCount(); ++row)
            rows << QStringLiteral("%1|%2|%3|%4 %5")
                        .arg(list->GetItemText(row, 0), list->GetItemText(row, 1), list->GetItemText(row, 2),
                             list->GetItemText(row, 3))
                        .arg(list->GetCheck(row));
        return rows;
    }

    // Declared before app and so destroyed after it, as members go in reverse order.
    kxw::Wnd mainWindow;
    KxProjectTestApp app;
    KxCoorBase base;
    kxw::test::ModalDriver modal;
};

TEST_F(KxBackSceneManageDialogTest, ClosingAfterLoadsAndARemovalGivesTheScenesBack)
{
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl* list = ListOf(d);
        EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("B| x||255 0"), QStringLiteral("A| x||255 0")}));
        EXPECT_FALSE(d.enabled(Dialog::kRemoveId)) << "nothing checked";
        d.click(Dialog::kLoadId);
        d.click(Dialog::kLoadId);
        EXPECT_EQ(SceneNames(), (QStringList{"A", "B", "Neu1", "Neu2"})) << "the project's list changes at once";
        // After two loads the rows are Neu2, Neu1, B, A, so row 3 is A, one of the scenes the
        // project had before.
        list->SetCheck(3, 1);
        d.dialog()->SendMessage(kxm::ListCheck, 301, 0);
        EXPECT_TRUE(d.enabled(Dialog::kRemoveId));
        d.click(Dialog::kRemoveId);
        EXPECT_EQ(SceneNames(), (QStringList{"B", "Neu1", "Neu2"}));
        d.close();
    });
    // Closing returns 0; A is back in its first place although it was removed, and the two loaded
    // sheets are gone.
    EXPECT_EQ(base.ManageBackScene(), 0);
    EXPECT_EQ(SceneNames(), (QStringList{"A", "B"}));
}

TEST_F(KxBackSceneManageDialogTest, OkKeepsTheRemovalsAndTheEditedRows)
{
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl* list = ListOf(d);
        // Row 0 is B, so only A is left to be edited as row 0 afterwards.
        list->SetCheck(0, 1);
        d.click(Dialog::kRemoveId);
        ASSERT_EQ(Rows(list), QStringList{QStringLiteral("A| x||255 0")});
        list->SetItemText(0, 0, QStringLiteral("Lageplan"));
        // The cells are written back by their text: an empty cell becomes 0, " x" becomes 1 and
        // "128" becomes the colour 128.
        list->SetItemText(0, 1, QString());
        list->SetItemText(0, 2, QStringLiteral(" x"));
        list->SetItemText(0, 3, QStringLiteral("128"));
        d.click(IDOK);
    });
    EXPECT_EQ(base.ManageBackScene(), 1);
    EXPECT_EQ(SceneNames(), QStringList{QStringLiteral("Lageplan")});
    std::uint32_t colour = 0;
    // Starting at -1 makes a value that was never filled in differ from both 0 and 1.
    int visible = -1, own = -1, marked = -1;
    base.GetBackScene()[0]->GetViewParameters(&colour, &visible, &own, &marked);
    EXPECT_EQ(colour, 128u);
    EXPECT_EQ(visible, 0);
    EXPECT_EQ(own, 1);
    EXPECT_EQ(marked, 0);
    EXPECT_EQ(base.IsBackSceneModified(), 1);
}

TEST_F(KxBackSceneManageDialogTest, AReloadTakesTheFileNamedAfterTheDashOrSaysItCannot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString previous = QDir::currentPath();
    // The scene's name will hold the bare file name "plan.M", so the temporary folder must stay
    // the working folder until the dialog has ended.
    QDir::setCurrent(dir.path());
    // The drawing file: one scene with a line, named "Quelle".
    KxCoorBase source;
    auto drawn = ManagedScene(QStringLiteral("Quelle"));
    // The last two values repeat the sheet size 60 by 40 given in ManagedScene.
    double params[8] = {1000.0, 2000.0, 0.5, 0.0, 0.0, 0.5, 60.0, 40.0};
    drawn->SetLayers(KxCoreServices::Get().GetLayers());
    drawn->Start(params, 0, 1, 1);
    drawn->AddToLine(1.0, 1.0, 0);
    drawn->AddToLine(20.0, 1.0, 1);
    drawn->Close();
    drawn->AddText(20.5, 2.5, 0.25, QStringLiteral("1001"), 12.5);
    drawn->Close();
    // Converted after the last Close, when both the line and the text are in the sheet.
    drawn->PlanToUtm(1);
    source.GetBackScene().push_back(std::move(drawn));
    ASSERT_EQ(source.SaveBackScene(QStringLiteral("plan.M"), nullptr, 0), 1);
    std::vector<std::unique_ptr<KxDrawSheet>> probe;
    // Reads the file back before the dialog runs, so that a failed save is not mistaken for a
    // failed reload.
    ASSERT_EQ(KxCoorBase::ReadBackScenes(QStringLiteral("plan.M"), KxFeedback::Silent(), probe, base.Services()), 1);
    ASSERT_EQ(probe.size(), 1u) << "the file holds the scene";
    // Index 1 is B, shown as row 0; its new name carries the file after " - ", while A names none.
    base.GetBackScene()[1]->SetName(QStringLiteral("Plan - plan.M"));
    // Kept for comparing addresses only; the sheet behind it is replaced during the run, so it
    // must not be dereferenced later.
    KxDrawSheet* before = base.GetBackScene()[1].get();

    modal.onBoxContaining(QStringLiteral("kann nicht aktualisiert werden"), IDOK);
    modal.onModal(Dialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxListCtrl* list = ListOf(d);
        list->SetCheck(0, 1);
        list->SetCheck(1, 1);
        d.click(Dialog::kReloadId);
        // Both rows keep name, values and check mark, whether the reload worked or not.
        EXPECT_EQ(Rows(list), (QStringList{QStringLiteral("Plan - plan.M| x||255 1"), QStringLiteral("A| x||255 1")}));
        d.click(IDOK);
    });
    EXPECT_EQ(base.ManageBackScene(), 1);
    // Restored before dir is destroyed at the end of the test.
    QDir::setCurrent(previous);
    ASSERT_EQ(base.GetBackSceneCount(), 2);
    KxDrawSheet* after = base.GetBackScene()[1].get();
    EXPECT_NE(after, before) << "the scene was replaced";
    EXPECT_EQ(after->GetName(), QStringLiteral("Plan - plan.M"));
    EXPECT_EQ(after->GetSourceFilename(), QStringLiteral("plan.M"));
    EXPECT_EQ(base.GetBackScene()[0]->GetName(), QStringLiteral("A")) << "A has no file and stays";
    // Counts only the boxes naming A, since other messages may be recorded as well; exactly one is
    // expected.
    int told = 0;
    for (const auto& box : modal.boxes())
        told += box.text.contains(QStringLiteral("'A' kann nicht")) ? 1 : 0;
    EXPECT_EQ(told, 1) << "the message named the scene A";
}
} // namespace kxbackscenemanagedialogtest
