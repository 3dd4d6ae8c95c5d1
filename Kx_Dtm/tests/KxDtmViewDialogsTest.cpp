// The terrain model's four view dialogs offscreen, reached through the facade's questions with a dialog feedback:
// each opens with the model's settings (or what it stored), hands the user's choice to the model's view, stores it,
// refuses input it cannot read, and leaves the view alone on Cancel.

#include "KxDtmRegisterResources.h"
#include "display/KxDtmContours.h"
#include "display/KxDtmViewDecision.h"
#include "display/KxDtmViewSettings.h"
#include "display/ui/KxViewContourDialog.h"
#include "display/ui/KxViewGradientDialog.h"
#include "display/ui/KxViewGradientSheet.h"
#include "framework/ui/KxMiniDialog.h"
#include "platform/KxMenu.h"
#include "display/ui/KxViewLineDialog.h"
#include "display/ui/KxSlopeDialog.h"
#include "display/ui/KxViewSlopeDialog.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMsg.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include "KxDtmDisplayFixture.h"
#include "KxDtmTargetProject.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kxdtmviewdialogstest
{
using Probe = kxw::test::UiProbe;
using Settings = KxDtmViewSettings;

// Shared setup for the tests below. Member order matters: previousFolder is read before anything
// else is built, facade refers into model and so must follow it, and destruction runs in reverse,
// so the model goes before app and app before the temporary folder.
class KxDtmViewDialogsTest : public ::testing::Test
{
protected:
    // The ASSERT checks end SetUp at the first failure, and gtest then skips the test body but
    // still runs TearDown. A broken installation or an unbuilt model therefore shows up here and
    // not as a puzzling dialog failure.
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        // Stored choices the tests expect to find again. The line keys count from 1: COLOR4 comes
        // back as the colour of kOtherLines and SHOW5 as the switch of kHiddenLines. The gradient
        // text holds step, base colour and mode, then colour and level pairs. The slope text holds
        // base colour and mode, then limit, description and colour for each class.
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"),
                          "[DtmColors]\r\nSHOW5=1\r\nCOLOR4=255\r\n"
                          "[DtmGradientDialog]\r\nDTMGRADIENTVIEW=2.5|255|1|-1|100.000|65280|110.000|\r\n"
                          "[DtmSlopeDialog]\r\nDTMSLOPEMODE=1\r\nDTMSLOPECOLOR=65280\r\n"
                          "DTMSLOPEVIEW=65280|1|5%|flach|255|1:1|steil|16711680|\r\n");
        // The user file was written behind the settings object's back, so the chain is reset for
        // later reads to see the new contents.
        app.GetPersist()->ResetChain();
        ASSERT_TRUE(model.built);
    }
    // Runs before the members are destroyed, so the process has left the temporary folder by the
    // time QTemporaryDir removes it.
    void TearDown() override { QDir::setCurrent(previousFolder); }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    kxw::test::ModalDriver modal;
    // Six points each way at 10 m spacing put x and y between 0 and 50, so the heights run from
    // 100 to 100 + 0.05 * 50 + 0.02 * 50 = 103.5. The gradient tests rely on this range, and
    // changing the grid or the slope breaks their expected numbers.
    dtmdisplay::FacadeModel model{dtmdisplay::GridPositions(0.0, 0.0, 6, 10.0),
                                  [](double x, double y) { return 100.0 + 0.05 * x + 0.02 * y; }};
    KxDtmFacade& facade = model.facade;
    KxDialogFeedback dialogs;
};

