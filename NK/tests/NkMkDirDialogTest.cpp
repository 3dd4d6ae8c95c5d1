// The new directory dialog: the configuration files offered, the names refused and the job it hands over, which
// makes the folder with the ticked files and shows it selected in its pane.

#include "CMkDirDialog.h"
#include "KxFileView.h"
#include "NkTestSupport.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirItem.h"
#include "dirview/KxDirSpace.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using nktest::FrameTest;

namespace
{
// Exercises the dialog from its list of configuration files up to the folder on disk. The first
// tests look at the dialog alone: the files it offers, the state of its OK button and the job
// fields it builds. The last one runs accept() against an open main frame and follows the result
// into the new folder, the pane and the stored settings. WriteConfig supplies the source folder
// for the tests that copy files and has to run before a dialog reads it.
class NkMkDirDialog : public FrameTest
{
protected:
    void WriteConfig()
    {
        // CONFIG.INI is empty and so must be left out of the offer; other.txt has content but is
        // left out because of its name.
        nktest::WriteFile(root + QStringLiteral("cfg/CONFIG.INI"), "");
        nktest::WriteFile(root + QStringLiteral("cfg/SYMBOL.DAT"), "0123456789");
        nktest::WriteFile(root + QStringLiteral("cfg/PARAM.DAT"), "p");
        nktest::WriteFile(root + QStringLiteral("cfg/GERAET.DAT"), "g");
        nktest::WriteFile(root + QStringLiteral("cfg/other.txt"), "o");
    }
};
} // namespace

TEST_F(NkMkDirDialog, EmptyConfigurationFilesAreNotOffered)
{
    WriteConfig();
    // The order is not alphabetical. The tests below address the rows by it: 0 is SYMBOL.DAT, 1 is
    // PARAM.DAT, 2 is GERAET.DAT.
    EXPECT_EQ(CMkDirDialog::ConfigFiles(root + QStringLiteral("cfg")),
              (QStringList{QStringLiteral("SYMBOL.DAT"), QStringLiteral("PARAM.DAT"), QStringLiteral("GERAET.DAT")}));
    EXPECT_TRUE(CMkDirDialog::ConfigFiles(QString()).isEmpty());
}

TEST_F(NkMkDirDialog, NamesWithSeparatorsOrColonsKeepOkDisabledAndTheFullName)
{
    CMkDirDialog dialog(root + QStringLiteral("a"), 1);
    EXPECT_EQ(dialog.GetFullName(), root + QStringLiteral("a/")) << "the base folder gets its closing separator";
    dialog.GetNameEdit()->setText(QStringLiteral("job"));
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    EXPECT_EQ(dialog.GetFullName(), root + QStringLiteral("a/job"));
    // A refused name does not reach the full name, which stays at the last good one, a/job. The
    // empty name is refused in the same way.
    for (const char* bad : {"job/x", "a\\b", "c:d", ""}) {
        dialog.GetNameEdit()->setText(QString::fromLatin1(bad));
        EXPECT_FALSE(dialog.GetOkButton()->isEnabled()) << bad;
        EXPECT_EQ(dialog.GetFullName(), root + QStringLiteral("a/job")) << bad;
    }
}

