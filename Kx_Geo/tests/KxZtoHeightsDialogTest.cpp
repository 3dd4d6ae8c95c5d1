// The conversion of a levelling file to heights driven offscreen: the limits NA07, NA08 and NA11 kept as lines of
// section "NA:TASKEL" (the report II limit shown and edited only with report II), the refused runs (no precision:
// 22105; neither height differences nor profiles: 22106) that keep the dialog open on their page, only reports 0
// and I for files with side shots, a run that stores its heights as one undo step and ends with 22104, a run with
// warnings ending with 22103, the options that need project heights, and the signed distance of the axis option.
// Fixtures: data/niv/ztoh (make-ztoh.py, numpy: B = 101.556000 from A = 100.000).

#include "KxObsListFiles.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "niv/KxNivData.h"
#include "niv/KxNivSelectDecision.h"
#include "niv/ui/KxZtoHeightsDialog.h"
#include "niv/ui/KxZtoHeightsSheet.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxArrays.h"

#include <QDirIterator>
#include <QTextStream>
#include <algorithm>

namespace
{
using ZtoHDialog = KxZtoHeightsDialog;
using ZtoHPage1 = KxZtoHeights1;
using ZtoHPage2 = KxZtoHeights2;
using ZtoHPage3 = KxZtoHeights3;

// Drives the conversion dialog through handlers that a modal driver calls once the dialog is open,
// then checks its parameters, the settings files, the list or the project. Tests take one of two
// ways in. Some preload a file, build the dialog themselves and call DoModal; the others call
// RunZtoHeights, whose decisions the fixture answers with the prepared path and the real dialog.
// In both, the handlers for the dialog and its message boxes must be registered before the call
// that opens it, because that call returns only after the dialog has closed.
class KxZtoHeightsDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        // The data object was built with the application's report writer; from here on it writes
        // to the fixture's, which ListText reads.
        data.SetReports(&Reports());
        // The file choice picks the fixture; the conversion's decision is answered by the dialog itself.
        dataFeedback.DecideWith([this](KxDecision& decision) {
            // The path is read when the decision arrives, not when the handler is set, so a test
            // calls UseFile before RunZtoHeights.
            if (auto* select = dynamic_cast<KxNivSelectDecision*>(&decision)) {
                select->path = path;
                select->accepted = true;
                return true;
            }
            // This opens the real dialog, so the test needs a handler for its template as well.
            if (auto* convert = dynamic_cast<KxNivZtoHeightsDecision*>(&decision)) return ZtoHDialog::Ask(*convert);
            // Other decisions are reported as not answered.
            return false;
        });
    }

    /// Copies the fixture to the working folder; its path.
    QString UseFile(const char* name)
    {
        path = folders.work + QString::fromLatin1(name);
        // QFile::copy fails if the target exists, so a copy left under the same name has to go
        // first.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(kxtest::DataPath(QStringLiteral("niv/ztoh/") + QString::fromLatin1(name)), path));
        return path;
    }
    // Loads the file directly, without the file choice, for tests that construct the dialog
    // themselves.
    bool Preload(const char* name) { return data.Preload(UseFile(name), 0, nullptr, nullptr, nullptr); }
    void AddProjectPoint(const char* name, double z)
    {
        // Position 10, 20 is the same for each point added; the tests look at heights alone.
        int mode = 0;
        const QString n = QString::fromLatin1(name);
        project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), 7, 10.0, 20.0, z, nullptr,
                                           nullptr, -1, &mode, 1);
        project.CountStorePoints();
    }
    double ProjectHeight(const char* name)
    {
        const std::int64_t i = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        double x = 0, y = 0, z = 1e100;
        // 1e100 stands for "no height" and comes back in two cases: the point is not found
        // (negative index), or bit 4 of the GetPoint result is not set. A test that expects 1e100
        // therefore accepts a missing point as well as one without a height.
        if (i < 0 || !(project->GetPointArray()->GetPoint(i, &x, &y, &z) & 4)) return 1e100;
        return z;
    }
    static KxZtoHeightsSheet& SheetOf(kxw::test::UiProbe& d)
    {
        // The cast gives null for any other dialog class and is dereferenced at once, so call this
        // only from a handler registered for this dialog's template.
        return dynamic_cast<ZtoHDialog*>(d.dialog())->GetSheet();
    }
    bool Asked(unsigned id) const
    {
        const auto& boxes = modal.boxes();
        return std::any_of(boxes.begin(), boxes.end(), [id](const auto& box) { return box.textId == id; });
    }
    /// The lines of the settings files below the installation that belong to section `section`.
    QStringList SettingsLines(const QString& section) const
    {
        // Lines are gathered from the settings files found at any depth below the temporary
        // folder, so a caller need not know which file holds the section. If two files have the
        // section, the result holds the lines of both.
        QStringList lines;
        QDirIterator it(temp.path(), {QStringLiteral("*.INI"), QStringLiteral("*.ini")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) continue;
            // Starts anew for each file, so a section left open at the end of one file does not
            // run on into the next.
            bool inSection = false;
            QTextStream in(&file);
            while (!in.atEnd()) {
                const QString line = in.readLine();
                // A line starting with "[" is never collected; it switches collecting on or off.
                // With section "NA:TASKEL" the line "[NA:TASKEL]" switches it on and the next
                // header switches it off again. The comparison is exact, so a header with trailing
                // blanks does not match.
                if (line.startsWith(u'['))
                    inSection = line == u'[' + section + u']';
                else if (inSection)
                    lines << line;
            }
        }
        return lines;
    }

    kxw::test::ModalDriver modal;
    KxTestProject project;
    KxRecordingFeedback dataFeedback;
    // Built from project and dataFeedback, so it must be declared after them: members are
    // constructed in the order of declaration and destroyed in reverse.
    KxNivData data{project.get(), dataFeedback, KxCoreServices::Get().GetReports(1)};
    QString path;
};
} // namespace