TEST_F(KxDtmViewDialogsTest, TheLineViewOpensWithTheStoredChoiceAndStoresTheNewOne)
{
    // Handlers are registered before the facade is asked, because the question returns only after
    // the dialog has closed. The handler runs while the dialog is open and has to end it itself,
    // here with IDOK.
    modal.onModal(KxViewLineDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Ansicht der DGM-Linien"));
        EXPECT_EQ(d.check(KxViewLineDialog::kFirstCheck + Settings::kHiddenLines), 1); // stored
        EXPECT_EQ(d.check(KxViewLineDialog::kFirstCheck + Settings::kTriangleNumbers), 0);
        d.click(KxViewLineDialog::kFirstCheck + Settings::kBreaklines);
        // A swatch is operated by a mouse press inside its rectangle, so the press is sent to the
        // window at the swatch's centre. It brings up the colour choice answered by the handler
        // registered below, while this dialog is still open.
        const QPoint swatch = d.rect(KxViewLineDialog::kFirstSwatch + Settings::kBorder).center();
        d.window()->SendMessage(kxm::WM_LBUTTONDOWN, 0, kxw::MakeLParam(swatch.x(), swatch.y()));
        d.click(IDOK);
    });
    // The colour choice arrives through the file dialog hook and is told apart by its kind. This
    // handler returns a value, so only EXPECT macros can be used in it; the ASSERT ones need a
    // function returning void.
    modal.onFileDialog([](kxw::FileDialogRecord& colour) {
        EXPECT_EQ(colour.kind, kxw::FileDialogRecord::Kind::Colour);
        EXPECT_EQ(colour.colour, 0x800000u);
        colour.colour = 0x123456;
        colour.accepted = true;
        return true;
    });
    ASSERT_EQ(facade.AskViewColors(dialogs), 1);
    const Settings& view = facade.GetViewSettings();
    EXPECT_EQ(view.lineColor[Settings::kBorder], 0x123456);
    EXPECT_EQ(view.lineColor[Settings::kOtherLines], 255);
    EXPECT_EQ(view.lineShown[Settings::kBreaklines], 0);
    EXPECT_EQ(view.lineShown[Settings::kHiddenLines], 1);
    // what the model loads of the line view is what the dialog stored
    Settings loaded;
    loaded.LoadLineView(app.GetPersist());
    EXPECT_EQ(loaded.lineColor[Settings::kBorder], 0x123456);
    EXPECT_EQ(loaded.lineShown[Settings::kBreaklines], 0);
    EXPECT_EQ(loaded.lineShown[Settings::kHiddenLines], 1);
}

TEST_F(KxDtmViewDialogsTest, AFastDrawnModelOpensWithItsOwnLinesAndConfirmingEndsFastDrawing)
{
    // A reference to the model's live settings, so the expectations after the dialog read what
    // confirming changed.
    Settings& view = facade.GetViewSettings();
    // Six groups, one per line kind, each beginning with the shown flag and the colour. The fifth
    // group, 1|5|0.00, is kHiddenLines, which explains the colour 5 expected at the end.
    view.SetLineViewParams(QStringLiteral("0|1|0.00|1|2|0.00|0|3|0.00|1|4|0.00|1|5|0.00|1|6|0.00"));
    view.fastDraw = 1;
    modal.onModal(KxViewLineDialog::kTemplateId, [](Probe& d) {
        // With fast drawing on, the boxes follow what is drawn and not the model's flags 0, 1, 0,
        // 1, 1, 1: the border is ticked although its flag is 0, and the last three are unticked
        // although theirs are 1. Confirming then writes these boxes back, so kOtherLines ends up
        // off.
        const int expected[Settings::kLineKinds] = {1, 1, 0, 0, 0, 0};
        for (int k = 0; k < Settings::kLineKinds; ++k)
            EXPECT_EQ(d.check(KxViewLineDialog::kFirstCheck + k), expected[k]) << k;
        d.click(IDOK);
    });
    ASSERT_EQ(facade.AskViewColors(dialogs), 1);
    EXPECT_EQ(view.fastDraw, 0);
    EXPECT_EQ(view.lineColor[Settings::kHiddenLines], 5); // the model's colours, not the stored ones
    EXPECT_EQ(view.lineShown[Settings::kOtherLines], 0);
}

TEST_F(KxDtmViewDialogsTest, CancelLeavesTheViewAndTheStoredChoice)
{
    // Fast drawing is switched on first because confirming the line dialog would end it; a value
    // still at 1 afterwards shows that Cancel wrote nothing.
    facade.GetViewSettings().fastDraw = 1;
    modal.onModal(KxViewLineDialog::kTemplateId, [](Probe& d) {
        d.click(KxViewLineDialog::kFirstCheck + Settings::kBorder);
        d.click(IDCANCEL);
    });
    // The slope dialog is left by closing its window instead of by a button, so both ways out are
    // covered. Each must make the facade answer 0.
    modal.onModal(KxViewSlopeDialog::kTemplateId, [](Probe& d) {
        d.select(KxViewSlopeDialog::kMode, 2);
        d.close();
    });
    const QString slope = facade.GetSlopeViewParams();
    EXPECT_EQ(facade.AskViewColors(dialogs), 0);
    EXPECT_EQ(facade.AskSlopeColors(dialogs), 0);
    EXPECT_EQ(facade.GetViewSettings().fastDraw, 1);
    EXPECT_EQ(facade.GetSlopeViewParams(), slope);
    Settings loaded;
    loaded.LoadLineView(app.GetPersist());
    // The border box was clicked off before Cancel, yet a fresh load still finds the border shown,
    // so the click did not reach the store either.
    EXPECT_EQ(loaded.lineShown[Settings::kBorder], 1);
    // without a dialog feedback nobody is asked and nothing changes
    KxRecordingFeedback recording;
    // The recording feedback has no answer prepared, so the decision is noted once and comes back
    // unaccepted, which the facade reports as 0 just like Cancel.
    EXPECT_EQ(facade.AskViewColors(recording), 0);
    EXPECT_EQ(recording.Decisions().size(), 1);
}

