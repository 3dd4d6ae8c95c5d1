// The datum transformation dialog as the decision's dialog: the target defined in the definition sheet (for a change
// of zone proposed with the neighbouring zone), the height modes it offers and the shift it reads, the report
// switch, a cancel, and the start asked for first.

#include "api/KxDatum.h"
#include "api/KxDatumDialogDecision.h"
#include "datumtrans/KxTransDatumDecision.h"
#include "datumtrans/ui/KxTransDatumDialog.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxBeep.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace kxtransdatumdialogtest
{
using Dialog = KxTransDatumDialog;

/// UTM zone 32 with the zone number in the easting, and Gauss-Krueger zone 3 on DHDN.
const QString kUtm32 = QStringLiteral("ETRS89|14|0.000|0.000|0.000|0.0000|0.0000|0.0000|0.0000|1|0.999600000|"
                                      "9.000000000|6.000000000|32500000.000|0.000||0.000|0.000|6371000|0.13|");
// Its central meridian is 9 degrees like that of kUtm32, so a test that changes to it sees another
// ellipsoid but the same longitude.
const QString kGk3 = QStringLiteral("DHDN|1|598.100|73.700|418.200|6.7000|-0.2020|-0.0450|2.4550|0|1.000000000|"
                                    "9.000000000|3.000000000|3500000.000|0.000||0.000|0.000|6371000|0.13|");

/// A free-standing start whose data covers the rectangle (west, south, east, north).
std::unique_ptr<KxDatum> Start(const QString& definition, const std::array<double, 4>& data)
{
    // The caller owns the datum and must keep it while a decision uses it, since the decisions are
    // handed a plain pointer.
    auto datum = std::make_unique<KxDatum>();
    datum->SetDefinition(definition, QString());
    datum->SetSourceRect(data);
    return datum;
}

/// The definition sheet as the user fills it: the system given (empty: left as proposed), or cancelled; the
/// reference longitude the sheet was opened with is kept.
struct Sheet
{
    KxRecordingFeedback feedback;
    QString define;
    bool confirm = true;
    QList<double> openedAt;
    QList<int> modes;

    Sheet()
    {
        // The handler captures this, so a Sheet must stay where it was made and must not be copied
        // or moved while its feedback is in use.
        feedback.DecideWith([this](KxDecision& decision) {
            auto* sheet = dynamic_cast<KxDatumDialogDecision*>(&decision);
            // Any other kind of decision is declined and leaves no entry in the lists, so their
            // sizes count the openings of the definition sheet.
            if (!sheet) return false;
            // The longitude is noted before the definition is replaced; afterwards it would be
            // that of the new system, not the proposed one.
            openedAt << sheet->datum.GetUtmLongitude();
            modes << sheet->mode;
            // The definition is set before confirm is returned, so a Sheet with both a definition
            // and confirm = false would change the datum it then cancels. The cancel test leaves
            // define empty.
            if (!define.isEmpty()) sheet->datum.SetDefinition(define, QString());
            return confirm;
        });
    }
};
} // namespace kxtransdatumdialogtest

