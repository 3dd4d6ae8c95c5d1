// The launch-with list: which names a double-click always opens in the editor, and that it is never saved empty.

#include "KxFilterDialog.h"
#include "NkTestSupport.h"

#include <QLineEdit>

using nktest::FrameTest;

namespace
{
// Checks which names KxFilterDialog::MatchesFile accepts, first with the default list and then
// with one saved through the dialog. The dialog's accept stores the list that the static match
// reads afterwards.
class NkLaunchWith : public FrameTest
{
};
} // namespace

TEST_F(NkLaunchWith, TheDefaultListTakesFieldDataButNoDocuments)
{
    struct Case
    {
        const char* name;
        int matches;
    };
    const Case cases[] = {{"notes.LOG", 1}, {"notes.log", 1}, {"Musterhausen.K", 1}, {"plan.pdf", 0},
                          {"photo.jpeg", 0}, {"README", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(KxFilterDialog::MatchesFile(QString::fromLatin1(c.name)), c.matches) << c.name;
}

TEST_F(NkLaunchWith, AnEmptyListIsRefusedAndASavedOneIsUsed)
{
    {
        KxFilterDialog dialog;
        dialog.GetEdit()->clear();
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.GetEdit()->text(), QStringLiteral("*.*"));
        // DXF without star and dot counts as an extension too, so map.dxf matches below.
        dialog.GetEdit()->setText(QStringLiteral("*.PDF;DXF"));
        dialog.accept();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // The dialog is gone, so these answers come from the saved list. It replaces the default one,
    // which is why notes.LOG now gives 0.
    EXPECT_EQ(KxFilterDialog::MatchesFile(QStringLiteral("plan.pdf")), 1);
    EXPECT_EQ(KxFilterDialog::MatchesFile(QStringLiteral("map.dxf")), 1);
    EXPECT_EQ(KxFilterDialog::MatchesFile(QStringLiteral("notes.LOG")), 0);
}
