// The contour option sheet of type 0 ("DGM-Glättung") through the project's request for the form parameters of
// the terrain model's surface: OK gives the eight values of what was typed (clamped) and keeps the texts for the
// next opening; Cancel gives nothing and keeps nothing; the parameters page hides what type 0 does not use; a model
// with ridge lines opens with breaklines considered; the sheet opens at the position asked for.

#include "KxCoorTestSupport.h"
#include "testsupport/KxRecordingFeedback.h"

#include "api/KxDtm.h"
#include "files/KxPersistence.h"
#include "framework/ui/KxDialogFeedback.h"
#include "plangen/ui/KxContourDialog.h"
#include "plangen/ui/KxShadingPage.h"
#include "plangen/ui/KxStepsPage.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayerSelectDecision.h"
#include "objects/KxLayers.h"
#include "platform/KxIds.h"
#include "tests/KxDataFoldersFixture.h"
#include "testsupport/KxModalDriverGTest.h"

#include <gtest/gtest.h>

#include <array>

namespace kxcontourdialogtest
{
using Page = KxContourPage2;

// A terrain model that differs from the base class in one answer: it reports ridge lines. The
// tests without it show the breakline box unchecked, this one shows it checked.
class RidgeDtm : public KxDtm
{
public:
    int HasRidges() const override { return 1; }
};

// Joins a project, a script for the modal dialog and the feedback that lets the dialog open. The
// data folders and the application with its stored settings come from the base class.
class KxContourDialogTest : public KxDataFoldersFixture
{
protected:
    // Reads back a stored setting as text. The preset "-" survives when the key has not been
    // stored, so a result of "-" means that nothing was kept, which differs from an empty text
    // that was kept.
    QString Stored(const char* key)
    {
        QString value = QStringLiteral("-");
        app.GetPersist()->LoadKey(1, QStringLiteral("PlanContourDialog"), QString::fromLatin1(key), &value);
        return value;
    }
    // A script has to be registered before the call that opens its dialog, because that call
    // returns only after the dialog has been closed, and it is the script that closes it.
    kxw::test::ModalDriver modal;
    KxCoorBase project;
    // Puts the project's question to the user as a real dialog. The test that must do without a
    // dialog passes a KxRecordingFeedback in its place.
    KxDialogFeedback feedback;
};

TEST_F(KxContourDialogTest, OkGivesTheEightValuesOfWhatWasTypedAndKeepsTheTexts)
{
    // The starting values are the opposite of what is expected, or impossible as in the case of
    // -1, so the checks fail if the script never runs.
    bool hidden = false;
    bool shown = false;
    int breaklines = -1;
    QString caption;
    QPoint corner;
    modal.onModal(KxContourDialog::kSmoothingTitle, [&](kxw::test::UiProbe& dialog) {
        caption = dialog.caption();
        corner = dialog.window()->GetWindowRect().topLeft();
        // The controls sit on the parameters page, so they are reached through a probe of that
        // page; the caption, the position and the OK button belong to the sheet and go through its
        // own probe.
        kxw::test::UiProbe sheet(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetParamsPage());
        hidden = !sheet.visible(Page::kSagittaId) && !sheet.visible(Page::kMinLengthId);
        shown = sheet.visible(Page::kSubTrianglesId) && sheet.visible(Page::kBreaklinesId);
        breaklines = sheet.check(Page::kBreaklinesId);
        // Above the upper limit: the value comes out as 100.0, while the stored text stays "150".
        sheet.type(Page::kSubTrianglesId, QStringLiteral("150"));
        // One number with a decimal comma and the next with a point: both are accepted and give
        // 0.5 and 0.3.
        sheet.type(Page::kSmoothingId, QStringLiteral("0,5"));
        sheet.type(Page::kCurvatureId, QStringLiteral("0.3"));
        // A negative entry is raised to 0.0.
        sheet.type(Page::kInvisibleId, QStringLiteral("-2"));
        // A click toggles the box. It was unchecked when read above, so it is now checked, which
        // gives 1.0 in slot 6 and "1" under PAR7.
        sheet.click(Page::kBreaklinesId);
        dialog.click(IDOK);
    });
    std::array<double, 8> params{};
    // No expected value is -7.0, so a slot that the call leaves unwritten is noticed in the
    // comparison of all eight.
    params.fill(-7.0);
    const QPoint at(140, 90);
    ASSERT_EQ(project.GetDtmFormParams(params.data(), &at, feedback), 1);
    // Slots 4 and 5 are not typed by the script and show what the sheet supplies by itself; slot
    // 7, the minimal contour length that this type hides, is 0.0.
    const std::array<double, 8> expected{100.0, 0.5, 0.3, 0.0, 0.00001, 0.002, 1.0, 0.0};
    EXPECT_EQ(params, expected);
    EXPECT_EQ(caption, QStringLiteral("DGM-Glättung"));
    EXPECT_TRUE(hidden) << "type 0 hides the minimal arrow height and contour length";
    EXPECT_TRUE(shown);
    EXPECT_EQ(breaklines, 0) << "no model with ridge lines";
    EXPECT_EQ(corner, at);
    // Clamping happens when the values are read, not when the text is stored. A sheet made later
    // starts from "150" and arrives at 100.0 again, as the second half of the test shows.
    EXPECT_EQ(Stored("PAR1"), QStringLiteral("150")) << "the text as typed";
    EXPECT_EQ(Stored("PAR7"), QStringLiteral("1"));

    // A sheet that is only read gives the kept values.
    KxContourDialog reread(project, 0, std::nullopt, nullptr);
    // This sheet is never opened: making it is enough to load the stored texts, and the eight
    // values are the same as those given after OK.
    std::array<double, 8> again{};
    reread.GetFormParams(again.data());
    EXPECT_EQ(again, expected);
}

TEST_F(KxContourDialogTest, CancelGivesNothingAndKeepsNothing)
{
    // The typed 3 is a plausible entry, so it would show up in the result or in the settings if
    // Cancel let it through.
    modal.onModal(KxContourDialog::kSmoothingTitle, [](kxw::test::UiProbe& dialog) {
        kxw::test::UiProbe(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetParamsPage())
            .type(Page::kSubTrianglesId, QStringLiteral("3"));
        dialog.click(IDCANCEL);
    });
    std::array<double, 8> params{};
    params.fill(-7.0);
    EXPECT_EQ(project.GetDtmFormParams(params.data(), nullptr, feedback), 0);
    EXPECT_EQ(params[0], -7.0) << "untouched";
    EXPECT_EQ(Stored("PAR1"), QStringLiteral("-"));
}

TEST_F(KxContourDialogTest, AModelWithRidgeLinesOpensWithBreaklinesConsidered)
{
    // The project takes over the model. It has to be in place before the sheet opens, since the
    // initial state of the breakline box depends on it.
    project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<RidgeDtm>());
    int breaklines = -1;
    modal.onModal(KxContourDialog::kSmoothingTitle, [&](kxw::test::UiProbe& dialog) {
        // The script reads the box without clicking it, so the 1.0 in slot 6 and the stored "1"
        // come from the model's ridge lines alone.
        breaklines = kxw::test::UiProbe(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetParamsPage())
                         .check(Page::kBreaklinesId);
        dialog.click(IDOK);
    });
    std::array<double, 8> params{};
    ASSERT_EQ(project.GetDtmFormParams(params.data(), nullptr, feedback), 1);
    EXPECT_EQ(breaklines, 1);
    EXPECT_EQ(params[6], 1.0);
    EXPECT_EQ(Stored("PAR7"), QStringLiteral("1"));
}