// The first dialog edits two limits and runs, the settings lines are then read from disk, and a
// second dialog on the same data must show the stored values again.
TEST_F(KxZtoHeightsDialogTest, TheLimitsAreKeptAsLinesOfSectionNaTaskel)
{
    ASSERT_TRUE(Preload("line.z"));
    ZtoHDialog first(&data, 1, 0, 1);
    // The handler runs inside DoModal, so the locals it captures by reference must outlive that
    // call.
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(ZtoHDialog::kLabelId), QStringLiteral("Z-Datei:"));
        EXPECT_EQ(d.text(ZtoHDialog::kFileId), path);
        EXPECT_FALSE(d.visible(IDCANCEL));
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kMethodPage);
        // Controls of a page are reached through a probe on that page; the dialog's own probe
        // serves the label, the file name and the buttons.
        kxw::test::UiProbe p1(&sheet.m_page1);
        EXPECT_EQ(p1.text(ZtoHPage1::kPrecisionId), QStringLiteral("2.0"));
        EXPECT_EQ(p1.text(ZtoHPage1::kSetupDiffId), QStringLiteral("0.0000"));
        p1.type(ZtoHPage1::kSetupDiffId, QStringLiteral("0.5"));
        sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
        kxw::test::UiProbe p2(&sheet.m_page2);
        EXPECT_EQ(p2.comboSel(ZtoHPage2::kProtocolId), 1);
        EXPECT_EQ(p2.text(ZtoHPage2::kSumDiffId), QStringLiteral("20.000")) << "report I: NA07";
        // One edit field serves both limits, and the chosen report decides which it shows. The
        // check for 20.000 must therefore come before this selection, and the 4.5 typed after it
        // goes to the limit of report II.
        p2.select(ZtoHPage2::kProtocolId, 2);
        EXPECT_EQ(p2.text(ZtoHPage2::kSumDiffId), QStringLiteral("5.0000")) << "report II: NA08";
        p2.type(ZtoHPage2::kSumDiffId, QStringLiteral("4.5"));
        d.click(IDOK);
    });
    modal.onBoxId(ZtoHDialog::kWarningsText, 1); // the set-ups differ by 1 m, over the limit of 0.5 m
    ASSERT_EQ(first.DoModal(), IDOK);
    EXPECT_TRUE(Asked(ZtoHDialog::kWarningsText));
    const NIVPARAMS& params = first.GetParams();
    // The page shows 2.0 and the parameter holds a thousandth of it, 0.002.
    EXPECT_DOUBLE_EQ(params.sigmaKm, 0.002);
    EXPECT_DOUBLE_EQ(params.maxSumDiff[0], 20.0);
    EXPECT_DOUBLE_EQ(params.maxSumDiff[1], 4.5);
    EXPECT_DOUBLE_EQ(params.maxSumDiff[2], 0.0);
    EXPECT_DOUBLE_EQ(params.maxSumDiff[3], 0.0);
    EXPECT_DOUBLE_EQ(params.maxSetupDiff, 0.5);

    const QStringList lines = SettingsLines(QStringLiteral("NA:TASKEL"));
    // The value field is edited; the description stays (the settings file may drop the line's trailing blanks).
    const auto stored = [&lines](const char* key, const char* line) {
        const QString expected = QString::fromLatin1(key) + u'=' + QString::fromLatin1(line);
        for (const QString& l : lines)
            if (l.trimmed() == expected) return QString();
        return lines.join(u'\n');
    };
    // The value stands left-aligned in a field of nine characters: "20.000" is followed by three
    // blanks, "4.5" by six.
    EXPECT_EQ(stored("NA07", "|20.000   |Warning tolerance for sight length difference (leveling I)"), QString());
    EXPECT_EQ(stored("NA08", "|4.5      |Warning tolerance for sight length difference (leveling II)"), QString());
    EXPECT_EQ(stored("NA11", "|0.5      |Check sight lengths at each station (0=no, x=tolerance)"), QString());

    ZtoHDialog second(&data, 1, 0, 1);
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
        kxw::test::UiProbe p2(&sheet.m_page2);
        EXPECT_EQ(p2.comboSel(ZtoHPage2::kProtocolId), 1) << "the report is not stored";
        EXPECT_EQ(p2.text(ZtoHPage2::kSumDiffId), QStringLiteral("20.000"));
        // The report chosen in the first run was not kept, so report II must be selected again
        // before its limit can be seen.
        p2.select(ZtoHPage2::kProtocolId, 2);
        EXPECT_EQ(p2.text(ZtoHPage2::kSumDiffId), QStringLiteral("4.5"));
        sheet.SetActivePage(KxZtoHeightsSheet::kMethodPage);
        EXPECT_EQ(kxw::test::UiProbe(&sheet.m_page1).text(ZtoHPage1::kSetupDiffId), QStringLiteral("0.5"));
        d.close();
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

