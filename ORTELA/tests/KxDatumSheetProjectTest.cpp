// The project's reference system defined in the real definition sheet: a project without system gets one from its
// query (the sheet proposes the zone of the project's points, the project keeps the definition for its file), a
// cancel leaves the system as it was, and a change of the whole system picks its target in the same sheet, moves the
// points as PROJ does and is undone as one step.

#include "KxGeoRegisterResources.h"
#include "KxProjectPointPositions.h"
#include "KxTestEnv.h"
#include "OrtelaLibraryFixtures.h"
#include "api/KxDatum.h"
#include "app/ui/KxCoreApp.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorUndo.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "datumtrans/ui/KxTransDatumDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "platform/KxPropertySheet.h"
#include "platform/KxWnd.h"
#include "points/KxPointArray.h"
#include "refsys/ui/KxDatumDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace kxdatumsheetprojecttest
{
using P1 = KxDatumPage1;
using Rows = std::vector<std::array<double, 6>>;

/// The rows of one case of the drawing library's datum fixture (start east, north, height, target's).
Rows FixtureCase(const QString& wanted)
{
    // An unreadable file and an unknown case name both give an empty result instead of a failure,
    // so each test asserts that the rows are not empty before it uses them.
    Rows rows;
    QFile file(ortelatest::LibraryDataPath(QStringLiteral("Kx_Draw"), QStringLiteral("datum/transform.txt")));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return rows;
    bool inCase = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList f = line.split(u' ', Qt::SkipEmptyParts);
        if (f.first() == QStringLiteral("case")) {
            // Each "case" line switches the collecting on or off, so a block ends where the next
            // one begins. A name that occurs twice would contribute the rows of both blocks.
            inCase = f.value(1) == wanted;
            continue;
        }
        if (!inCase) continue;
        std::array<double, 6> row{};
        for (int k = 0; k < 6; ++k)
            row[std::size_t(k)] = f.value(k).toDouble();
        rows.push_back(row);
    }
    return rows;
}

// Runs the real dialogs on a project with a main window and an installation in a temporary folder.
// A test registers its modal handlers first and then makes the project call that opens the
// dialogs, because that call returns only when they are closed.
class KxDatumSheetProjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The folder is passed with a closing slash, and the copy below appends the file name
        // directly to folders.program, which therefore has to end with a separator.
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        // The transformation lists its points through the standard report template beside the program.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        base.GetUndo()->SetProjectFeedback(&feedback);
        // Decisions are answered by showing their real dialog, so the handlers registered with the
        // modal driver operate the same sheet a user would see.
        feedback.DecideWith([](KxDecision& decision) { return KxDecisionDialogs::Show(decision); });
    }
    // The main window is declared after the application and is therefore destroyed before it.
    // Detaching it here keeps the application from holding a pointer to a window that is gone.
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// The points at the positions of the rows (offset 0: the start's, 3: the target's).
    void AddPoints(const Rows& rows, std::size_t offset)
    {
        // A row holds six values and three are read from the offset on, so 3 is the largest offset
        // allowed: it reads the values 3, 4 and 5.
        int mode = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // The points are named "1", "2" and so on. The string is kept in a local variable
            // because the pointer from c_str() must stay valid during the call.
            const std::u16string name = QString::number(i + 1).toStdU16String();
            base.GetPointArray()->AddPoint(name.c_str(), 7, rows[i][offset], rows[i][offset + 1], rows[i][offset + 2],
                                           nullptr, nullptr, -1, &mode, 1);
        }
        // The views and the reference system see the points from now on, as after a load.
        base.LockView(0);
    }
    std::vector<std::array<double, 3>> Points() { return ortelatest::PointPositions(base); }
    /// Gives the project the system of that definition; the system, null when the definition is refused.
    const KxDatum* UseSystem(const QString& definition)
    {
        // The definition is tried before the project is touched, so a refused one leaves the
        // project's system as it was. The plain pointer has to be taken before the move, which
        // empties the unique_ptr; it does not own the system and serves the tests for comparing
        // identity.
        auto system = std::make_unique<KxDatum>(&base);
        if (!system->SetDefinition(definition, QString())) return nullptr;
        const KxDatum* given = system.get();
        base.SetDatum(std::move(system));
        return given;
    }
    /// Chooses the type on the sheet's definition page and sets the central meridian.
    static void Define(kxw::test::UiProbe& sheet, const QString& type, const QString& meridian)
    {
        // A failed ASSERT leaves only this helper, not the handler that called it, so the handler
        // still goes on to click its button.
        auto* dialog = dynamic_cast<KxDatumDialog*>(sheet.window());
        ASSERT_NE(dialog, nullptr);
        kxw::test::UiProbe page(&dialog->GetPage1());
        // The type is found by its text, so the order of the list does not matter. The meridian is
        // typed after the type is chosen, so that the typed value is the last one entered.
        page.select(P1::kType, int(page.comboItems(P1::kType).indexOf(type)));
        page.type(P1::kAngle1, meridian);
    }

    // Members are destroyed in reverse order: the project goes before the application, and the
    // temporary folder with the installed files is removed last.
    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    KxCoorBase base;
    KxRecordingFeedback feedback;
    kxw::test::ModalDriver modal;
};
} // namespace kxdatumsheetprojecttest

