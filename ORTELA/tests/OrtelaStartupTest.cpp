// The start of the program: the files of the command line (projects, the first drawing only, no foreign files, no
// empty project without files), the reminder of unregistered file types and the autosave period read at the start;
// the parts the program registers open and save a project's terrain model and observations.

#include "OrtelaTestSupport.h"
#include "OrtelaTexts.h"
#include "api/KxDtm.h"
#include "api/KxGeo.h"
#include "coorbase/KxCoorBase.h"
#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawFrame.h"
#include "sheet/KxDrawSheet.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QMainWindow>
#include <climits>
#include <gtest/gtest.h>

using ortelatest::TempDataHome;
using ortelatest::TestOrtela;

// Files with a project at each end: d.KX must still open although the drawing c.MF before it is
// passed over. The dump then has one line per document template, 10010 with both projects and
// 10000 with b.M alone.
TEST(OrtelaStartupTest, CommandLineOpensProjectsAndTheFirstDrawingAndSkipsTheOthers)
{
    // Declared before the application and so destroyed after it: $XDG_DATA_HOME still points at
    // the temporary folder while the application ends and writes its settings.
    TempDataHome data;
    QTemporaryDir dir;
    const QString a = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    const QString b = ortelatest::CopyDrawing(dir.path(), QStringLiteral("b.M"));
    const QString c = ortelatest::CopyDrawing(dir.path(), QStringLiteral("c.MF"));
    const QString d = ortelatest::CopyProject(dir.path(), QStringLiteral("d"));
    TestOrtela app;
    // A fresh data home knows none of the file types, so the reminder would be asked during
    // InitInstance; the key has to be 0 before that call.
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);

    ASSERT_TRUE(app.InitInstance({a, b, c, d}));
    EXPECT_EQ(app.DumpDocuments(), (QStringList{QStringLiteral("10010: a.KX d.KX"), QStringLiteral("10000: b.M")}));
    EXPECT_EQ(app.GetCoorDocCount(), 2);
    EXPECT_NE(app.GetDrawFrame(0), nullptr) << "the drawing opens in the plan window";
    ASSERT_NE(app.GetDrawDoc(0), nullptr);
    // CopyDrawing makes both files from the same three-sheet plan, so the count shows that a
    // drawing was really read, and the dump above shows which one.
    EXPECT_EQ(app.GetDrawDoc(0)->GetSheetCount(), 3) << "b.M was loaded, c.MF not";
    // The second drawing is left out silently; it does not get the refusal a foreign extension
    // gets.
    EXPECT_TRUE(app.MessagesOf(QStringLiteral("DocMgrKx")).isEmpty());
    EXPECT_TRUE(app.GetMainFrameWnd()->GetMainWindow()->isVisible());
}

TEST(OrtelaStartupTest, WithoutFilesNoEmptyProjectIsMade)
{
    TempDataHome data;
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(app.GetCoorDocCount(), 0);
    // A template without documents keeps its line in the dump: joining no names leaves just the
    // id, the colon and the space.
    EXPECT_EQ(app.DumpDocuments(), (QStringList{QStringLiteral("10010: "), QStringLiteral("10000: ")}));
    EXPECT_TRUE(app.GetMainFrameWnd()->GetMainWindow()->isVisible());
}

TEST(OrtelaStartupTest, ForeignFileOnTheCommandLineIsRefusedAndTheStartGoesOn)
{
    TempDataHome data;
    QTemporaryDir dir;
    // The file holds a single newline, so nothing in it could pass for a drawing or a project.
    const QString dxf = ortelatest::WriteFile(dir.path(), QStringLiteral("plan.DXF"));
    const QString a = ortelatest::CopyProject(dir.path(), QStringLiteral("a"));
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    // The foreign file comes first, so that a.KX in the dump proves that the start went on after
    // the refusal.
    ASSERT_TRUE(app.InitInstance({dxf, a}));
    // Comparing whole lists checks the number as well as the text: one refusal for one foreign
    // file, none for a.KX.
    EXPECT_EQ(app.MessagesOf(QStringLiteral("DocMgrKx")),
              QStringList{QStringLiteral(
                  "This function can only be used to open files with the extensions KX;.KXZ;.KXM;.M;.MF;.MFZ.")});
    EXPECT_EQ(app.DumpDocuments(), (QStringList{QStringLiteral("10010: a.KX"), QStringLiteral("10000: ")}));
}

