// The conversion dialog driven offscreen on data/tachy/reduction.z: OK with every station ticked brings the three
// set-ups with the reduced targets of data/tachy/make-reduction-fixture.py (scipy/numpy reference) and stores the
// tolerance lines; closing the dialog, a Z-file edited after the pre-read, an empty selection and a refused
// earth radius load nothing and keep (or end) the dialog as the user would expect.

#include "KxTachyTestSupport.h"

#include "app/ui/KxCoreApp.h"
#include "list/ui/KxListCtrl.h"
#include "obs/KxObsData.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/ui/KxZtoPolarDialog.h"
#include "tachy/ui/KxZtoPolarSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "tests/KxRecordingReports.h"

#include <QFile>
#include <QSettings>
#include <QWidget>
#include <algorithm>

namespace
{
using ZDialog = KxZtoPolarDialog;

// Runs the dialog offscreen through handlers of a modal driver and checks what reaches the raw
// data and the observation store. The order in each test is fixed: build the dialog, build the raw
// data on its feedback, preload the Z-file, register the handlers, then call DoModal. Preload
// lists the stations without loading them; a run started with OK loads them, and TakeOver
// afterwards moves the result into a store. Tests that refuse, stop or close check that this last
// step brings nothing or that the stations are still in state 0.
class KxZtoPolarDialogTest : public KxTachyReductionFiles
{
protected:

    // A station that is listed but not loaded has state 0, and one station in another state is
    // enough for false. Data without stations also gives true, so the tests first assert that
    // Preload succeeded.
    static bool NothingLoaded(const KxRawData& data)
    {
        for (int64_t i = 0; i < data.GetStationCount(); ++i)
            if (data.GetStation(i)->GetState() != 0)
                return false;
        return true;
    }
    static KxZtoPolarSheet& SheetOf(kxw::test::UiProbe& d)
    {
        // The cast gives null for another dialog class and is dereferenced at once, so this is for
        // handlers registered for ZDialog's template.
        return dynamic_cast<ZDialog*>(d.dialog())->GetSheet();
    }
    /// Whether a box with string `id` was asked.
    bool Asked(unsigned id) const
    {
        const auto& boxes = modal.boxes();
        return std::any_of(boxes.begin(), boxes.end(), [id](const auto& box) { return box.textId == id; });
    }

    kxw::test::ModalDriver modal;
    KxRecordingReports reports;
};
} // namespace

TEST_F(KxZtoPolarDialogTest, AllStationsTickedBringTheReferenceStations)
{
    ZDialog dialog(&reports);
    // Uses the feedback of the dialog and is therefore declared after it, so that it is destroyed
    // first.
    KxRawData data(dialog.GetFeedback(), &reports);
    ASSERT_TRUE(dialog.Preload(data, path));
    QString idleLabel;
    modal.onModal(ZDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // Noted before OK is pressed, while the dialog is idle.
        idleLabel = d.text(ZDialog::kLabelId);
        EXPECT_EQ(d.text(ZDialog::kFileId), path);
        EXPECT_EQ(d.text(IDOK), QStringLiteral("OK"));
        EXPECT_FALSE(d.visible(IDCANCEL));
        KxZtoPolarSheet& sheet = SheetOf(d);
        EXPECT_EQ(sheet.m_page1.GetList()->GetItemCount(), 3);
        // Set directly in the page's member and not through a control; the run below takes it from
        // there.
        sheet.m_page3.m_faceOne = 1;
        d.click(IDOK);
    });
    modal.onBoxId(21875, 1); // the recording writer counts no warnings
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(Asked(21875));
    EXPECT_EQ(idleLabel, QStringLiteral("Z-Datei:"));
    EXPECT_EQ(dialog.GetResult(nullptr), 1) << "the forward/backward comparison is asked for by default";

    KxObsData store;
    // The return value is the number of stations handed over, one for each of the three in the
    // list.
    ASSERT_EQ(dialog.TakeOver(store, nullptr), 3);
    kxtachytest::ExpectReferenceTargets(store);
}

TEST_F(KxZtoPolarDialogTest, ClosingTheDialogLoadsNothing)
{
    ZDialog dialog(&reports);
    KxRawData data(dialog.GetFeedback(), &reports);
    ASSERT_TRUE(dialog.Preload(data, path));
    modal.onModal(ZDialog::kTemplateId, [](kxw::test::UiProbe& d) { d.close(); });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // Preload alone has filled the station list, so this also shows that listing a station leaves
    // its state at 0.
    EXPECT_TRUE(NothingLoaded(data));
    KxObsData store;
    // TakeOver may be called after a cancelled dialog too; it then returns 0.
    EXPECT_EQ(dialog.TakeOver(store, nullptr), 0);
}

TEST_F(KxZtoPolarDialogTest, TheRunningButtonStopsTheRunAndLoadsNothing)
{
    ZDialog dialog(&reports);
    KxRawData data(dialog.GetFeedback(), &reports);
    ASSERT_TRUE(dialog.Preload(data, path));
    modal.onModal(ZDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        // The second press reaches the dialog while the run pumps its messages; the button reads "Abbrechen".
        d.dialog()->SetForegroundWindow();
        // Queued before the click because click returns only when the run is over. The run meets
        // the posted press while it handles its messages and asks whether to stop.
        d.dialog()->PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(IDOK, kxm::BN_CLICKED), 0);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Soll der Prozess abgebrochen werden?"), 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The question itself is the one box; a second would be the closing message of a run that went
    // to its end.
    EXPECT_EQ(modal.boxes().size(), 1) << "no message of a finished run";
    KxObsData store;
    EXPECT_EQ(dialog.TakeOver(store, nullptr), 0);
    EXPECT_EQ(store.GetStationCount(), 0);
}