// Each case makes one input unusable, presses OK and notes the page and button while the dialog is
// still open.
TEST_F(KxZtoHeightsDialogTest, RefusedRunsKeepTheDialogOpenOnTheirPage)
{
    struct Case
    {
        const char* name;
        std::function<void(KxZtoHeightsSheet&)> edit;
        unsigned text;
        int page;
    };
    const Case cases[] = {
        {"precision 0",
         [](KxZtoHeightsSheet& s) {
             s.SetActivePage(KxZtoHeightsSheet::kMethodPage);
             kxw::test::UiProbe(&s.m_page1).type(ZtoHPage1::kPrecisionId, QStringLiteral("0"));
         },
         ZtoHDialog::kNoPrecisionText, KxZtoHeightsSheet::kMethodPage},
        {"nothing chosen",
         [](KxZtoHeightsSheet& s) {
             s.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
             // The height differences are ticked when the dialog opens and the profiles are not,
             // so this one click leaves nothing to compute.
             kxw::test::UiProbe(&s.m_page2).click(ZtoHPage2::kHeightDiffsId);
         },
         ZtoHDialog::kNothingChosenText, KxZtoHeightsSheet::kProfilesPage},
    };
    ASSERT_TRUE(Preload("line.z"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZtoHDialog dialog(&data, 1, 1, 1);
        // No page has the index -1, so the comparison below fails if the handler never ran.
        int page = -1;
        QString button;
        modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            c.edit(SheetOf(d));
            d.click(IDOK);
            // Read after the refused OK and before closing: the click returns with the dialog
            // still open, and the page it has switched to is the result under test.
            page = SheetOf(d).GetActiveIndex();
            button = d.text(IDOK);
            d.close();
        });
        modal.onBoxId(c.text, 1);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(Asked(c.text));
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(button, QStringLiteral("OK")) << "the dialog stays idle";
        // The data object is shared by both cases, so a first case that evaluated something would
        // also spoil the start of the second.
        EXPECT_EQ(data.GetLine(0)->GetState(), 0) << "nothing was evaluated";
    }
}