TEST_F(KxDtmViewDialogsTest, TheContourDialogStartsFromTheAutomaticStepAndHandsBackLevelsAndFactor)
{
    // The expected interval is computed from the model with factor 1.0, although the dialog is
    // opened with 1.5. The interval field shows the undivided step; the factor only enters the
    // density text.
    const double automatic = KxDtmContours::GetAutoInterval(*facade.GetDtmBase(), 1.0, nullptr, nullptr, nullptr);
    ASSERT_GT(automatic, 0.0);
    double low = 0.0;
    double high = 0.0;
    ASSERT_TRUE(facade.GetDtmBase()->GetMinMaxElevation(&low, &high));
    using C = KxViewContourDialog;
    modal.onModal(C::kTemplateId, [automatic, low, high](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DGM-Höhenlinien"));
        EXPECT_EQ(d.text(C::kInterval), QString::number(automatic, 'f', 3));
        EXPECT_EQ(d.text(C::kRange), QStringLiteral("(%1 ... %2)").arg(low, 0, 'f', 3).arg(high, 0, 'f', 3));
        EXPECT_EQ(d.check(C::kEquidistant), 1);
        EXPECT_EQ(d.check(C::kIndividual), 0);
        EXPECT_FALSE(d.visible(C::kLevelList)) << "no individual contours";
        d.type(C::kInterval, QStringLiteral("0.25"));
        // The displayed distance is the interval divided by the factor: 0.25 / 1.5 = 0.1667, shown
        // as 0.167.
        EXPECT_EQ(d.text(C::kDensityText),
                  QStringLiteral("Der aktuelle Dichtefaktor von 1.500 ergibt einen Abstand der Höhenlinien von 0.167 m."));
        // Two steps denser and one wider leave the factor at 3.000, and 0.25 / 3 = 0.0833 is shown
        // as 0.083. Going up and back also checks that the two buttons undo each other.
        d.click(C::kDenser);
        d.click(C::kDenser);
        d.click(C::kWider);
        EXPECT_EQ(d.text(C::kDensityText),
                  QStringLiteral("Der aktuelle Dichtefaktor von 3.000 ergibt einen Abstand der Höhenlinien von 0.083 m."));
        d.click(C::kIndividual);
        EXPECT_TRUE(d.visible(C::kLevelList));
        KxListCtrl* levels = static_cast<C*>(d.dialog())->LevelList();
        // A failing ASSERT inside a handler leaves only the handler and not the test, so the
        // statements after the facade call still run.
        ASSERT_NE(levels, nullptr);
        ASSERT_EQ(levels->GetItemCount(), 1) << "one empty row to type into";
        levels->SetItemText(0, 0, QStringLiteral("101.25"));
        levels->InsertItem(1, QStringLiteral("100.5"), 1);
        d.click(IDOK);
    });
    double density = 1.5;
    ASSERT_EQ(facade.AskContourColors(density, dialogs), 1);
    EXPECT_EQ(density, 3.0);
    // The text keeps the interval of 0.25 apart from the factor, which travels only through the
    // density argument. The 3 is the flag value with both kinds of contours on, and the levels are
    // not sorted: 101.250 was in the first row.
    EXPECT_EQ(facade.GetContourViewParams(), QStringLiteral("0.250|3|16512|16512|101.250|100.500|"))
        << "the levels in list order";
    // the plan's levels follow: equidistant ones at 0.25 / 3
    const std::vector<double>& levels = facade.GetContours(density);
    // Two levels are needed before their difference can be taken, so this check has to stop the
    // test.
    ASSERT_GE(levels.size(), 2u);
    EXPECT_NEAR(levels[1] - levels[0], 0.25 / 3.0, 1e-12);
}

