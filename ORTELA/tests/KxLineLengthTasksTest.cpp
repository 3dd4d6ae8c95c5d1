// The two length tasks of polylines on a real project, started as the commands "&Von Linie..." and "Von
// &Linien..." start them: the lengths of the current line (no space length when a vertex lacks a height), the list
// of one line's bearings and distances through the program's templates (a line without heights lists blanks and
// asks nothing), the report button offered again only after a change, and the list of the ticked lines with their
// billing titles and totals, which refuses to run without a tick.

#include "KxGeoRegisterResources.h"
#include "KxPointDialogTestSupport.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "facade/KxGeoFacade.h"
#include "linecons/ui/KxLineAzimDialog.h"
#include "linecons/ui/KxLineLengthDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "tests/KxListFileSettings.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>

namespace kxlinelengthtaskstest
{
using kxpointdialogtest::Click;
using kxpointdialogtest::Enabled;
using kxpointdialogtest::Text;

// Starts either length task through the same task call, works its controls as a user would, and
// compares the written list with the full expected text. The fixture's two lines join the same end
// points, one directly and one over a point without a height, so that space lengths and blanks can
// be tested side by side. Reading the list closes the report files first. The host keeps the
// running dialog, which is ended before the windows are taken down.
class KxLineLengthTasksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        ASSERT_FALSE(folders.work.isEmpty());
        kxtest::ReproducibleListFile(app);
        ASSERT_TRUE(QFile::copy(
            ortelatest::LibraryDataPath(QStringLiteral("Kx_Geo"), QStringLiteral("../../../data/ORTELA.GON")),
            folders.program + QStringLiteral("ORTELA.GON")));
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        KxGeoRegisterResources();
        host.Create(new QWidget);
        // L3D runs 50 m from A to B rising 10 m; L2D runs over C, which has no height: 30 m east, then 40 m north.
        kxpointdialogtest::AddPoint(project, "A", 1000, 2000, 100, 7);
        kxpointdialogtest::AddPoint(project, "B", 1030, 2040, 110, 7);
        // The 3 in place of 7 leaves out the height, so the 0 before it is no height of zero but a
        // value that does not count.
        kxpointdialogtest::AddPoint(project, "C", 1030, 2000, 0, 3);
        // Vertices are point indices in the order of adding: A is 0, B is 1 and C is 2, so {0, 2,
        // 1} runs A, C, B.
        const std::int64_t l3d[] = {0, 1};
        const std::int64_t l2d[] = {0, 2, 1};
        // AddPolyline returns the index of the new line, and the tests rely on L3D being 0 and L2D
        // being 1.
        ASSERT_EQ(project.AddPolyline(QStringLiteral("L3D"), l3d, 2), 0);
        ASSERT_EQ(project.AddPolyline(QStringLiteral("L2D"), l2d, 3), 1);
    }
    void TearDown() override
    {
        kxpointdialogtest::EndDialog(host);
        app.SetMainWnd(nullptr);
        QDir::setCurrent(previousFolder);
    }
    // The argument picks the dialog: 0 gives the one for a single line, 1 the one for several
    // ticked lines. On a missing geodetic part the result is null, which the caller's dynamic_cast
    // passes on to its ASSERT.
    KxTaskDialog* Start(int several)
    {
        auto* geo = dynamic_cast<KxGeoFacade*>(project.GetGeo(1));
        if (!geo) return nullptr;
        KxTaskCall call;
        call.function = QStringLiteral("RunLineAzimDialog");
        call.arg = several;
        call.project = &project;
        call.view = &host;
        host.task = geo->RunTask(call);
        return host.task;
    }
    QString ListText()
    {
        app.GetReports(1)->CloseFiles();
        QFile file(folders.work + QStringLiteral("ORTELA.LST"));
        if (!file.open(QIODevice::ReadOnly)) return QString();
        // Removes a byte order mark and splits at CR LF, so that the expected texts can be written
        // with plain line feeds.
        QStringList lines = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
        // Blank lines are dropped, so the comparison does not depend on the spacing between
        // blocks. A file holding nothing else still gives one line feed, which is why the test for
        // an empty list trims the text first.
        lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
        return lines.join(u'\n') + u'\n';
    }
    static double Shown(const KxTaskDialog& dialog, unsigned id) { return Text(dialog, id).toDouble(); }

    const QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxCoreApp app;
    kxtest::DataFolders folders;
    kxw::Wnd mainWindow;
    kxpointdialogtest::TaskHost host;
    KxCoorBase project;
    kxw::test::ModalDriver modal;
};
} // namespace kxlinelengthtaskstest

using namespace kxlinelengthtaskstest;