// FollowingFiles is called without an application and the names exist nowhere on disk, so the
// choice rests on the names alone.
TEST(OrtelaStartupTest, OnlyTheFirstDrawingOfTheCommandLineFollowsTheFirstFile)
{
    struct Case
    {
        QStringList files;
        // The first file is never part of the result, but it counts when the first drawing is
        // looked for.
        QStringList following;
    };
    // In the first row a.KX drops out as the first file, b.M stays as the first drawing, c.MF is
    // the second drawing and falls away, d.KX stays. The row with x.mf shows that lower-case
    // extensions count too.
    const Case cases[] = {
        {{"a.KX", "b.M", "c.MF", "d.KX"}, {"b.M", "d.KX"}},
        {{"x.M", "y.M"}, {}},              // the first file is a drawing: every later drawing waits
        {{"x.mf", "p.kx", "y.m"}, {"p.kx"}},
        {{"p.KX", "q.KXZ", "r.KXM"}, {"q.KXZ", "r.KXM"}},
        {{"p.KX"}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ORTELA::FollowingFiles(c.files), c.following) << c.files.join(u' ').toStdString();
}

// The reminder shows while the file types are unknown to the shell (a fresh $XDG_DATA_HOME) and "REMINDREG" is on;
// every answer but the first button switches it off for good.
TEST(OrtelaStartupTest, RegistrationReminderUntilSwitchedOff)
{
    struct Case
    {
        // REMINDREG as it stands before the start; remindAfter is the same key read back after it.
        int remind;
        std::int64_t answer;
        bool asked;
        int remindAfter;
    };
    // In the last row the reminder is off: the prepared answer is never used and the key stays 0.
    const Case cases[] = {
        {1, 1, true, 1},   // "&OK"
        {1, -2, true, 0},  // "&Don't remind me again"
        {1, 2, true, 0},   // the box closed
        {0, 1, false, 0},
    };
    for (const Case& c : cases) {
        // A new data home and a new application for each row, so that neither a registration nor a
        // changed key reaches the next one.
        TempDataHome data;
        TestOrtela app;
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), c.remind);
        // The question is asked inside InitInstance, so its answer must be waiting before the
        // call.
        app.feedback.AnswerNext(c.answer);
        ASSERT_TRUE(app.InitInstance({}));
        // An ASSERT, because the first question is read by index just below.
        ASSERT_EQ(app.feedback.Questions().size(), c.asked ? 1 : 0) << c.remind << " " << c.answer;
        if (c.asked) {
            const KxQuestion& question = app.feedback.Questions()[0].question;
            EXPECT_EQ(question.module, QStringLiteral("ORTELA"));
            EXPECT_EQ(question.textId, kxortela::kRegistrationReminder);
            EXPECT_EQ(question.picture, 1050u);
        }
        // The fallback -1 is expected by no row, so a key that is missing altogether fails the
        // test instead of passing for 0.
        EXPECT_EQ(app.GetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), -1), c.remindAfter);
    }
}

TEST(OrtelaStartupTest, RegisteredFileTypesNeedNoReminder)
{
    // Both applications share this data home, which is how the registration outlasts the first
    // one. Their settings are not shared: each TestOrtela has a user folder of its own.
    TempDataHome data;
    {
        // The block ends the first application before the second starts. Its reminder is off
        // because the types are not registered yet.
        TestOrtela first;
        first.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        ASSERT_TRUE(first.InitInstance({}));
        first.GetDocManager()->RegisterShellFileTypes(1);
        ASSERT_EQ(first.GetDocManager()->IsRegistered(), 1);
    }
    TestOrtela app;
    // With the reminder switched on, only the registration can be the reason that no question
    // comes.
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 1);
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_TRUE(app.feedback.Questions().isEmpty());
}

