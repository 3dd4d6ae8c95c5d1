// KxTideDialog offscreen on a project of echo soundings whose recording date and time are point attributes: two
// active gauges 100 m and 300 m away give the distance-weighted tide 1.25 while an unticked gauge in between is left
// out and the third gauge is listed as number 2; a point recorded outside every series gets 0; the attribute names
// come back from the settings; the refusals (same attribute, no date, no gauge, no 3D point, no point corrected)
// leave the dialog open with their message; the decision's answer carries the corrections.

#include "tide/ui/KxTideDialog.h"
#include "KxDtmListFileFixture.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTargetProject.h"
#include "facade/KxDtmTideDecision.h"
#include "files/ui/KxFileDialog.h"
#include "files/ui/KxFileDlgList.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "tide/KxGauge.h"
#include "tide/KxTideRecord.h"
#include "tide/ui/KxTideSheet.h"
#include "utilities/KxTime.h"

#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include <functional>
#include <set>

namespace kxtidedialogtest
{
using Probe = kxw::test::UiProbe;
using D = KxTideDialog;

double Day(int hour, int minute)
{
    KxTime time;
    time.SetTime(2024, 6, 1, hour, minute, 0);
    return time.GetTime(0);
}

/// A project with a selection and an active point.
class KxTideProject : public KxDtmTargetProject
{
public:
    // The caller may pass a null pointer when it does not need the kind. An active item of -1
    // means there is none, and the dialog then disables the choice of the active point.
    std::int64_t GetActiveItem(unsigned* kind) const override
    {
        if (kind) *kind = 0;
        return active;
    }
    int IsSelPoint(std::int64_t index) const override { return selected.count(index) ? 1 : 0; }
    // Tests set these two members directly and do so before the dialog is opened, as its scope
    // choices depend on them.
    std::int64_t active = -1;
    std::set<std::int64_t> selected;
};

class KxTideDialogTest : public dtmlistfile::Fixture
{
protected:
    // The base fixture goes first because app is used right after it. A failed ASSERT in here
    // keeps the test body from running, so the tests can rely on type being set.
    void SetUp() override
    {
        dtmlistfile::Fixture::SetUp();
        KxDtmRegisterResources();
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        KxObjectTypes& types = *app.GetObjectTypes();
        // Both object types have an attribute DATUM, but with different numbers and, in LOT,
        // without ZEIT. The soundings below belong to ECHO alone.
        std::unique_ptr<KxObjectType> echo = types.CreateNewObjectType(QStringLiteral("ECHO"));
        echo->AddAttribute(QStringLiteral("DATUM"), 2);
        echo->AddAttribute(QStringLiteral("ZEIT"), 3);
        ASSERT_TRUE(types.AddObjectType(std::move(echo), 3));
        std::unique_ptr<KxObjectType> other = types.CreateNewObjectType(QStringLiteral("LOT"));
        other->AddAttribute(QStringLiteral("DATUM"), 3);
        ASSERT_TRUE(types.AddObjectType(std::move(other), 3));
        // The type has to be looked up again, because the unique_ptr gave it away to the registry
        // and is empty now. The pointer kept here is borrowed.
        type = types.GetObjectType(QStringLiteral("ECHO"), 0, 1);
        ASSERT_NE(type, nullptr);
    }
    void TearDown() override
    {
        // The application must let go of the main window before the base fixture is torn down and
        // the window, a member of this class, is destroyed.
        app.SetMainWnd(nullptr);
        dtmlistfile::Fixture::TearDown();
    }

    // Date and time are stored as attribute values of the point, found by attribute name, just as
    // the dialog later picks them by name. The date is fixed to the day of the gauges; points take
    // the indices 0, 1, 2 in the order they are added.
    void AddSounding(const char16_t* name, std::uint32_t validity, double x, double y, double z, const char* time)
    {
        tag_OBJINFO info;
        info.pObjType = type;
        KxObjectTypes::SetValueOfAtt(&info, type->GetAttributePos(QStringLiteral("DATUM")), QStringLiteral("01.06.24"));
        KxObjectTypes::SetValueOfAtt(&info, type->GetAttributePos(QStringLiteral("ZEIT")), QString::fromUtf8(time));
        target->points.AddPoint(name, validity, x, y, z, &info, nullptr, -1, nullptr, 1);
    }

