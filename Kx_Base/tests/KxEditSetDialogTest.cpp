// The editor's settings sheet: the tab stops typed on the "Tabulator" page, the pages of a sheet opened from a
// dialog, the scroll distance of the "Laufweiten" page, the line-end sample, and what OK and Cancel write.

#include "KxEditDialogsTestHelpers.h"
#include "editor/ui/KxEditSetDialog.h"
#include "framework/ui/KxDialog.h"
#include "framework/ui/KxSetMouseDialog.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxUiProbe.h"

#include <gtest/gtest.h>

using namespace kxw;

namespace
{
// Runs the settings sheet modally on the fixture's editor. A test registers a handler for the
// sheet's template, then calls Run or DoModal; the handler works the pages through a UiProbe and
// closes the sheet with IDOK or IDCANCEL. The handler has to be registered first, because the call
// returns only once the sheet is closed. What was written is checked after that in the editor, the
// application's parameters and the persistent store.
class KxEditSetDialogTest : public kxtest::EditDialogsFixture
{
protected:
    // Copies only the first m_TabStopCount entries, so what the array holds behind the count does
    // not enter a comparison. The values are zero-based columns.
    std::vector<std::int64_t> TabStops() const
    {
        return {editor.m_TabStops.begin(), editor.m_TabStops.begin() + editor.m_TabStopCount};
    }
    test::ModalDriver modal;
};
} // namespace

TEST(KxEdiSetDlg3, TypedTabStopsBecomeZeroBasedColumns)
{
    // Blank, comma and semicolon all separate numbers, and each number loses 1: "5;9, 13" gives
    // 5-1=4, 9-1=8 and 13-1=12.
    const struct
    {
        const char* typed;
        std::vector<std::int64_t> stops;
    } cases[] = {
        {"5;9, 13", {4, 8, 12}},
        {"13 5", {12, 4}},        // in the order typed
        {"0, abc, 3;-2", {2}},    // 0, words and negative numbers are ignored
        {"", {}},
        {" ; ,", {}},
    };
    for (const auto& c : cases) {
        std::int64_t stops[KxEdiSetDlg3::kMaxTabStops] = {};
        const std::int64_t count = KxEdiSetDlg3::ParseTabStops(QString::fromUtf8(c.typed), stops, 100);
        // The vector is cut at the returned count, so one comparison checks the number of stops
        // and their values; a count of 0 gives an empty vector.
        EXPECT_EQ(std::vector<std::int64_t>(stops, stops + count), c.stops) << c.typed;
    }
    // Three numbers meet room for two: the result is the number stored, not the number typed, and
    // nothing is written behind the array.
    std::int64_t few[2] = {};
    EXPECT_EQ(KxEdiSetDlg3::ParseTabStops(QStringLiteral("1 2 3"), few, 2), 2); // the table's capacity holds
    // The way back from columns to text adds 1 again and joins with a comma and a blank, whatever
    // separators were typed before.
    const std::int64_t shown[] = {4, 8, 12};
    EXPECT_EQ(KxEdiSetDlg3::FormatTabStops(shown, 3), QStringLiteral("5, 9, 13"));
    EXPECT_EQ(KxEdiSetDlg3::FormatTabStops(shown, 0), QString());
    // With a tab size of 4 the first stop is 1+4=5 and the next 5+4=9.
    EXPECT_EQ(KxEdiSetDlg3::StopsText(4), QStringLiteral("Stopps vor Spalten 5, 9 ..."));
}

