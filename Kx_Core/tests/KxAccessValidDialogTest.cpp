// "Wertigkeit der Koordinaten" asked by a write into an Access table (the fixture of tests/data/access/punkte.sql
// through the SQLite ODBC driver): the counts in the check boxes' texts, a box hidden without points, the ticked box
// writing the points it names, and a cancel abandoning the write.

#include "access/ui/KxAccessValidDialog.h"

#include "KxTestEnv.h"
#include "testsupport/KxOdbcTestDriver.h"
#include "access/KxAccessFile.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace kxaccessvaliddialogtest
{
using kxw::test::UiProbe;
using D = KxAccessValidDialog;

/// The dialogs of the decisions, and the commit question (no message box here) answered "&Ja".
class AccessValidCommitting : public KxDialogFeedback
{
public:
    std::int64_t Ask(const KxQuestion& question) override
    {
        asked.append(question.textId);
        return 1;
    }
    using KxFeedback::Ask;
    QList<unsigned> asked;
};

class KxAccessValidDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString missing = KxOdbcTestDriver::Install();
        if (!missing.isEmpty()) GTEST_SKIP() << "missing: " << missing.toStdString();
        m_path = m_folder.filePath(QStringLiteral("punkte.mdb"));
        ASSERT_TRUE(KxOdbcTestDriver::MakeFile(m_path, kxtest::DataPath(QStringLiteral("access/punkte.sql"))));
    }
    void TearDown() override
    {
        EXPECT_TRUE(modal.unusedScripts().isEmpty()) << modal.unusedScripts().join(u'\n').toStdString();
    }

    /// Writes two points without position and one with position but without height into Leer with "Immer" for
    /// both; the file opens with its stored settings and asks when it closes. Close's result.
    int WriteThree()
    {
        KxAccessSettings settings;
        settings.table = QStringLiteral("Leer");
        settings.columnName = QStringLiteral("Name");
        settings.columnEast = QStringLiteral("X");
        settings.columnNorth = QStringLiteral("Y");
        settings.columnHeight = QStringLiteral("Z");
        settings.columns[0] = QStringLiteral("Code");
        settings.validVt = 0;
        KxAccessFile file(&m_types);
        KxDatabaseContext context;
        context.drivers.insert(QStringLiteral("MDB"), QStringLiteral("SQLite3"));
        file.SetDatabaseContext(context);
        file.SetSettings(settings);
        file.SetFeedback(&feedback);
        file.SetShowDialog(0);
        if (file.Open(m_path, 4) != 1) return -1;
        file.SetShowDialog(1);
        file.Write(u"A               ", 1.0, 2.0, 3.0, 4, nullptr, nullptr);
        file.Write(u"B               ", 1.0, 2.0, 3.0, 4, nullptr, nullptr);
        file.Write(u"C               ", 1.0, 2.0, 3.0, 3, nullptr, nullptr);
        return file.Close();
    }

    QByteArray Names() const { return KxOdbcTestDriver::Sqlite3(m_path, "SELECT Name FROM Leer ORDER BY rowid;\n"); }

    QTemporaryDir m_folder;
    QString m_path;
    KxObjectTypes m_types;
    kxw::test::ModalDriver modal;
    AccessValidCommitting feedback;
};

TEST_F(KxAccessValidDialogTest, CountsInTheBoxesAndTheTickedOnesWritten)
{
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Wertigkeit der Koordinaten"));
        EXPECT_EQ(d.text(D::kPosition), QStringLiteral("Auch 2 Höhenpunkte mit ungefähren Lagekoordinaten speichern"));
        EXPECT_EQ(d.text(D::kHeight), QStringLiteral("Auch 1 Punkte mit ungültiger Höhe speichern"));
        EXPECT_EQ(d.check(D::kPosition), 0);
        EXPECT_EQ(d.check(D::kHeight), 0);
        d.click(D::kPosition);
        d.click(IDOK);
    });
    EXPECT_EQ(WriteThree(), 1);
    EXPECT_EQ(feedback.asked, QList<unsigned>{KxAccessFile::kCommitText});
    EXPECT_EQ(Names(), QByteArray("A\nB\n"));
}

TEST_F(KxAccessValidDialogTest, ABoxWithoutPointsIsHiddenAndACancelWritesNothing)
{
    const QByteArray before = KxOdbcTestDriver::Dump(m_path);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_TRUE(d.visible(D::kPosition));
        d.close();
    });
    EXPECT_EQ(WriteThree(), 0);
    EXPECT_EQ(KxOdbcTestDriver::Dump(m_path), before);

    KxAccessValidDecision decision(0, 0, 0, 3);
    modal.onModal(D::kTemplateId, [](UiProbe& d) {
        EXPECT_FALSE(d.visible(D::kPosition));
        EXPECT_TRUE(d.visible(D::kHeight));
        d.click(D::kHeight);
        d.click(IDOK);
    });
    EXPECT_TRUE(feedback.Decide(decision));
    EXPECT_FALSE(decision.alsoPosition);
    EXPECT_TRUE(decision.alsoHeight);
}
} // namespace kxaccessvaliddialogtest
