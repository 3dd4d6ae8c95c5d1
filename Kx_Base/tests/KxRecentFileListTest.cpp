// KxRecentFileList and the application's recent-file list: newest first, cut to its length, written to the user's
// settings at every change and read back at the next start; the menu texts of the entries.

#include "framework/KxRecentFileList.h"
#include "framework/ui/KxWinApp.h"
#include "KxTestInstallation.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A second KxWinApp over the same root plays the next start: it shares nothing with the first but
// the files under that folder, so whatever it lists was read back from there.
QStringList RecentAfterRestart(const QString& root, int maxFiles)
{
    KxWinApp app;
    kxtest::InstallUnder(app, root);
    app.LoadStdProfileSettings(maxFiles);
    return app.GetRecentFiles();
}
} // namespace

TEST(KxRecentFileList, OpenedFilesComeBackAtTheNextStartNewestFirst)
{
    QTemporaryDir temp;
    const QString root = temp.path() + QLatin1Char('/');
    {
        KxWinApp app;
        kxtest::InstallUnder(app, root);
        app.LoadStdProfileSettings(3);
        EXPECT_TRUE(app.GetRecentFiles().isEmpty());
        // Five additions at length 3 give a, then b a, c b a, d c b and last b d c. The second b
        // moves the entry it already has to the front and adds no duplicate, and a falls off the
        // end.
        for (const char* path : {"/jobs/a.KX", "/jobs/b.KX", "/jobs/c.KX", "/jobs/d.KX", "/jobs/b.KX"})
            app.AddToRecentFileList(QString::fromLatin1(path));
        EXPECT_EQ(app.GetRecentFiles(), (QStringList{"/jobs/b.KX", "/jobs/d.KX", "/jobs/c.KX"}));
        // Index 1 is d, so b and c must remain after the restart. The scope then destroys this
        // application before another one reads the settings.
        app.GetRecentFileList().Remove(1);
    }
    EXPECT_EQ(RecentAfterRestart(root, 3), (QStringList{"/jobs/b.KX", "/jobs/c.KX"}));
    EXPECT_EQ(RecentAfterRestart(root, 1), QStringList{"/jobs/b.KX"}) << "a shorter list reads the newest";
}

TEST(KxRecentFileList, LengthsAndMenuTexts)
{
    KxRecentFileList none(0);
    none.Add(QStringLiteral("/a.KX"));
    EXPECT_EQ(none.GetSize(), 0) << "length 0 keeps no list";

    KxRecentFileList list(40);
    EXPECT_EQ(list.GetMaxSize(), 4) << "a length beyond the 16 commands is the default";
    KxRecentFileList sixteen(16);
    // The seventeenth addition pushes out /p/1.KX. Index 0 then holds 17 and index 9 holds 17 - 9
    // = 8.
    for (int i = 1; i <= 17; ++i)
        sixteen.Add(QStringLiteral("/p/%1.KX").arg(i));
    EXPECT_EQ(sixteen.GetSize(), 16);
    EXPECT_EQ(sixteen.GetMenuText(0), QStringLiteral("&1 /p/17.KX"));
    EXPECT_EQ(sixteen.GetMenuText(9), QStringLiteral("10 /p/8.KX")) << "only the first nine get a mnemonic";
    // An index past the end is ignored, leaving all 16 entries.
    sixteen.Remove(99);
    EXPECT_EQ(sixteen.GetSize(), 16);
}

TEST(KxRecentFileList, ANameOpenedRelativeToTheStartFolderIsKeptWithItsWholePath)
{
    KxRecentFileList list(4);
    // The ".." step is folded away as well, so one file reached by two spellings gets one name.
    list.Add(QStringLiteral("Musterhausen/../Musterhausen/Musterhausen.KX"));
    EXPECT_EQ(list.GetFiles(), QStringList{QDir::current().filePath(QStringLiteral("Musterhausen/Musterhausen.KX"))});
}