TEST_F(KxDtmViewDialogsTest, TheContourIntervalTakesTheMagnitudeAndIgnoresWhatIsTooSmall)
{
    using C = KxViewContourDialog;
    modal.onModal(C::kTemplateId, [](Probe& d) {
        d.type(C::kInterval, QStringLiteral("-2"));
        EXPECT_EQ(d.text(C::kInterval), QStringLiteral("-2")) << "the text stays as typed";
        // The tiny value is typed last on purpose. The model ends with 2.0, the magnitude of the
        // earlier -2, which shows that the later entry was passed over.
        d.type(C::kInterval, QStringLiteral("0.000001"));
        d.click(IDOK);
    });
    double density = 1.0;
    ASSERT_EQ(facade.AskContourColors(density, dialogs), 1);
    EXPECT_EQ(facade.GetViewSettings().contourInterval, 2.0);
    EXPECT_EQ(density, 1.0);
}

TEST_F(KxDtmViewDialogsTest, OneKindOfContoursStaysOnAndEmptyLevelRowsAreLeftOut)
{
    using C = KxViewContourDialog;
    modal.onModal(C::kTemplateId, [](Probe& d) {
        // The dialog starts with equidistant contours on and individual ones off, so this click
        // would leave neither; the dialog turns the other kind on. The fields follow the boxes,
        // which is why the interval and the density button are disabled.
        d.click(C::kEquidistant);
        EXPECT_EQ(d.check(C::kEquidistant), 0);
        EXPECT_EQ(d.check(C::kIndividual), 1) << "switched on in its place";
        EXPECT_FALSE(d.enabled(C::kInterval));
        EXPECT_FALSE(d.enabled(C::kDenser));
        EXPECT_TRUE(d.enabled(C::kIndividualSwatch));
        KxListCtrl* levels = static_cast<C*>(d.dialog())->LevelList();
        ASSERT_NE(levels, nullptr);
        // Rows are filled as 105, empty, 100. The result must be 105 and 100 in that order, so the
        // gap is dropped and the list is not sorted.
        levels->SetItemText(0, 0, QStringLiteral("105"));
        levels->InsertItem(1, QString(), 1);
        levels->InsertItem(2, QStringLiteral("100"), 2);
        // Individual contours are now the only kind on, so switching them off brings the
        // equidistant ones back. The next click adds the individual ones again, giving flag value
        // 3, and the typed levels survive having been switched off in between.
        d.click(C::kIndividual);
        EXPECT_EQ(d.check(C::kEquidistant), 1) << "the other one again";
        EXPECT_EQ(d.check(C::kIndividual), 0);
        d.click(C::kIndividual);
        d.click(IDOK);
    });
    double density = 1.0;
    ASSERT_EQ(facade.AskContourColors(density, dialogs), 1);
    const Settings& view = facade.GetViewSettings();
    EXPECT_EQ(view.contourFlags, 3);
    EXPECT_EQ(view.individualLevels, (std::vector<double>{105.0, 100.0}));
}

TEST_F(KxDtmViewDialogsTest, UnsetContourValuesComeFromTheStoredModelTextOnceEvenFromTheOldSection)
{
    using C = KxViewContourDialog;
    const char* const sections[] = {"KxViewContour", "DtmContourDialog"};
    for (const char* section : sections) {
        // Each pass puts the text in one section only. Rewriting the file and resetting the chain
        // also removes what the previous pass stored on OK; otherwise the second pass could read
        // that from KxViewContour and never reach the older section.
        kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"),
                          QStringLiteral("[%1]\r\nDTMCONTOURVIEW=0.500|3|16512|16512|100.000|101.000|\r\n")
                              .arg(QString::fromLatin1(section))
                              .toLatin1());
        app.GetPersist()->ResetChain();
        modal.onModal(C::kTemplateId, [section](Probe& d) {
            EXPECT_EQ(d.text(C::kInterval), QStringLiteral("0.500")) << section;
            EXPECT_EQ(d.check(C::kEquidistant), 1) << section;
            EXPECT_EQ(d.check(C::kIndividual), 1) << section;
            d.click(IDOK);
        });
        Settings unset;
        // An interval of -1 and no flags mark the contour values as unset, which lets the stored
        // text supply interval, flags and levels. The colour is given a value unlike the stored
        // 16512, so a colour taken from the text would be noticed.
        unset.contourInterval = -1.0;
        unset.contourFlags = 0;
        unset.individualColor = 255;
        // The decision is built by hand and shown directly, without the facade, so that the dialog
        // really receives the unset values.
        KxDtmContourViewDecision decision(QStringLiteral("DGM-Höhenlinien"), unset, 1.0, 0);
        ASSERT_TRUE(KxDecisionDialogs::Show(decision)) << section;
        EXPECT_EQ(decision.settings.contourInterval, 0.5) << section;
        EXPECT_EQ(decision.settings.contourFlags, 3) << section;
        EXPECT_EQ(decision.settings.individualLevels, (std::vector<double>{100.0, 101.0})) << section;
        EXPECT_EQ(decision.settings.individualColor, 255) << "colours are not taken from the text";
        // What the dialog keeps is the model's text as it was handed in, in its own section.
        QString kept;
        app.GetPersist()->LoadKey(1, QStringLiteral("KxViewContour"), QStringLiteral("DTMCONTOURVIEW"), &kept);
        EXPECT_EQ(kept, unset.GetContourViewParams()) << section;
    }
}

