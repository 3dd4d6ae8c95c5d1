// The Elling wizard ("Profile > Elling..." and "Profile > Oberflächen...") over two open projects: both kinds'
// titles and texts, the zero-profile and limit entries of the stations list, the centroid cells, the refusals of
// the pages, the EP-code check, the question about existing sheets, Cancel giving back both projects byte for byte,
// and a run that draws its plans, the position lists, the overview sheet and the REB file (and a stopped run that
// writes neither). The drawing is a stand-in that makes real plans of the projects' cross sections.

#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxPlanDrawingStandIn.h"
#include "KxProfilePlanFixture.h"

#include "../../Kx_Draw/tests/KxLineReportsRecorder.h"
#include "api/KxProfilePlanDrawing.h"
#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "data/KxDrawData.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxDrawRecords.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "testsupport/KxManualClock.h"
#include "profile/KxProfilesFacade.h"
#include "profile_plans/KxDtmProfileSet.h"
#include "profile_plans/KxProfElling.h"
#include "profile_plans/ui/KxProfEllingDialog.h"
#include "sheet/KxDrawSheet.h"
#include "testsupport/KxModalDriverGTest.h"
#include "files/KxPersistence.h"
#include "testsupport/KxRecordingFeedback.h"
#include "utilities/KxServices.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxUiProbe.h"
#include "wizard/ui/KxStepSheet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace kxprofellingdialogtest
{
using kxprofileplantest::Point;

/// A closed square of the position's code, size 1, left edge at x.
std::vector<Point> Square(double station, double x, const char* code)
{
    // Each point gives name, offset, station, height and code. The last one lies 1e-6 beside the
    // first, so the line counts as closed although the two points are not identical. The area is
    // 1, and the centroid lies at x + 0.5, for example 1.5 for x = 1.
    return {{"Q1", x, station, 0, code}, {"Q2", x + 1, station, 0, code}, {"Q3", x + 1, station, -1, code},
            {"Q4", x, station, -1, code}, {"Q5", x + 1e-6, station, 0, code}};
}

/// The report writer of the run: lists and errors recorded.
class Reports : public KxLineReportsRecorder
{
public:
    // Only the text is kept, and the returned 1 lets the caller go on as after a written error.
    int WriteError(int, const QString&, const QString& text) override
    {
        errors << text;
        return 1;
    }
    QStringList errors;
};

// Installed as the core services, this class makes the wizard write its lists and errors into a
// Reports object, which RunReports fetches again for the checks.
class Services : public KxCoreServices
{
protected:
    std::unique_ptr<KxReports> CreateReports() override { return std::make_unique<Reports>(); }
};

/// The drawing: real plans of alignment "A" in the place of sheets, all on one sheet for their annotations.
using Drawing = kxplandrawingtest::Drawing;

/// The texts of an element store.
QStringList Texts(const KxDrawBase& store)
{
    QStringList texts;
    // The elements form a linked list that ends with a null pointer. Those of other types are
    // passed over, because only text elements have their text behind the text slots.
    for (const tagDRAWDESC* e = store.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText) texts << QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots));
    return texts;
}

/// The heights (sheet y) of the texts that read `text`.
std::vector<double> HeightsOf(const KxDrawBase& store, const QString& text)
{
    std::vector<double> heights;
    // The text has to match as a whole. The heights come in the order of the store and not sorted,
    // so a caller that needs the top row has to search for it.
    for (const tagDRAWDESC* e = store.GetElements(); e; e = e->pNext)
        if (e->nType == kDrawText && QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots)) == text)
            heights.push_back(KxDrawDesc::Slots(e)[1]);
    return heights;
}