TEST_F(KxLineLengthTasksTest, OneLinesLengthsAndItsListOfBearingsAndDistances)
{
    auto* dialog = dynamic_cast<KxLineAzimDialog*>(Start(0));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->SelectedLine(), 0) << "no active line: the first one";
    EXPECT_NEAR(Shown(*dialog, KxLineTaskDialog::kHorizontal), 50.0, 1e-3);
    // 50 m horizontally and 10 m up: the root of 2500 + 100 is about 50.990.
    EXPECT_NEAR(Shown(*dialog, KxLineTaskDialog::kSpace), std::sqrt(2600.0), 1e-2);
    EXPECT_FALSE(Enabled(*dialog, KxLineAzimDialog::kStart)) << "running: no start station";

    // Makes L2D the current line, whose parts are 30 m and 40 m, 70 m together.
    ASSERT_EQ(dialog->CatchLine(1), 1);
    EXPECT_NEAR(Shown(*dialog, KxLineTaskDialog::kHorizontal), 70.0, 1e-3);
    EXPECT_EQ(Text(*dialog, KxLineTaskDialog::kSpace), QString()) << "C has no height";

    ASSERT_TRUE(Enabled(*dialog, KxLineTaskDialog::kReport));
    Click(*dialog, KxLineTaskDialog::kReport);
    EXPECT_FALSE(Enabled(*dialog, KxLineTaskDialog::kReport)) << "nothing changed since the list";
    // Bearings in gon clockwise from north: 100 east, 0 north; blanks where the line has no height.
    const char* expected =
        "  Richtungswinkel und Strecken der Linie L2D\n"
        "  Keine Korrektion (alle Strecken direkt aus Koordinaten)\n"
        "  Punkt                 Rechtswert      Hochwert        Höhe   RiWi [gon]     Strecke [m]  (Koord.)   3D [m]  "
        "(Koord.)  Neig. [%]\n"
        "  A                       1000.000        2000.000\n"
        "                                                              100.00000          30.000          30.000\n"
        "  C                       1030.000        2000.000\n"
        "                                                                0.00000          40.000          40.000\n"
        "  B                       1030.000        2040.000\n"
        "  Summe horizontal         70.000 m (aus Koordinaten         70.000 m), 3D                m (aus Koordinaten "
        "               m)\n";
    // The bearings stand on lines of their own between the two points they join: 100 gon from A
    // east to C, 0 gon from C north to B. The 3D columns and the 3D total stay blank, because C
    // takes part in both legs.
    EXPECT_EQ(ListText().toStdString(), std::string(expected));

    dialog->CheckDlgButton(KxLineAzimDialog::kRunning, 0);
    dialog->CheckDlgButton(KxLineAzimDialog::kStationing, 1);
    // The two calls before only set the marks; the click lets the dialog react to the new method,
    // which opens the start station and offers the report again.
    Click(*dialog, KxLineAzimDialog::kStationing);
    EXPECT_TRUE(Enabled(*dialog, KxLineAzimDialog::kStart));
    EXPECT_TRUE(Enabled(*dialog, KxLineTaskDialog::kReport)) << "another method";
}

TEST_F(KxLineLengthTasksTest, LettersInTheStartStationAreRefusedAndNoListIsWritten)
{
    auto* dialog = dynamic_cast<KxLineAzimDialog*>(Start(0));
    ASSERT_NE(dialog, nullptr);
    dialog->CheckDlgButton(KxLineAzimDialog::kRunning, 0);
    dialog->CheckDlgButton(KxLineAzimDialog::kStationing, 1);
    Click(*dialog, KxLineAzimDialog::kStationing);
    // Prepared before the typing, so that the check for no boxes shows that the message waits
    // until the report is asked for.
    modal.onBox(kxw::DataExchange::MsgNumber(), 1);
    // The characters after the plus are the letter O, not zeros, so the station looks right but is
    // no number.
    kxpointdialogtest::Type(*dialog, KxLineAzimDialog::kStart, QStringLiteral("1+OO"));
    EXPECT_TRUE(modal.boxes().empty()) << "no message while typing";
    Click(*dialog, KxLineTaskDialog::kReport);
    ASSERT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].text, kxw::DataExchange::MsgNumber());
    // After a finished list the button would be disabled, as in the test before; still enabled, it
    // shows that the report stopped at the message.
    EXPECT_TRUE(Enabled(*dialog, KxLineTaskDialog::kReport)) << "no list was made";
    EXPECT_FALSE(ListText().contains(QStringLiteral("Richtungswinkel")));
}

TEST_F(KxLineLengthTasksTest, TheTickedLinesWithTheirTitlesAndTotals)
{
    auto* dialog = dynamic_cast<kxgeo::KxLineLengthDialog*>(Start(1));
    ASSERT_NE(dialog, nullptr);
    KxListCtrl* list = dialog->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("L3D")) << "the title starts as the name";

    // The box is answered in advance, since it opens within the click on the report button, while
    // no line is ticked.
    modal.onBox(u"Wählen Sie bitte mindestens eine Linie (mit Häkchen) aus.", IDOK);
    Click(*dialog, KxLineTaskDialog::kReport);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_TRUE(ListText().trimmed().isEmpty()) << "nothing listed";

    list->SetCheck(0, 1);
    list->SetCheck(1, 1);
    // Only the first line gets a new title; the second keeps its name, so the list shows both an
    // edited and an untouched one.
    list->SetItemText(0, 2, QStringLiteral("Zaun Nord"));
    Click(*dialog, KxLineTaskDialog::kReport);
    const char* expected =
        "  Länge von Polylinien\n"
        "  Keine Reduktion (alle Strecken direkt aus Koordinaten)\n"
        "  Linie             Titel                           Code              von               bis                 "
        "horizontal [m]  (Koord.)     3D [m]        (Koord.)\n"
        "  L3D               Zaun Nord                                         A                 B                     "
        "    50.000          50.000          50.990          50.990\n"
        "  L2D               L2D                                               A                 B                     "
        "    70.000          70.000\n"
        "  Summe                                                                                                       "
        "   "
        "120.000         120.000          50.990          50.990\n";
    // The horizontal total is 50 + 70 = 120 m, but the 3D total is 50.990 m from L3D alone,
    // because L2D has no space length to add. Both lines go from A to B, as C is only a vertex in
    // between.
    EXPECT_EQ(ListText().toStdString(), std::string(expected));
}