TEST(KxTransDatumDialog, AChangeOfZoneProposesTheNeighbouringZoneOnTheSideOfTheData)
{
    using namespace kxtransdatumdialogtest;
    const struct
    {
        const char* what;
        std::array<double, 4> data;
        bool openSheet;
        // The start has its meridian at 9 degrees, easting 32500000, and zones 6 degrees wide.
        // Data from 32600000 to 32800000 lie east of it, which gives 9 + 6 = 15; data up to
        // 32400000 lie west, which gives 9 - 6 = 3.
        double longitude;
    } cases[] = {{"east of the meridian", {32600000.0, 5300000.0, 32800000.0, 6050000.0}, false, 15.0},
                 {"west of the meridian", {32300000.0, 5300000.0, 32400000.0, 5400000.0}, false, 3.0},
                 {"the proposal in the sheet", {32600000.0, 5300000.0, 32800000.0, 6050000.0}, true, 15.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        kxw::test::ModalDriver modal;
        Sheet sheet;
        const auto start = Start(kUtm32, c.data);
        // True asks for a change of zone, which the caption, the hidden height fields and the
        // proposed target in the handler follow from. The other tests pass false.
        KxTransDatumDecision decision(start.get(), true, sheet.feedback);
        modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Streifenwechsel"));
            EXPECT_EQ(d.text(Dialog::kStartLongitude), QStringLiteral("9.0000000"));
            EXPECT_EQ(d.text(Dialog::kTargetLongitude), QString::number(c.longitude, 'f', 7));
            // The target is already filled in when the dialog opens, with the datum of the start.
            EXPECT_EQ(d.text(Dialog::kTargetDatum), d.text(Dialog::kStartDatum));
            for (const unsigned id : {unsigned(Dialog::kHeights), unsigned(Dialog::kShift)})
                EXPECT_FALSE(d.visible(int(id))) << "a change of zone keeps the heights";
            EXPECT_EQ(d.check(Dialog::kReport), 1);
            // In the third case the sheet confirms without a definition of its own, so the
            // proposal has to pass through it unchanged.
            if (c.openSheet) d.click(Dialog::kTargetButton);
            d.click(IDOK);
        });
        ASSERT_TRUE(KxDecisionDialogs::Show(decision));
        // The sheet must open with the proposed meridian, not with that of the start; without the
        // click it must not open at all, even on OK.
        EXPECT_EQ(sheet.openedAt, c.openSheet ? QList<double>{c.longitude} : QList<double>{});
        EXPECT_EQ(sheet.modes, c.openSheet ? QList<int>{1} : QList<int>{}) << "the sheet defines a change of zone";
        ASSERT_NE(decision.target, nullptr);
        EXPECT_EQ(decision.target->GetUtmLongitude(), c.longitude);
        // Compare gives 1 when just the projection differs; the change to another reference system
        // in the next test gives 2.
        EXPECT_EQ(decision.target->Compare(*start), 1) << "only the projection changes";
        EXPECT_EQ(decision.heightMode, KxTransDatumDecision::kHeightsKept);
        EXPECT_EQ(decision.report, 1);
    }
}

TEST(KxTransDatumDialog, TheHeightModesFollowTheTargetAndTheShiftIsReadInMetres)
{
    using namespace kxtransdatumdialogtest;
    const struct
    {
        const char* shift;
        int report;
        int mode;
        // The decision holds the shift as a whole number of micrometres, so 1.2345 m becomes
        // 1234500. A shift of 0 comes back as heights kept, although the shift entry was selected.
        int micrometres;
    } cases[] = {{"1.2345", 1, KxTransDatumDecision::kHeightsShifted, 1234500},
                 {"-0.5", 0, KxTransDatumDecision::kHeightsShifted, -500000},
                 {"0.000", 1, KxTransDatumDecision::kHeightsKept, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shift);
        kxw::test::ModalDriver modal;
        Sheet sheet;
        sheet.define = kGk3;
        const auto start = Start(kUtm32, {32600000.0, 5300000.0, 32800000.0, 6050000.0});
        KxTransDatumDecision decision(start.get(), false, sheet.feedback);
        modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
            EXPECT_EQ(d.caption(), QStringLiteral("Datums-Transformation"));
            // Before a target is defined, the list has no entry for transformed heights.
            EXPECT_EQ(d.comboItems(Dialog::kHeights),
                      QStringList({QStringLiteral("Beibehalten"), QStringLiteral("Verschieben um (m)")}));
            EXPECT_FALSE(d.visible(Dialog::kShift));
            // The sheet is answered within this click, so the following lines already see the new
            // target.
            d.click(Dialog::kTargetButton);
            // Both meridians are at 9 degrees, so the longitude alone would not show the change;
            // the ellipsoid on the next line does.
            EXPECT_EQ(d.text(Dialog::kTargetLongitude), QStringLiteral("9.0000000"));
            EXPECT_NE(d.text(Dialog::kTargetEllipsoid), d.text(Dialog::kStartEllipsoid));
            // Another reference system: the heights can follow the positions.
            EXPECT_EQ(d.comboItems(Dialog::kHeights),
                      QStringList({QStringLiteral("Beibehalten"), QStringLiteral("Transformieren"),
                                   QStringLiteral("Verschieben um (m)")}));
            // The shift is entry 2 here because the transformation has been inserted before it; in
            // the shorter list it is entry 1.
            d.select(Dialog::kHeights, 2);
            EXPECT_TRUE(d.visible(Dialog::kShift));
            d.type(Dialog::kShift, QString::fromLatin1(c.shift));
            // The report is on when the dialog opens, so one click switches it off.
            if (!c.report) d.click(Dialog::kReport);
            d.click(IDOK);
        });
        ASSERT_TRUE(KxDecisionDialogs::Show(decision));
        ASSERT_NE(decision.target, nullptr);
        EXPECT_EQ(decision.target->Compare(*start), 2);
        EXPECT_EQ(decision.heightMode, c.mode);
        EXPECT_EQ(decision.heightShift, c.micrometres);
        EXPECT_EQ(decision.report, c.report);
    }
}