TEST_F(KxContourDialogTest, WithoutADialogNobodyDecidesAndNothingIsGiven)
{
    // No script is registered here, as no dialog may open. The feedback notes the question with
    // its number and title and leaves it undecided, and the request then returns 0 just as after
    // Cancel.
    KxRecordingFeedback recording;
    std::array<double, 8> params{};
    EXPECT_EQ(project.GetDtmFormParams(params.data(), nullptr, recording), 0);
    EXPECT_EQ(recording.Decisions(), QStringList{QStringLiteral("10680: DGM-Glättung")});
}
} // namespace kxcontourdialogtest

namespace kxcontourdialogtest
{
/// A model face whose view shades in the mode the test sets.
class ShadingDtm : public KxDtm
{
public:
    explicit ShadingDtm(int mode) : m_mode(mode) {}
    int GetViewShadingMode() const override { return m_mode; }
    // Shows up in the information text of the shading page: in mode 1 it begins with "Nach
    // Klassen: 3".
    int GetViewShadingClasses() const override { return 3; }

private:
    int m_mode;
};

class KxContourDialogParamsTest : public KxContourDialogTest
{
protected:
    // Writes to the section that Stored reads. The type of the argument goes on to SaveKey, so a
    // text key such as PAR1 needs a QString and SIZE2 a double. Call it before making the sheet
    // that is to use the setting.
    template <class T> void Store(const char* key, T value)
    {
        app.GetPersist()->SaveKey(1, QStringLiteral("PlanContourDialog"), QString::fromLatin1(key), &value);
    }
};
} // namespace kxcontourdialogtest

using kxcontourdialogtest::KxContourDialogParamsTest;