// Starts the wizard through the project function and then calls its pages directly, with
// questions, reports and drawing going to recorders. The wizard runs as a task of the host, so
// tests deal with a live object and not with a modal loop, and they must leave host.task either
// valid or null for TearDown.
class KxProfEllingDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The services must be in place before a wizard starts, since its reports come from them.
        m_previous = KxCoreServices::Install(&services);
        services.GetObjectTypes()->EditNewObjectTypes(0);
        settings.Reset();
        // The settings are stored in two places. Resetting only one of them would let the options
        // of an earlier run reach the next test.
        ResetChain();
    }
    void TearDown() override
    {
        // The wizard goes first, while main window and services are still installed. The event
        // rounds then deal with what it left in the queue, before the surroundings are taken away.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        app.SetMainWnd(nullptr);
        KxCoreServices::Install(m_previous);
        // A finished run has written its options, so they are put back here for the tests of other
        // suites as well.
        ResetChain();
        settings.Restore();
    }
    /// The options at their defaults also in the project's settings file, which a finished run writes too.
    static void ResetChain()
    {
        KxPersistence* persist = KxServices::Get().GetPersist();
        // Without a settings store there is nothing to reset.
        if (!persist) return;
        const QString section = QStringLiteral("QprofPlanDialog");
        for (const auto& [key, initial] : {std::pair{"AXCORR", 1}, {"LSTSHORT", 1}, {"LSTALL", 0}, {"TITLE", 1},
                                           {"AREAS", 0}, {"ARLAYOUT", 0}}) {
            // SaveKey takes the address of a value that is not const, so the constant from the
            // table is copied first.
            int value = initial;
            persist->SaveKey(2, section, QString::fromLatin1(key), &value);
        }
        QString label;
        persist->SaveKey(2, section, QStringLiteral("LABEL"), &label);
    }
    /// Position EP01 of the first project at 0, 22, 25, 28 and 40; EP02 of the second at 0 and 40.
    void AddSections()
    {
        // EP01 spans the offsets 1 to 2 and EP02 -4 to -3. The stations 0 and 40 occur in both
        // projects and must later share a plan, while 22, 25 and 28 lie close together for the
        // test of the limits.
        for (double s : {0.0, 22.0, 25.0, 28.0, 40.0}) projects.AddProfile(0, KxProfile::kCrossSection, s, Square(s, 1, "EP01"));
        for (double s : {0.0, 40.0}) projects.AddProfile(1, KxProfile::kCrossSection, s, Square(s, -4, "EP02"));
    }
    /// The wizard of the kind as the project function starts it, with the positions collected.
    KxProfEllingDialog* Start(int kind)
    {
        // Kind 0 is the wizard for volumes and 1 the one for surfaces; they differ in function
        // name and task.
        KxTaskCall call;
        call.function = kind ? QStringLiteral("RunEllingSurfDialog") : QStringLiteral("RunEllingDialog");
        call.taskId = kind ? KxProfEllingDialog::kSurfaceTask : KxProfEllingDialog::kVolumeTask;
        call.project = projects.Project(0).base();
        call.view = &host;
        call.feedback = &feedback;
        auto* dialog = dynamic_cast<KxProfEllingDialog*>(projects.Profiles(0).RunTask(call));
        // Another task or none gives nullptr, which the tests catch with an ASSERT before they use
        // the wizard.
        if (!dialog) return nullptr;
        // From here on the host holds the wizard, and TearDown deletes it through this pointer,
        // also when a test stops early.
        host.task = dialog;
        dialog->SetFeedback(feedback);
        // The positions are collected while events are handled, so the lists are filled only after
        // these rounds.
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
        return dialog;
    }
    KxListCtrl& Stations(KxProfEllingDialog& dialog) { return *dialog.PositionPage().StationList(); }
    /// The rows of the stations list as "station|zero|distance", ticked rows marked with "+".
    QStringList Rows(KxProfEllingDialog& dialog)
    {
        // One text for each row lets a test compare the whole list at once and shows order, zero
        // mark, centroid and tick together. A ticked zero profile reads "0+010.000|x|+".
        QStringList rows;
        KxListCtrl& list = Stations(dialog);
        for (int row = 0; row < list.GetItemCount(); ++row)
            rows << list.GetItemText(row, 0) + u'|' + list.GetItemText(row, 1) + u'|' + list.GetItemText(row, 2) +
                        (list.GetCheck(row) ? QStringLiteral("+") : QString());
        return rows;
    }
    /// Enters the text into the input box that the tool bar's command opens.
    void Enter(KxProfEllingDialog& dialog, unsigned command, const QString& text)
    {
        // The command opens its input box modally, so the answer is registered first. The driver
        // lives only for this one entry.
        kxw::test::ModalDriver modal;
        modal.onModal(2030, [&](kxw::test::UiProbe& box) {
            box.type(2031, text);
            box.click(IDOK);
        });
        KxProfEll1& page = dialog.PositionPage();
        // Only these two commands are passed on. With any other the script would stay unused.
        if (command == KxProfEll1::kAddZero) page.OnAddZero();
        else if (command == KxProfEll1::kChangeCentroid) page.OnChangeCentroid();
    }
    void SelectRow(KxProfEllingDialog& dialog, const QString& station)
    {
        // Looks for the full station text as the list shows it. When no row matches, the selection
        // stays where it was.
        KxListCtrl& list = Stations(dialog);
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 0) == station) list.SetCurSel(row);
    }
    // The text ids stand in the order of asking, so front is the first question of a test and back
    // the latest one.
    std::vector<unsigned> Asked() const
    {
        std::vector<unsigned> ids;
        for (const auto& asked : feedback.Questions()) ids.push_back(asked.question.textId);
        return ids;
    }
    // The cast holds because Services creates the reports. The reference must not be used after
    // other services are installed.
    Reports& RunReports() { return *dynamic_cast<Reports*>(services.GetReports(1)); }
    /// Goes to the run page and presses "&Start".
    void RunFromLastPage(KxProfEllingDialog& dialog, const QString& designation)
    {
        // Marks the seven pages before the last as valid without calling their OnOK, so their
        // refusals do not take part in the run. Tests of those refusals call the pages themselves.
        for (int page = 0; page < 7; ++page) dialog.SetValid(page, 1, 0);
        dialog.GotoPage(7);
        dialog.RunPage().Designation() = designation;
        // The designation is put into the control before OnOK, which would otherwise work with the
        // old text of the page.
        dialog.RunPage().UpdateData(false);
        dialog.RunPage().OnOK();
    }

    QTemporaryDir folder;
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    KxRecordingFeedback feedback;
    kxprofileplantest::Projects projects{2};
    Services services;
    Drawing drawing;
    // The start values of the wizard's options. A text size of 2.5 is what the options page shows,
    // and the row height in the plans follows from it.
    KxStoredSettings settings{QStringLiteral("QprofPlanDialog"),
                              {{QStringLiteral("LABEL"), QString()}, {QStringLiteral("TEXTSIZE"), QStringLiteral("2.5")}},
                              {{QStringLiteral("AXCORR"), 1},
                               {QStringLiteral("LSTSHORT"), 1},
                               {QStringLiteral("LSTALL"), 0},
                               {QStringLiteral("TITLE"), 1},
                               {QStringLiteral("AREAS"), 0},
                               {QStringLiteral("ARLAYOUT"), 0}}};

