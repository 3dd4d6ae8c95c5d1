// The gradient plot's window: the list of the alignments with a gradient, the station range and the reference
// height proposed from the chosen one, the standard layout's bands, OK refusing a bad field with the user told and
// the dialog left open, OK drawing a new sheet named after the alignment through the sheet output, and the
// crossfall and width bands with the lanes of the alignment's pavement book, those chosen in the lane lists drawn, and
// the layout of a profile parameter file chosen with "&PRM-Datei...".

#include "axistasks/ui/KxAxisShowVtDialog.h"

#include "KxDtmRegisterResources.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxAxisGradientStart.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "platform/KxIds.h"
#include "profile/KxProfilesFacade.h"
#include "surface/KxSurface.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "KxTestEnv.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxaxisplotdialogtest
{
using D = KxAxisShowVtDialog;

// Collects what the plot hands to the output pair, so a test can read it after OK: the dialog
// draws through KxAxisGradientStart, which calls Start below, and Start writes here. The sheet is
// owned by this struct, which keeps its elements alive while the assertions walk through them.
struct Output
{
    std::unique_ptr<KxDrawBase> sheet;
    // Slots 0 to 5 are the sheet's transform, slot 6 its width and slot 7 its height in cm. At 1 :
    // 500 slot 2 is 0.2, the cm drawn for one metre of station.
    double params[8] = {};
    QString title;
    int starts = 0;
};
// Start has no parameter for a context, so it finds the running test's Output through this
// pointer. SetUp sets it and TearDown clears it; Start dereferences it unchecked, so it may be
// installed only while the pointer is set.
Output* g_output = nullptr;

// Stands in for the sheet opener. It records parameters and title, makes an empty KxDrawBase with
// the plot's transform and returns a raw pointer that stays owned by Output. A second call would
// destroy the sheet of the first, which is why the tests also check the number of starts.
KxDrawBase* Start(const double params[8], const QString& title)
{
    ++g_output->starts;
    std::copy(params, params + 8, g_output->params);
    g_output->title = title;
    g_output->sheet = std::make_unique<KxDrawBase>();
    // The first six of the eight values form the transform; width and height do not belong to it
    // and are just recorded.
    double transform[6];
    std::copy(params, params + 6, transform);
    g_output->sheet->SetTransParams(transform);
    return g_output->sheet.get();
}

// Nothing to close: the sheet has to outlive the plot because the assertions read it afterwards.
void End() {}

// Gives the tests a project with two alignments, of which "Rampe" alone has a gradient, with known
// stored settings and the sheet output diverted to Output. A test prepares the project first and
// calls Open() last, then works the dialog through a UiProbe.
class KxAxisPlotDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        settings.Reset();
        g_output = &output;
        // The output pair is static and shared by the whole process. It is read before the test's
        // own functions are set; in the other order TearDown would put Start and End back instead
        // of the earlier pair.
        KxAxisGradientStart::GetOutput(previousStart, previousEnd);
        KxAxisGradientStart::SetOutput(&Start, &End);
        view.Create(new QWidget);
        axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        // A straight without a gradient element, there to be left out of the dialog's list. It
        // takes index 0, so that "Rampe" gets index 1 and its row in the list differs from its
        // index.
        auto flat = std::make_unique<KxAxis>(QStringLiteral("Ohne"), 0.0, 50.0, 100.0, 50.0, 0, 0, 0);
        axes->AddAxis(std::move(flat), 0);
        auto ramp = std::make_unique<KxAxis>(QStringLiteral("Rampe"), 0.0, 0.0, 200.0, 0.0, 0, 0, 0);
        // Rises from 101.2 at station 0 to 105.2 at station 200 without rounding, so the lowest
        // elevation is exactly 101.2, the limit quoted when a reference height is refused.
        EXPECT_EQ(ramp->AddVtElement(101.2, 105.2, 0.0, 200.0, 0.0, 0.0), 1);
        axes->AddAxis(std::move(ramp), 0);
    }
    void TearDown() override
    {
        // The dialog goes first, so it is gone before the output pair is handed back and g_output
        // becomes null.
        dialog.reset();
        // An event handled in one round may post another, hence three rounds before the settings
        // are put back.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxAxisGradientStart::SetOutput(previousStart, previousEnd);
        g_output = nullptr;
        settings.Restore();
    }
    // Opens the dialog on the project as it stands now, so pavement lanes must be entered before
    // the call. The fixture keeps ownership; a second call would destroy the dialog returned by
    // the first.
    D* Open()
    {
        dialog = std::make_unique<D>(project.base(), *axes, nullptr, &view);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }

    // The state the dialog starts from: scales 1 : 1000 and 1 : 100 and the flags at 0. The first
    // test finds the standard layout chosen and the grade band on with these values.
    KxStoredSettings settings{QStringLiteral("AxisShowVtDialog"),
                              {{QStringLiteral("SCALE1"), QStringLiteral("1000")},
                               {QStringLiteral("SCALE2"), QStringLiteral("100")},
                               {QStringLiteral("FNAME"), QString()}},
                              {{QStringLiteral("RADIO"), 0},
                               {QStringLiteral("CURVE"), 0},
                               {QStringLiteral("CROSS"), 0},
                               {QStringLiteral("WIDTH"), 0}}};
    Output output;
    KxAxisGradientStart::StartSheet previousStart = nullptr;
    KxAxisGradientStart::EndSheet previousEnd = nullptr;
    KxTaskEndHost view;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxesFacade* axes = nullptr;
    // Declared last and therefore destroyed first, since the dialog is built on the project, the
    // axes and the view above.
    std::unique_ptr<D> dialog;
};

