// The standard report template follows the angle unit: KxCoreApp::CopyTpl copies the program's
// "ORTELA.GON" or "ORTELA.DEG" over the user's working copy, keeps an equal copy unless forced, and
// tells the user of a change or of a failure (messages 5095 to 5097).

#include "KxReportsTesting.h"

#include "app/KxReports.h"
#include "app/KxTplData.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDateTime>
#include <functional>

namespace
{
using namespace kxtest;

class KxCopyTplTest : public ReportsFixture
{
protected:
    void SetUp() override
    {
        ReportsFixture::SetUp();
        Write(folders.program + QStringLiteral("ORTELA.GON"), QStringLiteral("[Test.Unit]\n Gon\n"));
        Write(folders.program + QStringLiteral("ORTELA.DEG"), QStringLiteral("[Test.Unit]\n Grad\n"));
        target = KxTplData::StandardCopyPath(app.ProgramServices());
    }
    /// The text that the template "Test.Unit" writes into the list file.
    QString ListedUnit()
    {
        KxReports* reports = app.GetReports(1);
        reports->SetAppName(QStringLiteral("ORTELA"));
        EXPECT_EQ(reports->LoadTemplate(QStringLiteral("Test.Unit"), 1), 1);
        EXPECT_EQ(reports->OutputList(1), 1);
        reports->CloseFiles();
        return Lines(Work(QStringLiteral("ORTELA.LST"))).value(0).trimmed();
    }

    QString target;
};

TEST_F(KxCopyTplTest, CopiesTheVariantOfTheUnitAndReportsTheChange)
{
    app.SetSetting(1, KxCoreApp::kAngle);
    kxw::test::ModalDriver modal;
    modal.onBoxId(5097, 1);
    EXPECT_EQ(app.CopyTpl(1, 1, 1), 1);
    EXPECT_EQ(Read(target), Read(folders.program + QStringLiteral("ORTELA.DEG")));
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("CoreApp"));
    EXPECT_EQ(modal.boxes()[0].picture, 1055u);
    EXPECT_TRUE(modal.boxes()[0].text.startsWith(QStringLiteral("Die Standard-Listenvorlage ") + target +
                                                 QStringLiteral(" wurde auf 'Altgrad' umgestellt.")));
    EXPECT_EQ(ListedUnit(), QStringLiteral("Grad"));
}

TEST_F(KxCopyTplTest, AnEqualCopyIsKeptUnlessForced)
{
    ASSERT_EQ(app.CopyTpl(2, 1, 0), 1);
    // The user's copy is changed but keeps the size and time of its source.
    const QDateTime time = QFileInfo(target).lastModified();
    Write(target, QStringLiteral("[Test.Unit]\n Xxx\n"));
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    const QByteArray changed = Read(target);
    EXPECT_EQ(app.CopyTpl(2, 0, 0), 1);
    EXPECT_EQ(Read(target), changed);
    EXPECT_EQ(app.CopyTpl(2, 1, 0), 1);
    EXPECT_EQ(Read(target), Read(folders.program + QStringLiteral("ORTELA.GON")));
}

/// A missing or empty variant and a target that cannot be replaced each end with one message (no
/// further box of the file operation) and leave the user's copy as it was.
TEST_F(KxCopyTplTest, FailuresSayWhyInOneMessageAndKeepTheCopy)
{
    ASSERT_EQ(app.CopyTpl(2, 1, 0), 1);
    const QByteArray kept = Read(target);
    const QString degrees = folders.program + QStringLiteral("ORTELA.DEG");
    const struct
    {
        const char* note;
        std::function<void()> prepare;
        unsigned message;
        QString text;
    } cases[] = {
        {"missing variant", [&] { QFile::remove(degrees); }, 5095u,
         QStringLiteral("Die Listenvorlage kann nicht auf 'Altgrad' umgestellt werden, da die Datei ") + degrees +
             QStringLiteral(" nicht gefunden wurde.\n\nBitte ändern Sie die Listenvorlage ") + target +
             QStringLiteral(" manuell.")},
        {"empty variant", [&] {
             QFile file(degrees);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }, 5095u, QString()},
        {"target cannot be replaced",
         [&] {
             Write(degrees, QStringLiteral("[Test.Unit]\n Grad\n"));
             QFile::remove(target);
             QDir().mkpath(target + QStringLiteral("/belegt"));
         },
         5096u,
         QStringLiteral("Die Listenvorlage kann nicht auf 'Altgrad' umgestellt werden, da die Listenvorlage ") + target +
             QStringLiteral(" nicht verändert werden kann.\n\nBitte ändern Sie die Listenvorlage manuell.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        c.prepare();
        const QByteArray before = Read(target);
        kxw::test::ModalDriver modal;
        modal.onAnyBox(1);
        EXPECT_EQ(app.CopyTpl(1, 1, 1), 0);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].textId, c.message);
        EXPECT_EQ(modal.boxes()[0].tag, QStringLiteral("CoreApp"));
        EXPECT_EQ(modal.boxes()[0].picture, 1090u);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(modal.boxes()[0].text, c.text);
        }
        EXPECT_EQ(Read(target), before);
    }
    EXPECT_TRUE(QFileInfo(target).isDir());
    EXPECT_FALSE(kept.isEmpty());
}