private:
    KxCoreServices* m_previous = nullptr;
};
} // namespace kxprofellingdialogtest

using namespace kxprofellingdialogtest;

TEST_F(KxProfEllingDialogTest, BothKindsShowTheirTitleAndTexts)
{
    AddSections();
    // Two points form an open line. EP03 therefore belongs to the surfaces only, while the closed
    // squares EP01 and EP02 belong to the volumes. That gives two positions for kind 0 and one for
    // kind 1.
    projects.AddProfile(0, KxProfile::kCrossSection, 50.0, {{"O1", 0, 50, 0, "EP03"}, {"O2", 2, 50, -1, "EP03"}});
    struct Case
    {
        int kind;
        const char* title;
        const char* correction;
        const char* dataFile;
        unsigned help;
        int positions;
    };
    for (const Case c : {Case{0, "Mengen aus Querprofilen nach Elling", "&Volumenkorrektur infolge Achskrümmung",
                              "Erzeuge &Datenarten nach REB 21.003", KxProfEll2::kTemplateId, 2},
                         Case{1, "Oberflächen aus Querprofilen", "&Flächenkorrektur infolge Achskrümmung",
                              "Erzeuge &Datenarten nach REB 21.033", KxProfEll2::kSurfaceHelp, 1}}) {
        KxProfEllingDialog* dialog = Start(c.kind);
        ASSERT_TRUE(dialog) << "the project function starts the wizard";
        EXPECT_EQ(dialog->GetWidget()->windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(dialog->GetPageCount(), 8);
        EXPECT_EQ(dialog->PositionPage().PositionList()->GetItemCount(), c.positions) << "closed or open lines";
        // The options are the seventh page; pages count from 0.
        dialog->GetSheet()->SetActivePage(6);
        kxw::test::UiProbe options(&dialog->OptionsPage());
        EXPECT_EQ(options.text(KxProfEll2::kCorrection), QString::fromUtf8(c.correction));
        EXPECT_EQ(options.text(KxProfEll2::kDataFile), QString::fromUtf8(c.dataFile));
        EXPECT_EQ(dialog->OptionsPage().GetHelpID(), c.help);
        EXPECT_FALSE(options.enabled(KxProfEll2::kTextSize)) << "the position lists are off";
        // Ticking the position lists must enable the text size at once, without leaving the page.
        options.click(KxProfEll2::kPositionLists);
        EXPECT_TRUE(options.enabled(KxProfEll2::kTextSize));
        EXPECT_EQ(options.text(KxProfEll2::kTextSize), QStringLiteral("2.5"));
        // Each kind needs a fresh wizard. The pointer is cleared together with the deletion, so
        // that neither the next start nor TearDown meets a deleted object.
        delete dialog;
        host.task = nullptr;
    }
}

TEST_F(KxProfEllingDialogTest, EntriesAddZeroProfilesAndLimitsAndSelectTheLastStation)
{
    AddSections();
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    // The first position, EP01, is shown at the start with its five stations.
    ASSERT_EQ(Rows(*dialog).size(), 5);
    EXPECT_TRUE(dialog->PositionPage().ToolButton(KxProfEll1::kAddZero)->isEnabled());
    EXPECT_FALSE(dialog->PositionPage().ToolButton(KxProfEll1::kDeleteZero)->isEnabled()) << "not a zero profile";
    // A semicolon separates entries and a colon joins the two limits of a range. So 10 becomes a
    // zero profile, 20 and 30 become zero profiles as well, and the stations 22, 25 and 28 between
    // them lose their ticks but stay in the list.
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("10;20:30"));
    // The squares show their centroid 1.5, and the zero profiles have an empty cell. The new rows
    // are sorted in by station and do not follow at the end.
    EXPECT_EQ(Rows(*dialog), (QStringList{"0+000.000| |1.5000+", "0+010.000|x|+", "0+020.000|x|+",
                                          "0+022.000| |1.5000", "0+025.000| |1.5000", "0+028.000| |1.5000",
                                          "0+030.000|x|+", "0+040.000| |1.5000+"}))
        << "the stations between the limits deselected";
    // After several entries the last one is selected, which also enables the button for deleting
    // it.
    EXPECT_EQ(Stations(*dialog).GetItemText(Stations(*dialog).GetCurSel(), 0), QStringLiteral("0+030.000"));
    EXPECT_TRUE(dialog->PositionPage().ToolButton(KxProfEll1::kDeleteZero)->isEnabled());
    ASSERT_FALSE(feedback.Questions().isEmpty());
    EXPECT_EQ(feedback.Questions().last().question.textId, 0u);
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("22.000\n25.000\n28.000"))) << "17748";
    // The minus belongs to the number, so this is one more zero profile in front of station 0 and
    // the list grows from eight rows to nine.
    Enter(*dialog, KxProfEll1::kAddZero, QString::fromUtf8("-5"));
    EXPECT_EQ(Stations(*dialog).GetItemText(Stations(*dialog).GetCurSel(), 0), QStringLiteral("0-005.000"))
        << "a leading minus is no range";
    EXPECT_EQ(Rows(*dialog).size(), 9);
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("0+012.500"));
    EXPECT_EQ(Stations(*dialog).GetItemText(Stations(*dialog).GetCurSel(), 0), QStringLiteral("0+012.500"))
        << "a station text as the box proposes it";
}