using kxdatumsheetprojecttest::KxDatumSheetProjectTest;

TEST_F(KxDatumSheetProjectTest, AProjectWithoutSystemGetsItFromTheSheetAndACancelKeepsIt)
{
    using namespace kxdatumsheetprojecttest;
    const Rows rows = FixtureCase(QStringLiteral("GK3_UTM32"));
    ASSERT_FALSE(rows.empty());
    // Offset 3 takes the target positions of the fixture, which lie in UTM zone 32, so the sheet
    // has a zone to propose.
    AddPoints(rows, 3);
    modal.onBoxContaining(QStringLiteral("Es wurde kein Geoid definiert"), -2);
    // The project reports its new system; the test installation has no list templates.
    modal.onBoxContaining(QStringLiteral("TPL"), 1, -1);
    // The handler runs inside QueryDatum further down, while the sheet is open. The local
    // variables it captures by reference are still alive then.
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe page(&sheet->GetPage1());
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("32")) << "the zone of the project's points";
        // The expected easting is the middle between the smallest and the largest value, not the
        // mean of all points: eastings of 10, 11 and 20 would give 15.00. The start values lie far
        // outside the range of coordinates, so the first row replaces both.
        double low = 1e20, high = -1e20;
        for (const auto& row : rows)
            low = std::min(low, row[3]), high = std::max(high, row[3]);
        EXPECT_EQ(kxw::test::UiProbe(&sheet->GetPage2()).text(KxDatumPage2::kEasting),
                  QString::number((low + high) / 2.0, 'f', 2))
            << "the test point is the centre of the project's points";
        // Changing the type must keep the proposed zone and derive the meridian from it: zone 32
        // gives 32 * 6 - 183 = 9 degrees.
        page.select(P1::kType, int(page.comboItems(P1::kType).indexOf(QStringLiteral("UTM"))));
        EXPECT_EQ(page.text(P1::kZoneNumber), QStringLiteral("32"));
        EXPECT_DOUBLE_EQ(sheet->GetPage1().GetAngleField(P1::kAngle1)->GetAngle(1), 9.0) << "degrees";
        d.click(IDOK);
    });
    // The result is 1 when the sheet was accepted and 0 when it was cancelled, as the second query
    // below shows.
    ASSERT_EQ(base.QueryDatum(QString(), nullptr, 15, 1, feedback), 1);
    ASSERT_NE(base.GetDatumPtr(), nullptr);
    EXPECT_EQ(base.GetDatumPtr()->IsValid(1), 1);
    EXPECT_EQ(base.GetDatumPtr()->GetUtmLongitude(), 9.0);
    QString geoid;
    const QString definition = base.GetReferenceSystem(geoid);
    // Only the beginning of the definition is compared, up to the false easting. Its 32500000 is
    // the zone number 32 in front of the usual 500000 m.
    EXPECT_TRUE(definition.startsWith(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|"
                                                     "0.999600000|9.000000000|6.000000000|32500000.000|")))
        << definition.toStdString();

    // The sheet is changed to another type and meridian before it is cancelled. A cancel without
    // any change could not show that the entries are dropped.
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        Define(d, QStringLiteral("GK"), QStringLiteral("12"));
        d.click(IDCANCEL);
    });
    EXPECT_EQ(base.QueryDatum(QString(), nullptr, 15, 1, feedback), 0);
    EXPECT_EQ(base.GetReferenceSystem(geoid), definition) << "a cancelled sheet keeps the system";
}

