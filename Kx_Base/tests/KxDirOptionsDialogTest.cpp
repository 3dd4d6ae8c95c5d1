// The options dialog of the directory lists: defaults for a new user, the list styles with and without the
// icon style, the saved switches of section "KxDirCore" and what reaches the panes.

#include "dirview/ui/KxDirOptionsDialog.h"
#include "KxInstalledDialogTest.h"
#include "dirview/KxDirCore.h"
#include "dirview/KxDirSpace.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QDirIterator>
#include <QFile>

namespace
{
class DirOptionsDialogTest : public kxtest::InstalledDialogTest
{
protected:
    /// The text of every settings file below the installation.
    QString SettingsText() const
    {
        // The texts are joined, so a test can look for a line without knowing which file holds it.
        // A file that cannot be opened adds nothing.
        QString text;
        QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) text += QString::fromUtf8(file.readAll());
        }
        return text;
    }
};
} // namespace

TEST_F(DirOptionsDialogTest, NewUserHasAllSwitchesOn)
{
    KxDirOptionsDialog dialog(1, 1);
    dialog.LoadOptions();
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(dialog.GetOption(n), 1) << n;
    // Option 4 lies outside the four switches that start on.
    EXPECT_EQ(dialog.GetOption(4), 0);
}

TEST_F(DirOptionsDialogTest, ListStylesWithAndWithoutIcons)
{
    struct Case
    {
        // In each case shown is the combo index on opening, pick the index the user chooses and
        // chosen the style returned. With icons index and style agree; without them the first
        // entry is missing and the style is the index plus 1, so style 2 shows at 1 and picking 0
        // gives style 1.
        int allowIcons;
        int style;
        QStringList items;
        int shown;
        int pick;
        int chosen;
    };
    const Case cases[] = {
        {1, 2, {"Bildsymbole", "Ohne Gitter", "Mit Gitter"}, 2, 1, 1},
        {0, 2, {"Ohne Gitter", "Mit Gitter"}, 1, 0, 1},
        {0, 1, {"Ohne Gitter", "Mit Gitter"}, 0, 1, 2},
    };
    for (const Case& c : cases) {
        // Registered before DoModal, which returns only after this handler has clicked OK.
        modal.onModal(KxDirOptionsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Optionen"));
            EXPECT_EQ(d.comboItems(KxDirOptionsDialog::kStyleList), c.items);
            EXPECT_EQ(d.comboSel(KxDirOptionsDialog::kStyleList), c.shown);
            d.select(KxDirOptionsDialog::kStyleList, c.pick);
            d.click(IDOK);
        });
        KxDirOptionsDialog dialog(c.allowIcons, c.style);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.GetListStyle(), c.chosen) << c.allowIcons << " " << c.pick;
    }
}

TEST_F(DirOptionsDialogTest, OkSavesTheSwitchesAndBothPanesTakeThem)
{
    KxDirSpace left, right;
    // The link goes both ways; through it the options set on the left pane reach the right one as
    // well.
    left.SetOtherDirSpace(&right);
    right.SetOtherDirSpace(&left);
    modal.onModal(KxDirOptionsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.check(KxDirOptionsDialog::kShowAllCheck), 1);
        // Both boxes start checked, so one click each turns them off. The other two switches are
        // not touched and must be saved as 1.
        d.click(KxDirOptionsDialog::kFillVirtCheck);
        d.click(KxDirOptionsDialog::kShowAllCheck);
        d.select(KxDirOptionsDialog::kStyleList, 2);
        d.click(IDOK);
    });
    // The first number asks for the dialog: with 0, as for the later pane below, the saved values
    // are taken without one. The result 1 means that the options were applied.
    EXPECT_EQ(KxDirOptionsDialog::SetOptions(left, 1, 1), 1);
    for (const KxDirSpace* pane : {&left, &right}) {
        EXPECT_EQ(pane->GetShowAll(), 0);
        EXPECT_EQ(pane->GetListStyle(), 2);
        EXPECT_EQ(pane->GetDirCore()->GetShowKB(), 1);
    }
    const QString saved = SettingsText();
    EXPECT_TRUE(saved.contains(QStringLiteral("[KxDirCore]"))) << saved.toStdString();
    for (const char* line : {"FILLVIRT=0", "FRIENDLY=1", "SHOWALL=0", "SHOWKB=1"})
        EXPECT_TRUE(saved.contains(QString::fromLatin1(line))) << line;

    // A new pane loads them without a dialog.
    KxDirSpace later;
    EXPECT_EQ(KxDirOptionsDialog::SetOptions(later, 0, 1), 1);
    EXPECT_EQ(later.GetShowAll(), 0);
    // An empty name gives the pane no folder; with FILLVIRT off it stays that way.
    later.SetFolder(QString());
    EXPECT_EQ(later.GetFolderName(0), QString()) << "FILLVIRT is off";
}

TEST_F(DirOptionsDialogTest, CancelChangesNothing)
{
    KxDirSpace pane;
    pane.SetListStyle(1, 3, 0);
    modal.onModal(KxDirOptionsDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // A switch is changed before closing, so that there is something to discard: the pane must
        // keep 1, and no SHOWALL=0 may reach the settings.
        d.click(KxDirOptionsDialog::kShowAllCheck);
        d.close();
    });
    EXPECT_EQ(KxDirOptionsDialog::SetOptions(pane, 1, 1), 0);
    EXPECT_EQ(pane.GetShowAll(), 1);
    EXPECT_FALSE(SettingsText().contains(QStringLiteral("SHOWALL=0")));
}