TEST_F(KxProfEllingDialogTest, ACentroidOfZeroShowsOneTenthOfAMillimetreAndAnEmptyOneAnEmptyCell)
{
    AddSections();
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("10"));
    struct Case
    {
        const char* entry;
        const char* cell;
    };
    // Zero and empty are different entries. An entered 0 shows as 0.0001, so it cannot be confused
    // with a cell without a value.
    for (const Case c : {Case{"0", "0.0001"}, Case{"", ""}, Case{"2.5", "2.5000"}}) {
        SelectRow(*dialog, QStringLiteral("0+010.000"));
        Enter(*dialog, KxProfEll1::kChangeCentroid, QString::fromUtf8(c.entry));
        // The row is found again by its station, so the check does not depend on where the entry
        // leaves the selection.
        SelectRow(*dialog, QStringLiteral("0+010.000"));
        EXPECT_EQ(Stations(*dialog).GetItemText(Stations(*dialog).GetCurSel(), 2), QString::fromUtf8(c.cell))
            << c.entry;
    }
}

TEST_F(KxProfEllingDialogTest, DeletingAZeroProfileAsksFirst)
{
    AddSections();
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("10"));
    SelectRow(*dialog, QStringLiteral("0+010.000"));
    // -2 is the answer No and 1 the answer Yes. Both are given for the same row, so only the
    // answer can make the difference.
    feedback.AnswerNext(-2);
    dialog->PositionPage().OnDeleteZero();
    EXPECT_EQ(Asked().back(), KxProfEll1::kDeleteText);
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("in Station 0+010.000 wirklich")));
    // Six rows are the five sections and the zero profile that was added.
    EXPECT_EQ(Rows(*dialog).size(), 6) << "&Nein keeps it";
    SelectRow(*dialog, QStringLiteral("0+010.000"));
    feedback.AnswerNext(1);
    dialog->PositionPage().OnDeleteZero();
    EXPECT_EQ(Rows(*dialog).size(), 5);
    // Adding the zero profile had created a section at 10 in the project itself. Deleting the row
    // alone would leave that section behind without points.
    EXPECT_TRUE(projects.Profiles(0).GetProfilesAt(QStringLiteral("A"), KxProfile::kCrossSection, 10.0, 1e-4).empty())
        << "the profile left empty is deleted";
}

