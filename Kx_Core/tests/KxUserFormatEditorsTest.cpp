// The file-type registry with the program's format editors installed: a file opened with the new-format
// entry is defined in the editor on that file and the format is stored; a cancelled editor opens nothing;
// without an installed editor such a file is still refused.

#include "stdfile/ui/KxUserFormatEditors.h"

#include "app/ui/KxCoreApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "stdfile/KxUniCorFile.h"
#include "stdfile/ui/KxUniCorDialog.h"
#include "stdfile/ui/KxUniGeoDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
using kxw::test::UiProbe;

class KxUserFormatEditorsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        root = temp.path() + QLatin1Char('/');
        kxtest::InstallUnder(app, root);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The extension matches the filter *.PKT typed in the editor script, and the four fields
        // of the line are the ones its column numbers refer to.
        sample = root + QStringLiteral("messung.pkt");
        kxtest::WriteFile(sample, "7;100.25;200.5;3.75\r\n");
    }
    void TearDown() override
    {
        // Also proves that each scripted editor really opened, which the results of the registry
        // alone would not show.
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    QTemporaryDir temp;
    QString root;
    QString sample;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
};

TEST_F(KxUserFormatEditorsTest, NewFormatEntryIsDefinedOnTheFileAndStored)
{
    // Constructing the object installs the editors, so it has to exist before CreateStdFile() is
    // called and stay alive during the call.
    KxUserFormatEditors editors;
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) {
        auto* sheet = static_cast<KxUniCorDialog*>(d.dialog());
        UiProbe general(&sheet->m_page1);
        general.click(KxUniCor1::kForWritingId);
        general.type(KxUniCor1::kFilterId, QStringLiteral("*.PKT"));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_page2));
        UiProbe format(&sheet->m_page2);
        format.type(KxUniCor2::kNameId, QStringLiteral("1"));
        format.type(KxUniCor2::kXId, QStringLiteral("2"));
        format.type(KxUniCor2::kYId, QStringLiteral("3"));
        format.type(KxUniCor2::kZId, QStringLiteral("4"));
        d.click(IDOK);
    });
    KxStdType* registry = app.GetStdType();
    // With no stored format, kFirstUser is the number of the new-format entry. Once the editor's
    // format is stored, the same number refers to that format, as the check of GetUserFormat()
    // below relies on.
    ASSERT_EQ(registry->GetUserCount(), 0);
    std::unique_ptr<KxStdFile> file =
        registry->CreateStdFile(sample, KxStdType::kFirstUser, nullptr, 0, KxFeedback::Default());
    // Gives null for a missing file as well as for one of another class, so the one assertion
    // covers both. `columns` does not own the object; `file` has to outlive it.
    auto* columns = dynamic_cast<KxUniCorFile*>(file.get());
    ASSERT_NE(columns, nullptr);
    ASSERT_EQ(registry->GetUserCount(), 1) << "the format made is stored";
    EXPECT_TRUE(registry->GetUserFormat(KxStdType::kFirstUser).startsWith(QStringLiteral("Neues Format (*.PKT)")));
    ASSERT_EQ(columns->Open(sample, 1), 1);
    char16_t name[17] = {};
    std::uint32_t validity = 0;
    double x = 0, y = 0, z = 0;
    tag_OBJINFO info;
    ASSERT_GE(columns->Read(name, &validity, 1, &x, &y, &z, &info, nullptr), 0);
    EXPECT_EQ(validity, 7u);
    // Reading the values back proves that the definition made in the editor is in use: x comes
    // from field 2, y from field 3 and z from field 4 of 7;100.25;200.5;3.75.
    EXPECT_DOUBLE_EQ(x, 100.25);
    EXPECT_DOUBLE_EQ(y, 200.5);
    EXPECT_DOUBLE_EQ(z, 3.75);
    // Closed before the fixture removes its folder, since Windows does not delete a file that is
    // still open.
    columns->Close();
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxUserFormatEditorsTest, CancelledEditorsOpenNothing)
{
    KxUserFormatEditors editors;
    // The type number picks the editor: kFirstUser opens the one for columns, kFirstUserGeo the
    // geographic one. Each call below uses up one script.
    modal.onModal(KxUniCorDialog::kSessionId, [](UiProbe& d) { d.click(IDCANCEL); });
    modal.onModal(KxUniGeoDialog::kSessionId, [](UiProbe& d) { d.click(IDCANCEL); });
    KxStdType* registry = app.GetStdType();
    EXPECT_EQ(registry->CreateStdFile(sample, KxStdType::kFirstUser, nullptr, 1, KxFeedback::Default()), nullptr);
    EXPECT_EQ(registry->CreateStdFile(sample, KxStdType::kFirstUserGeo, nullptr, 0, KxFeedback::Default()), nullptr);
    EXPECT_EQ(registry->GetUserCount(), 0);
    EXPECT_EQ(registry->GetUserGeoCount(), 0);
    // A cancel is the user's own choice and is not reported, unlike the case without an editor,
    // which shows a message box.
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxUserFormatEditorsTest, EditorsAreInstalledForTheirLifetime)
{
    // Installed() is shared by the whole program, so this also requires that no earlier test left
    // its editors behind.
    EXPECT_EQ(KxUserFormatEditor::Installed(), nullptr);
    {
        // The inner block ends the object's lifetime in the middle of the test, so that its
        // destructor can be seen to withdraw the editors.
        KxUserFormatEditors editors;
        EXPECT_EQ(KxUserFormatEditor::Installed(), &editors);
    }
    EXPECT_EQ(KxUserFormatEditor::Installed(), nullptr);
    // Without an editor the new-format entry cannot be defined, so the registry shows this box and
    // returns null. The answer must be registered before the call that opens it.
    modal.onBoxId(1003, 1);
    EXPECT_EQ(app.GetStdType()->CreateStdFile(sample, KxStdType::kFirstUser, nullptr, 0, KxFeedback::Default()),
              nullptr);
}
} // namespace
