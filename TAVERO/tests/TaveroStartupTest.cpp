// The start of the editor: the files of the command line in their order and the state of their windows, a missing
// first file proposed in the next dialog, tracing from the start, the comparison and the batch modes, and the
// settings written at the end and read at the next start.

#include "TaveroCompareMode.h"
#include "TaveroTestSupport.h"
#include "TaveroTexts.h"

using taverotest::Root;
using taverotest::TestTavero;

// Starts the application through InitInstance on a temporary folder tree and checks what came of
// the arguments: titles, window states, the remembered file name, the start mode or tracing. Root
// is declared before TestTavero in each test, because the application works in its folders and
// they are removed when Root goes. Where a test starts the program again, the application before
// it is destroyed first and the next one finds the same folders, with the settings file in them.
TEST(TaveroStartupTest, ThreeFilesOpenThreeChildrenInTheirOrder)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    const QString c = root.WriteWork(QStringLiteral("c.txt"), "gamma\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({a, b, c}));
    EXPECT_EQ(app.Titles(), (QStringList{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")}));
    EXPECT_EQ(app.GetMainFrameWnd()->GetMdiArea()->subWindowList().size(), 3);
    EXPECT_EQ(taverotest::TextOf(*app.GetTextDoc(1)), QStringLiteral("beta\r\n"));
    EXPECT_EQ(app.GetActiveEditView(), app.GetTextDoc(2)->GetFirstEditView()) << "the last one opened is active";
    // Several files leave their children unmaximised, unlike a single one, and each view still has
    // to be as large as the widget its child window holds.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(app.SubWindow(i)->isMaximized()) << i;
        EXPECT_EQ(app.GetTextDoc(i)->GetFirstEditView()->GetWnd()->GetWidget()->size(),
                  app.SubWindow(i)->widget()->size())
            << "the view fills its frame " << i;
    }
    EXPECT_FALSE(app.GetMainFrameWnd()->IsMultiLoad()) << "later opens choose again";
}

TEST(TaveroStartupTest, OneFileAloneOpensMaximisedAndNoArgumentOpensNone)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    {
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({a}));
        ASSERT_EQ(app.GetTextDocCount(), 1);
        EXPECT_TRUE(app.SubWindow(0)->isMaximized());
    }
    // Built on the same folders after the application that had a.txt open is gone; with no
    // arguments it must not bring that file back.
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.GetTextDocCount(), 0) << "no empty document of its own";
    EXPECT_TRUE(app.GetMainFrameWnd()->GetMainWindow()->isVisible());
}

TEST(TaveroStartupTest, AMissingFileOpensNothingAndIsProposedInTheNextDialog)
{
    Root root;
    TestTavero app(root);
    const QString missing = root.Work() + QStringLiteral("missing.txt");
    // A missing file does not make the start fail: InitInstance still returns true, with no
    // document open.
    ASSERT_TRUE(app.InitInstance({missing}));
    EXPECT_EQ(app.GetTextDocCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(missing)) << "neither created";
    EXPECT_EQ(app.GetDocManagerTV()->GetLastName(), missing);
    // The remembered name is the full path, while the name proposed for an empty one is the file
    // name without its folder.
    EXPECT_EQ(app.GetDocManagerTV()->ProposedName(QString()), QStringLiteral("missing.txt"));
}

TEST(TaveroStartupTest, TheFlagTTracesFromTheStart)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    TestTavero app(root);
    ASSERT_TRUE(app.InitInstance({QStringLiteral("/T"), a}));
    EXPECT_NE(app.GetTraceMode(), 0);
    EXPECT_EQ(app.Titles(), QStringList{QStringLiteral("a.txt")}) << "the flag is no file";
    // Tracing is still on at this point and is ended while the application and the folders of Root
    // exist.
    app.StopTrace();
}

TEST(TaveroStartupTest, TheCompareModeComparesAndMacrosThatDoNotRunOpenTheFilesForEditing)
{
    // One start and its expected outcome: mode is compared with GetStartMode, 2 for the comparison
    // and 1 for a normal start. The part is the text by which the modal driver is told of the
    // message box, and an empty one means that no box may appear.
    struct Case
    {
        QStringList arguments;
        int mode;
        QString part;
        QStringList titles;
    };
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    const QString b = root.WriteWork(QStringLiteral("b.txt"), "beta\r\n");
    const QString macro = root.WriteWork(QStringLiteral("Steps.cer"), "x");
    const QString empty = root.WriteWork(QStringLiteral("Empty.CER"), "");
    // In the second row b.txt follows the macro and is not opened either: the start falls back to
    // mode 1 with a.txt as its one title.
    const Case cases[] = {
        {{QStringLiteral("-c"), a, b}, 2, QStringLiteral("No matching lines were found in the two files."),
         {QStringLiteral("a.txt"), QStringLiteral("b.txt")}},
        {{a, macro, b}, 1, QString(), {QStringLiteral("a.txt")}}, // a macro that does not load: a normal start
        {{a, empty}, 1, QString(), {QStringLiteral("a.txt")}}, // an empty macro: a normal start
    };
    for (const Case& c : cases) {
        // The driver and its answer stand ready before InitInstance, since the box belongs to the
        // start itself.
        kxw::test::ModalDriver modal;
        if (!c.part.isEmpty())
            modal.onBox(c.part, 1);
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance(c.arguments));
        EXPECT_EQ(app.GetStartMode(), c.mode);
        EXPECT_EQ(app.Titles(), c.titles) << c.part.toStdString();
        EXPECT_EQ(modal.boxes().size(), c.part.isEmpty() ? 0 : 1);
        EXPECT_EQ(app.GetMainFrameWnd()->GetCompareMode()->IsRunning(), c.mode == 2);
        EXPECT_EQ(taverotest::ReadBytes(b), QByteArray("beta\r\n")) << "nothing is saved over a file";
    }
}

TEST(TaveroStartupTest, TheSettingsAreWrittenAtTheEndAndReadAtTheNextStart)
{
    Root root;
    const QString a = root.WriteWork(QStringLiteral("a.txt"), "alpha\r\n");
    {
        TestTavero app(root);
        ASSERT_TRUE(app.InitInstance({a}));
        // Switched on here so that the next start has a state to bring back.
        app.GetMainFrameWnd()->SetColumnMode(true);
        // The end of the program is called directly, and the settings file is read only after it.
        app.ExitInstance(0);
    }
    const QString settings = QString::fromUtf8(taverotest::ReadBytes(root.Usr() + QStringLiteral("KxUser.INI")));
    // Each line is looked for on its own in the whole text, so further keys or another order leave
    // the test passing.
    for (const char* line : {"[TaveroSettings]", "MAXMRU=4", "EXCLUSIVE=0", "PERIOD=30", "[TaveroFrame]",
                             "MARKCOLUMN=1", "[DocManager]"})
        EXPECT_TRUE(settings.contains(QString::fromLatin1(line))) << line << "\n" << settings.toStdString();
    {
        TestTavero app(root);
        // Stored before InitInstance, which has to pick it up: the run before wrote 30, so a
        // period of 7 shows that the key was read at the start.
        app.SetUserKey(QStringLiteral("TaveroSettings"), QStringLiteral("PERIOD"), 7);
        ASSERT_TRUE(app.InitInstance({}));
        EXPECT_EQ(app.GetBackupPeriod(), 7);
        EXPECT_TRUE(app.GetMainFrameWnd()->GetColumnMode());
        // This start was given no file, so the name can only come from the settings.
        EXPECT_EQ(app.GetDocManagerTV()->GetLastName(), a) << "the last file name of the run before";
    }
}