TEST_F(KxProfEllingDialogTest, ThePagesRefuseWithTheirMessages)
{
    AddSections();
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    KxListCtrl& positions = *dialog->PositionPage().PositionList();
    // With no position ticked the page must refuse before it looks at any stations.
    for (int row = 0; row < positions.GetItemCount(); ++row) positions.SetCheck(row, 0);
    dialog->PositionPage().OnOK();
    EXPECT_EQ(Asked().back(), KxProfEll1::kNoPositionText);
    // EP02 is ticked while EP01 is the selected row, so the page has to judge the ticked positions
    // and not the one on display.
    positions.SetCheck(1, 1);
    positions.SetCurSel(0);
    // Setting the row from code is followed by filling the stations by hand, so that the list
    // belongs to the selected position.
    dialog->PositionPage().FillStationList();
    KxListCtrl& stations = Stations(*dialog);
    ASSERT_EQ(positions.GetItemText(1, 0), QStringLiteral("EP02"));
    dialog->PositionPage().OnOK();
    // The stations 0 and 40 are just enough, and the wizard moves on to the next page.
    EXPECT_EQ(dialog->GetPageIndex(), 1) << "two stations of EP02";
    dialog->GotoPage(0);
    positions.SetCurSel(1);
    dialog->PositionPage().FillStationList();
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("10;20"));
    // Takes the ticks from the two real stations of EP02 directly in the data, by the key of each
    // row. The zero profiles at 10 and 20 stay ticked, so the number of stations is still two, but
    // no area is left between them.
    for (int row = 0; row < stations.GetItemCount(); ++row)
        if (stations.GetItemText(row, 1) != QStringLiteral("x")) dialog->GetElling()->GetPosition(1)->SetSelected(
                static_cast<std::int64_t>(stations.GetKey(row)), false);
    dialog->PositionPage().OnOK();
    EXPECT_EQ(Asked().back(), KxProfEll1::kTooFewText) << "two zero profiles only";
    EXPECT_TRUE(feedback.Messages().last().contains(QStringLiteral("Position 'Objektart EP02'")));
    // The refusal also selects the position it speaks of, so the user sees its stations.
    EXPECT_EQ(positions.GetItemText(positions.GetCurSel(), 0), QStringLiteral("EP02"));
    EXPECT_EQ(dialog->GetPageIndex(), 0);

    dialog->GetSheet()->SetActivePage(6);
    kxw::test::UiProbe options(&dialog->OptionsPage());
    // A click toggles the box, so it is clicked only when ticked. With both kinds of list off
    // there is nothing to write, and the page refuses.
    if (options.check(KxProfEll2::kShortProof)) options.click(KxProfEll2::kShortProof);
    if (options.check(KxProfEll2::kAllPoints)) options.click(KxProfEll2::kAllPoints);
    dialog->OptionsPage().OnOK();
    EXPECT_EQ(Asked().back(), KxProfEll2::kNoListText);
}