TEST_F(KxDtmViewDialogsTest, AFastDrawnModelShowsTheOuterBorderSampleAloneUntilABoxIsClicked)
{
    // The border is stored as off and three other kinds as on, the reverse of what fast drawing
    // shows. Any sample that followed the store instead of the fast drawing state would fail the
    // checks below.
    kxtest::WriteFile(temp.path() + QStringLiteral("/usr/KxUser.INI"),
                      "[DtmColors]\r\nSHOW1=0\r\nSHOW4=1\r\nSHOW5=1\r\nSHOW6=1\r\n");
    app.GetPersist()->ResetChain();
    facade.GetViewSettings().fastDraw = 1;
    using L = KxViewLineDialog;
    modal.onModal(L::kTemplateId, [](Probe& d) {
        auto* dialog = static_cast<L*>(d.dialog());
        // Background for the pixel count: whatever differs from this colour counts as painted. A
        // sample drawn in exactly this colour would be counted as missing.
        const QColor untouched(1, 2, 3);
        // Draws the samples into an image of the dialog's own size, so the control rectangles can
        // be used directly as pixel positions.
        const auto paint = [&] {
            QImage image(d.dialog()->GetWidget()->size(), QImage::Format_RGB32);
            image.fill(untouched);
            QPainter painter(&image);
            dialog->PaintSamples(painter);
            return image;
        };
        const auto painted = [&](const QImage& image, int kind) {
            const QRect box = d.rect(L::kFirstSwatch + kind);
            int n = 0;
            // QRect's bottom and right name the last row and column inside the rectangle, hence
            // the comparison with <= in both loops.
            for (int y = box.top(); y <= box.bottom(); ++y)
                for (int x = box.left(); x <= box.right(); ++x)
                    n += image.pixelColor(x, y) != untouched ? 1 : 0;
            return n;
        };
        const QImage fast = paint();
        EXPECT_GT(painted(fast, Settings::kBorder), 0) << "always, though SHOW1 is off";
        EXPECT_GT(painted(fast, Settings::kHoles), 0);
        for (const int kind : {Settings::kOtherLines, Settings::kHiddenLines, Settings::kTriangleNumbers})
            EXPECT_EQ(painted(fast, kind), 0) << kind;
        EXPECT_EQ(d.check(L::kFirstCheck + Settings::kBorder), 1);
        EXPECT_EQ(d.check(L::kFirstCheck + Settings::kOtherLines), 0);

        // The first click on a box ends the fast drawing display for the samples. From then on
        // hidden lines stay blank because their box is off, even though SHOW5 is stored as 1, and
        // the border disappears once its box is cleared.
        d.click(L::kFirstCheck + Settings::kOtherLines);
        d.click(L::kFirstCheck + Settings::kTriangleNumbers);
        const QImage followed = paint();
        EXPECT_GT(painted(followed, Settings::kOtherLines), 0) << "the boxes decide now";
        EXPECT_GT(painted(followed, Settings::kTriangleNumbers), 0);
        EXPECT_EQ(painted(followed, Settings::kHiddenLines), 0) << "its box is off";
        d.click(L::kFirstCheck + Settings::kBorder);
        EXPECT_EQ(painted(paint(), Settings::kBorder), 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(facade.AskViewColors(dialogs), 0);
}

TEST_F(KxDtmViewDialogsTest, TheGradientDialogTakesIndividualLevelsAndHillShading)
{
    // Two levels inserted through the context menu, typed in the entry box; too few entries are refused first.
    modal.onMenu([](const kxw::PopupMenuRecord&) { return KxViewGradientDialog::kMenuInsert; }, 2);
    for (const char* level : {"101", "102"}) {
        modal.onModal(KxMiniDialog::kTemplateId, [level](Probe& box) {
            box.type(KxMiniBaseDialog::kEditId, QString::fromLatin1(level));
            box.click(IDOK);
        });
    }
    modal.onModal(KxViewGradientDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DGM-Höhenstufen"));
        EXPECT_EQ(d.text(KxViewGradientDialog::kMinLabel), QStringLiteral("Min.  DGM-Höhe: 100.000"));
        EXPECT_EQ(d.text(KxViewGradientDialog::kMaxLabel), QStringLiteral("Max. DGM-Höhe: 103.500"));
        auto* dialog = dynamic_cast<KxViewGradientDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        dialog->Sheet()->SetActivePage(1);
        // This OK comes before the levels are inserted and must be refused, leaving the dialog
        // open. Only the second OK, after two insertions, ends it.
        d.click(IDOK);
        EXPECT_TRUE(d.window()->IsWindowVisible()) << "only the top entry";
        const QPoint at = dialog->ColumnRect().center();
        dialog->PreviewContextMenu(at);
        dialog->PreviewContextMenu(at);
        // Ticking this box is what makes the facade report shading mode 2 afterwards, the same
        // mode the slope dialog sets with its third entry.
        d.click(KxViewGradientDialog::kShading);
        d.click(IDOK);
    });
    double density = 1.0;
    ASSERT_EQ(facade.AskGradientColors(density, dialogs), 1);
    EXPECT_EQ(facade.GetColorGradientMode(), 1);
    EXPECT_EQ(facade.GetShadingMode(nullptr), 2);
    // Ramp from the complement 0xFF0000 of the base 0x00FFFF over 100 .. 103.5 (hand calculation): the first
    // level alone takes the colour at 101 (share 1 / 3.5: 72), the second the one between 101 and 102
    // (share 1.5 / 3.5: 109).
    const Settings& view = facade.GetViewSettings();
    EXPECT_EQ(view.gradientLevels, (std::vector<double>{101.0, 102.0}));
    // In hexadecimal the shares of 72 and 109 read as follows: the high byte falls from 255 to 183
    // = B7 and 146 = 92, while the two lower bytes rise from 0 to 72 = 48 and 109 = 6D.
    EXPECT_EQ(view.gradientColors, (std::vector<std::int32_t>{0xB74848, 0x926D6D}));
    EXPECT_EQ(view.gradientColor, 0x00FFFF);
}

TEST_F(KxDtmViewDialogsTest, AGradientDialogWithoutIntervalOpensWithWhatTheOldDialogStored)
{
    modal.onModal(KxViewGradientDialog::kTemplateId, [](Probe& d) {
        auto* dialog = dynamic_cast<KxViewGradientDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->Sheet()->GetActiveIndex(), 1);
        // The controls of a sheet page are reached through a probe on the page itself, while OK
        // belongs to the surrounding dialog and is clicked through d.
        kxw::test::UiProbe page(&dialog->Sheet()->Automatic());
        dialog->Sheet()->SetActivePage(0);
        EXPECT_EQ(page.text(KxViewGradientPage1::kInterval), QStringLiteral("2.500"));
        // An interval below the smallest permitted one is raised rather than refused: 0.0001 is
        // typed, OK succeeds, and 0.001 comes back.
        page.type(KxViewGradientPage1::kInterval, QStringLiteral("0.0001"));
        d.click(IDOK);
    });
    KxViewGradientDialog dialog(100.0, 103.5, 1.0, nullptr);
    // An interval of 0 means that the caller has no gradient of its own, so the stored text
    // applies. Its mode 1 opens the second page, its step 2.5 fills the interval on the first, and
    // its levels 100 and 110 head the class list.
    dialog.SetGradientData(0.0, 0, 0, nullptr, nullptr, 1);
    EXPECT_EQ(dialog.Classes().levels, (std::vector<double>{100.0, 110.0, 1.0}));
    ASSERT_EQ(dialog.DoModal(), IDOK);
    double interval = 0.0;
    std::uint32_t base = 0;
    // Mode and shading start at -1, a value different from the expected 0, so an output that was
    // not written would be noticed.
    int mode = -1;
    int shading = -1;
    dialog.GetGradientData(&interval, &base, &mode, nullptr, nullptr, &shading);
    EXPECT_EQ(interval, 0.001);
    EXPECT_EQ(mode, 0);
    EXPECT_EQ(base, 255u);
    EXPECT_EQ(shading, 0); // the box was not ticked
}

TEST_F(KxDtmViewDialogsTest, TheSlopeDialogOpensWithItsStoredClassesUntilTheModelHasItsOwn)
{
    modal.onModal(KxViewSlopeDialog::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("DGM-Neigungsschatten"));
        EXPECT_EQ(d.comboSel(KxViewSlopeDialog::kMode), 1);
        auto* dialog = dynamic_cast<KxViewSlopeDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        KxListCtrl& list = *dialog->ClassList();
        ASSERT_EQ(list.GetItemCount(), 3); // the two stored classes and the empty row
        EXPECT_EQ(list.GetItemText(0, 0) + u'|' + list.GetItemText(0, 1) + u'|' + list.GetItemText(0, 2),
                  QStringLiteral("5%|flach|255"));
        EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("1:1"));
        EXPECT_EQ(d.text(KxSlopeDialog::kLimit), QStringLiteral("5%"));
        d.type(KxSlopeDialog::kLimit, QStringLiteral("1:50"));
        d.type(KxSlopeDialog::kDescription, QStringLiteral("eben"));
        // Next takes over the edited first class and loads the second into the fields, which is
        // why the limit then reads 1:1. The second class has no Next after it; OK takes it over.
        d.click(KxSlopeDialog::kNext);
        EXPECT_EQ(d.text(KxSlopeDialog::kLimit), QStringLiteral("1:1"));
        d.type(KxSlopeDialog::kLimit, QStringLiteral("10%"));
        d.type(KxSlopeDialog::kDescription, QStringLiteral("mittel"));
        d.click(IDOK);
    });
    // Same template id as the handler above, so this one serves the second question. It finds the
    // classes confirmed in the first, because the model now has its own and the stored ones no
    // longer apply.
    modal.onModal(KxViewSlopeDialog::kTemplateId, [](Probe& d) {
        auto* dialog = dynamic_cast<KxViewSlopeDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->ClassList()->GetItemText(0, 0), QStringLiteral("1:50")); // the model's own now
        EXPECT_EQ(dialog->ClassList()->GetItemText(1, 1), QStringLiteral("mittel"));
        d.select(KxViewSlopeDialog::kMode, 2);
        EXPECT_FALSE(d.visible(KxSlopeDialog::kGroup));
        d.click(IDOK);
    });
    // Precondition for the first dialog: the model has no shading yet, so the stored classes are
    // offered.
    ASSERT_EQ(facade.GetShadingMode(nullptr), -1);
    ASSERT_EQ(facade.AskSlopeColors(dialogs), 1);
    int classes = 0;
    EXPECT_EQ(facade.GetShadingMode(&classes), 1);
    // The list showed three rows, but the empty one for new entries is not counted as a class.
    EXPECT_EQ(classes, 2);
    const Settings& view = facade.GetViewSettings();
    EXPECT_EQ(view.slopeColor, 65280);
    // Limits are kept as ratios whichever way they were typed: 1:50 is 1 / 50 = 0.02 and 10% is
    // 0.1. The second class keeps its stored colour 16711680, since only its limit and description
    // were edited.
    EXPECT_NEAR(view.slopeClasses[0].inclination, 0.02, 1e-15);
    EXPECT_NEAR(view.slopeClasses[1].inclination, 0.1, 1e-15);
    EXPECT_EQ(view.slopeClasses[1].color, 16711680);
    ASSERT_EQ(facade.AskSlopeColors(dialogs), 1);
    EXPECT_EQ(facade.GetShadingMode(nullptr), 2);
}

