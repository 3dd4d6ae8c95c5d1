// The line import offscreen on a project with a model of a 6 x 6 grid 10 m apart on the plane
// z = 100 + 0.01 x + 0.02 y (points G1 to G36, G1 at (0, 0), G36 at (50, 50)) and polylines through its points: the
// crossing check between the lines, each kind going in with its line bits, and the one sum report of a run.

#include "linetasks/ui/KxLineImportDialog.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "api/KxProject.h"
#include "dtm/KxDtmCore.h"
#include "facade/KxDtmFacade.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace kxlineimportdialogtest
{
class KxLineImportDialogTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        for (int k = 0; k < 36; ++k) {
            // The column is k % 6 and the row k / 6 in whole numbers: k = 22 gives G23 at x = 40,
            // y = 30 with the height 100 + 0.4 + 0.6 = 101.
            const double x = 10.0 * (k % 6), y = 10.0 * (k / 6);
            // Names are padded on the left to 16 characters here, while the tests look points up
            // by the bare name such as "G8".
            const std::u16string text = QStringLiteral("G%1").arg(k + 1).rightJustified(16, u' ').toStdU16String();
            project->GetPointArray()->AddPoint(text.c_str(), 7, x, y, 100.0 + 0.01 * x + 0.02 * y, nullptr, nullptr, -1,
                                               nullptr, 1);
        }
        dtm = dynamic_cast<KxDtmFacade*>(project->MakeFacade(KxCoorFacadeKind::Dtm));
        ASSERT_NE(dtm, nullptr);
        std::vector<std::int64_t> all(36);
        for (std::int64_t k = 0; k < 36; ++k)
            all[std::size_t(k)] = k;
        // A recorder of its own takes whatever the triangulation reports, so that the member
        // feedback is still empty when a test begins and its exact counts hold.
        KxRecordingFeedback silent;
        ASSERT_EQ(dtm->Triangulate(all.data(), 36, 0, silent), 1);
    }
    // Runs after a failed assertion too, even one in SetUp; host.task may then still be null,
    // which delete accepts. The dialog goes first, while its host is still the main window, and
    // the event rounds then let work queued by its end run before the members are destroyed.
    void TearDown() override
    {
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        QDir::setCurrent(previousFolder);
    }
    std::int64_t P(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // Turns the project's index into the model's point number: the subset counts from 0 and the
    // model from 1, hence the + 1.
    std::int64_t N(const char* name) { return project->GetPointArray()->DtmSubset().GetIndex(P(name)) + 1; }
    // The order of the names is the order of the legs, and a closed line has to name its first
    // point again at the end. A failed assertion in here leaves only this helper, not the calling
    // test.
    void Polyline(const char* name, std::initializer_list<const char*> points)
    {
        std::vector<std::int64_t> indices;
        for (const char* point : points)
            indices.push_back(P(point));
        ASSERT_GE(project->AddPolyline(QString::fromLatin1(name), indices.data(), std::int64_t(indices.size())), 0)
            << name;
    }
    // Hands the new dialog to host.task, which TearDown deletes. Call it once per test: a second
    // call would overwrite the pointer to the first dialog. The recorder is set before the caller
    // sends any message, so that the questions of the run reach it.
    KxLineImportDialog* Start(int kind)
    {
        auto* dialog = new KxLineImportDialog(&host, project.base(), *dtm, kind);
        host.task = dialog;
        dialog->SetFeedback(&feedback);
        return dialog;
    }
    /// Ticks every row and presses OK.
    void ImportAll(KxLineImportDialog* dialog)
    {
        KxListCtrl* list = dialog->LineList();
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < list->GetItemCount(); ++row)
            list->SetCheck(row, 1);
        // The callers look at host.ended and the model directly after this, so the whole run has
        // to take place within the call.
        dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    }
    // Gives -1 when the two points are not joined by an edge, which keeps a missing edge apart
    // from an edge whose information is 0. The order of a and b follows the calling test's leg.
    std::int64_t InfoOf(const char* a, const char* b)
    {
        KxDtmBase* base = dtm->GetDtmBase();
        const std::int64_t line = base->GetLineIndex(N(a), N(b));
        return line > 0 ? base->GetLineInfo(line) : -1;
    }
    /// The information of whichever diagonal of the grid square (a, b, c, d) the model holds.
    std::int64_t DiagonalOf(const char* a, const char* b, const char* c, const char* d)
    {
        // The corners are given going round the square, so a-c and b-d are its diagonals. The four
        // corners of a square lie on one circle, so a triangulation may pick either: for G1 G2 G8
        // G7 it is G1-G8 or G2-G7. With neither present the result is -1.
        const std::int64_t first = InfoOf(a, c);
        return first >= 0 ? first : InfoOf(b, d);
    }
    QStringList Asked() const
    {
        QStringList texts;
        for (const auto& q : feedback.Questions())
            texts << q.question.Formatted();
        return texts;
    }

    // Taken when the fixture is constructed, before SetUp installs anything, so TearDown can go
    // back to the folder the process started in.
    QString previousFolder = QDir::currentPath();
    // Declared ahead of app, host and project: members are destroyed in reverse order, so the
    // folder is removed only after these are gone.
    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    KxTestProject project;
    KxDtmFacade* dtm = nullptr;
    KxRecordingFeedback feedback;
};