TEST_F(KxProfEllingDialogTest, AnEpCodeOfBothProjectsStopsTheRun)
{
    AddSections();
    // EP01 now occurs in both projects. A code may belong to one project only, because the results
    // are listed by code.
    projects.AddProfile(1, KxProfile::kCrossSection, 22.0, Square(22.0, 5, "EP01"));
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    RunFromLastPage(*dialog, QStringLiteral("Los 1"));
    // The check comes before the drawing, so a refused run leaves no plans behind. The reason goes
    // to the report and names the code.
    EXPECT_TRUE(drawing.stations.empty()) << "no plan drawn";
    ASSERT_FALSE(RunReports().errors.isEmpty());
    EXPECT_TRUE(RunReports().errors.first().contains(QStringLiteral("EP01"))) << RunReports().errors.first().toStdString();
}

TEST_F(KxProfEllingDialogTest, ARunDrawsThePlansTheListsTheOverviewAndTheDataFile)
{
    AddSections();
    // Two sheets exist already, which is what makes the wizard ask whether to remove them.
    drawing.sheets = 2;
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    // The options are set as members of the page and not by clicks, since the run does not pass
    // through that page.
    dialog->OptionsPage().DataFile() = 1;
    dialog->OptionsPage().PositionLists() = 1;
    dialog->OptionsPage().Overview() = 1;
    feedback.AnswerNext(KxProfEllingDialog::kKeep);
    // The designation is a full path here, so the data file lands in the temporary folder as "Los
    // 1.13D".
    RunFromLastPage(*dialog, folder.filePath(QStringLiteral("Los 1")));
    ASSERT_FALSE(Asked().empty());
    EXPECT_EQ(Asked().front(), KxProfEllingDialog::kRemoveSheetsText);
    EXPECT_TRUE(feedback.Messages().front().contains(QString::fromUtf8("5 Querprofilpläne und eine Übersicht")));
    EXPECT_TRUE(feedback.Messages().front().contains(QStringLiteral("bereits 2 Pläne")));
    EXPECT_EQ(drawing.deletions, 0) << "&Nicht entfernen keeps the sheets";
    // The projects have seven sections together, but 0 and 40 occur twice, which gives five plans
    // in ascending order.
    EXPECT_EQ(drawing.stations, (std::vector<double>{0.0, 22.0, 25.0, 28.0, 40.0})) << "stations of both projects once";
    EXPECT_EQ(dialog->GetPlans().size(), 5u);
    EXPECT_EQ(drawing.overviewNames, QStringList{QStringLiteral("Ergebnis")});
    EXPECT_TRUE(Texts(*drawing.overview[0]).contains(QStringLiteral("40.000"))) << "1 m² over 40 m";
    // Both projects' sections at 0 and 40 share one list in their plan: EP02 in the row below EP01.
    const std::vector<double> first = HeightsOf(drawing.sheet, QStringLiteral("Objektart EP01"));
    // EP01 has a row in each of the five plans and EP02 only in those at 0 and 40.
    const std::vector<double> second = HeightsOf(drawing.sheet, QStringLiteral("Objektart EP02"));
    ASSERT_EQ(first.size(), 5u) << "position lists in the plans: " << Texts(drawing.sheet).join(u',').toStdString();
    ASSERT_EQ(second.size(), 2u);
    // A list with two rows starts higher than one with a single row, so the two highest texts of
    // EP01 must be those of the shared lists.
    const double top = *std::max_element(first.begin(), first.end());
    EXPECT_EQ(std::count(first.begin(), first.end(), top), 2) << "EP01 heads the two lists of two rows";
    // A text of 2.5 mm is 0.25 cm, and a row takes twice that, 0.5 cm on the sheet.
    for (double y : second) EXPECT_NEAR(y, top - 0.5, 1e-9) << "EP02 in the row below (2 x 0.25 cm)";
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Los 1.13D"))));
    EXPECT_EQ(Asked().back(), KxProfEllingDialog::kWrittenText);
    EXPECT_TRUE(RunReports().rows.first().startsWith(QStringLiteral("Profile.Elling1|")));
    // The designation also goes into the head of the report as the title.
    EXPECT_TRUE(RunReports().rows.first().contains(QStringLiteral("$TITLE=%1;").arg(folder.filePath(QStringLiteral("Los 1")))));
    EXPECT_TRUE(host.ended) << "the wizard finished";
    // SetUp had stored 0 for this key, so the 1 can only come from this run.
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("AREAS")), 1) << "finishing after a run saves the settings";
}

