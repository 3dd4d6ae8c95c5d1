// The settings menu's "&Symbole..." (32818), "L&inienarten..." (32819) and "Flächen&muster..." (32820) of the
// application: OK installs the edited copy in the application's place and binds the object types to it; Cancel keeps
// the application's table.

#include "project/ui/KxDrawApp.h"

#include "app/KxCoreServices.h"
#include "engine/ui/KxLineDialog.h"
#include "engine/ui/KxSymbolDialog.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbols.h"
#include "objects/ui/KxPatternDialog.h"
#include "platform/KxCmdTarget.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxWnd.h"
#include "project/ui/KxCoorDoc.h"
#include "sheet/KxDrawSheet.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>

namespace kxdrawappstyleeditorstest
{
// Every test starts with an application whose line type table holds one type, "Zaun", and with a
// modal driver that answers dialogs from scripts queued beforehand. The tests send menu commands
// through OnCmdMsg and then compare the table pointers in KxCoreServices, because an accepted edit
// replaces the whole table and leaves the old one unedited.
class KxDrawAppStyleEditorsTest : public KxDataFoldersFixtureOf<KxDrawApp>
{
protected:
    void SetUp() override
    {
        KxDataFoldersFixtureOf<KxDrawApp>::SetUp();
        // A first table is made just to ask for its file name. The table that is installed at the
        // end is constructed after the file has been written, so that it finds "Zaun" there.
        KxLineTypes names(1);
        QFile file(names.GetFileName(3));
        // A fatal failure in SetUp makes gtest leave out the test body, so no test runs without
        // its line type.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The period 1.500 differs from the 0.4 the tests type in, so a period of 0.4 afterwards
        // can come only from the dialog.
        file.write("[Zaun]\r\nPERIOD=1.500\r\np  0   0.00000   0.00000\r\np  1   0.50000   0.00000\r\n");
        // Closing flushes the bytes to disk before the next table reads the file.
        file.close();
        KxCoreServices::Get().SetLineTypes(std::make_unique<KxLineTypes>(1));
    }
    void TearDown() override
    {
        // A script left over means that an expected dialog did not open, which the checks in a
        // test body could miss.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    kxw::test::ModalDriver modal;
};
} // namespace kxdrawappstyleeditorstest

using kxdrawappstyleeditorstest::KxDrawAppStyleEditorsTest;

TEST_F(KxDrawAppStyleEditorsTest, OkInstallsTheEditedLineTypesAndBindsTheObjectTypes)
{
    KxCoreServices& core = KxCoreServices::Get();
    KxLineTypes* before = core.GetLineTypes();
    std::unique_ptr<KxObjectType> made = core.GetObjectTypes()->CreateNewObjectType(QStringLiteral("ZA"));
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(core.GetObjectTypes()->AddObjectType(std::move(made), 4));
    // The new object type was moved into the table, so it is fetched again by its code for the
    // rest of the test.
    KxObjectType* fence = core.GetObjectTypes()->GetObjectType(QStringLiteral("ZA"), 0, 0);
    ASSERT_NE(fence, nullptr);
    // Bound to the old table's type on purpose: the last check of the test needs a pointer that
    // has to change.
    fence->SetLineType(QStringLiteral("Zaun"), before->GetLineType(QStringLiteral("Zaun"), 0));
    // The script must be queued before the command is sent, since the dialog opens and closes
    // within OnCmdMsg.
    modal.onModal(KxLineDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // The list position is looked up by text, so the test does not depend on the order of the
        // entries.
        d.select(KxLineDialog::kList, int(d.comboItems(KxLineDialog::kList).indexOf(QStringLiteral("Zaun"))));
        d.type(KxLineDialog::kPeriod, QStringLiteral("0.4"));
        d.click(IDOK);
    });
    EXPECT_TRUE(app.OnCmdMsg(KxDrawApp::kLineTypesCommand, kxw::CN_COMMAND));
    KxLineTypes* after = core.GetLineTypes();
    ASSERT_NE(after, nullptr);
    // The old pointer is compared here but not followed, as the old table may be gone by now.
    EXPECT_NE(after, before);
    KxLineType* installed = after->GetLineType(QStringLiteral("Zaun"), 0);
    ASSERT_NE(installed, nullptr);
    EXPECT_DOUBLE_EQ(installed->GetPeriod(), 0.4);
    // Compares addresses and not values: an equal type in some other table would not do.
    EXPECT_EQ(fence->GetLineType(0), installed);
}