TEST_F(KxDtmViewDialogsTest, AConfirmedRampTooDenseIsThinnedAndTheUserTold)
{
    // 3.5 m of heights at 0.001 m are 3500 classes: floor(3500 / 10) = 350 -> 35 -> 3, the factor halved twice
    KxRecordingFeedback chooser;
    // The callback plays the confirmed dialog by filling in the decision directly. The cast to a
    // reference throws if the facade asks for a different kind of decision.
    chooser.DecideWith([](KxDecision& asked) {
        auto& decision = dynamic_cast<KxDtmGradientViewDecision&>(asked);
        decision.settings.gradientTableMode = 0;
        decision.settings.gradientStep = 0.001;
        decision.density = 1.0;
        decision.accepted = true;
        return true;
    });
    double density = 1.0;
    ASSERT_EQ(facade.AskGradientColors(density, chooser), 1);
    EXPECT_EQ(density, 0.25);
    ASSERT_EQ(chooser.Questions().size(), 1);
    EXPECT_EQ(chooser.Questions()[0].question.module, QStringLiteral("Dtm"));
    EXPECT_EQ(chooser.Questions()[0].question.helpId, 18214u);
    // The message gives the distance after thinning: 0.001 / 0.25 = 0.004, printed with four
    // decimals.
    EXPECT_TRUE(chooser.Questions()[0].question.Message().contains(QStringLiteral("Abstand von 0.0040m")));
    // a step that gives few classes keeps its factor, and nobody is told
    facade.GetViewSettings().gradientStep = 0.5;
    KxRecordingFeedback quiet;
    // 3.5 m at a step of 0.5 m are 7 classes, and fewer with the factor 0.5, so there is nothing
    // to thin and the factor is returned as passed.
    EXPECT_EQ(facade.CheckColorGradient(0.5, 1, quiet), 0.5);
    EXPECT_TRUE(quiet.Questions().isEmpty());
}