TEST_F(KxZtoHeightsDialogTest, FilesWithSideShotsOfferOnlyTheReportsZeroAndI)
{
    const QStringList all{QStringLiteral("Kein Protokoll"), QStringLiteral("Einfaches Protokoll (I)"),
                          QStringLiteral("2-Skalen-Protokoll (II)")};
    // For the file with side shots the first two entries remain, "Kein Protokoll" and "Einfaches
    // Protokoll (I)".
    const std::pair<const char*, QStringList> cases[] = {{"line.z", all}, {"side.z", all.mid(0, 2)}};
    for (const auto& [file, offered] : cases) {
        SCOPED_TRACE(file);
        UseFile(file);
        QStringList items;
        modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            KxZtoHeightsSheet& sheet = SheetOf(d);
            sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
            items = kxw::test::UiProbe(&sheet.m_page2).comboItems(ZtoHPage2::kProtocolId);
            d.close();
        });
        bool identical = true;
        // This call opens the dialog and so fills items; the comparison of the items has to follow
        // it.
        EXPECT_FALSE(data.RunZtoHeights(&identical)) << "a closed dialog converts nothing";
        EXPECT_EQ(items, offered);
    }
}

TEST_F(KxZtoHeightsDialogTest, ARunStoresItsHeightsAsOneUndoStepAndEndsWith22104)
{
    // The height of A is the start of the computation: 100.000 plus the height difference of 1.556
    // gives the 101.556 expected for B.
    AddProjectPoint("A", 100.0);
    UseFile("line.z");
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
        kxw::test::UiProbe p2(&sheet.m_page2);
        // ASSERT_TRUE within a lambda leaves the lambda and not the test; the steps after it, OK
        // included, are then skipped.
        ASSERT_TRUE(p2.enabled(ZtoHPage2::kCalcHeightsId));
        EXPECT_FALSE(p2.enabled(ZtoHPage2::kTakeHeightsId)) << "storing follows computing";
        p2.click(ZtoHPage2::kCalcHeightsId);
        ASSERT_TRUE(p2.enabled(ZtoHPage2::kTakeHeightsId));
        p2.click(ZtoHPage2::kTakeHeightsId);
        d.click(IDOK);
    });
    modal.onBoxId(ZtoHDialog::kNoWarningsText, 1);
    // Starts with the opposite of the expected value, so the check below shows that the run wrote
    // it.
    bool identical = true;
    ASSERT_TRUE(data.RunZtoHeights(&identical));
    EXPECT_TRUE(Asked(ZtoHDialog::kNoWarningsText));
    EXPECT_FALSE(Asked(ZtoHDialog::kWarningsText));
    EXPECT_FALSE(identical);
    EXPECT_TRUE(data.GetCheckOption()) << "the forward and backward comparison is on by default";
    EXPECT_NEAR(ProjectHeight("B"), 101.556, 1e-9); // make-ztoh.py
    // Compared exactly: the height of the known point must come through the run unchanged.
    EXPECT_EQ(ProjectHeight("A"), 100.0);
    project.Undo();
    // B was new to the project, so after the undo it has no height again, while A, added before
    // the run, keeps its own.
    EXPECT_EQ(ProjectHeight("B"), 1e100) << "one undo removes every height of the run";
    EXPECT_EQ(ProjectHeight("A"), 100.0);
}

TEST_F(KxZtoHeightsDialogTest, TheCompareAndIdenticalOptionsReachTheCaller)
{
    UseFile("line.z");
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
        kxw::test::UiProbe p2(&sheet.m_page2);
        // The states found on opening are checked first because the clicks below toggle them:
        // compare goes from 1 to 0 and identical from 0 to 1.
        EXPECT_EQ(p2.check(ZtoHPage2::kCompareId), 1);
        EXPECT_EQ(p2.check(ZtoHPage2::kAddIdenticalId), 0);
        p2.click(ZtoHPage2::kCompareId);
        p2.click(ZtoHPage2::kAddIdenticalId);
        d.click(IDOK);
    });
    modal.onBoxId(ZtoHDialog::kNoWarningsText, 1);
    // Both values start opposite to what the dialog will hand back, so neither check can pass on
    // an untouched variable.
    data.SetCheckOption(true);
    bool identical = false;
    ASSERT_TRUE(data.RunZtoHeights(&identical));
    EXPECT_TRUE(identical);
    EXPECT_FALSE(data.GetCheckOption()) << "the forward and backward comparison was switched off";
    // Shows that the line was evaluated although the project holds no known height; height
    // differences alone need none.
    EXPECT_EQ(data.GetLine(0)->GetPart(0)->GetState(), KxNivPart::kEvaluated);
}