TEST(KxEdiSetDlg2, SliderTopIsAHundredPercentAndALineStepDownGivesNinetyFive)
{
    // The slider counts from the top in steps of five percent, (100 - percent) / 5 + 1: 100 gives
    // 1, 80 gives 5 and 5 gives 20.
    EXPECT_EQ(KxEdiSetDlg2::PositionOf(100), 1);
    EXPECT_EQ(KxEdiSetDlg2::PositionOf(5), 20);
    EXPECT_EQ(KxEdiSetDlg2::PositionOf(80), 5);
    // While the thumb is dragged the third argument is the position and decides alone: position 1
    // is 100 percent, whatever the 80 before it. The other scroll codes below start from the
    // percentage in the first argument.
    EXPECT_EQ(KxEdiSetDlg2::Scrolled(80, kxm::SB_THUMBTRACK, 1), 100);
    EXPECT_EQ(KxEdiSetDlg2::Scrolled(100, kxm::SB_LINEDOWN, 0), 95);
    EXPECT_EQ(KxEdiSetDlg2::Scrolled(100, kxm::SB_LINEUP, 0), 100); // kept at most 100
    EXPECT_EQ(KxEdiSetDlg2::Scrolled(5, 3, 0), 5);                  // page down kept at least 5
    EXPECT_EQ(KxEdiSetDlg2::Scrolled(40, 6, 0), 100);               // top
    EXPECT_EQ(KxEdiSetDlg2::GaugeText(100), QStringLiteral("Bildlaufweite = 100 %"));
}

TEST_F(KxEditSetDialogTest, TypedTabStopsReachTheEditorAndTheParametersAreWrittenOnOk)
{
    // This stop has to be gone after OK: the typed list replaces the editor's stops and is not
    // added to them.
    editor.AddTabStop(20);
    // A failed ASSERT in this handler leaves only the handler, so the checks after Run are still
    // reached once Run returns.
    modal.onModal(KxEditSetDialog::kTemplateId, [](test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(d.caption(), QStringLiteral("TAVERO Einstellungen"));
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_Page3));
        test::UiProbe page(&sheet->m_Page3);
        EXPECT_EQ(page.text(KxEdiSetDlg3::kTabStopsId), QStringLiteral("21")); // the view's stop, counted from 1
        page.type(KxEdiSetDlg3::kTabStopsId, QStringLiteral("5;9, 13"));
        page.type(KxEdiSetDlg3::kTabSizeId, QStringLiteral("3"));
        // The sample follows the edit before OK is clicked: with size 3 the stops are 1+3=4 and
        // 4+3=7.
        EXPECT_EQ(page.text(KxEdiSetDlg3::kStopsTextId), QStringLiteral("Stopps vor Spalten 4, 7 ..."));
        d.click(IDOK);
    });
    EXPECT_EQ(KxEditSetDialog::Run(editor, &main), 1);
    EXPECT_EQ(TabStops(), (std::vector<std::int64_t>{4, 8, 12}));
    EXPECT_EQ(app.GetEditParam(9), 3u);
    // Starts at 0, which differs from the expected 30, so the check passes only if LoadKey has
    // filled it in.
    std::int64_t period = 0;
    QString history;
    app.GetPersist()->LoadKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("TABSTOP"), &history);
    app.GetPersist()->LoadKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("PERIOD"), &period);
    // The history keeps the text as typed, not the normalised "5, 9, 13"; what follows this newest
    // entry is left open.
    EXPECT_TRUE(history.startsWith(QStringLiteral("5;9, 13"))) << history.toStdString();
    EXPECT_EQ(period, 30);
}

TEST_F(KxEditSetDialogTest, CancelLeavesTheEditorsTabStopsAndTheParameters)
{
    editor.AddTabStop(20);
    modal.onModal(KxEditSetDialog::kTemplateId, [](test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(&sheet->m_Page3);
        test::UiProbe page(&sheet->m_Page3);
        page.type(KxEdiSetDlg3::kTabStopsId, QStringLiteral("5;9, 13"));
        page.type(KxEdiSetDlg3::kTabSizeId, QStringLiteral("3"));
        // Changing the page makes the sheet take over the stops, so Cancel has to discard values
        // that already left the edit.
        sheet->SetActivePage(&sheet->m_Page1); // the page is left: the typed stops are taken
        d.click(IDCANCEL);
    });
    EXPECT_EQ(KxEditSetDialog::Run(editor, &main), 0);
    EXPECT_EQ(TabStops(), std::vector<std::int64_t>{20});
    // Still 4, not the 3 typed on the page.
    EXPECT_EQ(app.GetEditParam(9), 4u);
}