TEST_F(KxAxisPlotDialogTest, ItOffersTheAlignmentsWithAGradientAndProposesRangeAndReferenceHeight)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Achsgradiente zeichnen"));
    EXPECT_EQ(ui.comboItems(D::kAxisList), QStringList{QStringLiteral("Rampe")});
    // The single row 0 stands for the alignment of index 1. A dialog that took the row for the
    // index would pick "Ohne", which has no gradient.
    EXPECT_EQ(d->GetSelectedAxis(), axes->GetAxis(std::int64_t{1}));
    EXPECT_EQ(project->GetActiveAxis(), 1);
    EXPECT_EQ(ui.text(D::kLengthScale), QStringLiteral("1000"));
    EXPECT_EQ(ui.text(D::kHeightScale), QStringLiteral("100"));
    EXPECT_EQ(ui.text(D::kFrom), QStringLiteral("0+000.000"));
    EXPECT_EQ(ui.text(D::kTo), QStringLiteral("0+200.000"));
    EXPECT_EQ(ui.text(D::kReference), QStringLiteral("96.0")) << "101.2 - 3 - 1.5 rounded 97, odd, lowered";
    EXPECT_EQ(ui.check(D::kGradeBand), 1);
    EXPECT_FALSE(ui.enabled(D::kCrossfallBand)) << "no pavement book";
    EXPECT_FALSE(ui.enabled(D::kWidthBand));
    EXPECT_TRUE(ui.enabled(D::kParamFile));
    EXPECT_TRUE(ui.enabled(D::kFileLayout));
    EXPECT_EQ(ui.check(D::kStandardLayout), 1);
    EXPECT_FALSE(ui.enabled(D::kStationsSwitch));
    EXPECT_EQ(d->Wanted(), unsigned(KxTaskDialog::kWantAxis));

    // Curvature on and grade off is the reverse of the standard layout. Its button is already
    // chosen at this point, so the click has to restore the bands even though the choice does not
    // change.
    ui.click(D::kCurvatureBand);
    ui.click(D::kGradeBand);
    ui.click(D::kStandardLayout);
    EXPECT_EQ(ui.check(D::kGradeBand), 1) << "the standard layout switches the grade band on";
    EXPECT_EQ(ui.check(D::kCurvatureBand), 0) << "and the curvature band off";
}