TEST(KxTransDatumDialog, TransformedHeightsAreOfferedOnlyForAnotherReferenceSystemAndAWrongShiftIsRefused)
{
    using namespace kxtransdatumdialogtest;
    kxw::test::ModalDriver modal;
    kxw::RecordingBeep beep;
    // The sheet is confirmed without a definition, so the target keeps the reference system of the
    // start and the height list stays at two entries.
    Sheet sheet;
    const auto start = Start(kUtm32, {32600000.0, 5300000.0, 32800000.0, 6050000.0});
    KxTransDatumDecision decision(start.get(), false, sheet.feedback);
    modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(Dialog::kTargetButton);
        EXPECT_EQ(d.comboItems(Dialog::kHeights),
                  QStringList({QStringLiteral("Beibehalten"), QStringLiteral("Verschieben um (m)")}));
        d.select(Dialog::kHeights, 1);
        // Both inputs must leave the dialog open, otherwise the next typing and the final OK would
        // have no dialog to act on.
        for (const char* bad : {"1.2x", "99999"}) {
            d.type(Dialog::kShift, QString::fromLatin1(bad));
            d.click(IDOK);
        }
        // The two refusals take different ways: "1.2x" gives one message and "99999" one beep. The
        // exact lists also show that neither input causes both.
        EXPECT_EQ(sheet.feedback.Messages(), QStringList{kxw::DataExchange::MsgNumber()}) << "letters are told";
        EXPECT_EQ(beep.Types(), QList<unsigned>({kxw::MB_ICONEXCLAMATION})) << "a shift out of range beeps";
        // A valid shift after the two refusals is accepted by the same dialog, and the 2 m arrive
        // as 2000000 micrometres.
        d.type(Dialog::kShift, QStringLiteral("2"));
        d.click(IDOK);
    });
    ASSERT_TRUE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.heightMode, KxTransDatumDecision::kHeightsShifted);
    EXPECT_EQ(decision.heightShift, 2000000);
}

TEST(KxTransDatumDialog, OkWithoutATargetOpensTheSheetAndCancelLeavesNoTarget)
{
    using namespace kxtransdatumdialogtest;
    kxw::test::ModalDriver modal;
    Sheet sheet;
    // With the sheet cancelled, OK finds no target and the dialog stays open, so Escape is needed
    // to end it.
    sheet.confirm = false;
    const auto start = Start(kUtm32, {32600000.0, 5300000.0, 32800000.0, 6050000.0});
    KxTransDatumDecision decision(start.get(), false, sheet.feedback);
    modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
        d.click(IDOK);
        // One entry in modes means that a single OK opened the sheet once and did not ask again
        // after the cancel.
        EXPECT_EQ(sheet.modes.size(), 1) << "OK asks for the target";
        EXPECT_TRUE(d.text(Dialog::kTargetDatum).isEmpty()) << "a cancelled sheet defines nothing";
        d.pressKey(Qt::Key_Escape);
    });
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_EQ(decision.target, nullptr);
}

TEST(KxTransDatumDialog, WithoutAValidStartTheTargetAsksForTheStartFirst)
{
    using namespace kxtransdatumdialogtest;
    kxw::test::ModalDriver modal;
    Sheet sheet;
    // The datum never gets a definition, so it is no valid start and its field in the dialog is
    // empty.
    KxDatum undefined;
    KxTransDatumDecision decision(&undefined, false, sheet.feedback);
    modal.onModal(KxTransDatumDecision::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_TRUE(d.text(Dialog::kStartDatum).isEmpty());
        // The target button and OK are both stopped by the same check. Each gives the message
        // once, hence the two equal entries expected below, and the dialog stays open until
        // Cancel.
        d.click(Dialog::kTargetButton);
        d.click(IDOK);
        d.click(IDCANCEL);
    });
    EXPECT_FALSE(KxDecisionDialogs::Show(decision));
    EXPECT_TRUE(sheet.modes.isEmpty()) << "no sheet without a start";
    EXPECT_EQ(sheet.feedback.Messages(), QStringList(2, QStringLiteral("Definieren Sie bitte das Startsystem zuerst")));
}
