// The project collection ".KXM": the file written for a fixed clock byte for byte against a fixture, projects
// without a file left out; reading with comments, blanks, empty lines, Windows separators, the collection's folder
// tried first, missing projects in the error file; and a collection that lists itself opened once.

#include "project/KxProjectCollection.h"

#include "KxProjectTestSupport.h"
#include "app/KxCoreServices.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "framework/KxDocument.h"
#include "platform/KxIds.h"
#include "platform/KxWnd.h"
#include "project/KxProjectTexts.h"
#include "project/ui/KxCoorDoc.h"
#include "testsupport/KxManualClock.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace
{
QByteArray CollectionTestBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CollectionTestWrite(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class KxProjectCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    QString Path(const QString& relative) const { return QDir(folder.path()).filePath(relative); }

    QTemporaryDir folder;
    KxProjectTestApp app;
};
} // namespace

TEST_F(KxProjectCollectionTest, WrittenForAFixedClockEqualsTheFixture)
{
    kxw::ManualClock clock;
    clock.SetWallTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 33)));
    const std::vector<KxProjectCollection::Project> projects{
        {Path(QStringLiteral("jobs/A/a.KX")), QStringLiteral("a")},
        {QString(), QStringLiteral("Messung")},
        {Path(QStringLiteral("jobs/b.KX")), QStringLiteral("b")},
        {Path(QStringLiteral("other/c.KX")), QStringLiteral("c")},
    };
    QDir().mkpath(Path(QStringLiteral("jobs")));
    const QString collection = Path(QStringLiteral("jobs/set.KXM"));
    ASSERT_EQ(KxProjectCollection::Write(collection, projects, app.feedback), 1);
    EXPECT_EQ(CollectionTestBytes(collection), CollectionTestBytes(kxtest::DataPath(QStringLiteral("project/set.KXM"))));
    ASSERT_EQ(app.feedback.Questions().size(), 1);  // the project without a file is left out and named
    EXPECT_EQ(app.feedback.Questions()[0].question.textId, kxproject::kProjectWithoutFile);
    EXPECT_EQ(app.feedback.Questions()[0].question.args[0].stringValue(), QStringLiteral("Messung"));
}

TEST_F(KxProjectCollectionTest, CollectionThatCannotBeCreatedIsNotWritten)
{
    const std::vector<KxProjectCollection::Project> projects{{Path(QStringLiteral("a.KX")), QStringLiteral("a")}};
    EXPECT_EQ(KxProjectCollection::Write(Path(QStringLiteral("no/such/folder/set.KXM")), projects, QDateTime(),
                                         app.feedback),
              0);
}

TEST_F(KxProjectCollectionTest, ReadingTriesEveryLineButCommentsBesideTheCollectionFirst)
{
    for (const char* name : {"jobs/A/a.KX", "jobs/A/b.KX", "jobs/d.KX", "d.KX", "other/c.KX"})
        CollectionTestWrite(Path(QString::fromLatin1(name)), "x");
    const QString absolute = Path(QStringLiteral("other/c.KX"));
    const QString collection = Path(QStringLiteral("jobs/set.KXM"));
    CollectionTestWrite(collection, "\xEF\xBB\xBF! a comment\r\n"
                                    "A/a.KX\r\n"
                                    "A\\b.KX\r\n"
                                    " !blank.KX\r\n"
                                    "\r\n"
                                    "d.KX\r\n"
                                    "gone.KX\r\n" +
                                        absolute.toUtf8() + "\r\n");
    QStringList opened;
    KxDocument found;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());  // d.KX exists here too: the collection's folder wins
    KxDocument* last = KxProjectCollection::Read(
        collection,
        [&](const QString& path) -> KxDocument* {
            opened << path;
            return path.endsWith(QStringLiteral("c.KX")) ? nullptr : &found;
        },
        KxCoreServices::Get(), app.feedback);
    QDir::setCurrent(previous);

    const QString jobs = Path(QStringLiteral("jobs/"));
    EXPECT_EQ(opened, (QStringList{jobs + QStringLiteral("A/a.KX"), jobs + QStringLiteral("A/b.KX"), jobs,
                                   jobs + QStringLiteral("d.KX"), absolute}));
    EXPECT_EQ(last, nullptr);  // the last attempt failed
    EXPECT_EQ(app.Reports().errors,
              (QStringList{QStringLiteral("2 DrawApp: Das Projekt  !blank.KX wurde nicht gefunden und konnte daher "
                                          "nicht geöffnet werden."),
                           QStringLiteral("2 DrawApp: Das Projekt gone.KX wurde nicht gefunden und konnte daher nicht "
                                          "geöffnet werden.")}));
    EXPECT_EQ(app.Reports().closings,
              QStringList{QStringLiteral("Beim Öffnen der Projekte wurden Warnungen ausgegeben.")});
    EXPECT_EQ(app.Reports().sumDepth, 0);
}

