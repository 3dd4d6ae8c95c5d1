// The file dialogs of loading and saving profiles, driven offscreen: each shows its title over the profile file
// types with the preset type chosen and hands back the path and the code of the chosen type; saving over an
// existing file asks whether to overwrite or append and hands back the open mode of the answer.

#include "profile/ui/KxProfilesFileChooser.h"

#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxWinApp.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "stdfile/KxStdType.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>

namespace kxprofilesfilechoosertest
{
constexpr int kNameBox = 1156;
constexpr int kTypeBox = 1160;

/// What the dialog showed when it opened.
struct Shown
{
    QString caption;
    int typeRow = -1;
    QStringList types;
};

class KxProfilesFileChooserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dialogs keep their settings in the installation's user folder; their questions are boxes over the
        // main window.
        kxtest::InstallUnder(app, installation.path() + u'/');
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }
    /// The next file dialog: what it shows is kept, the type row chosen, the path entered and OK pressed.
    void Choose(const QString& path, int row)
    {
        modal.onModal(KxFileDialog::kTemplateId, [this, path, row](kxw::test::UiProbe& ui) {
            shown = {ui.caption(), ui.comboSel(kTypeBox), ui.comboItems(kTypeBox)};
            ui.select(kTypeBox, row);
            const QFileInfo file(path);
            ui.type(kNameBox, file.absolutePath());
            ui.click(IDOK);
            ui.type(kNameBox, file.fileName());
            ui.click(IDOK);
        });
    }
    QString Existing(const QString& name)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("0\n");
        return path;
    }
    static int RowOf(unsigned code, int load)
    {
        return KxCoreServices::Get().GetStdType()->GetIndex(code, KxStdType::kProfiles, load, 0);
    }

    QTemporaryDir installation;
    QTemporaryDir folder;
    KxWinApp app;
    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    Shown shown;
};
} // namespace kxprofilesfilechoosertest

using kxprofilesfilechoosertest::KxProfilesFileChooserTest;

TEST_F(KxProfilesFileChooserTest, LoadingOffersTheProfileTypesAndHandsBackPathAndCode)
{
    KxStdType& types = *KxCoreServices::Get().GetStdType();
    KxProfilesFileChooser chooser;
    const std::pair<unsigned, const char*> cases[] = {{2u, "road.6"}, {117u, "road.D54"}};
    for (const auto& [code, name] : cases) {
        SCOPED_TRACE(code);
        const QString path = Existing(QString::fromLatin1(name));
        Choose(path, RowOf(code, 1));
        QString chosen;
        int chosenCode = 0;
        ASSERT_TRUE(chooser.ChooseLoadFile(folder.filePath(QStringLiteral("proposal.6")), chosen, chosenCode));
        EXPECT_EQ(QFileInfo(chosen).absoluteFilePath(), QFileInfo(path).absoluteFilePath());
        EXPECT_EQ(chosenCode, static_cast<int>(code));
        EXPECT_EQ(shown.caption, QStringLiteral("Profile laden"));
        EXPECT_EQ(shown.typeRow, types.GetDefaultIndex(KxStdType::kProfiles, 1, 0)) << "the preset type is chosen";
        ASSERT_GE(shown.types.size(), types.GetTypeCount(KxStdType::kProfiles, 0));
        EXPECT_TRUE(shown.types.front().contains(QStringLiteral("*.6"))) << shown.types.front().toStdString();
    }
    EXPECT_TRUE(modal.boxes().isEmpty());
}

TEST_F(KxProfilesFileChooserTest, SavingAsksBeforeAnExistingFileAndHandsBackTheOpenModeOfTheAnswer)
{
    struct Case
    {
        const char* name;
        bool exists;
        std::int64_t answer; ///< of the question 1135 when the file exists
        int openMode;
    };
    const Case cases[] = {
        {"new file", false, 0, KxProfilesFacade::kOpenOverwrite},
        {"&Überschreiben", true, 1, KxProfilesFacade::kOpenOverwrite},
        {"&Daten anhängen", true, -2, KxProfilesFacade::kOpenAppend},
    };
    KxProfilesFileChooser chooser;
    int file = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QStringLiteral("out%1.6").arg(++file);
        const QString path = c.exists ? Existing(name) : folder.filePath(name);
        Choose(path, RowOf(2, 0));
        if (c.exists) modal.onBoxId(1135, c.answer);
        const auto before = modal.boxes().size();
        QString chosen;
        int code = 0;
        int openMode = 0;
        ASSERT_TRUE(chooser.ChooseSaveFile(folder.filePath(QStringLiteral("p.6")), chosen, code, openMode));
        EXPECT_EQ(QFileInfo(chosen).fileName(), name);
        EXPECT_EQ(code, KxProfilesFacade::kNativeCode);
        EXPECT_EQ(openMode, c.openMode);
        EXPECT_EQ(shown.caption, QStringLiteral("Profile speichern"));
        ASSERT_EQ(modal.boxes().size() - before, c.exists ? 1 : 0);
        if (c.exists) {
            EXPECT_TRUE(modal.boxes().back().text.startsWith(QStringLiteral("Die Datei")));
        }
    }
}

TEST_F(KxProfilesFileChooserTest, ACancelledDialogChoosesNothing)
{
    modal.onModal(
        KxFileDialog::kTemplateId, [](kxw::test::UiProbe& ui) { ui.pressKey(Qt::Key_Escape); }, 2);
    KxProfilesFileChooser chooser;
    QString path = QStringLiteral("kept");
    int code = 7;
    int openMode = 9;
    EXPECT_FALSE(chooser.ChooseLoadFile(QString(), path, code));
    EXPECT_FALSE(chooser.ChooseSaveFile(QString(), path, code, openMode));
    EXPECT_EQ(path, QStringLiteral("kept"));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(openMode, 9);
}