TEST_F(KxZtoHeightsDialogTest, TheTitlePagesShowWhatWasStoredAndTitleTheList)
{
    ASSERT_TRUE(Preload("line.z"));
    // Index of the title page whose controls are probed through m_project.
    const int projectPage = 3;
    {
        // The inner block destroys the first dialog before the second is built, so the title can
        // reach the second only by way of what was stored.
        ZtoHDialog first(&data, 1, 0, 1);
        modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            KxZtoHeightsSheet& sheet = SheetOf(d);
            sheet.SetActivePage(projectPage);
            kxw::test::UiProbe title(&sheet.m_project);
            // The rows of the page have consecutive ids: description and entry of row 3 lie 3
            // above their base ids. Row 1, "Objekt", is the one edited.
            EXPECT_EQ(title.text(KxNivReportPageX::kDescriptionId + 3), QStringLiteral("Lagesystem"));
            EXPECT_EQ(title.text(KxNivReportPageX::kEntryId + 3), QStringLiteral("GK"));
            title.type(KxNivReportPageX::kEntryId + 1, QStringLiteral("Neubau Nord"));
            d.click(IDOK);
        });
        modal.onBoxId(ZtoHDialog::kNoWarningsText, 1);
        ASSERT_EQ(first.DoModal(), IDOK);
    }
    EXPECT_TRUE(ListText().contains(QStringLiteral("Neubau Nord"))) << "the run header carries the title";
    ZtoHDialog second(&data, 1, 0, 1);
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(projectPage);
        kxw::test::UiProbe title(&sheet.m_project);
        EXPECT_EQ(title.text(KxNivReportPageX::kDescriptionId + 1), QStringLiteral("Objekt"));
        EXPECT_EQ(title.text(KxNivReportPageX::kEntryId + 1), QStringLiteral("Neubau Nord"));
        d.close();
    });
    EXPECT_EQ(second.DoModal(), IDCANCEL);
}

// Presses the button twice, the second time while the run is under way, and confirms the question
// whether to stop.
TEST_F(KxZtoHeightsDialogTest, AStoppedRunClosesTheDialogAndHandsNothingOn)
{
    AddProjectPoint("A", 100.0);
    UseFile("line.z");
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
        kxw::test::UiProbe p2(&sheet.m_page2);
        p2.click(ZtoHPage2::kCalcHeightsId);
        p2.click(ZtoHPage2::kTakeHeightsId);
        // The second press reaches the dialog while the run lets its messages through; the button reads "Abbrechen".
        d.dialog()->SetForegroundWindow();
        // PostMessage only queues the press, whereas click below carries out the run before it
        // returns. The press must therefore be posted first; it is delivered when the run handles
        // its messages. Posted after the click, it would come too late to stop anything.
        d.dialog()->PostMessage(kxm::WM_COMMAND, kxw::MakeWParam(IDOK, kxm::BN_CLICKED), 0);
        d.click(IDOK);
    });
    modal.onBoxContaining(QStringLiteral("Soll der Prozess abgebrochen werden?"), 1);
    bool identical = true;
    EXPECT_FALSE(data.RunZtoHeights(&identical)) << "a stopped run is no conversion to take over";
    EXPECT_FALSE(Asked(ZtoHDialog::kWarningsText));
    EXPECT_FALSE(Asked(ZtoHDialog::kNoWarningsText));
    // The same settings store 101.556 for B in a complete run, so 1e100 shows that the stop came
    // before storing.
    EXPECT_EQ(ProjectHeight("B"), 1e100) << "stopped before the heights were stored";
}