TEST_F(KxContourDialogParamsTest, OnlyAContourSheetGivesTheCategoriesLayersLabelsAndSpacings)
{
    Store("LAYER2", QStringLiteral("HL_NORMAL"));
    Store("SIZE2", 0.25);
    Store("EVERY3", 12.5);
    Store("PAR1", QStringLiteral("150"));
    Store("MINLEN", QStringLiteral("-3"));
    // All four types run over the same settings. The clamped form values hold for each of them:
    // "150" gives 100.0 and the minimal length "-3" gives 0.0.
    for (int type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        KxContourDialog sheet(project, type, std::nullopt, nullptr);
        KxPlanContourParams params;
        sheet.GetContourParams(params);
        EXPECT_EQ(params.form[0], 100.0);
        EXPECT_EQ(params.form[7], 0.0);
        // For types other than 1 the stored layer, size and spacing have no effect: SIZE2 is
        // stored as 0.25, yet sizes[1] stays 0.0.
        if (type != 1) {
            for (std::size_t c = 0; c < 3; ++c) {
                EXPECT_EQ(params.layers[c], QStringLiteral("Test"));
                EXPECT_EQ(params.sizes[c], 0.0);
                EXPECT_EQ(params.spacings[c], 0.0);
            }
            continue;
        }
        EXPECT_EQ(params.layers[0], QStringLiteral("HOEHENLINIEN1"));
        // The keys count from 1 and the arrays from 0, so SIZE2 lands in sizes[1] and EVERY3 in
        // spacings[2]. The other entries are the values used when nothing is stored, for instance
        // 0.35 for the first category.
        EXPECT_EQ(params.sizes, (std::array<double, 3>{0.35, 0.25, 0.0}));
        EXPECT_EQ(params.spacings, (std::array<double, 3>{0.0, 0.0, 12.5}));
    }
}

