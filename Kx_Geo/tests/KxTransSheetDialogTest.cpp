// The sheet transformation dialog offscreen: in mode 0 on a sheet in DHDN / Gauss-Krüger zone 3 with the target
// ETRS89 / UTM zone 32 the definition is offered at the start, OK carries the sheet (positions against PROJ, see
// KxTransSheetDatumTest for the cs2cs commands), the two boxes switch the turn of angle-0 symbols and the scaling
// of sizes, and the sheet takes the start system and then the target; a sheet without a system opens the
// definition instead of running; mode 1 shows the parameter controls and does nothing without parameters.

#include "sheettrans/ui/KxTransSheetDialog.h"
#include "api/KxDatum.h"
#include "api/KxSheetFace.h"
#include "drawing/KxDrawBase.h"
#include "filetrans/ui/KxTransPanel.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxIds.h"
#include "sheettrans/KxTransSheetDecision.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxtranssheetdialogtest
{
using KxDrawDesc::Slots;

// The 32500000.000 in this text puts the zone number in front of the easting. That is why kEast
// lies 32000000 above the 559901.179 that cs2cs gives.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");
// cs2cs (KxTransSheetDatumTest): 3560000 5510000 -> 559901.179184719 5508235.281040593, grid north turned by
// 0.000493691 degrees, scale along x 0.999598815027.
constexpr double kEast = 32559901.179184719, kNorth = 5508235.281040593;
constexpr double kRot = 0.000493691, kSx = 0.999598815027;

// Each call builds a new object that the caller owns, so one can be handed to the panel while
// others serve only to work out expected texts.
std::unique_ptr<KxDatum> Datum(const QString& definition)
{
    auto datum = std::make_unique<KxDatum>();
    datum->SetDefinition(definition, QString());
    return datum;
}

/// A sheet of symbols (plan coordinates: centimetres of the world system) with its reference system texts.
class Sheet : public KxDrawBase, public KxSheetFace
{
public:
    // Replaced elements are no longer linked into the list, so the ones kept in taken have to be
    // freed here.
    ~Sheet() override
    {
        for (tagDRAWDESC* e : taken)
            DeleteDrawItems(e, 0);
    }
    // Takes metres and stores centimetres: 3560000 becomes 356000000 in slot 0. Slot 2, the
    // height, stays 0, so the symbol counts as one without a height.
    void AddSymbol(double east, double north, double size, double angle)
    {
        tagDRAWDESC* e = AllocElement(kDrawSymbol, 0);
        double* d = Slots(e);
        d[0] = 100.0 * east, d[1] = 100.0 * north, d[2] = 0.0, d[3] = size, d[4] = angle;
        AddElement(e, 0);
    }
    // The test sheet is both the element list and the face the dialog works through, so it returns
    // itself.
    KxDrawBase& SheetElements() override { return *this; }
    // Puts the new element exactly where the old one stood. The caller must pass the true
    // predecessor, or null for the first element, since it is not checked against the list. The
    // record flag decides what becomes of the old element: kept in taken when set, freed at once
    // when 0.
    void ReplaceSheetElement(tagDRAWDESC* before, tagDRAWDESC* old, tagDRAWDESC* put, int record) override
    {
        // The successor has to be read before the links of the old element are cleared below.
        tagDRAWDESC* next = old->pNext;
        put->pPrev = before;
        put->pNext = next;
        (before ? before->pNext : m_pFirst) = put;
        (next ? next->pPrev : m_pLast) = put;
        // The old element must not point into the sheet any more, whether it is kept or freed.
        old->pNext = old->pPrev = nullptr;
        if (record)
            taken.push_back(old);
        else
            DeleteDrawItems(old, 0);
    }
    // These tests hold only symbols, so there is no slope to rebuild.
    tagDRAWDESC* RebuildSheetSlope(const tagDRAWDESC*) override { return nullptr; }
    // Needs at least one element. Call it again after a run, because a replacement puts another
    // record in the first place and an earlier pointer would go stale.
    const double* First() const { return Slots(GetNextOf(nullptr)); }

    // The function captures this sheet by pointer, so the sheet must outlive the dialog or
    // decision that holds it.
    KxTransSheetDecision::GetDatum Getter()
    {
        return [this](QString* geoid) {
            geoid->clear();
            return definition;
        };
    }
    // Only logs the text and the undo flag in call order. The definition member is not changed, so
    // the getter goes on returning the start system after the target has been stored.
    KxTransSheetDecision::SetDatum Setter()
    {
        return [this](const QString& text, const QString&, int record) { stored.push_back({text, record}); };
    }

    // Left empty, this stands for a sheet without a reference system.
    QString definition;
    std::vector<std::pair<QString, int>> stored;
    std::vector<tagDRAWDESC*> taken;
};

class KxTransSheetDialogTest : public ::testing::Test
{
protected:
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    Sheet sheet;
    // Counts the decisions put to the feedback; the first test sets it back for each of its cases.
    int definitions = 0;
    void SetUp() override
    {
        feedback.DecideWith([this](KxDecision&) {
            ++definitions;
            return false; // the systems given stay
        });
    }
};

TEST_F(KxTransSheetDialogTest, ModeZeroCarriesTheSheetIntoTheTargetAndStoresBothSystems)
{
    // The first row has both boxes off, the others tick one each, so every effect shows alone: the
    // turn changes only the angle, the scaling only the size.
    const struct
    {
        int scale, rotate;
        double size, angle;
    } cases[] = {{0, 0, 1.5, 0.0}, {0, 1, 1.5, -kRot}, {1, 0, 1.5 * kSx, 0.0}};
    for (const auto& c : cases) {
        // A new sheet per case keeps positions and stored texts from adding up. It is declared
        // before the dialog, so it is destroyed after it.
        Sheet one;
        one.definition = kGk3;
        one.AddSymbol(3560000.0, 5510000.0, 1.5, 0.0);
        definitions = 0;
        KxTransSheetDialog dialog(one, 0, one.Getter(), one.Setter(), feedback);
        dialog.Panel().SetTarget(Datum(kUtm32));
        // The handler runs inside DoModal, so it has to be registered first and may use the locals
        // by reference.
        modal.onModal(KxTransSheetDialog::kTemplate, [&](kxw::test::UiProbe& d) {
            // The definition is opened by a posted message; without pumping it the count would
            // still be 0.
            d.pumpPosted();
            EXPECT_EQ(definitions, 1) << "the definition opens as the dialog shows";
            EXPECT_EQ(d.caption(), QStringLiteral("Datumstransformation"));
            EXPECT_TRUE(d.visible(KxTransPanel::kDefinition));
            EXPECT_FALSE(d.visible(KxTransPanel::kParameters));
            EXPECT_EQ(d.text(KxTransPanel::kSourceLine1), Datum(kGk3)->GetInfo(1));
            EXPECT_EQ(d.text(KxTransPanel::kTargetLine1), Datum(kUtm32)->GetInfo(1));
            if (c.scale) d.click(KxTransSheetDialog::kScale);
            if (c.rotate) d.click(KxTransSheetDialog::kRotate);
            d.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const double* s = one.First();
        EXPECT_NEAR(s[0], 100.0 * kEast, 0.2) << "2 mm";
        EXPECT_NEAR(s[1], 100.0 * kNorth, 0.2);
        EXPECT_NEAR(s[3], c.size, 1e-8) << "scale " << c.scale;
        // The tolerance of 0.00009 degrees is well below the turn of 0.000494, so a symbol left
        // unturned would fail the second case.
        EXPECT_NEAR(s[4], c.angle, 0.0001 * 0.9) << "rotate " << c.rotate;
        EXPECT_EQ(one.taken.size(), 1u) << "the replacement is recorded for undo";
        QString geoid;
        const QString target = Datum(kUtm32)->GetDefinition(geoid);
        ASSERT_EQ(one.stored.size(), 2u);
        // The expected text also goes through KxDatum, so both sides have the form that
        // GetDefinition writes. The start system is stored first and without undo.
        EXPECT_EQ(one.stored[0], std::make_pair(Datum(kGk3)->GetDefinition(geoid), 0));
        EXPECT_EQ(one.stored[1], std::make_pair(target, 1)) << "the sheet ends in the target system, with undo";
    }
}

TEST_F(KxTransSheetDialogTest, ASheetWithoutSystemOpensTheDefinitionInsteadOfRunning)
{
    sheet.AddSymbol(3560000.0, 5510000.0, 1.5, 0.0);
    KxTransSheetDialog dialog(sheet, 0, sheet.Getter(), sheet.Setter(), feedback);
    dialog.Panel().SetTarget(Datum(kUtm32));
    modal.onModal(KxTransSheetDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        d.pumpPosted();
        EXPECT_EQ(dialog.Panel().GetSource(), nullptr);
        EXPECT_TRUE(d.text(KxTransPanel::kSourceLine1).isEmpty());
        // The sum of both counters rises whichever of them registers the request.
        const int before = definitions + int(feedback.Decisions().size());
        d.click(IDOK);
        EXPECT_GT(definitions + int(feedback.Decisions().size()), before) << "the definition is asked for";
        EXPECT_EQ(sheet.First()[0], 356000000.0) << "nothing ran";
        // The refused OK leaves the dialog open, so it takes a cancel to end DoModal.
        d.click(IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(sheet.stored.empty());
    EXPECT_TRUE(sheet.taken.empty());
}

TEST_F(KxTransSheetDialogTest, TheDecisionOpensModeOneWhichDoesNothingWithoutParameters)
{
    sheet.AddSymbol(3560000.0, 5510000.0, 1.5, 0.0);
    // Shows that the handler ran at all; otherwise its expectations could be skipped unnoticed.
    bool shown = false;
    modal.onModal(KxTransSheetDialog::kTemplate, [&](kxw::test::UiProbe& d) {
        shown = true;
        EXPECT_EQ(d.caption(), QStringLiteral("Parametertransformation"));
        EXPECT_TRUE(d.visible(KxTransPanel::kParameters));
        EXPECT_FALSE(d.visible(KxTransPanel::kDefinition));
        d.click(IDOK);
        EXPECT_EQ(sheet.First()[0], 356000000.0);
        d.click(IDCANCEL);
    });
    // This time the dialog is reached through the decision and KxDecisionDialogs, not constructed
    // directly. Show returns false because the handler ends with a cancel.
    KxTransSheetDecision decision(sheet, 1, sheet.Getter(), sheet.Setter(), feedback);
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_TRUE(shown);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_TRUE(sheet.taken.empty());
}
} // namespace kxtranssheetdialogtest