TEST_F(KxZtoHeightsDialogTest, TheMethodPageListsTheUsedAndTheUndefinedStaves)
{
    ASSERT_TRUE(Preload("line.z"));
    // The list holds staff numbers with a sign. The page shows -7 as 7, and as 7 is not among the
    // staves of the data it appears in the second text too, while 0 does not.
    KxIntArray used;
    used.Add(std::int64_t(0));
    used.Add(std::int64_t(-7)); // an inverted staff keeps its number
    ZtoHDialog dialog(&data, 1, 0, 1);
    dialog.SetStaves(data.GetStaves(), &used);
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kMethodPage);
        kxw::test::UiProbe p1(&sheet.m_page1);
        EXPECT_EQ(p1.text(ZtoHPage1::kUsedStavesId), QStringLiteral("Verwendet wurde(n): Nr. 0, 7"));
        EXPECT_EQ(p1.text(ZtoHPage1::kUndefinedStavesId), QStringLiteral("Noch nicht definiert: Nr. 7"));
        EXPECT_EQ(p1.text(ZtoHPage1::kFormulaId), QStringLiteral("0.0060 + 0.000200*Sqrt(L[km])"));
        d.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(KxZtoHeightsDialogTest, WithoutProjectHeightsNoHeightsAndNoProfiles)
{
    ASSERT_TRUE(Preload("line.z"));
    // The second argument, 0, says that there are no project heights. The third still asks for
    // profiles, yet their controls must stay disabled.
    ZtoHDialog dialog(&data, 0, 1, 1);
    modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
        KxZtoHeightsSheet& sheet = SheetOf(d);
        sheet.SetActivePage(KxZtoHeightsSheet::kHeightDiffsPage);
        kxw::test::UiProbe p2(&sheet.m_page2);
        EXPECT_FALSE(p2.enabled(ZtoHPage2::kCalcHeightsId));
        EXPECT_FALSE(p2.enabled(ZtoHPage2::kTakeHeightsId));
        // The report choice belongs to the height differences, which need no project heights, so
        // it stays enabled.
        EXPECT_TRUE(p2.enabled(ZtoHPage2::kProtocolId));
        sheet.SetActivePage(KxZtoHeightsSheet::kProfilesPage);
        kxw::test::UiProbe p3(&sheet.m_page3);
        for (int id : {ZtoHPage3::kProfilesId, ZtoHPage3::kNearAxisId, ZtoHPage3::kNearAxisTextId})
            EXPECT_FALSE(p3.enabled(id)) << id;
        d.close();
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// Three openings build on one another: each expects the option and distance that the one before it
// stored, so their order matters.
TEST_F(KxZtoHeightsDialogTest, TheAxisOptionKeepsItsDistanceWhenSwitchedOff)
{
    ASSERT_TRUE(Preload("line.z"));
    // Each open: the profile page's axis option and distance as found, then the edit; only height differences run.
    const auto open = [&](int nearAxis, double distance, const std::function<void(kxw::test::UiProbe&)>& edit) {
        ZtoHDialog dialog(&data, 1, 1, 1);
        modal.onModal(ZtoHDialog::kTemplateId, [&](kxw::test::UiProbe& d) {
            KxZtoHeightsSheet& sheet = SheetOf(d);
            sheet.SetActivePage(KxZtoHeightsSheet::kProfilesPage);
            kxw::test::UiProbe p3(&sheet.m_page3);
            // The axis controls can be edited only while profiles are ticked. The second click on
            // the same box, after the edit, unticks it so that the run makes no profiles.
            p3.click(ZtoHPage3::kProfilesId);
            EXPECT_TRUE(p3.enabled(ZtoHPage3::kNearAxisTextId));
            EXPECT_EQ(p3.check(ZtoHPage3::kNearAxisId), nearAxis);
            // Compared as a number, so the way the field formats its digits does not matter.
            EXPECT_DOUBLE_EQ(p3.text(ZtoHPage3::kNearAxisTextId).toDouble(), distance);
            edit(p3);
            p3.click(ZtoHPage3::kProfilesId);
            d.click(IDOK);
        });
        // How the run ends is of no interest here, so whichever message box appears is answered.
        modal.onAnyBox(1);
        EXPECT_EQ(dialog.DoModal(), IDOK);
    };
    const auto axisTolerance = [this] {
        const QStringList lines = SettingsLines(QStringLiteral("ZtoHeightsDialog")).filter(QStringLiteral("AXTOL="));
        // Without such a line the result is empty, which fails the comparison with a clear
        // difference.
        return lines.isEmpty() ? QString() : lines.last().trimmed();
    };
    open(1, 0.1, [](kxw::test::UiProbe& p3) { p3.type(ZtoHPage3::kNearAxisTextId, QStringLiteral("0.25")); });
    EXPECT_EQ(axisTolerance(), QStringLiteral("AXTOL=0.25"));
    // The sign carries the option and the amount the distance: switched off, 0.25 is stored as
    // -0.25. The next opening must show the box unticked and the distance still as 0.25, and
    // ticking it again stores 0.25.
    open(1, 0.25, [](kxw::test::UiProbe& p3) { p3.click(ZtoHPage3::kNearAxisId); });
    EXPECT_EQ(axisTolerance(), QStringLiteral("AXTOL=-0.25")) << "switched off, the distance is kept";
    open(0, 0.25, [](kxw::test::UiProbe& p3) { p3.click(ZtoHPage3::kNearAxisId); });
    EXPECT_EQ(axisTolerance(), QStringLiteral("AXTOL=0.25"));
}