/// The laboratory template: "ORTELA.PRC" of the program folder becomes the project's "ORTELA.GER" and
/// goes again on the way back to the standard precision.
TEST_F(KxCopyTplTest, LaboratoryTemplateIsCopiedIntoTheProjectAndDeletedAgain)
{
    const QString source = folders.program + QStringLiteral("ORTELA.PRC");
    const QString local = folders.work + QStringLiteral("ORTELA.GER");
    Write(source, QStringLiteral("[Test.Unit]\n Labor\n"));
    kxw::test::ModalDriver modal;
    modal.onAnyBox(1);
    EXPECT_EQ(app.CopyTplPrecise(true, true, true), 1);
    EXPECT_EQ(Read(local), Read(source));
    EXPECT_EQ(app.CopyTplPrecise(true, false, true), 1); // equal copy: kept without a word
    EXPECT_EQ(app.CopyTplPrecise(false, false, true), 1); // unforced: the equal copy stays
    EXPECT_TRUE(QFile::exists(local));
    EXPECT_EQ(app.CopyTplPrecise(false, true, true), 1);
    EXPECT_FALSE(QFile::exists(local));
    EXPECT_EQ(app.CopyTplPrecise(false, true, true), 0); // nothing left to delete
    QStringList told;
    for (const auto& box : modal.boxes()) {
        EXPECT_EQ(box.tag, QStringLiteral("CoreApp"));
        EXPECT_EQ(box.helpId, 5120u);
        EXPECT_EQ(box.picture, 1055u);
        told << box.text;
    }
    EXPECT_EQ(told, (QStringList{QStringLiteral("Die lokale Listenvorlage ") + local +
                                     QStringLiteral(" wurde auf 'Labor-Genauigkeit' umgestellt."),
                                 QStringLiteral("Die lokale Listenvorlage ") + local + QStringLiteral(" wurde gelöscht.")}));
}

TEST_F(KxCopyTplTest, LaboratoryTemplateFailuresChangeNothing)
{
    const QString source = folders.program + QStringLiteral("ORTELA.PRC");
    const QString local = folders.work + QStringLiteral("ORTELA.GER");
    const struct
    {
        const char* note;
        bool withSource;
        bool toLaboratory;
        unsigned message;
    } cases[] = {
        {"no laboratory variant", false, true, 5095u},
        {"copy that cannot be replaced", true, true, 5096u},
        {"copy that cannot be deleted", true, false, 5096u},
    };
    QDir().mkpath(local + QStringLiteral("/belegt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.note);
        QFile::remove(source);
        if (c.withSource)
            Write(source, QStringLiteral("[Test.Unit]\n Labor\n"));
        kxw::test::ModalDriver modal;
        modal.onAnyBox(1);
        EXPECT_EQ(app.CopyTplPrecise(c.toLaboratory, true, true), 0);
        ASSERT_EQ(modal.boxes().size(), 1);
        EXPECT_EQ(modal.boxes()[0].textId, c.message);
        EXPECT_EQ(modal.boxes()[0].picture, 1090u);
        EXPECT_TRUE(modal.boxes()[0].text.contains(QStringLiteral("'Labor-Genauigkeit'")));
        EXPECT_TRUE(QFileInfo(local).isDir());
    }
}
} // namespace
