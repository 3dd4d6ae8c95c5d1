// The list files of polyline reports, compared with golden text: the area list of a square with an arc and the
// height interpolation list, written through a template fixture (tests/data/coorbase/lists.tpl) by the report
// writer of a test installation.

#include "KxCoorLineTestSupport.h"
#include "KxProjectTestSupport.h"
#include "KxTestEnv.h"

#include "app/KxReports.h"
#include "platform/KxWnd.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{
using kxcoorlinetest::Arc;
using kxcoorlinetest::At;
using kxcoorlinetest::MakeLine;
using kxcoorlinetest::MakeStore;

class KxCoorLineListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        previousFolder = QDir::currentPath();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        kxtest::ReproducibleListFile(app);
        // The template fixture as the program's standard templates (UTF-8 with byte-order mark, CR LF).
        QString text = QString::fromUtf8(ReadFile(kxtest::DataPath(QStringLiteral("coorbase/lists.tpl"))));
        QFile out(folders.program + QStringLiteral("ORTELA.GON"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write((QChar(0xFEFF) + text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"))).toUtf8());
    }
    void TearDown() override
    {
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    static QByteArray ReadFile(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    /// The list file as text lines, without byte-order mark and empty lines.
    QString ListText()
    {
        KxReports* reports = app.GetReports(1);
        reports->CloseFiles();
        QString text = QString::fromUtf8(ReadFile(folders.work + QStringLiteral("ORTELA.LST")));
        text.remove(QChar(0xFEFF));
        QStringList lines = text.split(QStringLiteral("\r\n"));
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines.join(u'\n') + u'\n';
    }
    static QString Golden(const char* name)
    {
        return QString::fromUtf8(ReadFile(kxtest::DataPath(QStringLiteral("coorbase/") + QString::fromLatin1(name))));
    }

    QTemporaryDir temp;
    QString previousFolder;
    kxw::Wnd mainWindow;
    KxProjectTestApp app;
    kxtest::DataFolders folders;
};
} // namespace

TEST_F(KxCoorLineListsTest, AreaListOfASquareWithAnArcMatchesTheGoldenText)
{
    // The square 0..20 with its top side bulged out by a half circle of radius 10: 400 + 50π m².
    auto store = MakeStore({{0, 0}, {20, 0}, {20, 20}, {0, 20}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), Arc(-10.0), At(3), At(0)});
    double result[3] = {};
    const QString title = QStringLiteral("Baufeld");
    line->CalculateArea(result, &title, 7, app.GetReports(1), KxFeedback::Default());
    EXPECT_EQ(ListText().toStdString(), Golden("area.lst").toStdString());
}

TEST_F(KxCoorLineListsTest, HeightInterpolationListMatchesTheGoldenText)
{
    auto store =
        MakeStore({{0, 0, 0, 3}, {10, 0, 100, 7}, {20, 0, 0, 3}, {30, 0, 0, 3}, {40, 0, 106, 7}, {50, 0, 0, 3}});
    auto line = MakeLine(store.get(), {At(0), At(1), At(2), At(3), At(4), At(5)});
    std::vector<std::int64_t> done{3};
    std::vector<double> heights;
    EXPECT_EQ(line->InterpolateElevations(1, 1, 1, &done, &heights, app.GetReports(1)), 4);
    EXPECT_EQ(ListText().toStdString(), Golden("interpolation.lst").toStdString());
}