TEST(OrtelaStartupTest, AutosavePeriodOfTheSettingsArmsTheTimer)
{
    struct Case
    {
        int period;
        int interval;
    };
    // Minutes become milliseconds, and 0 or less gives 0. The largest period that fits an int is
    // 35791, as 35791 * 60000 = 2147460000; 35792 would give 2147520000, above INT_MAX
    // (2147483647), and is held at INT_MAX.
    const Case cases[] = {
        {30, 30 * 60000}, {1, 60000}, {0, 0}, {-5, 0}, {35791, 35791 * 60000}, {35792, INT_MAX}, {INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        TempDataHome data;
        TestOrtela app;
        app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
        // Written before InitInstance, since the start reads the period.
        app.SetUserKey(QStringLiteral("AutoSaveDialog"), QStringLiteral("PERIOD"), c.period);
        ASSERT_TRUE(app.InitInstance({}));
        // The same value is expected from the running main frame and from the bare calculation, so
        // a failure shows whether the reading or the arithmetic went wrong.
        EXPECT_EQ(app.GetMainFrameWnd()->GetAutoSaveInterval(), c.interval) << c.period;
        EXPECT_EQ(CMainFrame::AutoSaveInterval(c.period), c.interval) << c.period;
    }
}

TEST(OrtelaStartupTest, SampleProjectOpensWithItsPointsAndLines)
{
    TempDataHome data;
    QTemporaryDir dir;
    const QString sample = kxtest::DataFolder() + QStringLiteral("/../../../data/samples/Musterhausen/");
    // The test works on copies, so the sample itself stays untouched; subfolders are not copied.
    for (const QString& name : QDir(sample).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(sample + name, QDir(dir.path()).filePath(name))) << name.toStdString();
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({QDir(dir.path()).filePath(QStringLiteral("Musterhausen.KX"))}));
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    KxCoorBase* base = app.GetCoorDoc(0)->GetBase();
    EXPECT_EQ(base->GetPointCount(), 406)
        << "the village's 344 points, the survey's 10, the storage yard's 4, the 34 measured in 3D on a wall, a "
           "pillar and a sphere target, the driveway's 3 and the fence's 11";
    EXPECT_EQ(base->GetLineCount(), 22) << "the village's 20, the driveway and the fence";
    EXPECT_EQ(app.GetCoorDoc(0)->GetTitle(), QStringLiteral("Musterhausen"));
    ASSERT_NE(base->GetDtm(0), nullptr);
    EXPECT_TRUE(base->GetDtm(0)->IsValid()) << "the terrain model came with the project";
    EXPECT_TRUE(app.MessagesOf(QStringLiteral("CoorBase")).isEmpty()) << "the project opens without a question";

    // The drawing was not on the command line, so the test loads it here, with a feedback of its
    // own that keeps its questions apart from those of the start.
    KxDrawDoc* drawing = app.GetDrawDoc(1);
    ASSERT_NE(drawing, nullptr);
    KxRecordingFeedback feedback;
    ASSERT_EQ(drawing->LoadMetaFile(QDir(dir.path()).filePath(QStringLiteral("Musterhausen.M")), 0, feedback), 1);
    ASSERT_EQ(drawing->GetSheetCount(), 3);
    EXPECT_EQ(drawing->GetSheet(0)->GetName(), QStringLiteral("Lageplan Musterhausen"));
    EXPECT_EQ(drawing->GetSheet(2)->GetName(), QStringLiteral("Höhenplan"));
    EXPECT_TRUE(feedback.Questions().isEmpty());
}

TEST(OrtelaStartupTest, ProjectWithTerrainModelAndObservationsOpensUnchangedAndSavesThemAsTheyWere)
{
    TempDataHome data;
    QTemporaryDir dir;
    const QString libraries = kxtest::DataFolder() + QStringLiteral("/../../../");
    const QDir folder(dir.path());
    // The terrain model and the observations take the project's base name P; the DATA lines
    // written below name their extensions G and 7.
    ASSERT_TRUE(QFile::copy(libraries + QStringLiteral("Kx_Dtm/tests/data/native/square-ansi.G"), folder.filePath("P.G")));
    ASSERT_TRUE(QFile::copy(libraries + QStringLiteral("Kx_Geo/tests/data/obs/normal.7"), folder.filePath("P.7")));
    {
        // The block closes the file, which puts its content on disk before the application opens
        // it.
        QFile project(folder.filePath("P.KX"));
        ASSERT_TRUE(project.open(QIODevice::WriteOnly));
        project.write("DATA=G\r\nDATA=7\r\n");
    }
    ASSERT_TRUE(folder.mkdir(QStringLiteral("out")));
    TestOrtela app;
    app.SetUserKey(QStringLiteral("ORTELA-REG"), QStringLiteral("REMINDREG"), 0);
    ASSERT_TRUE(app.InitInstance({folder.filePath("P.KX")}));
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    KxCoorBase* base = app.GetCoorDoc(0)->GetBase();
    ASSERT_NE(base->GetDtm(0), nullptr) << "the program installs the terrain model's maker";
    EXPECT_EQ(base->GetDtm(0)->IsValid(), 1);
    ASSERT_NE(base->GetGeo(0), nullptr);
    EXPECT_EQ(base->GetGeo(0)->HasData(2), 1);
    QString changed;
    // Asked before anything is edited: opening alone must not mark the project as changed. The
    // text filled in is printed if it does.
    EXPECT_EQ(base->WasModified(changed, nullptr), 0) << changed.toStdString();

    KxRecordingFeedback feedback;
    // Saved under another name in another folder, so that P.G and P.7 remain as the originals to
    // compare with.
    ASSERT_EQ(base->SaveDatabase(folder.filePath("out/Q.KX"), QString(), 1, 0, feedback), 1);
    for (const char* extension : {"G", "7"}) {
        QFile before(folder.filePath(QStringLiteral("P.") + QLatin1String(extension)));
        QFile after(folder.filePath(QStringLiteral("out/Q.") + QLatin1String(extension)));
        // Opened without text mode, so the comparison is byte for byte and a changed line ending
        // would fail it.
        ASSERT_TRUE(before.open(QIODevice::ReadOnly) && after.open(QIODevice::ReadOnly)) << extension;
        EXPECT_EQ(after.readAll(), before.readAll()) << extension;
    }
}