TEST_F(KxLineImportDialogTest, TheListShowsEachPolylineWithCodePointsHeightsAndArcs)
{
    Polyline("A", {"G8", "G23"});
    Polyline("Ring", {"G15", "G16", "G22", "G15"});
    // Has to come before Start, because the dialog takes over the active line when it is made.
    // Index 1 is Ring, the second polyline added.
    project->ActivateLineAt(1);
    KxLineImportDialog* dialog = Start(KxLineImportDialog::kRidges);
    KxListCtrl* list = dialog->LineList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0).trimmed(), QStringLiteral("A"));
    // Ring has three different points, but the closing G15 counts again, which makes 4.
    EXPECT_EQ(list->GetItemText(1, 2).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(list->GetItemText(1, 3).trimmed(), QStringLiteral("x"));
    EXPECT_EQ(list->GetItemText(1, 4).trimmed(), QStringLiteral("0"));
    // The active line is ticked and current; OK without a ticked line only says so.
    EXPECT_EQ(list->GetCheck(0), 0);
    EXPECT_EQ(list->GetCheck(1), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    list->SetCheck(1, 0);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_FALSE(host.ended);
    ASSERT_EQ(Asked().size(), 1);
    EXPECT_TRUE(Asked().front().startsWith(QString::fromUtf8("Es wurde keine Linie ausgewählt.")));
}

TEST_F(KxLineImportDialogTest, TwoLinesCrossingBetweenTheirPointsAreListedAndASharedPointIsNoCrossing)
{
    // A (10, 10)-(40, 30) and B (30, 10)-(20, 30) cross at (25, 20); C and D share G28.
    Polyline("A", {"G8", "G23"});
    Polyline("B", {"G10", "G21"});
    Polyline("C", {"G26", "G28"});
    Polyline("D", {"G28", "G34"});
    // Answers every question of the run with -2, so the question about the crossing is declined
    // and the import stops there.
    feedback.SetDefaultAnswer(-2);
    KxLineImportDialog* dialog = Start(KxLineImportDialog::kRidges);
    ImportAll(dialog);
    EXPECT_FALSE(host.ended) << "\"Lieber nicht\" keeps the task open";
    const QStringList notes = feedback.Notes();
    // One heading, one line of column titles and one row per crossing: the 3 notes also prove that
    // the shared point G28 of C and D gave no row.
    ASSERT_EQ(notes.size(), 3) << notes.join(u'\n').toStdString();
    EXPECT_TRUE(
        notes[0].startsWith(QStringLiteral("LineDlg: Die in das DGM zu importierenden Linien schneiden sich.")));
    EXPECT_EQ(notes[1], QStringLiteral("LineDlg: Erste Linie      Zweite Linie     Schnittpunkt (Rechts, Hoch)"));
    EXPECT_EQ(notes[2], QStringLiteral("LineDlg: A                B                      25.000       20.000"));
    ASSERT_EQ(Asked().size(), 1);
    EXPECT_TRUE(Asked().front().startsWith(QStringLiteral("Die zu importierenden Linien schneiden sich (1 Schnitt")));
    ASSERT_EQ(dialog->CrossingsX().GetSize(), 1);
    EXPECT_NEAR(dialog->CrossingsX()[0], 25.0, 1e-9);
    EXPECT_NEAR(dialog->CrossingsY()[0], 20.0, 1e-9);
    EXPECT_EQ(InfoOf("G8", "G23"), -1) << "nothing was imported";
}

TEST_F(KxLineImportDialogTest, OverAThousandLinesTheCrossingCheckIsOfferedAndNeinSkipsIt)
{
    Polyline("A", {"G8", "G23"});
    Polyline("B", {"G10", "G21"});
    // 999 short lines side by side on y = -100, none touching another.
    for (int k = 0; k < 999; ++k) {
        // The count before adding is the index of the first new point, and the second follows at
        // first + 1. The count also numbers the names, S36 and S37 for the first line, so none
        // repeats.
        const std::int64_t first = project->GetPointArray()->GetCount();
        for (const double x : {10.0 * k, 10.0 * k + 5.0}) {
            const std::u16string text = QStringLiteral("S%1")
                                            .arg(project->GetPointArray()->GetCount())
                                            .rightJustified(16, u' ')
                                            .toStdU16String();
            project->GetPointArray()->AddPoint(text.c_str(), 7, x, -100.0, 100.0, nullptr, nullptr, -1, nullptr, 1);
        }
        const std::int64_t ends[2] = {first, first + 1};
        ASSERT_GE(project->AddPolyline(QString(), ends, 2), 0);
    }
    KxLineImportDialog* dialog = Start(KxLineImportDialog::kRidges);
    KxListCtrl* list = dialog->LineList();
    // The rows are ticked without pressing OK, so that the check can be called directly and its
    // return value read.
    for (int row = 0; row < list->GetItemCount(); ++row)
        list->SetCheck(row, 1);
    feedback.AnswerNext(-2);
    EXPECT_EQ(dialog->CheckLineCrossings(-1), 0) << "\"Nein\" goes on without the check";
    ASSERT_EQ(Asked().size(), 1);
    EXPECT_TRUE(Asked().front().startsWith(QStringLiteral("Sollen die Linien auf gegenseitige Schnitte")));
    EXPECT_TRUE(feedback.Notes().isEmpty());
    EXPECT_EQ(dialog->CrossingsX().GetSize(), 0);

    // Two answers are lined up in the order of the questions: 1 lets the check run, -2 then
    // declines to go on with the crossing it finds.
    feedback.AnswerNext(1);
    feedback.AnswerNext(-2);
    EXPECT_NE(dialog->CheckLineCrossings(-1), 0) << "\"Lieber nicht\" after the check stops";
    ASSERT_EQ(dialog->CrossingsX().GetSize(), 1);
    EXPECT_NEAR(dialog->CrossingsX()[0], 25.0, 1e-9);
    // The declined check above left no notes, so all 3 come from this second call.
    EXPECT_EQ(feedback.Notes().size(), 3);
}

TEST_F(KxLineImportDialogTest, OneUndoTakesBackTheWholeImport)
{
    // Copies the table, five numbers to a line, because the pointer leads into the model that the
    // import is about to change. The model is fetched anew on each call, so the copy after the
    // undo shows its state at that time.
    auto lineTable = [this] {
        std::int64_t count = 0;
        const std::int64_t* table = dtm->GetDtmBase()->GetLineTable(&count);
        return std::vector<std::int64_t>(table, table + 5 * count);
    };
    Polyline("A", {"G8", "G23"});
    Polyline("C", {"G26", "G28", "G34"});
    const std::vector<std::int64_t> before = lineTable();
    KxLineImportDialog* dialog = Start(KxLineImportDialog::kRidges);
    ImportAll(dialog);
    // Needed before the undo: had the import not run, the table would equal the earlier copy
    // anyway and the comparison would show nothing.
    ASSERT_TRUE(host.ended);
    EXPECT_EQ(InfoOf("G8", "G23") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    EXPECT_EQ(InfoOf("G28", "G34") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    project.Undo();
    EXPECT_EQ(lineTable(), before);
}

// One kind of line with what the model must hold after its import. The edge first-second need not
// be a whole leg: the border's leg G8-G11 passes through G9 and G10, so its edge to look at is
// G8-G9.
struct KxLineImportKindCase
{
    const char* name;
    int kind;
    std::vector<const char*> points;
    const char* first;
    const char* second;
    std::int64_t bits;
    /// The bits of the grid square G1 G2 G8 G7 outside the border and of the square G15 G16 G22 G21 in the hole.
    std::int64_t outside;
    std::int64_t inHole;
};

// The position in this table is the test parameter, so a new case also needs a larger upper bound
// in the Range of the instantiation.
const KxLineImportKindCase kLineImportKindCases[] = {
    {"border",
     KxLineImportDialog::kBorders,
     {"G8", "G11", "G29", "G26", "G8"},
     "G8",
     "G9",
     KxDtmCore::kOuterBorder,
     KxDtmCore::kOutside,
     0},
    {"hole",
     KxLineImportDialog::kHoles,
     {"G15", "G16", "G22", "G21", "G15"},
     "G15",
     "G16",
     KxDtmCore::kHoleBorder,
     0,
     KxDtmCore::kInHole},
    {"breakline", KxLineImportDialog::kRidges, {"G8", "G23"}, "G8", "G23", KxDtmCore::kBreakLine, 0, 0},
    {"other", KxLineImportDialog::kOtherLines, {"G8", "G17"}, "G8", "G17", 0, 0, 0},
};

class KxLineImportKinds : public KxLineImportDialogTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(KxLineImportKinds, TheOnlyLineIsTickedAndGoesInWithTheBitsOfItsKind)
{
    const KxLineImportKindCase& c = kLineImportKindCases[GetParam()];
    // Only the border case starts from a model cleared of borders, so that the outer border found
    // afterwards is the imported one.
    if (c.kind == KxLineImportDialog::kBorders) dtm->RemoveAllBorders(0, 0);
    std::vector<std::int64_t> indices;
    for (const char* point : c.points)
        indices.push_back(P(point));
    ASSERT_GE(project->AddPolyline(QString(), indices.data(), std::int64_t(indices.size())), 0);
    KxLineImportDialog* dialog = Start(c.kind);
    // No line was activated and no row ticked by the test: a single polyline comes up ticked by
    // itself, so IDOK can be sent straight away.
    EXPECT_EQ(dialog->LineList()->GetCheck(0), 1);
    dialog->SendMessage(kxm::WM_COMMAND, kxw::WPARAM(IDOK), 0);
    EXPECT_TRUE(host.ended) << Asked().join(u'\n').toStdString() << feedback.Notes().join(u'\n').toStdString();
    // The information may hold other bits as well. Masking with all three kinds checks that the
    // right bit is set and the other two are not; for "other" none may be.
    const std::int64_t kindBits = KxDtmCore::kOuterBorder | KxDtmCore::kHoleBorder | KxDtmCore::kBreakLine;
    const std::int64_t info = InfoOf(c.first, c.second);
    ASSERT_GE(info, 0) << "the leg is an edge of the model";
    EXPECT_EQ(info & kindBits, c.bits);
    const std::int64_t outsideDiagonal = DiagonalOf("G1", "G2", "G8", "G7");
    const std::int64_t holeDiagonal = DiagonalOf("G15", "G16", "G22", "G21");
    // A missing diagonal gives -1, in which every bit is set and which would pass for kOutside or
    // kInHole, so it is ruled out before the bits are compared.
    ASSERT_GE(outsideDiagonal, 0);
    ASSERT_GE(holeDiagonal, 0);
    EXPECT_EQ(outsideDiagonal & KxDtmCore::kOutside, c.outside);
    EXPECT_EQ(holeDiagonal & KxDtmCore::kInHole, c.inHole);
    EXPECT_TRUE(Asked().filter(QStringLiteral("Fehler aufgetreten")).isEmpty());
}

// Range leaves out its end, giving 0 to 3, and the case name becomes the last part of the test's
// name, so it must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(EveryKind, KxLineImportKinds, ::testing::Range(0, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kLineImportKindCases[info.param].name);
                         });

TEST_F(KxLineImportDialogTest, AnOpenHoleWhoseClosingIsDeclinedIsOneErrorOfOneSumReport)
{
    Polyline("Open", {"G15", "G16", "G22", "G21"});
    // Shares G16 with the open line, which is a touch and no crossing. A question about crossings
    // would get the same -2 and keep the task open, so host.ended below also shows that none was
    // asked.
    Polyline("Closed", {"G10", "G11", "G17", "G16", "G10"});
    // 16273 for the open hole: "&Nein".
    feedback.SetDefaultAnswer(-2);
    KxLineImportDialog* dialog = Start(KxLineImportDialog::kHoles);
    ImportAll(dialog);
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(feedback.Notes().contains(QStringLiteral(
        "LineDlg: Die Linie Open ist nicht geschlossen und wird daher nicht als Aussparungsfläche importiert.")))
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(InfoOf("G10", "G11") & KxDtmCore::kHoleBorder, KxDtmCore::kHoleBorder);
    EXPECT_EQ(InfoOf("G15", "G16") & KxDtmCore::kHoleBorder, 0);
    // Counts every report instead of looking for one, so that a separate report for each line
    // would fail here.
    int reports = 0;
    for (const QString& text : Asked())
        if (text.startsWith(QStringLiteral("Beim Import der Linien sind"))) {
            ++reports;
            EXPECT_TRUE(text.startsWith(QStringLiteral("Beim Import der Linien sind 1 Fehler aufgetreten.")));
        }
    EXPECT_EQ(reports, 1) << Asked().join(u'\n').toStdString();
}
} // namespace kxlineimportdialogtest