    // Constant level from 10:00 to 10:20 at x = 1000. Soundings at the same x are thus away by the
    // plain difference of y, and interpolation in time cannot change the level. The file name is
    // distinct for each name and is used as a label, not opened.
    static std::unique_ptr<KxGauge> Gauge(const char* name, double y, double level)
    {
        auto gauge = std::make_unique<KxGauge>(4);
        gauge->AddValue(Day(10, 0), level);
        gauge->AddValue(Day(10, 20), level);
        gauge->SetName(QString::fromUtf8(name));
        gauge->SetPosition(1000.0, y, 0.0, 3);
        gauge->SetFileName(QStringLiteral("/pegel/%1.T").arg(QString::fromUtf8(name)));
        return gauge;
    }

    /// Date and time attributes chosen, formats "Tag-Monat-Jahr" and "Stunde-Min".
    static void ChooseAttributes(Probe& d, const char* date, const char* time)
    {
        // A null name leaves the list at its present choice, which the case without a date needs.
        if (date) d.select(D::kDateAttribute, d.comboItems(D::kDateAttribute).indexOf(QString::fromUtf8(date)));
        if (time) d.select(D::kTimeAttribute, d.comboItems(D::kTimeAttribute).indexOf(QString::fromUtf8(time)));
        // The formats must be chosen expressly: a fresh dialog starts with year first, while the
        // soundings are written as 01.06.24.
        d.select(D::kDateFormat, 0);
        d.select(D::kTimeFormat, 0);
    }