TEST_F(KxProfEllingDialogTest, TheAnswersAboutExistingSheetsSaveRemoveOrStop)
{
    AddSections();
    struct Case
    {
        std::int64_t answer;
        int saveResult;
        int saves;
        int deletions;
        std::size_t plans;
    };
    // Saving first and then removing gives one save and one deletion. When saving fails, nothing
    // is deleted and nothing drawn, so no unsaved sheet is lost. Removing at once skips the save,
    // and -4 stops the run without touching the sheets.
    for (const Case c : {Case{KxProfEllingDialog::kSaveFirst, 1, 1, 1, 5}, Case{KxProfEllingDialog::kSaveFirst, 0, 1, 0, 0},
                         Case{KxProfEllingDialog::kRemove, 1, 0, 1, 5}, Case{-4, 1, 0, 0, 0}}) {
        // Each case counts from zero in a drawing of its own, from which the expectations below
        // are read.
        Drawing local;
        local.sheets = 2;
        local.saveResult = c.saveResult;
        KxProfEllingDialog* dialog = Start(0);
        ASSERT_TRUE(dialog);
        // Without the overview the count of plans is all that the run adds.
        dialog->OptionsPage().Overview() = 0;
        feedback.AnswerNext(c.answer);
        RunFromLastPage(*dialog, QString());
        EXPECT_EQ(local.saves, c.saves) << c.answer;
        EXPECT_EQ(local.deletions, c.deletions) << c.answer;
        EXPECT_EQ(local.stations.size(), c.plans) << c.answer;
        EXPECT_EQ(dialog->IsCreated(), c.plans > 0 ? 1 : 0) << "a refused run leaves the wizard on its last page";
        // The wizard is deleted inside the loop, while the local drawing it worked with still
        // exists.
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
}

TEST_F(KxProfEllingDialogTest, WithoutTheOverviewOnlyTheNewSheetsAreSelected)
{
    AddSections();
    drawing.sheets = 3;
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    dialog->OptionsPage().Overview() = 0;
    feedback.AnswerNext(KxProfEllingDialog::kKeep);
    RunFromLastPage(*dialog, QString());
    // The three old sheets have the indexes 0 to 2. The five new ones begin at 3, and the range
    // ends before 3 + 5 = 8.
    EXPECT_EQ(drawing.selection, (std::pair<int, int>{3, 8}));
    EXPECT_EQ(drawing.shown, 3) << "the first new sheet";
    EXPECT_TRUE(drawing.overview.empty());
}

TEST_F(KxProfEllingDialogTest, AStoppedRunWritesNeitherTheOverviewNorTheDataFileAndLeavesAnOldFile)
{
    AddSections();
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    dialog->OptionsPage().DataFile() = 1;
    dialog->OptionsPage().Overview() = 1;
    {
        // The inner block closes the file, so its content is on the disk before the run looks at
        // it.
        QFile old(folder.filePath(QStringLiteral("Stop.13D")));
        old.open(QIODevice::WriteOnly);
        old.write("99\r\n");
    }
    // Esc is down at the first report: the user answers "&Ja" to the question whether to stop.
    kxw::test::ModalDriver modal;
    // The question whether to stop is a message box and not a question of the feedback, so it
    // needs a script of its own. Answer 1 is Yes.
    modal.onBox(QStringLiteral("Soll der Prozess abgebrochen werden?"), 1);
    // The key is held down before the run starts and is seen when the run first reports its
    // progress.
    kxw::KeyState::Instance().SetDown(kxm::VK_ESCAPE, true);
    feedback.AnswerNext(1); // "Ausgabedatei ... gibt es schon.": &Überschreiben
    RunFromLastPage(*dialog, folder.filePath(QStringLiteral("Stop")));
    // The key state is shared by the whole process. Left down, it would stop the runs of later
    // tests too.
    kxw::KeyState::Instance().Reset();
    // The run stops between plans: those already drawn remain, but fewer than five are there.
    EXPECT_LT(drawing.stations.size(), 5u);
    EXPECT_TRUE(dialog->WasCancelled());
    EXPECT_EQ(Asked().back(), KxProfEllingDialog::kAbortedText);
    QFile old(folder.filePath(QStringLiteral("Stop.13D")));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // Overwriting was allowed, yet the old content is still there. The file may therefore be
    // replaced only when the run has come to its end.
    EXPECT_EQ(old.readAll(), QByteArray("99\r\n")) << "the old file stays as it was";
    EXPECT_TRUE(drawing.overview.empty());
}

TEST_F(KxProfEllingDialogTest, CancelGivesBackBothProjectsByteForByte)
{
    // The files' heads tell the minute of writing: the suite's clock stands still between the saves.
    const kxw::ManualClock clock;
    AddSections();
    // Saves one project in the native format and returns the bytes, so both states are compared in
    // the form in which the data is stored.
    const auto save = [&](int project, const QString& name) {
        const QString path = folder.filePath(name);
        EXPECT_EQ(projects.Profiles(project).SaveFile(path, KxProfilesFacade::kNativeCode, 4, feedback), 1);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };
    const QByteArray first = save(0, QStringLiteral("before0.6"));
    const QByteArray second = save(1, QStringLiteral("before1.6"));
    KxProfEllingDialog* dialog = Start(0);
    ASSERT_TRUE(dialog);
    // The first project is changed in several ways: two zero profiles, a centroid, and the request
    // to delete one of them. Cancel has to take back all of it, not just the last step.
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("10;30"));
    SelectRow(*dialog, QStringLiteral("0+010.000"));
    Enter(*dialog, KxProfEll1::kChangeCentroid, QStringLiteral("2.5"));
    SelectRow(*dialog, QStringLiteral("0+030.000"));
    dialog->PositionPage().OnDeleteZero();
    // The second position belongs to the second project, so Cancel must restore a project other
    // than the one the wizard was started from.
    dialog->PositionPage().PositionList()->SetCurSel(1);
    dialog->PositionPage().FillStationList();
    Enter(*dialog, KxProfEll1::kAddZero, QStringLiteral("20"));
    // Proves that the entry has really changed the second project. Without this the comparison at
    // the end could pass although nothing had to be taken back.
    ASSERT_EQ(projects.Profiles(1).GetProfilesAt(QStringLiteral("A"), KxProfile::kCrossSection, 20.0, 1e-4).size(), 1u);
    dialog->OptionsPage().PositionLists() = 1;
    dialog->OnCancel();
    // The end of the task is handled through the event queue, so host.ended is read only after
    // these rounds.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    EXPECT_TRUE(host.ended);
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("AREAS")), 0) << "Cancel saves no settings";
    // The files have other names than before, so each save writes a new file and the old bytes
    // cannot be read again by mistake.
    EXPECT_EQ(save(0, QStringLiteral("after0.6")), first);
    EXPECT_EQ(save(1, QStringLiteral("after1.6")), second);
}