TEST_F(KxDrawAppStyleEditorsTest, CancelKeepsTheApplicationsTables)
{
    KxCoreServices& core = KxCoreServices::Get();
    KxLineTypes* lineTypes = core.GetLineTypes();
    KxPatterns* patterns = core.GetPatterns();
    modal.onModal(KxLineDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    modal.onModal(KxPatternDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_TRUE(app.OnCmdMsg(KxDrawApp::kLineTypesCommand, kxw::CN_COMMAND));
    EXPECT_TRUE(app.OnCmdMsg(KxDrawApp::kPatternsCommand, kxw::CN_COMMAND));
    // An unchanged address shows that the edited copy was dropped and not installed.
    EXPECT_EQ(core.GetLineTypes(), lineTypes);
    EXPECT_EQ(core.GetPatterns(), patterns);
}

TEST_F(KxDrawAppStyleEditorsTest, SymbolsStayOnCancelAndTheEditedCopyTakesTheirPlaceOnOk)
{
    KxCoreServices& core = KxCoreServices::Get();
    core.SetSymbols(new KxSymbols(1));
    KxSymbols* before = core.GetSymbols();
    modal.onModal(KxSymbolDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.click(IDCANCEL); });
    EXPECT_TRUE(app.OnCmdMsg(KxDrawApp::kSymbolsCommand, kxw::CN_COMMAND));
    EXPECT_EQ(core.GetSymbols(), before);

    // A new symbol "Marke" stored locally: its name is asked in the new-entry dialog.
    modal.onModal(3040, [](kxw::test::UiProbe& d) {
        // Queued before the symbol dialog's script, because the new-entry dialog opens while that
        // script is still running. Both must be in place before the command is sent.
        d.type(3041, QStringLiteral("Marke"));
        d.click(3046);
        d.click(IDOK);
    });
    modal.onModal(KxSymbolDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        // SendMessage returns after the command has been handled, so the new-entry dialog is
        // already answered when OK is clicked on the next line.
        d.window()->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxSymbolDialog::kNew, 0), 0);
        d.click(IDOK);
    });
    EXPECT_TRUE(app.OnCmdMsg(KxDrawApp::kSymbolsCommand, kxw::CN_COMMAND));
    KxSymbols* after = core.GetSymbols();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_NE(after->GetSymbol(QStringLiteral("Marke"), 0), nullptr);
    // A newly built table shares nothing with the installed one in memory, so it can know "Marke"
    // only by reading it from disk.
    EXPECT_NE(KxSymbols(1).GetSymbol(QStringLiteral("Marke"), 0), nullptr) << "written to its file";
}

TEST_F(KxDrawAppStyleEditorsTest, AProjectsBackSceneDrawsWithTheInstalledLineTypes)
{
    // The old table goes after OK: a back scene still pointing into it would draw from freed memory.
    app.AddCoorTemplate(1);
    // The return value is the position of the new project, 0 here because no other project is
    // open.
    ASSERT_EQ(app.CreateEmptyCoorDoc(), 0);
    KxCoorDoc* doc = app.GetCoorDoc(0);
    ASSERT_NE(doc, nullptr);
    KxCoreServices& core = KxCoreServices::Get();
    auto scene = std::make_unique<KxDrawSheet>(60.0, 40.0, nullptr, kSheetSitePlan, QStringLiteral("Bestand"));
    scene->SetLineTypes(core.GetLineTypes());
    // Ownership moves into the project's back scenes below. The plain pointer stays usable for as
    // long as the project keeps the scene.
    KxDrawSheet* kept = scene.get();
    doc->GetBase()->GetBackScene().push_back(std::move(scene));
    modal.onModal(KxLineDialog::kTemplateId, [](kxw::test::UiProbe& d) {
        d.select(KxLineDialog::kList, int(d.comboItems(KxLineDialog::kList).indexOf(QStringLiteral("Zaun"))));
        d.type(KxLineDialog::kPeriod, QStringLiteral("0.4"));
        d.click(IDOK);
    });
    KxLineTypes* before = core.GetLineTypes();
    EXPECT_TRUE(app.OnCmdMsg(KxDrawApp::kLineTypesCommand, kxw::CN_COMMAND));
    // Fatal, because with an unchanged table the comparison after it would hold even if the scene
    // had never been bound again.
    ASSERT_NE(core.GetLineTypes(), before);
    EXPECT_EQ(kept->GetLineTypes(), core.GetLineTypes());
}