TEST_F(KxZtoPolarDialogTest, AZFileChangedAfterThePreloadIsRefusedAndListedAnew)
{
    ZDialog dialog(&reports);
    KxRawData data(dialog.GetFeedback(), &reports);
    ASSERT_TRUE(dialog.Preload(data, path));
    // The name is taken before the edit, as the refused OK lists the stations anew. It is trimmed
    // so that it can be searched for in the file's bytes.
    const QString before = data.GetStation(data.GetSortedIndex(0))->GetName().trimmed();
    QStringList listed;
    int activePage = -1;
    modal.onModal(ZDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        const qsizetype at = bytes.indexOf(before.toLatin1());
        ASSERT_GT(at, 0);
        // The first character becomes "Z" and the length stays the same, so a name "S1" would turn
        // into "Z1". No column of the file moves, and the bytes can be written back without
        // truncating the file.
        bytes.replace(at, before.size(), QByteArray("Z").append(before.toLatin1().mid(1)));
        // readAll has left the position at the end; without going back, the changed text would be
        // appended.
        file.seek(0);
        file.write(bytes);
        // Closing writes the buffered bytes to disk before OK makes the dialog look at the file
        // again.
        file.close();
        d.click(IDOK);
        KxZtoPolarSheet& sheet = SheetOf(d);
        activePage = sheet.GetActiveIndex();
        // Read after the refused OK, when the list must already show the names of the edited file.
        for (int i = 0; i < sheet.m_page1.GetList()->GetItemCount(); ++i)
            listed << sheet.m_page1.GetList()->GetItemText(i, 0);
        EXPECT_EQ(d.text(IDOK), QStringLiteral("OK")) << "the dialog stays idle";
        d.close();
    });
    modal.onBoxId(21876, 1);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Asked(21876));
    EXPECT_EQ(activePage, 0);
    EXPECT_FALSE(listed.contains(before));
    EXPECT_TRUE(listed.contains(u'Z' + before.mid(1)));
    EXPECT_TRUE(NothingLoaded(data));
}

// Each case spoils one input, presses OK, and expects one message box and the page with that input
// in front.
TEST_F(KxZtoPolarDialogTest, RefusedInputsShowTheirPageAndLoadNothing)
{
    struct Case
    {
        const char* what;
        unsigned box;
        int page;
        std::function<void(kxw::test::UiProbe&, KxZtoPolarSheet&)> input;
    };
    const Case cases[] = {
        {"no station ticked", 21873, 0,
         [](kxw::test::UiProbe&, KxZtoPolarSheet& sheet) {
             // The stations are ticked when the dialog opens, so each row has to be unticked.
             for (int i = 0; i < sheet.m_page1.GetList()->GetItemCount(); ++i)
                 sheet.m_page1.GetList()->SetCheck(i, 0);
         }},
        {"earth radius declined", 21263, 4,
         [](kxw::test::UiProbe&, KxZtoPolarSheet& sheet) {
             sheet.SetActivePage(&sheet.m_page5);
             kxw::test::UiProbe(&sheet.m_page5).type(KxZtoPolarPage5::kEarthRadiusId, QStringLiteral("6300"));
             // Goes back to the first page, so that the expected index 4 can come only from the
             // refusal and not from the edit.
             sheet.SetActivePage(0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A driver for each case, in place of the fixture's, so that the count of boxes below
        // covers this case alone.
        kxw::test::ModalDriver driver;
        ZDialog dialog(&reports);
        KxRawData data(dialog.GetFeedback(), &reports);
        ASSERT_TRUE(dialog.Preload(data, path));
        int activePage = -1;
        driver.onModal(ZDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            c.input(d, SheetOf(d));
            d.click(IDOK);
            // Taken between the refused OK and the closing, while the sheet still exists.
            activePage = SheetOf(d).GetActiveIndex();
            d.close();
        });
        driver.onBoxId(c.box, -2); // "&Nein" of the radius question; the other is a plain message
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(driver.boxes().size(), 1);
        EXPECT_EQ(activePage, c.page);
        EXPECT_TRUE(NothingLoaded(data));
    }
}

TEST_F(KxZtoPolarDialogTest, TheToleranceLinesAreStoredAfterARun)
{
    ZDialog dialog(&reports);
    KxRawData data(dialog.GetFeedback(), &reports);
    ASSERT_TRUE(dialog.Preload(data, path));
    modal.onModal(ZDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoPolarSheet& sheet = SheetOf(d);
        sheet.m_page3.m_faceOne = 1;
        // Differs from what a fresh dialog would show, so finding it again below proves that it
        // was stored.
        sheet.m_page2.m_distanceEqual = QStringLiteral("0.025");
        d.click(IDOK);
    });
    modal.onAnyBox(1);
    ASSERT_EQ(dialog.DoModal(), IDOK);

    // A second dialog reads them back into its pages.
    ZDialog again(&reports);
    // A second raw data object on the second dialog's feedback: nothing is shared with the first
    // run but the file and the stored settings.
    KxRawData data2(again.GetFeedback(), &reports);
    ASSERT_TRUE(again.Preload(data2, path));
    modal.onModal(ZDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoPolarSheet& sheet = SheetOf(d);
        EXPECT_EQ(sheet.m_page3.m_faceOne, 1);
        EXPECT_EQ(sheet.m_page2.m_distanceEqual, QStringLiteral("0.025"));
        // This tolerance was not edited in the first dialog and must come back with its usual
        // value.
        EXPECT_EQ(sheet.m_page2.m_directionWarn, QStringLiteral("0.0050"));
        d.close();
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}