TEST_F(KxAxisPlotDialogTest, OkRefusesABadFieldAndStaysOpenThenDrawsTheSheet)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    // One bad value per field: both scales below the accepted 0.01, an interval of 0.05 m, and a
    // reference height above the lowest elevation 101.2. The focus column is separate because a
    // wrong end station sends the user to the start field.
    const struct
    {
        int field;
        const char* text;
        const char* message;
        int focus;
    } refusals[] = {
        {D::kLengthScale, "0.009", "Bitte korrigieren Sie die Maßstabsangabe.", D::kLengthScale},
        {D::kHeightScale, "0,009", "Bitte korrigieren Sie die Maßstabsangabe.", D::kHeightScale},
        // The interval is corrected from its start.
        {D::kTo, "0+000.05", "Bitte korrigieren Sie das Stationsintervall 0.000 ... 0.050.", D::kFrom},
        {D::kReference, "101.3", "Bitte korrigieren Sie die Referenzhöhe (sie sollte kleiner sein als 101.200).",
         D::kReference},
    };
    for (const auto& r : refusals) {
        // The good text is kept and typed back after the refusal, so that in the next round one
        // field alone is wrong and the message can be tied to it.
        const QString kept = ui.text(r.field);
        ui.type(r.field, QString::fromUtf8(r.text));
        ui.click(IDOK);
        // value() yields an empty string for an index outside the list, so a missing message fails
        // the comparison instead of reading past the list.
        EXPECT_EQ(feedback.Messages().value(feedback.Messages().size() - 1), QString::fromUtf8(r.message));
        EXPECT_EQ(view.ended, 0) << "the dialog stays open";
        EXPECT_EQ(ui.focusId(), r.focus);
        ui.type(r.field, kept);
    }
    EXPECT_EQ(output.starts, 0);

    ui.type(D::kLengthScale, QStringLiteral("500"));
    ui.click(IDOK);
    EXPECT_EQ(view.ended, 1);
    ASSERT_EQ(output.starts, 1);
    EXPECT_EQ(output.title, QStringLiteral("Rampe"));
    // 200 m at 1 : 500 plus the margins 7.5 and 1.5 cm.
    EXPECT_NEAR(output.params[6], 49.0, 1e-9);
    EXPECT_NEAR(output.params[2], 0.2, 1e-12);
    EXPECT_NE(output.sheet->GetElements(), nullptr);
    // Four refusals gave four messages, so the accepted OK told the user nothing.
    EXPECT_EQ(feedback.Messages().size(), 4);
}
TEST_F(KxAxisPlotDialogTest, WithAPavementBookTheLanesAreOfferedAndTheCrossfallBandAddsItsHeight)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    KxSurface* book = profiles->GetSurface(QStringLiteral("Rampe"), 1);
    ASSERT_NE(book, nullptr);
    // Negative numbers are lanes on the left, positive ones on the right, counted outwards from 1.
    // They have names but no points, which is enough to fill the lists and enable both bands.
    ASSERT_EQ(book->SetLaneName(-1, QStringLiteral("Gehweg"), 0, 0, 0), 1);
    ASSERT_EQ(book->SetLaneName(1, QStringLiteral("Fahrbahn"), 0, 0, 0), 1);
    ASSERT_EQ(book->SetLaneName(2, QStringLiteral("Bankett"), 0, 0, 0), 1);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_TRUE(ui.enabled(D::kCrossfallBand));
    EXPECT_TRUE(ui.enabled(D::kWidthBand));
    EXPECT_EQ(ui.comboItems(D::kLeftLanes), QStringList{QStringLiteral("Gehweg")});
    EXPECT_EQ(ui.comboItems(D::kRightLanes), (QStringList{"Fahrbahn", "Bankett"}));
    EXPECT_EQ(ui.comboSel(D::kRightLanes), 0);

    ui.click(D::kCrossfallBand);
    ui.click(IDOK);
    ASSERT_EQ(output.starts, 1);
    EXPECT_TRUE(feedback.Messages().isEmpty());
    // layout() of plot_oracle.py for this ramp: top 105.2 + 0.7 + 1 raised to 109.05 above H 96; frame 1 + 5,
    // crossfall band 16, grade band 5 (cm).
    EXPECT_NEAR(output.params[7], 13.05 + 1.0 + 5.0 + 16.0 + 5.0, 1e-9);
    // Slot 1 is the elevation at the sheet's lower edge. At 1 : 100 one cm is one metre, so 16 cm
    // of crossfall band and 5 cm of frame below H 96 give 96 - 21 = 75. The grade band adds to the
    // height of the sheet but not here.
    EXPECT_NEAR(output.params[1], 96.0 - (16.0 + 5.0) * 0.01 / 0.01, 1e-9);
}
// "&PRM-Datei..." chooses the layout of a profile parameter file: its margins size the sheet, its longitudinal-profile
// drawing heads the plot raised by the bands' height, and the frame carries the caption of the gradient row.
TEST_F(KxAxisPlotDialogTest, TheLayoutOfAParameterFileSizesTheSheetAndBringsItsDrawing)
{
    constexpr int kNameBox = 1156;
    constexpr int kFileList = 1154;
    const QString file = kxtest::DataPath(QStringLiteral("axistasks/gradient_layout.PRM"));
    D* d = Open();
    kxw::test::UiProbe ui(d);
    // Registered before the click on kParamFile, because the chooser runs modally inside that
    // click and the handler has to work it from there. The first OK changes to the folder, the
    // second takes the file.
    modal.onModal(KxFileDialog::kTemplateId, [file](kxw::test::UiProbe& chooser) {
        EXPECT_EQ(chooser.caption(), QStringLiteral("Profilparameter laden"));
        const QFileInfo info(file);
        chooser.type(kNameBox, info.absolutePath());
        chooser.click(IDOK); // shows the folder
        if (auto* files = dynamic_cast<KxFileDlgList*>(chooser.ctrl(kFileList))) files->SelectNames({info.fileName()});
        chooser.type(kNameBox, info.fileName());
        chooser.click(IDOK);
    });
    ui.click(D::kParamFile);
    // Taking a file also switches the layout from the standard one to the file's, without a click
    // on kFileLayout.
    EXPECT_EQ(ui.text(D::kFileName), file);
    EXPECT_EQ(ui.check(D::kFileLayout), 1);
    EXPECT_EQ(ui.check(D::kStandardLayout), 0);

    ui.type(D::kLengthScale, QStringLiteral("500"));
    ui.click(D::kCurvatureBand);
    ui.click(IDOK);
    ASSERT_EQ(output.starts, 1) << feedback.Messages().join(u'\n').toStdString();
    // 200 m at 1 : 500 plus the file's margins 5 and 2 cm (the standard layout's are 7.5 and 1.5).
    EXPECT_NEAR(output.params[6], 47.0, 1e-9);
    int legends = 0;
    int captions = 0;
    // Counts the texts instead of stopping at the first hit, so a drawing or caption put on the
    // sheet twice would fail as well.
    for (const tagDRAWDESC* e = output.sheet->GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
        if (text == QString::fromUtf8("Längsprofil-Legende")) {
            ++legends;
            // The file's (6, 7) raised by the curvature band of 3 cm.
            EXPECT_NEAR(KxDrawDesc::Slots(e)[KxDrawDesc::kTextX], 6.0, 1e-9);
            EXPECT_NEAR(KxDrawDesc::Slots(e)[KxDrawDesc::kTextX + 1], 10.0, 1e-9);
        }
        if (text == QString::fromUtf8("Achshöhe")) ++captions;
    }
    EXPECT_EQ(legends, 1);
    EXPECT_EQ(captions, 1);
}

