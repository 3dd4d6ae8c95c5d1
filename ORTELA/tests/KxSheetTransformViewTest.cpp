// The plan view's "Transformieren > Mit Datum..." (33201) and "Mit Parametern..." (33202) over the real geodetic part:
// the sheet transformation dialog opens on the shown sheet with its own reference system as the start, a run
// carries its symbols from DHDN / Gauss-Krüger zone 3 into ETRS89 / UTM zone 32 as PROJ does and leaves the sheet
// in the target system, and one undo brings back the elements and the system; a sheet holding a peephole is
// refused with message 10082 before any dialog opens.
//
// Expected positions: those of the geodetic library's sheet transformation test (KxTransSheetDatumTest), from
//   SRC="+proj=tmerc +lat_0=0 +lon_0=9 +k=1 +x_0=3500000 +y_0=0 +ellps=bessel
//        +towgs84=598.1,73.7,418.2,0.202,0.045,-2.455,6.7"
//   cs2cs -f %.9f $SRC +to +proj=utm +zone=32 +ellps=GRS80 +towgs84=0,0,0   (eastings here without the zone)
//     3560000 5510000 0   -> 559901.179184719 5508235.281040593
//     3560000 5510100 0   -> 559901.180046026 5508335.240919900

#include "KxGeoRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "app/ui/KxCoreApp.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "document/ui/KxPlanDocument.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPeephole.h"
#include "engine/ui/KxRightView.h"
#include "filetrans/ui/KxTransPanel.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "sheet/KxDrawSheet.h"
#include "sheettrans/ui/KxTransSheetDialog.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingCursor.h"
#include "testsupport/KxUiProbe.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace kxsheettransformviewtest
{
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
/// The two symbols' world positions before and (cs2cs, the zone put in front) after the transformation.
constexpr std::array<std::array<double, 4>, 2> kSymbols{{
    {3560000.0, 5510000.0, 32559901.179184719, 5508235.281040593},
    {3560000.0, 5510100.0, 32559901.180046026, 5508335.240919900},
}};

class KxSheetTransformViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxGeoRegisterResources();
        ASSERT_TRUE(temp.isValid());
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        folders = kxtest::InstallWithDataFolders(app, temp.path() + u'/');
        // The run lists the sheet through the standard report templates beside the program.
        ASSERT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("../../../data/ORTELA.GON")),
                                folders.program + QStringLiteral("ORTELA.GON")));
        modal.onBoxContaining(QStringLiteral("TPL"), 1, -1);
    }
    void TearDown() override { app.SetMainWnd(nullptr); }

    /// A site plan of 100 x 50 cm at 1 : 500 in DHDN / GK 3 around the symbols, listed in the document.
    KxDrawSheet* AddSheet(const QString& name)
    {
        const double params[8] = {3559950.0, 5509990.0, 100.0 / 500, 0.0, 0.0, 100.0 / 500, 100.0, 50.0};
        KxDrawSheet* sheet = doc.StartSheet(params, 0, kSheetSitePlan, name, -1);
        for (const auto& s : kSymbols) {
            double x = 0.0, y = 0.0;
            sheet->UtmToPlan(s[0], s[1], &x, &y);
            sheet->AddSymbol(1, x, y, 0.5, 0.0);
        }
        doc.EndSheet();
        KxDrawSheet* added = doc.GetSheet(doc.GetSheetCount(-1) - 1);
        added->SetSheetDatum(kGk3, QString(), 0);
        return added;
    }
    void OpenView(KxDrawSheet* sheet)
    {
        ASSERT_TRUE(view.CreateView(nullptr, 0));
        view.GetPaneWidget()->resize(400, 300);
        view.GetPaneWidget()->show();
        QApplication::processEvents();
        doc.AddView(&view);
        view.OnInitialUpdate();
        view.SetSheet(sheet);
    }
    /// The world positions of the sheet's symbols in list order.
    static std::vector<std::array<double, 2>> Positions(KxDrawSheet* sheet)
    {
        std::vector<std::array<double, 2>> positions;
        for (tagDRAWDESC* e = sheet->GetNextOf(nullptr); e; e = sheet->GetNextOf(e)) {
            if (e->nType != kDrawSymbol) continue;
            double east = 0.0, north = 0.0;
            sheet->PlanToUtm(KxDrawDesc::Slots(e)[0], KxDrawDesc::Slots(e)[1], &east, &north);
            positions.push_back({east, north});
        }
        return positions;
    }
    static std::unique_ptr<KxDatum> Datum(const QString& definition)
    {
        auto datum = std::make_unique<KxDatum>();
        datum->SetDefinition(definition, QString());
        return datum;
    }

    QTemporaryDir temp;
    KxCoreApp app;
    kxw::Wnd mainWindow;
    kxtest::DataFolders folders;
    kxw::RecordingCursor cursor;
    kxw::test::ModalDriver modal;
    KxPlanDocument doc;
    KxRightView view;
};