    kxw::Wnd mainWindow;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTideProject project;
    // AddSounding writes through this pointer. A test that makes its own project has to point it
    // there before adding soundings, or they end up in the shared one.
    KxTideProject* target = &project;
    KxObjectType* type = nullptr;
};
// S1 lies 100 m from Nord and 300 m from Sued, so its tide is (1.0 / 100 + 2.0 / 300) / (1 / 100 +
// 1 / 300) = 1.25. S2 is recorded 40 minutes after the last reading and S3 has no height, so S2
// comes back with 0 and S3 not at all.
TEST_F(KxTideDialogTest, TwoActiveGaugesGiveTheDistanceWeightedTideAndTheNamesAreKept)
{
    AddSounding(u"S1", 7, 1000.0, 2100.0, -3.25, "10:05");
    AddSounding(u"S2", 7, 1001.0, 2100.0, -3.25, "11:00");
    AddSounding(u"S3", 3, 1002.0, 2100.0, 0.0, "10:05");
    KxTideDialog dialog(project, feedback);
    // The function is registered before DoModal and runs while the dialog is open. It has to end
    // by closing the dialog, or DoModal would not return.
    modal.onModal(D::kTemplateId, [&](Probe& d) {
        EXPECT_EQ(d.caption(), QStringLiteral("Pegelbeschickung"));
        // Neither an active nor a selected point exists, so all points remain as the scope.
        EXPECT_FALSE(d.enabled(D::kActivePoint));
        EXPECT_FALSE(d.enabled(D::kSelectedPoints));
        EXPECT_EQ(d.check(D::kAllPoints), 1);
        EXPECT_EQ(d.comboItems(D::kDateFormat),
                  QStringList({QStringLiteral("Tag-Monat-Jahr"), QStringLiteral("Monat-Tag-Jahr"),
                               QStringLiteral("Jahr-Monat-Tag")}));
        EXPECT_EQ(d.comboSel(D::kDateFormat), 2);
        EXPECT_EQ(d.comboSel(D::kTimeFormat), 0);
        // The box of a gauge cannot be ticked until a gauge is there; taking one enables and ticks
        // it, as the check of the second box shows.
        EXPECT_FALSE(d.enabled(D::kUseGauge1));
        dialog.TakeGauge(1, Gauge("Nord", 2000.0, 1.0));
        dialog.TakeGauge(2, Gauge("Mitte", 2150.0, 5.0));
        dialog.TakeGauge(3, Gauge("Sued", 2400.0, 2.0));
        // The ids of the three gauges follow one another, so the first id plus 2 is the title of
        // gauge 3.
        EXPECT_EQ(d.text(D::kGaugeTitle1 + 2), QStringLiteral("Sued"));
        EXPECT_EQ(d.check(D::kUseGauge1 + 1), 1);
        // Unticks Mitte, which is only 50 m away with level 5.0. Left in, it would pull the tide
        // of S1 from 1.25 up to 3.5, so a gauge taken by mistake shows clearly.
        d.click(D::kUseGauge1 + 1);
        ChooseAttributes(d, "DATUM", "ZEIT");
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << feedback.Messages().join(u'\n').toStdString();
    std::vector<std::int64_t> points;
    std::vector<double> corrections;
    // The number returned counts the points handed over, including S2 with correction 0.
    ASSERT_EQ(dialog.TakeCorrections(points, corrections), 2);
    EXPECT_EQ(points, (std::vector<std::int64_t>{0, 1}));
    EXPECT_EQ(corrections, (std::vector<double>{1.25, 0.0}));
    EXPECT_TRUE(feedback.Questions().isEmpty());
    const QString list = Written(QStringLiteral("tide-dialog.lst"));
    // Sued was loaded as gauge 3 and is listed as 2, because numbering runs over the active
    // gauges.
    EXPECT_TRUE(list.contains(QStringLiteral("    2  /pegel/Sued.T"))) << list.toStdString();
    EXPECT_FALSE(list.contains(QStringLiteral("/pegel/Mitte.T"))) << list.toStdString();

    // A second dialog shows what the first one stored on OK. The date format is the telling one:
    // it is 0 now, where the first dialog began with 2.
    KxTideDialog again(project, feedback);
    modal.onModal(D::kTemplateId, [](Probe& d) {
        EXPECT_EQ(d.comboItems(D::kDateAttribute).value(d.comboSel(D::kDateAttribute)), QStringLiteral("DATUM"));
        EXPECT_EQ(d.comboItems(D::kTimeAttribute).value(d.comboSel(D::kTimeAttribute)), QStringLiteral("ZEIT"));
        EXPECT_EQ(d.comboSel(D::kDateFormat), 0);
        d.click(IDCANCEL);
    });
    EXPECT_EQ(again.DoModal(), IDCANCEL);
}

// With both an active and a selected point, the selection is the scope proposed. S2 is active and
// has a height, yet only the selected S1 may be corrected.
TEST_F(KxTideDialogTest, TheScopeLabelsNameTheActivePointAndCountTheSelection)
{
    AddSounding(u"S1", 7, 1000.0, 2100.0, -3.25, "10:05");
    AddSounding(u"S2", 7, 1000.0, 2100.0, -3.25, "11:00");
    // The active index 1 is S2, whose name must appear in the label; the selection holds S1 and is
    // shown as its count.
    project.active = 1;
    project.selected = {0};
    KxTideDialog dialog(project, feedback);
    modal.onModal(D::kTemplateId, [&](Probe& d) {
        EXPECT_EQ(d.text(D::kActivePoint), QStringLiteral("Aktiver &Punkt S2"));
        EXPECT_EQ(d.text(D::kSelectedPoints), QStringLiteral("&Selektierte Punkte (1)"));
        EXPECT_EQ(d.check(D::kSelectedPoints), 1);
        dialog.TakeGauge(1, Gauge("Nord", 2000.0, 1.0));
        ChooseAttributes(d, "DATUM", "ZEIT");
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    std::vector<std::int64_t> points;
    std::vector<double> corrections;
    // One point comes back although the project has two. S1 is 100 m from the gauge, but with one
    // gauge the weight cancels out: (1.0 / 100) / (1 / 100) = 1.0.
    ASSERT_EQ(dialog.TakeCorrections(points, corrections), 1);
    EXPECT_EQ(points.front(), 0);
    EXPECT_EQ(corrections.front(), 1.0) << "a single gauge gives its own level";
}

// Each case spoils one condition and keeps the others, so the message tells which check answered.
// The last case passes the checks before the run and is refused after computing, when no point got
// a correction.
TEST_F(KxTideDialogTest, RefusalsKeepTheDialogOpenWithTheirMessage)
{
    struct Case
    {
        const char* name;
        const char* date;
        const char* time;
        bool gauge;
        std::uint32_t validity;
        // Compared with the series from 10:00 to 10:20: 10:05 lies inside, 12:00 far behind it.
        const char* pointTime;
        const char* message;
    };
    const Case cases[] = {
        {"same", "DATUM", "DATUM", true, 7, "10:05",
         "Datum und Zeit können nicht auf demselben Info-Feld gespeichert werden."},
        {"no date", nullptr, "ZEIT", true, 7, "10:05",
         "Die Infobreite zur Aufnahme des Datums muss mindestens 8 betragen."},
        {"no gauge", "DATUM", "ZEIT", false, 7, "10:05",
         "Es muss mindstens eine Pegelstation geladen und aktiviert werden."},
        {"no height", "DATUM", "ZEIT", true, 3, "10:05",
         "Im vorgegebenen Bereich wurden keine 3D-Punkte (mit Höhe) gefunden."},
        {"too late", "DATUM", "ZEIT", true, 7, "12:00", "Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxTideProject local;
        // A project of its own for each case, so soundings of earlier cases cannot supply a point
        // that this case must lack.
        target = &local;
        AddSounding(u"S1", c.validity, 1000.0, 2100.0, -3.25, c.pointTime);
        KxRecordingFeedback told;
        KxTideDialog dialog(local, told);
        modal.onModal(D::kTemplateId, [&](Probe& d) {
            if (c.gauge) dialog.TakeGauge(1, Gauge("Nord", 2000.0, 1.0));
            ChooseAttributes(d, c.date, c.time);
            // OK is refused and must leave the dialog open. The click on Cancel after it can then
            // end the dialog, and DoModal returning IDCANCEL shows that OK did not close it.
            d.click(IDOK);
            d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Exactly one message: checking stops at the first condition that fails.
        ASSERT_EQ(told.Questions().size(), 1);
        EXPECT_TRUE(told.Messages().front().startsWith(QString::fromUtf8(c.message)))
            << told.Messages().front().toStdString();
        EXPECT_EQ(told.Questions().front().question.module, QStringLiteral("Sonar"));
        std::vector<std::int64_t> taken;
        std::vector<double> corrections;
        // After a refusal there must be nothing to take, even where the tides had already been
        // computed.
        EXPECT_EQ(dialog.TakeCorrections(taken, corrections), 0);
    }
}

// Here KxTideAnswer opens the dialog itself and copies its result into the decision. The test has
// no dialog object of its own and reaches it through the probe.
TEST_F(KxTideDialogTest, TheDecisionsAnswerCarriesTheCorrections)
{
    AddSounding(u"S1", 7, 1000.0, 2100.0, -3.25, "10:10");
    KxDtmTideDecision decision(project);
    modal.onModal(D::kTemplateId, [&](Probe& d) {
        auto* dialog = dynamic_cast<KxTideDialog*>(d.dialog());
        ASSERT_NE(dialog, nullptr);
        // The gauge goes into slot 2 while slot 1 stays empty. It is still the single active
        // gauge, so its level 2.0 is the correction, whatever the distance.
        dialog->TakeGauge(2, Gauge("Sued", 2400.0, 2.0));
        ChooseAttributes(d, "DATUM", "ZEIT");
        d.click(IDOK);
    });
    ASSERT_TRUE(KxTideAnswer(decision));
    EXPECT_TRUE(decision.accepted);
    EXPECT_EQ(decision.points, (std::vector<std::int64_t>{0}));
    EXPECT_EQ(decision.corrections, (std::vector<double>{2.0}));

    KxDtmTideDecision cancelled(project);
    modal.onModal(D::kTemplateId, [](Probe& d) { d.click(IDCANCEL); });
    // Cancelling gives a false answer and leaves the decision without points, so a caller has
    // nothing to apply.
    EXPECT_FALSE(KxTideAnswer(cancelled));
    EXPECT_FALSE(cancelled.accepted);
    EXPECT_TRUE(cancelled.points.empty());
}
// Three dialogs are nested: the tide dialog opens the gauge's sheet, and the sheet opens the file
// dialog. The functions for the inner ones are registered before the outer DoModal, since they are
// needed while it is running.
TEST_F(KxTideDialogTest, AGaugeButtonLoadsTheGaugeFileAndACancelledChoiceKeepsTheGauge)
{
    const QString path = folders.work + QStringLiteral("hafen.T");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The line with the exclamation mark is a remark and no reading, which the count of 2 confirms
    // later on. Both levels are 1.50, so the time within the series does not matter.
    file.write("! Hafenpegel\n01-06-24   10:00  1.50\n01-06-24   10:20  1.50\n");
    file.close();
    AddSounding(u"S1", 7, 1000.0, 2100.0, -3.25, "10:10");
    KxTideDialog dialog(project, feedback);
    // The suite's file dialog: the folder typed and confirmed, then the file chosen; the second time cancelled.
    modal.onModal(KxFileDialog::kTemplateId, [&](Probe& d) {
        constexpr int kNameBox = 1156;
        constexpr int kFileList = 1154;
        EXPECT_EQ(d.window()->GetWindowText(), QStringLiteral("Öffne Tide-Datei (Pegelstation)"));
        const QFileInfo info(path);
        // The first OK moves to the folder, the second one accepts the file. The name has to be
        // typed after the folder has been confirmed, as both go through the same box.
        d.type(kNameBox, info.absolutePath());
        d.click(IDOK);
        if (auto* files = dynamic_cast<KxFileDlgList*>(d.ctrl(kFileList))) files->SelectNames({info.fileName()});
        d.type(kNameBox, info.fileName());
        d.click(IDOK);
    });
    // Registered second for the same dialog, so it answers the second loading and cancels it.
    modal.onModal(KxFileDialog::kTemplateId, [](Probe& d) { d.click(IDCANCEL); });
    // The gauge button opens the gauge's sheet, whose "&Laden..." reads the file; OK hands it to the dialog.
    const auto loadInSheet = [](Probe& s) {
        EXPECT_EQ(s.caption(), QStringLiteral("Pegel 2"));
        auto* sheet = dynamic_cast<KxTideSheet*>(s.dialog());
        ASSERT_NE(sheet, nullptr);
        // The load button sits on the sheet's first page, so it needs a probe of its own, while OK
        // belongs to the sheet.
        Probe page(&sheet->GetPage1());
        page.click(KxTidePage1::kLoadId);
        s.click(IDOK);
    };
    // Registered twice because the gauge button is pressed twice, and each registration serves one
    // opening.
    modal.onModal(KxTideSheet::kSessionId, loadInSheet);
    modal.onModal(KxTideSheet::kSessionId, loadInSheet);
    modal.onModal(D::kTemplateId, [&](Probe& d) {
        d.click(D::kGaugeButton1 + 1);
        EXPECT_EQ(d.text(D::kGaugeTitle1 + 1), path) << "a gauge without station is titled by its file";
        EXPECT_TRUE(d.enabled(D::kUseGauge1 + 1));
        EXPECT_EQ(d.check(D::kUseGauge1 + 1), 1);
        // The second time the file choice is cancelled but the sheet is still closed with OK. The
        // gauge loaded before must survive this with both of its readings.
        d.click(D::kGaugeButton1 + 1);
        ASSERT_NE(dialog.GetGauge(2), nullptr);
        EXPECT_EQ(dialog.GetGauge(2)->GetCount(), 2);
        ChooseAttributes(d, "DATUM", "ZEIT");
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << feedback.Messages().join(u'\n').toStdString();
    std::vector<std::int64_t> points;
    std::vector<double> corrections;
    ASSERT_EQ(dialog.TakeCorrections(points, corrections), 1);
    // The level as the weighted mean of one gauge, truncated to whole micrometres.
    EXPECT_DOUBLE_EQ(corrections.front(), 1.5) << "a single gauge gives its own level, not a micrometre less";
}

// The sheet is closed without OK after a file was loaded, and the dialog goes on with the loaded
// gauge. The levels differ, 1.0 before and 0.75 in the file, so the correction shows which gauge
// was used.
TEST_F(KxTideDialogTest, OkTakesTheGaugeTheSheetHoldsNotTheOneItEndedWith)
{
    const QString path = folders.work + QStringLiteral("spaet.T");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("01-06-24   10:00  0.75\n01-06-24   10:20  0.75\n");
    file.close();
    AddSounding(u"S1", 7, 1000.0, 2100.0, -3.25, "10:10");
    KxTideDialog dialog(project, feedback);
    modal.onModal(KxFileDialog::kTemplateId, [&](Probe& d) {
        const QFileInfo info(path);
        // The numbers 1156 and 1154 are the name box and the file list, named as constants in the
        // test before.
        d.type(1156, info.absolutePath());
        d.click(IDOK);
        if (auto* files = dynamic_cast<KxFileDlgList*>(d.ctrl(1154))) files->SelectNames({info.fileName()});
        d.type(1156, info.fileName());
        d.click(IDOK);
    });
    // A file loaded and the sheet then closed without OK: the sheet holds the loaded gauge, the first one is gone.
    modal.onModal(KxTideSheet::kSessionId, [](Probe& s) {
        auto* sheet = dynamic_cast<KxTideSheet*>(s.dialog());
        ASSERT_NE(sheet, nullptr);
        Probe page(&sheet->GetPage1());
        page.click(KxTidePage1::kLoadId);
        // Closes the sheet without OK. By now the loading has replaced the gauge the sheet was
        // opened with, so the dialog must not go back to that one.
        s.close();
    });
    modal.onModal(D::kTemplateId, [&](Probe& d) {
        dialog.TakeGauge(1, Gauge("Nord", 2000.0, 1.0));
        d.click(D::kGaugeButton1);
        // The title is the file's path instead of "Nord", so the change is visible before anything
        // is computed.
        EXPECT_EQ(d.text(D::kGaugeTitle1), path);
        ChooseAttributes(d, "DATUM", "ZEIT");
        d.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK) << feedback.Messages().join(u'\n').toStdString();
    std::vector<std::int64_t> points;
    std::vector<double> corrections;
    ASSERT_EQ(dialog.TakeCorrections(points, corrections), 1);
    EXPECT_DOUBLE_EQ(corrections.front(), 0.75);
}
// Point 0 is noted as corrected before the dialog opens, which makes OK ask first. The answer
// decides between stopping, leaving that point out and correcting it once more; point 1 is new and
// needs no answer.
TEST_F(KxTideDialogTest, PointsCorrectedBeforeAreAskedAboutBeforeAnythingIsListed)
{
    struct Case
    {
        const char* name;
        // The recorded answers are -3 for Abbrechen, -2 for Nein and 1 for Ja.
        std::int64_t answer;
        int result;
        std::vector<std::int64_t> points;    // handed on
        std::vector<std::int64_t> confirmed; // for the terrain model, which then does not ask again
    };
    const Case cases[] = {
        {"Abbrechen keeps the dialog", -3, IDCANCEL, {}, {}},
        {"Nein leaves the corrected point out", -2, IDOK, {1}, {}},
        {"Ja corrects both", 1, IDOK, {0, 1}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxTideProject local;
        target = &local;
        AddSounding(u"S1", 7, 1000.0, 2100.0, -3.25, "10:05");
        AddSounding(u"S2", 7, 1001.0, 2100.0, -3.75, "10:05");
        // Puts the earlier correction of S1 on record. This has to follow AddSounding, because the
        // note refers to a point of the project by its index.
        KxTideRecord::Of(local).Note(local.points, {0}, {0.5});
        KxRecordingFeedback told;
        told.AnswerNext(c.answer);
        KxTideDialog dialog(local, told);
        modal.onModal(D::kTemplateId, [&](Probe& d) {
            dialog.TakeGauge(1, Gauge("Nord", 2000.0, 1.0));
            ChooseAttributes(d, "DATUM", "ZEIT");
            d.click(IDOK);
            // After Abbrechen the dialog is still open and needs a click of its own to end; with
            // the other answers OK has already closed it.
            if (c.result == IDCANCEL) d.click(IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(), c.result);
        // The question about corrected points must come first; unlike in the refusals, others may
        // follow it.
        ASSERT_GE(told.Questions().size(), 1);
        EXPECT_TRUE(told.Messages().front().startsWith(QStringLiteral("1 der gewählten Punkte wurden bereits")))
            << told.Messages().front().toStdString();
        EXPECT_EQ(told.Questions().front().question.module, QStringLiteral("Sonar"));
        std::vector<std::int64_t> points;
        std::vector<double> corrections;
        dialog.TakeCorrections(points, corrections);
        EXPECT_EQ(points, c.points);
        // After Ja the list holds point 0 but not point 1, since only the point corrected before
        // was asked about. After Nein it is empty, as that point is not handed on.
        EXPECT_EQ(KxTideRecord::Of(local).TakeConfirmed(), c.confirmed);
        if (c.result == IDCANCEL) {
            EXPECT_FALSE(Written(QStringLiteral("tide-again.lst")).contains(QStringLiteral("Pegelbeschickung")))
                << "nothing listed for a correction that was not made";
        }
        // The record is reached through the project by a static call and not held by this test, so
        // it is dropped before local goes out of scope and the next case starts without it.
        KxTideRecord::Forget(local);
    }
}
} // namespace kxtidedialogtest