TEST_F(KxEditSetDialogTest, SheetOpenedFromADialogHasNoBackupPageAndOnlyExclusiveOpeningOnItsFilesPage)
{
    // The page list is complete after construction, so it can be counted without showing the
    // sheet. Page indexes start at 0, and -1 stands for a page the sheet does not have.
    KxEditSetDialog fromFrame(&main);
    EXPECT_EQ(fromFrame.GetPageCount(), 8);
    EXPECT_EQ(fromFrame.GetPageIndex(&fromFrame.m_Page7), 1); // "Sicherung" follows "Dateien"

    // Serves only as a parent that is a dialog, in contrast to the frame above.
    KxSetMouseDialog owner(&main);
    owner.Create(&main);
    KxEditSetDialog fromDialog(&owner);
    EXPECT_EQ(fromDialog.GetPageCount(), 7);
    EXPECT_EQ(fromDialog.GetPageIndex(&fromDialog.m_Page7), -1);
    fromDialog.SetParameters(13, nullptr, 0, 0);
    // A stored entry ends with the character 0x7F. Without an entry in the history the empty edit
    // checked below would prove nothing.
    QString history = QStringLiteral("7, 11") + QChar(0x7F);
    app.GetPersist()->SaveKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("TABSTOP"), &history);
    modal.onModal(KxEditSetDialog::kTemplateId, [&fromDialog](test::UiProbe& d) {
        fromDialog.SetActivePage(&fromDialog.m_Page3);
        test::UiProbe tabs(&fromDialog.m_Page3);
        EXPECT_EQ(tabs.text(KxEdiSetDlg3::kTabStopsId), QString()); // no tab stops: empty, the history aside
        fromDialog.SetActivePage(&fromDialog.m_Page1);
        test::UiProbe files(&fromDialog.m_Page1);
        for (const int id : {KxEdiSetDlg1::kSaveCaretId, KxEdiSetDlg1::kSaveMarkId, KxEdiSetDlg1::kMaxMruId,
                             KxEdiSetDlg1::kMaxMruSpinId})
            EXPECT_FALSE(files.enabled(id)) << id;
        EXPECT_TRUE(files.enabled(KxEdiSetDlg1::kExclusiveId));
        d.click(IDCANCEL);
    });
    // DoModal returns the id of the closing button, while Run in the other tests returns 1 for OK
    // and 0 for Cancel.
    EXPECT_EQ(fromDialog.DoModal(), IDCANCEL);
    // Create opened this dialog without waiting and no button closes it, so the test destroys its
    // window after the sheet has ended.
    owner.DestroyWindow();
}

TEST_F(KxEditSetDialogTest, LineEndPageShowsABlankAndDisablesTheCodeWhileTheLineEndIsHidden)
{
    // 0 hides the line end. The one click on the visible box below turns it on, which OK then
    // writes as 1.
    app.SetEditParam(3, 0u);
    modal.onModal(KxEditSetDialog::kTemplateId, [](test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(&sheet->m_Page4);
        test::UiProbe page(&sheet->m_Page4);
        EXPECT_EQ(page.check(KxEdiSetDlg4::kCrId), 1); // the text's carriage return
        EXPECT_EQ(page.text(KxEdiSetDlg4::kSampleId), QStringLiteral(" "));
        EXPECT_FALSE(page.enabled(KxEdiSetDlg4::kEolCodeId));
        page.click(KxEdiSetDlg4::kEolVisibleId);
        EXPECT_TRUE(page.enabled(KxEdiSetDlg4::kEolCodeId));
        EXPECT_EQ(page.text(KxEdiSetDlg4::kSampleId), QStringLiteral("¶"));
        page.click(KxEdiSetDlg4::kLfId);
        d.click(IDOK);
    });
    EXPECT_EQ(KxEditSetDialog::Run(editor, &main), 1);
    EXPECT_EQ(app.GetEditParam(3), 1u);
    // OK also changes the text itself: its line end goes from carriage return to line feed. The
    // display character is the pilcrow although nobody typed it, as hiding had only blanked the
    // sample.
    EXPECT_EQ(editor.GetBase()->GetEOLType(), u'\n');
    EXPECT_EQ(editor.GetBase()->GetEOLDisplay(), u'¶');
}