// 33201 opens the datum transformation on the sheet's own system; with UTM 32 as the target a run carries both
// symbols within 2 mm of PROJ's positions and the sheet takes the target system; one undo restores both.
TEST_F(KxSheetTransformViewTest, ADatumRunMovesTheSymbolsAndOneUndoRestoresThem)
{
    KxDrawSheet* sheet = AddSheet(QStringLiteral("Lageplan"));
    OpenView(sheet);
    const auto before = Positions(sheet);
    ASSERT_EQ(before.size(), kSymbols.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(before[i][0], kSymbols[i][0], 1e-6);
        EXPECT_NEAR(before[i][1], kSymbols[i][1], 1e-6);
    }
    QString geoid;
    const QString start = sheet->GetSheetDatum(&geoid);

    bool shown = false;
    // The definition the dialog offers as it shows is cancelled: the systems set stay.
    modal.onModal(
        KxTransDatumDecision::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); }, -1);
    modal.onModal(KxTransSheetDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        shown = true;
        auto* dialog = dynamic_cast<KxTransSheetDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("Datumstransformation"));
        EXPECT_EQ(dialog->Panel().GetSource() ? dialog->Panel().GetSource()->GetInfo(1) : QString(),
                  Datum(kGk3)->GetInfo(1))
            << "the start is the sheet's own system";
        dialog->Panel().SetTarget(Datum(kUtm32));
        EXPECT_EQ(d.text(KxTransPanel::kSourceLine1), Datum(kGk3)->GetInfo(1));
        d.pumpPosted();
        d.click(IDOK);
    });
    view.SendMessage(kxm::WM_COMMAND, 33201, 0);
    ASSERT_TRUE(shown);

    const auto after = Positions(sheet);
    ASSERT_EQ(after.size(), kSymbols.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NEAR(after[i][0], kSymbols[i][2], 0.002) << i;
        EXPECT_NEAR(after[i][1], kSymbols[i][3], 0.002) << i;
    }
    EXPECT_EQ(sheet->GetSheetDatum(&geoid), Datum(kUtm32)->GetDefinition(geoid));
    EXPECT_EQ(sheet->IsLocked(), 0);

    view.SendMessage(kxm::WM_COMMAND, 33142, 0);
    const auto undone = Positions(sheet);
    ASSERT_EQ(undone.size(), kSymbols.size());
    for (std::size_t i = 0; i < undone.size(); ++i) {
        EXPECT_NEAR(undone[i][0], kSymbols[i][0], 1e-6) << i;
        EXPECT_NEAR(undone[i][1], kSymbols[i][1], 1e-6) << i;
    }
    EXPECT_EQ(sheet->GetSheetDatum(&geoid), start);
    EXPECT_EQ(sheet->CanUndo(), 0) << "the run was one step";
}

// 33202 opens the parameter transformation; without parameters OK does nothing, Cancel leaves the sheet unchanged.
TEST_F(KxSheetTransformViewTest, AParameterRunWithoutParametersChangesNothing)
{
    KxDrawSheet* sheet = AddSheet(QStringLiteral("Lageplan"));
    OpenView(sheet);
    const auto before = Positions(sheet);
    bool shown = false;
    modal.onModal(KxTransSheetDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        shown = true;
        EXPECT_EQ(d.caption(), QStringLiteral("Parametertransformation"));
        EXPECT_TRUE(d.visible(KxTransPanel::kParameters));
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    view.SendMessage(kxm::WM_COMMAND, 33202, 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Positions(sheet), before);
    EXPECT_EQ(sheet->CanUndo(), 0);
}

// A plan frame holding a peephole on the sheet: both are refused with message 10082 and no dialog opens.
TEST_F(KxSheetTransformViewTest, ASheetInOrWithAPeepholeIsRefused)
{
    KxDrawSheet* child = AddSheet(QStringLiteral("Lageplan"));
    KxDrawSheet* frame = AddSheet(QStringLiteral("Rahmen"));
    // A closed rectangular border, not in any sheet.
    const double outline[][2] = {{10.0, 10.0}, {60.0, 10.0}, {60.0, 40.0}, {10.0, 40.0}, {10.0, 10.0}};
    tagDRAWDESC* border = KxDrawBase::AllocElement(kDrawPolyline, 5, 0, 0);
    KxDrawBase::SetVertexCount(border, 5);
    for (int i = 0; i < 5; ++i) {
        KxDrawDesc::Slots(border)[4 * i] = outline[i][0];
        KxDrawDesc::Slots(border)[4 * i + 1] = outline[i][1];
    }
    KxDrawBase::SetLineFactor(border, 1.0);
    ASSERT_GE(frame->AddPeephole(child, border, 1, 0.0, 0.0, 0.0), 0);
    OpenView(frame);
    for (KxDrawSheet* shown : {frame, child}) {
        view.SetSheet(shown);
        modal.onBoxContaining(QStringLiteral("kann daher nicht transformiert werden"), 1);
        view.SendMessage(kxm::WM_COMMAND, 33201, 0);
    }
    int refused = 0;
    for (const auto& box : modal.boxes())
        if (box.text.contains(QStringLiteral("Durchblicke auf andere Pläne"))) ++refused;
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(child->CanUndo(), 0);
}
} // namespace kxsheettransformviewtest