TEST_F(KxProjectCollectionTest, MissingCollectionOpensNothingAndEndsWithoutText)
{
    int calls = 0;
    EXPECT_EQ(KxProjectCollection::Read(
                  Path(QStringLiteral("none.KXM")), [&](const QString&) -> KxDocument* { return ++calls, nullptr; },
                  KxCoreServices::Get(), app.feedback),
              nullptr);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(app.Reports().closings, QStringList{QString()});
}

TEST_F(KxProjectCollectionTest, CollectionListingItselfOpensItsProjectsOnce)
{
    app.AddCoorTemplate(1);
    CopyProjectA(folder.path());
    const QString collection = Path(QStringLiteral("self.KXM"));
    CollectionTestWrite(collection, "self.KXM\r\na.KX\r\nself.KXM\r\n");
    KxDocument* last = app.OpenDocumentFile(collection);
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    EXPECT_EQ(app.GetCoorDoc(0)->GetTitle(), QStringLiteral("a"));
    EXPECT_EQ(last, nullptr);  // the last line was the collection itself, skipped
    EXPECT_EQ(app.Reports().errors.filter(QStringLiteral("DrawApp")).size(), 2);
    EXPECT_EQ(app.Reports().errors.filter(QStringLiteral("self.KXM wird bereits")).size(), 2);
    EXPECT_EQ(app.Reports().sumDepth, 0);
}

TEST_F(KxProjectCollectionTest, CollectionChosenInTheOpenDialogOpensItsProjects)
{
    kxw::Wnd mainWindow;
    mainWindow.Create(new QWidget);
    app.SetMainWnd(&mainWindow);
    kxw::test::ModalDriver modal;
    app.AddCoorTemplate(1);
    CopyProjectA(folder.path());
    const QString collection = Path(QStringLiteral("set.KXM"));
    CollectionTestWrite(collection, "a.KX\r\n");
    QString title;
    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        title = ui.dialog()->GetWindowText();
        ui.pressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(app.OpenDocumentCollection(QString()), nullptr);
    EXPECT_EQ(title, QStringLiteral("Projektsammlung laden"));
    EXPECT_EQ(app.GetCoorDocCount(), 0);

    modal.onModal(KxFileDialog::kTemplateId, [&](kxw::test::UiProbe& ui) {
        ui.type(1156, folder.path());
        ui.click(IDOK);  // into the folder
        dynamic_cast<KxFileDlgList*>(ui.ctrl(1154))->SelectNames({QStringLiteral("set.KXM")});
        ui.click(IDOK);
    });
    KxDocument* last = app.OpenDocumentCollection(QString());
    ASSERT_EQ(app.GetCoorDocCount(), 1);
    EXPECT_EQ(last, app.GetCoorDoc(0));
    EXPECT_EQ(app.GetCoorDoc(0)->GetTitle(), QStringLiteral("a"));
    app.SetMainWnd(nullptr);
}