TEST_F(KxDtmViewDialogsTest, ANewModelStartsWithTheGradientAndShadingTheDialogsStored)
{
    Settings settings;
    // Loaded before the dialog below replaces the stored gradient. The step was stored as 2.5 and
    // reads 2.500 here, so the text is built anew from the parsed values.
    settings.LoadStoredDefaults(app.GetPersist());
    EXPECT_EQ(settings.GetGradientViewParams(), QStringLiteral("2.500|255|1|-1|100.000|65280|110.000|"));
    EXPECT_EQ(settings.GetSlopeViewParams(), QStringLiteral("65280|1|5%|flach|255|1:1|steil|16711680|"));
    // what a confirmed dialog stores is what the next model starts with
    modal.onModal(KxViewGradientDialog::kTemplateId, [](Probe& d) {
        auto* dialog = dynamic_cast<KxViewGradientDialog*>(d.window());
        ASSERT_NE(dialog, nullptr);
        dialog->Sheet()->SetActivePage(0);
        kxw::test::UiProbe page(&dialog->Sheet()->Automatic());
        page.type(KxViewGradientPage1::kInterval, QStringLiteral("0.5"));
        d.click(IDOK);
    });
    double density = 1.0;
    ASSERT_EQ(facade.AskGradientColors(density, dialogs), 1);
    Settings next;
    next.LoadStoredDefaults(app.GetPersist());
    EXPECT_EQ(next.gradientStep, 0.5);
    EXPECT_EQ(next.gradientTableMode, 0);
}