// The lanes chosen in the two lists become the book's selected lanes, and the bands draw them: the legends name the
// chosen lanes, not the innermost ones.
TEST_F(KxAxisPlotDialogTest, TheChosenLanesAreTheOnesTheBandsDraw)
{
    auto* profiles = dynamic_cast<KxProfilesFacade*>(project->MakeFacade(KxCoorFacadeKind::Profiles));
    ASSERT_NE(profiles, nullptr);
    KxSurface* book = profiles->GetSurface(QStringLiteral("Rampe"), 1);
    ASSERT_NE(book, nullptr);
    const struct
    {
        int number;
        const char* name;
    } lanes[] = {{-1, "Fahrbahn links"}, {-2, "Bankett links"}, {1, "Fahrbahn rechts"}, {2, "Bankett rechts"}};
    for (const auto& lane : lanes) {
        ASSERT_EQ(book->SetLaneName(lane.number, QString::fromUtf8(lane.name), 1, 0, 0), 1);
        // Points at the stations 0, 100 and 200 cover the whole gradient. The widths 3 + number
        // stay positive on both sides: lane -2 is 1 m wide, lane 2 is 5 m wide.
        for (int i = 0; i < 3; ++i)
            ASSERT_GE(book->AddPoint(lane.number, 3.0 + lane.number, 100.0 * i, -2.5 * lane.number, 7, 0.0, 0.0), 0);
    }
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ASSERT_EQ(ui.comboItems(D::kLeftLanes), (QStringList{"Fahrbahn links", "Bankett links"}));
    ASSERT_EQ(ui.comboItems(D::kRightLanes), (QStringList{"Fahrbahn rechts", "Bankett rechts"}));
    // Row 1 is "Bankett links", the outer lane. The right list stays on its first row, so one side
    // is chosen by hand and the other keeps the proposed lane.
    ui.select(D::kLeftLanes, 1);
    ui.click(D::kCrossfallBand);
    ui.click(D::kWidthBand);
    ui.click(IDOK);
    ASSERT_EQ(output.starts, 1);
    // GetLlane counts from 0 outwards like the rows of the list, so index 1 is the lane numbered
    // -2.
    EXPECT_EQ(book->GetSelLlane(), book->GetLlane(1));
    EXPECT_EQ(book->GetSelRlane(), book->GetRlane(0));
    QStringList texts;
    for (const tagDRAWDESC* e = output.sheet->GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText) texts << QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    // Each of the two bands shows the legend of both chosen lanes.
    EXPECT_EQ(texts.count(QStringLiteral("Bankett links")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("Fahrbahn rechts")), 2);
    EXPECT_EQ(texts.count(QStringLiteral("Fahrbahn links")), 0);
    EXPECT_EQ(texts.count(QStringLiteral("Bankett rechts")), 0);
}
} // namespace kxaxisplotdialogtest