TEST_F(KxContourDialogParamsTest, HeightStepsOfWholeTrianglesAreNeitherSubdividedNorSmoothed)
{
    Store("PAR1", QStringLiteral("30"));
    Store("PAR2", QStringLiteral("0.7"));
    Store("MINLEN", QStringLiteral("4"));
    // The stored 30 and 0.7 pass through when EXACT and SMOOTH are both set; otherwise slots 0 and
    // 1 fall back to 1.0 and 0.0. The minimal length depends on EXACT alone: 4.0 with it, -1.0
    // without.
    const struct
    {
        int exact;
        int smooth;
        std::array<double, 3> expected; // slots 0, 1 and 7
    } cases[] = {
        {0, 1, {1.0, 0.0, -1.0}},
        {1, 0, {1.0, 0.0, 4.0}},
        {1, 1, {30.0, 0.7, 4.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exact * 10 + c.smooth);
        // Each pass overwrites these two keys and makes a new sheet, while PAR1, PAR2 and MINLEN
        // stay as stored above.
        Store("EXACT", c.exact);
        Store("SMOOTH", c.smooth);
        KxContourDialog sheet(project, 2, std::nullopt, nullptr);
        KxPlanStepsParams params;
        // Emptied first, so the name found afterwards must have been written by GetStepsParams and
        // cannot be a default of the structure.
        params.layer.clear();
        sheet.GetStepsParams(params);
        EXPECT_EQ(params.form[0], c.expected[0]);
        EXPECT_EQ(params.form[1], c.expected[1]);
        EXPECT_EQ(params.form[7], c.expected[2]);
        EXPECT_EQ(params.layer, QStringLiteral("HOEHENSTUFE_001"));
    }
}

TEST_F(KxContourDialogParamsTest, ShadingGivesItsLayersTheLabelSizeAndWhetherArrowsAreDrawn)
{
    Store("PAR1", QStringLiteral("30"));
    Store("ISIZE", QStringLiteral("2,5"));
    Store("FLOW", 1);
    // With SHADE at 0 the stored subdivision of 30 is not used: slot 0 gives 1.0 and slot 1 gives
    // 0.0, while the flow arrows are still drawn.
    Store("SHADE", 0);
    KxContourDialog sheet(project, 3, std::nullopt, nullptr);
    KxPlanShadingParams params;
    EXPECT_EQ(sheet.GetShadingParams(params), 1);
    EXPECT_EQ(params.flow, 1);
    EXPECT_EQ(params.form[0], 1.0);
    EXPECT_EQ(params.form[1], 0.0);
    EXPECT_EQ(params.labelSize, 2.5);
    EXPECT_EQ(params.layer, QStringLiteral("SCHATTENSTUFE_001"));
    EXPECT_EQ(params.arrowLayer, QString::fromUtf8("FLIESSPFEILE"));
}

TEST_F(KxContourDialogParamsTest, AHillShadedModelOpensTheShadingPageWithFlowArrowsOffAndDisabled)
{
    // Both options are stored as switched on, so a box that opens unchecked has been switched off
    // because of the model's mode.
    Store("FLOW", 1);
    Store("SHADE", 1);
    // Mode 2 turns off and disables the flow arrows, mode 1 does the same to smoothing, and mode 0
    // leaves both as stored.
    const struct
    {
        int mode;
        int flow;
        bool flowEnabled;
        int smooth;
        bool smoothEnabled;
    } cases[] = {{2, 0, false, 1, true}, {1, 1, true, 0, false}, {0, 1, true, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        project.SetFacade(KxCoorFacadeKind::Dtm, std::make_unique<kxcontourdialogtest::ShadingDtm>(c.mode));
        int flow = -1;
        bool flowEnabled = false;
        int smooth = -1;
        bool smoothEnabled = false;
        QString info;
        modal.onModal(10700, [&](kxw::test::UiProbe& dialog) {
            kxw::test::UiProbe page(&dynamic_cast<KxContourDialog*>(dialog.dialog())->GetShadingPage());
            flow = page.check(KxShadingPage::kFlowId);
            flowEnabled = page.enabled(KxShadingPage::kFlowId);
            smooth = page.check(KxShadingPage::kSmoothId);
            smoothEnabled = page.enabled(KxShadingPage::kSmoothId);
            info = page.text(KxShadingPage::kInfoId);
            // Leaving with Cancel stores nothing, so the next mode starts again from FLOW and
            // SHADE at 1.
            dialog.click(IDCANCEL);
        });
        KxContourDialog sheet(project, 3, std::nullopt, nullptr);
        sheet.DoModal();
        EXPECT_EQ(flow, c.flow);
        EXPECT_EQ(flowEnabled, c.flowEnabled);
        EXPECT_EQ(smooth, c.smooth);
        EXPECT_EQ(smoothEnabled, c.smoothEnabled);
        EXPECT_EQ(info, KxShadingPage::FormatInfo(project, true));
        // The comparison above uses the same formatting function as the page, so it cannot notice
        // a wrong text. The beginning is therefore checked against fixed words for each mode.
        EXPECT_TRUE(info.startsWith(c.mode == 1 ? QStringLiteral("Nach Klassen: 3") : c.mode == 2
                                                                                  ? QStringLiteral("Schummerung: ")
                                                                                  : QStringLiteral("Automatisch: ")))
            << qPrintable(info);
    }
}

TEST_F(KxContourDialogParamsTest, TheLayerButtonsOfTheStepsAndShadingPagesChooseTheLayerThatOkStores)
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    ASSERT_NE(layers, nullptr);
    KxLayer* chosen = layers->GetLayer(0, 0);
    ASSERT_NE(chosen, nullptr);
    KxRecordingFeedback recording;
    int decided = 0;
    // Answers the layer question with the chosen layer in place of a user. Returning false leaves
    // other kinds of decision undecided, and the counter shows that each page really asked.
    recording.DecideWith([&](KxDecision& decision) {
        auto* select = dynamic_cast<KxLayerSelectDecision*>(&decision);
        if (!select) return false;
        ++decided;
        select->layer = chosen;
        return true;
    });
    for (int type : {2, 3}) {
        SCOPED_TRACE(type);
        modal.onModal(type == 2 ? 10690 : 10700, [&](kxw::test::UiProbe& dialog) {
            auto& sheet = dynamic_cast<KxContourDialog&>(*dialog.dialog());
            // The two pages are of different classes, so both branches are cast to the common
            // window class to give the conditional one type.
            kxw::Wnd* page = type == 2 ? static_cast<kxw::Wnd*>(&sheet.GetStepsPage())
                                       : static_cast<kxw::Wnd*>(&sheet.GetShadingPage());
            // The id of the steps page is used for the shading page as well, so the layer buttons
            // of both must keep the same id.
            kxw::test::UiProbe(page).click(KxStepsPage::kLayerId);
            dialog.click(IDOK);
        });
        // The recording feedback goes to the sheet itself, so the layer button puts its question
        // to the function above and opens no second dialog.
        KxContourDialog shown(project, type, std::nullopt, nullptr, recording);
        ASSERT_EQ(shown.DoModal(), IDOK);
    }
    EXPECT_EQ(decided, 2);
    // The two pages store their layer under separate keys, so both are checked although the same
    // layer was chosen.
    EXPECT_EQ(Stored("GLAYER"), chosen->GetName());
    EXPECT_EQ(Stored("SLAYER"), chosen->GetName());
    KxPlanStepsParams steps;
    // A new sheet that is not opened reads the layer back, which shows that the stored name is
    // also the one used for the steps.
    KxContourDialog(project, 2, std::nullopt, nullptr).GetStepsParams(steps);
    EXPECT_EQ(steps.layer, chosen->GetName());
}
