// The standard report template follows the angle unit: KxCoreApp::CopyTpl copies the program's
// "ORTELA.GON" or "ORTELA.DEG" over the user's working copy, keeps an equal copy unless forced, and
// tells the user of a change or of a failure (messages 5095 to 5097).

#include "KxReportsTesting.h"

#include "app/KxReports.h"
#include "platform/test/KxModalDriverGTest.h"
#include "reports/KxTplData.h"

#include <QDateTime>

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
        target = KxTplData::StandardCopyPath(&app);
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

} // namespace