namespace kxlineimportdialogtest
{
TEST_F(KxLineImportDialogTest, ABreaklineCrossingItselfIsOneErrorAndTheOtherLinesGoIn)
{
    // A bow tie: its third leg G10 -> G20 crosses its first G8 -> G22 at (20, 20), which is G15; the check runs on
    // the list as converted, before G15 would be taken in as a touching point.
    Polyline("Bow", {"G8", "G22", "G10", "G20"});
    // Lies on y = 50, clear of the bow tie, which reaches only up to y = 30, so the two lines have
    // nothing to do with each other.
    Polyline("Top", {"G31", "G32", "G33"});
    KxLineImportDialog* dialog = Start(KxLineImportDialog::kRidges);
    ImportAll(dialog);
    EXPECT_TRUE(host.ended);
    EXPECT_TRUE(feedback.Notes().contains(
        QStringLiteral("LineDlg: Die Linie Bow schneidet sich selbst und wird daher nicht in das DGM importiert.")))
        << feedback.Notes().join(u'\n').toStdString();
    EXPECT_EQ(InfoOf("G31", "G32") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    EXPECT_EQ(InfoOf("G32", "G33") & KxDtmCore::kBreakLine, KxDtmCore::kBreakLine);
    // The crossing line's second leg G22 -> G10 runs over the grid lines G22 - G16 - G10: neither carries the bit.
    for (const auto& [from, to] : {std::pair{"G22", "G16"}, std::pair{"G16", "G10"}}) {
        const std::int64_t info = InfoOf(from, to);
        ASSERT_GE(info, 0) << from << " - " << to << " is an edge of the grid's model";
        EXPECT_EQ(info & KxDtmCore::kBreakLine, 0) << from << " - " << to;
    }
    // The text carries the count, so this fails both when the report comes twice and when Top is
    // counted as an error too.
    EXPECT_EQ(Asked().filter(QStringLiteral("Beim Import der Linien sind 1 Fehler aufgetreten.")).size(), 1)
        << Asked().join(u'\n').toStdString();
}
} // namespace kxlineimportdialogtest