TEST_F(NkMkDirDialog, TheJobEndsWithTheNameOrWithTheCopyFromFolderAndTheTickedFiles)
{
    WriteConfig();
    CMkDirDialog dialog(root + QStringLiteral("a/"), 2);
    dialog.GetNameEdit()->setText(QStringLiteral("job 1"));
    // The fields that begin the job whichever choice is set; the base folder and the name close
    // this part. The copy-from folder and the ticked files are appended to it.
    const QStringList head = {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0x00000000"), QStringLiteral("0"),
                              root + QStringLiteral("a/"), QStringLiteral("job 1")};
    EXPECT_EQ(dialog.JobFields(), head);
    // Choice 1 needs a source folder, so a valid name alone no longer enables OK.
    dialog.SetChoice(1);
    EXPECT_FALSE(dialog.GetOkButton()->isEnabled()) << "no copy-from folder yet";
    dialog.SetCopyFrom(root + QStringLiteral("cfg"));
    EXPECT_TRUE(dialog.GetOkButton()->isEnabled());
    ASSERT_EQ(dialog.GetFileList()->count(), 3);
    EXPECT_EQ(dialog.JobFields(), head + QStringList({root + QStringLiteral("cfg"), QStringLiteral("SYMBOL.DAT"),
                                                      QStringLiteral("PARAM.DAT"), QStringLiteral("GERAET.DAT")}));
    // Unticking row 1 drops PARAM.DAT from the job and leaves the order of the others as it was.
    dialog.GetFileList()->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(dialog.JobFields(), head + QStringList({root + QStringLiteral("cfg"), QStringLiteral("SYMBOL.DAT"),
                                                      QStringLiteral("GERAET.DAT")}));
}

TEST_F(NkMkDirDialog, OkMakesTheProjectFolderWithItsFilesAndThePaneSelectsIt)
{
    WriteConfig();
    nktest::WriteFile(root + QStringLiteral("a/x.txt"), "x");
    nktest::WriteFile(root + QStringLiteral("b/x.txt"), "x");
    CMainFrame& main = OpenFrame({QStringLiteral("L=") + root + QStringLiteral("a/"),
                                  QStringLiteral("R=") + root + QStringLiteral("b/")});
    {
        // The frame is open before the dialog is accepted, since the pane has to show the outcome.
        CMkDirDialog dialog(main.GetFileView1()->GetPaneFolder(1), 1);
        dialog.GetNameEdit()->setText(QStringLiteral("Projekt"));
        dialog.SetChoice(1);
        dialog.SetCopyFrom(root + QStringLiteral("cfg"));
        dialog.GetFileList()->item(2)->setCheckState(Qt::Unchecked);
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(app.feedback.Messages().isEmpty()) << app.feedback.Messages().join(u'\n').toStdString();
    QDir made(root + QStringLiteral("a/Projekt"));
    // Sorted by name here, so PARAM.DAT comes before SYMBOL.DAT; GERAET.DAT was unticked and must
    // be missing.
    EXPECT_EQ(made.entryList(QDir::Files, QDir::Name), (QStringList{QStringLiteral("PARAM.DAT"), QStringLiteral("SYMBOL.DAT")}));
    QFile symbol(made.filePath(QStringLiteral("SYMBOL.DAT")));
    ASSERT_TRUE(symbol.open(QIODevice::ReadOnly));
    EXPECT_EQ(symbol.readAll(), QByteArray("0123456789"));
    const KxDirCore& core = *main.GetFileView1()->GetDirSpace().GetDirCore();
    ASSERT_NE(core.GetFocusData(-1), nullptr);
    EXPECT_EQ(core.GetFocusData(-1)->FileName, QStringLiteral("Projekt"));
    EXPECT_EQ(core.CountSelFileItems(2, nullptr), 1);
    EXPECT_TRUE(UserSettings().contains(QStringLiteral("INIDIR=") + root + QStringLiteral("cfg")));

    // A second dialog gets neither choice nor folder from the test, so both must come from what
    // the first one stored.
    CMkDirDialog again(main.GetFileView1()->GetPaneFolder(1), 1);
    EXPECT_EQ(again.GetChoice(), 1) << "the choice persists";
    EXPECT_EQ(again.GetFileList()->count(), 3);
    again.GetNameEdit()->setText(QStringLiteral("Projekt"));
    again.accept();
    EXPECT_NE(again.result(), QDialog::Accepted);
    // No message was there before, so the single one belongs to this refused accept().
    ASSERT_EQ(app.feedback.Messages().size(), 1);
    EXPECT_EQ(app.feedback.Messages()[0], QStringLiteral("Sub-directory Projekt already exists"));
}