TEST_F(KxDatumSheetProjectTest, AChangeOfSystemTakesItsTargetFromTheSheetMovesThePointsAsProjAndIsUndone)
{
    using namespace kxdatumsheetprojecttest;
    using Dialog = KxTransDatumDialog;
    const Rows rows = FixtureCase(QStringLiteral("GK3_UTM32"));
    ASSERT_FALSE(rows.empty());
    // The points start at offset 0, and the values from offset 3 on serve later as the expected
    // result, so the fixture supplies both sides of the comparison.
    AddPoints(rows, 0);
    // The start system is the Gauss-Krüger zone on 9 degrees: with zones 3 degrees wide this is
    // number 9 / 3 = 3, which leads the false easting 3500000.
    const KxDatum* original = UseSystem(QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|"
                                                       "0|1.000000000|9.000000000|3.000000000|3500000.000|0.000||"
                                                       "0.000|0.000|6371000|0.13|"));
    ASSERT_NE(original, nullptr);
    const auto before = Points();

    modal.onBoxContaining(QStringLiteral("Es wurde kein Geoid definiert"), -2);
    // This sheet opens second, from the target button of the transformation dialog handled below.
    // Handlers are registered by dialog id, so both must be in place before TransDatum starts.
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Zielsystem definieren"));
        Define(d, QStringLiteral("UTM"), QStringLiteral("9"));
        d.click(IDOK);
    });
    modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The click returns only after the nested sheet has been filled in and closed by its own
        // handler, so the next line can already read the chosen datum.
        d.click(Dialog::kTargetButton);
        EXPECT_EQ(d.text(Dialog::kTargetDatum), QStringLiteral("ETRS89"));
        // The entry's text is checked before it is selected by index, so a changed order of the
        // list fails here and not as a puzzling height difference later.
        ASSERT_EQ(d.comboItems(Dialog::kHeights).value(1), QStringLiteral("Transformieren"));
        d.select(Dialog::kHeights, 1);
        d.click(IDOK);
    });
    ASSERT_EQ(base.TransDatum(0, 1, feedback), 1);
    const auto after = Points();
    // Equal sizes are asserted first because the loop uses one index for both lists. It compares
    // east, north and height, each within 0.001, that is one millimetre.
    ASSERT_EQ(after.size(), rows.size());
    for (std::size_t i = 0; i < after.size(); ++i)
        for (std::size_t k = 0; k < 3; ++k)
            EXPECT_NEAR(after[i][k], rows[i][k + 3], 0.001) << i << " " << k;
    ASSERT_NE(base.GetDatumPtr(), original);
    EXPECT_EQ(base.GetDatumPtr()->GetUtmLongitude(), 9.0);
    EXPECT_EQ(base.GetDatumPtr()->GetSourceDatum(), nullptr) << "the project's system links to no other";

    base.Undo();
    // Comparing pointers demands that undo brings back the very object that was in use before, not
    // an equal copy.
    EXPECT_EQ(base.GetDatumPtr(), original);
    // The positions must be equal to the last bit. Undo therefore has to restore stored values,
    // since transforming back would leave rounding differences.
    EXPECT_EQ(Points(), before);
}

TEST_F(KxDatumSheetProjectTest, AnEarthRadiusTheGeodeticPartRefusesKeepsTheSheetOnTheReductionPage)
{
    using namespace kxdatumsheetprojecttest;
    const Rows rows = FixtureCase(QStringLiteral("GK3_UTM32"));
    ASSERT_FALSE(rows.empty());
    AddPoints(rows, 3);
    ASSERT_NE(UseSystem(QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                       "9.000000000|6.000000000|32500000.000|0.000||0.000|-45.000|6371000|0.13|")),
              nullptr);
    // The handler for the refusal has to be registered beforehand, because the message box opens
    // while the first OK click is still being processed.
    modal.onBoxId(21264, -2);
    modal.onBoxContaining(QStringLiteral("TPL"), 1, -1);
    modal.onModal(KxDatumDialog::kSessionId, [&](kxw::test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxDatumDialog*>(d.window());
        ASSERT_NE(sheet, nullptr);
        kxw::test::UiProbe reduction(&sheet->GetPage3());
        // The field takes kilometres while the system keeps metres: the accepted 6380 is read back
        // as 6380000.0 below. The first entry, 6000, is refused.
        reduction.type(KxDatumPage3::kEarthRadius, QStringLiteral("6000"));
        d.click(IDOK);
        // Page indices count from 0, so 2 is the third page. The sheet must still be open after
        // the refused OK, otherwise the second entry would have nowhere to go.
        EXPECT_EQ(d.tabSel(kxw::PropertySheet::TabControlId), 2) << "the reduction page comes to the front";
        reduction.type(KxDatumPage3::kEarthRadius, QStringLiteral("6380"));
        d.click(IDOK);
    });
    ASSERT_EQ(base.QueryDatum(QString(), nullptr, 15, 1, feedback), 1);
    // More boxes than the refusal may have appeared by now, so only a minimum is required and the
    // first one is identified by its text id.
    ASSERT_GE(modal.boxes().size(), 1);
    EXPECT_EQ(modal.boxes()[0].textId, 21264u);
    EXPECT_EQ(base.GetDatumPtr()->GetEarthRadius(), 6380000.0);
    // The zero level comes from the definition set at the start. Correcting the radius on the same
    // sheet must not lose it.
    EXPECT_EQ(base.GetDatumPtr()->GetZeroLevel(), -45.0);
}