TEST_F(KxEditSetDialogTest, BackupPeriodIsTheEditsValueWhileCheckedAndZeroOtherwise)
{
    for (const bool keepChecked : {true, false}) {
        SCOPED_TRACE(keepChecked);
        modal.onModal(KxEditSetDialog::kTemplateId, [keepChecked](test::UiProbe& d) {
            auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
            ASSERT_NE(sheet, nullptr);
            ASSERT_TRUE(sheet->SetActivePage(&sheet->m_Page7));
            test::UiProbe page(&sheet->m_Page7);
            EXPECT_EQ(page.check(KxEdiSetDlg7::kPeriodCheckId), 1); // 30 minutes by default
            page.type(KxEdiSetDlg7::kPeriodId, QStringLiteral("12"));
            // The box is cleared after 12 was typed, so the stored 0 comes from the box and not
            // from an empty edit.
            if (!keepChecked) page.click(KxEdiSetDlg7::kPeriodCheckId);
            EXPECT_EQ(page.enabled(KxEdiSetDlg7::kPeriodId), keepChecked);
            d.click(IDOK);
        });
        ASSERT_EQ(KxEditSetDialog::Run(editor, &main), 1);
        // -1 is neither of the expected values, so a value that was not loaded cannot pass.
        int period = -1;
        app.GetPersist()->LoadKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("PERIOD"), &period);
        EXPECT_EQ(period, keepChecked ? 12 : 0);
        // The passes leave 12 and 0 in the store. Putting 30 back gives the next sheet the period
        // that the check at the top of the handler relies on.
        int standard = 30;
        app.GetPersist()->SaveKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("PERIOD"), &standard);
    }
}

TEST_F(KxEditSetDialogTest, ExclusiveOpeningAndThePrintConfigurationReachTheApplicationOnOk)
{
    // Stored before the sheet opens, since the print page takes its selection from this key; OK
    // then carries the 3 into parameter 39.
    int printCfg = 3;
    app.GetPersist()->SaveKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("PRINTCFG"), &printCfg);
    modal.onModal(KxEditSetDialog::kTemplateId, [](test::UiProbe& d) {
        auto* sheet = dynamic_cast<KxEditSetDialog*>(d.dialog());
        ASSERT_NE(sheet, nullptr);
        test::UiProbe files(&sheet->m_Page1);
        files.click(KxEdiSetDlg1::kExclusiveId);
        ASSERT_TRUE(sheet->SetActivePage(&sheet->m_Page8));
        EXPECT_EQ(test::UiProbe(&sheet->m_Page8).comboSel(KxEdiSetDlg8::kConfigId), 3); // "PRINTCFG" over parameter 39
        d.click(IDOK);
    });
    ASSERT_EQ(KxEditSetDialog::Run(editor, &main), 1);
    // One click switches the mode on, and OK has to reach two places: the running application and
    // the stored key.
    EXPECT_EQ(app.IsInExclusiveMode(), 1);
    EXPECT_EQ(app.GetEditParam(39), 3u);
    int exclusive = 0;
    app.GetPersist()->LoadKey(1, QStringLiteral("TaveroSettings"), QStringLiteral("EXCLUSIVE"), &exclusive);
    EXPECT_EQ(exclusive, 1);
}