TEST_F(KxDtmViewDialogsTest, AProjectsModelTakesItsStoredViewFromTheProgramAndAModelWithoutAProjectTheDefaults)
{
    KxDtmTargetProject project;
    auto* dtm = dynamic_cast<KxDtmFacade*>(project.MakeFacade(KxCoorFacadeKind::Dtm));
    ASSERT_NE(dtm, nullptr);
    // A model made by a project has the stored gradient and shading from the start, with no dialog
    // shown beforehand.
    EXPECT_EQ(dtm->GetGradientViewParams(), QStringLiteral("2.500|255|1|-1|100.000|65280|110.000|"));
    EXPECT_EQ(dtm->GetViewSettings().shadingMode, 1);
    const Settings& lines = dtm->LineViewSettings();
    EXPECT_EQ(lines.lineColor[Settings::kOtherLines], 255);
    EXPECT_EQ(lines.lineShown[Settings::kHiddenLines], 1);
    // the model of a bare point store keeps the built-in view until its lines are drawn
    const Settings& bare = facade.GetViewSettings();
    EXPECT_EQ(bare.shadingMode, -1);
    // This must be checked before the last line, whose call to LineViewSettings loads the stored
    // line view on demand; bare refers to the same live settings.
    EXPECT_EQ(bare.lineViewLoaded, 0);
    EXPECT_EQ(facade.LineViewSettings().lineColor[Settings::kOtherLines], 255);
}

TEST_F(KxDtmViewDialogsTest, ContourAndGradientDialogsNeedAValidModel)
{
    // The facade is given the address of the point array, so the array is declared first and
    // outlives it.
    KxPointArray empty{10, 0};
    KxDtmFacade none{&empty};
    double density = 1.0;
    EXPECT_EQ(none.AskContourColors(density, dialogs), 0);
    EXPECT_EQ(none.AskGradientColors(density, dialogs), 0);
    // A result of 0 would also come from a cancelled dialog, so the driver's record is checked as
    // well to show that none was opened.
    EXPECT_TRUE(modal.dialogs().isEmpty());
}
} // namespace kxdtmviewdialogstest
