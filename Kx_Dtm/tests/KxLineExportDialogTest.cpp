// Model lines into project polylines: the chains cover every visible line once and run end to end (checked against
// the line table here), the model keeps no line marks while the task is open, the list names the chains per kind and
// lists the single lines once, a click with CTRL ticks a whole breakline, and OK makes the ticked chains polylines
// with their edited names and codes in one undo step - or says that nothing was done and stays open. A single
// model line copied into the project takes the name and object type of its dialog, in one undo step.

#include "linetasks/ui/KxLineExportDialog.h"
#include "KxDtmNewModelProject.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmLineNameDecision.h"
#include "framework/ui/KxWinApp.h"
#include "linetasks/KxDtmLineExport.h"
#include "list/ui/KxListCtrl.h"
#include "model/KxDtmBase.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "tests/KxTestInstallation.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace kxlineexportdialogtest
{
using D = KxLineExportDialog;

/// The project with the polylines that the task adds and the undo groups around them.
class ExportProject : public KxDtmNewModelProject
{
public:
    // Writes the call into the log as words separated by blanks: line, name, typed or untyped, the
    // point names, lock and its value. The tests count and compare these words, so a change of the
    // format changes their expected numbers.
    std::int64_t AddNamedTaskPolyline(const QString& name, const std::int64_t* p, std::int64_t count,
                                      const tag_OBJINFO& info) override
    {
        QStringList text{name, info.pObjType ? QStringLiteral("typed") : QStringLiteral("untyped")};
        for (std::int64_t k = 0; k < count; ++k)
            text << points.GetName(p[k]).trimmed();
        // The edit lock is logged as it stands during the call, which lets a test see that it was
        // lifted while the polyline was added.
        log << QStringLiteral("line %1 lock %2").arg(text.join(u' ')).arg(editLock);
        // The entry was just appended, so the result is at least 1.
        return static_cast<std::int64_t>(log.size());
    }
    // The start and end of the undo group go into the same log as the polylines, so the log's
    // order shows whether the polylines were added inside one group.
    int StartUndoGroup(std::int64_t, std::uint64_t) override
    {
        log << QStringLiteral("group");
        return 1;
    }
    int CloseUndoGroup() override
    {
        log << QStringLiteral("close");
        return 1;
    }
    QStringList log;
};

// Works on a grid of 6 by 6 points, 10 m apart, triangulated and with its outer border marked.
// Further borders and breaklines are added by the tests that need them, before they open the
// dialog. The fixture owns the task in host.task and deletes it in Start or TearDown.
class KxLineExportDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        ASSERT_TRUE(temp.isValid());
        ASSERT_FALSE(kxtest::InstallWithDataFolders(app, temp.path() + u'/').work.isEmpty());
        app.GetPersist()->ResetChain();
        host.Create(new QWidget);
        app.SetMainWnd(&host);
        project.AddGrid();
        // Store indices 0 to 35, the 6 x 6 grid points that are triangulated together.
        std::vector<std::int64_t> all(36);
        for (std::int64_t k = 0; k < 36; ++k)
            all[static_cast<std::size_t>(k)] = k;
        KxRecordingFeedback feedback;
        ASSERT_EQ(project.Dtm()->Triangulate(all.data(), 36, 0, feedback), 1);
        // The outer border along the grid's hull.
        for (int k = 0; k < 5; ++k) {
            // One leg on each of the four sides per pass, so five passes mark the 20 lines of the
            // closed border ring.
            Mark({10 * k, 0}, {10 * k + 10, 0}, KxDtmCore::kOuterBorder);
            Mark({50, 10 * k}, {50, 10 * k + 10}, KxDtmCore::kOuterBorder);
            Mark({10 * k, 50}, {10 * k + 10, 50}, KxDtmCore::kOuterBorder);
            Mark({0, 10 * k}, {0, 10 * k + 10}, KxDtmCore::kOuterBorder);
        }
        project.locked = 0;
    }
    void TearDown() override
    {
        // The key state is shared by the whole process; a CTRL key left down would change the
        // clicks of the tests that follow.
        kxw::KeyState::Instance().Reset();
        // The dialog holds a reference to the project's model, so it has to go before the
        // fixture's members are destroyed. The events still queued are then handled while the
        // application and the host exist.
        delete host.task;
        host.task = nullptr;
        app.SetMainWnd(nullptr);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The former working folder is set again before temp removes its directory on destruction.
        QDir::setCurrent(previousFolder);
    }

    KxDtmBase& Model() { return *project.Dtm()->GetDtmBase(); }
    /// The store index of the grid node at (x, y).
    static std::int64_t Node(int x, int y) { return x / 10 + 6 * (y / 10); }
    /// The 0-based row of the line between the grid nodes; -1 when there is none.
    std::int64_t Row(std::pair<int, int> a, std::pair<int, int> b)
    {
        std::int64_t count = 0;
        // A table row has five values: the first two are the point numbers of the line's ends, the
        // fifth holds its info bits.
        const std::int64_t* table = Model().GetLineTable(&count);
        const std::int64_t p = Node(a.first, a.second), q = Node(b.first, b.second);
        for (std::int64_t row = 0; row < count; ++row) {
            // Point numbers in the table count from 1, GetRealIndex takes them from 0 and gives
            // the store index that Node calculates.
            const std::int64_t from = Model().GetRealIndex(table[5 * row] - 1);
            const std::int64_t to = Model().GetRealIndex(table[5 * row + 1] - 1);
            // The direction in which a line is stored is not known here, so both orders of its
            // ends match.
            if ((from == p && to == q) || (from == q && to == p)) return row;
        }
        return -1;
    }
    void Mark(std::pair<int, int> a, std::pair<int, int> b, std::int64_t bits)
    {
        const std::int64_t row = Row(a, b);
        // A failed assertion leaves Mark alone, not the test that called it; the message therefore
        // names the ends of the line.
        ASSERT_GE(row, 0) << a.first << "," << a.second << " - " << b.first << "," << b.second;
        std::int64_t count = 0;
        // The new bits are joined to those already set, so a line can carry several marks.
        project.Dtm()->SetLineInfo(row, Model().GetLineTable(&count)[5 * row + 4] | bits, 0);
    }
    /// A hole around the cell from (20, 20) to (30, 30), the lines inside it hidden, and two breaklines: three
    /// legs along y = 40 from x = 10 to 40 and one leg from (10, 10) to (10, 20).
    void AddHoleAndRidges()
    {
        Mark({20, 20}, {30, 20}, KxDtmCore::kHoleBorder);
        Mark({30, 20}, {30, 30}, KxDtmCore::kHoleBorder);
        Mark({30, 30}, {20, 30}, KxDtmCore::kHoleBorder);
        Mark({20, 30}, {20, 20}, KxDtmCore::kHoleBorder);
        // Both diagonals of a square cell are equally long and the triangulation may have drawn
        // either, so the one that exists is looked up.
        const std::int64_t diagonal = Row({20, 20}, {30, 30}) >= 0 ? Row({20, 20}, {30, 30}) : Row({30, 20}, {20, 30});
        ASSERT_GE(diagonal, 0);
        // 0x20 is among the bits 0x30 by which the chain test below recognises a line that is not
        // visible.
        project.Dtm()->SetLineInfo(diagonal, 0x20, 0);
        for (int x = 10; x < 40; x += 10)
            Mark({x, 40}, {x + 10, 40}, KxDtmCore::kBreakLine);
        Mark({10, 10}, {10, 20}, KxDtmCore::kBreakLine);
    }

    // Opens the task on the model as it is now. A former task is deleted first, and its queued
    // events are handled before the new dialog is created.
    D* Start()
    {
        delete host.task;
        host.task = nullptr;
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        auto* dialog = new D(&host, nullptr, *project.Dtm());
        host.task = dialog;
        return dialog;
    }
    // SendMessage returns after the command has been handled, so the tests can check its result at
    // once.
    static void Press(D& dialog, int id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    static void Click(D& dialog, int id)
    {
        // The command alone does not change the check box. Its state is switched first, as a real
        // click would do, and the dialog then reads the new state.
        dialog.CheckDlgButton(id, dialog.IsDlgButtonChecked(id) ? 0 : 1);
        Press(dialog, id);
    }
    /// The list's rows as "from to name code", with the check mark in front when set.
    static QStringList Rows(D& dialog)
    {
        QStringList rows;
        KxListCtrl& list = *dialog.List();
        for (int row = 0; row < list.GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < 4; ++column)
                cells << list.GetItemText(row, column);
            // Trimming drops the blank left by an empty code, so the name is the last word of a
            // row without a code. The tests that take the last word rely on this.
            rows << (list.GetCheck(row) ? QStringLiteral("x ") : QString()) + cells.join(u' ').trimmed();
        }
        return rows;
    }
    std::int64_t MarkedLines()
    {
        std::int64_t count = 0, marked = 0;
        const std::int64_t* table = Model().GetLineTable(&count);
        for (std::int64_t row = 0; row < count; ++row)
            if (table[5 * row + 4] & KxDtmCore::kMark) ++marked;
        return marked;
    }

    QString previousFolder = QDir::currentPath();
    QTemporaryDir temp;
    KxWinApp app;
    KxDtmTaskHost host;
    ExportProject project;
    kxw::test::ModalDriver modal;
};

TEST_F(KxLineExportDialogTest, EveryVisibleLineIsInOneChainAndTheChainsRunEndToEnd)
{
    AddHoleAndRidges();
    // The chains are built here without the dialog, directly on the model.
    KxDtmLineExport chains(Model());
    KxRecordingFeedback feedback;
    ASSERT_TRUE(chains.Build(feedback));
    EXPECT_EQ(MarkedLines(), 0) << "the marks are cleared once the chains are built";
    std::int64_t count = 0;
    const std::int64_t* table = Model().GetLineTable(&count);
    // The kind is worked out here independently of the class under test. The order of the checks
    // matters: a hidden line has no kind whatever else it carries, and a border bit takes
    // precedence over a breakline bit.
    const auto kindOf = [table](std::int64_t row) {
        const std::int64_t info = table[5 * row + 4];
        if (info & 0x30) return -1;
        if (info & KxDtmCore::kOuterBorder) return 0;
        if (info & KxDtmCore::kHoleBorder) return 1;
        return (info & KxDtmCore::kBreakLine) ? 2 : 3;
    };
    std::map<std::int64_t, int> uses;
    std::map<int, std::vector<std::int64_t>> lengthsByKind;
    for (std::int64_t chain = 0; chain < chains.ChainCount(); ++chain) {
        const std::vector<std::int64_t> lines = chains.Lines(chain);
        ASSERT_FALSE(lines.empty());
        std::vector<std::int64_t> points;
        for (const std::int64_t entry : lines) {
            // The sign of an entry gives the direction and its amount the row from 1, since a row
            // 0 could carry no sign. Entry -8 is row 7, run from its second point to its first.
            const std::int64_t row = (entry < 0 ? -entry : entry) - 1;
            ++uses[row];
            EXPECT_EQ(kindOf(row), chains.Kind(chain)) << "one kind a chain";
            const std::int64_t from = table[5 * row + (entry < 0 ? 1 : 0)], to = table[5 * row + (entry < 0 ? 0 : 1)];
            if (!points.empty()) {
                EXPECT_EQ(points.back(), from) << "chain " << chain << " runs on where it ended";
            }
            if (points.empty()) points.push_back(from);
            points.push_back(to);
        }
        // The chain's points are compared as store indices, so the point numbers collected from
        // the table are converted first.
        std::vector<std::int64_t> expected;
        for (const std::int64_t number : points)
            expected.push_back(Model().GetRealIndex(number - 1));
        EXPECT_EQ(chains.Points(chain), expected);
        lengthsByKind[chains.Kind(chain)].push_back(static_cast<std::int64_t>(lines.size()));
    }
    // A row that no chain used is created in the map with 0 by this access, so a visible line left
    // out fails here just as one used twice does.
    for (std::int64_t row = 0; row < count; ++row)
        EXPECT_EQ(uses[row], kindOf(row) < 0 ? 0 : 1) << "row " << row;
    EXPECT_EQ(lengthsByKind[0], std::vector<std::int64_t>{20}) << "the border is one closed ring";
    EXPECT_EQ(lengthsByKind[1], std::vector<std::int64_t>{4});
    std::vector<std::int64_t> ridges = lengthsByKind[2];
    // The order in which the two breaklines become chains is left open, so their lengths are
    // sorted before the comparison.
    std::sort(ridges.begin(), ridges.end());
    EXPECT_EQ(ridges, (std::vector<std::int64_t>{1, 3}));
    for (const std::int64_t length : lengthsByKind[3])
        EXPECT_EQ(length, 1);
    const std::vector<std::int64_t> border = chains.Points(chains.ChainOfRow(Row({0, 0}, {10, 0})));
    EXPECT_EQ(border.front(), border.back()) << "the ring closes";
    // The hidden diagonal inside the hole belongs to no chain.
    EXPECT_EQ(chains.ChainOfRow(Row({20, 20}, {30, 30}) >= 0 ? Row({20, 20}, {30, 30}) : Row({30, 20}, {20, 30})), -1);
}

TEST_F(KxLineExportDialogTest, AModelWithOnlyItsBorderListsOneRingAndEnablesOnlyItsBox)
{
    D& dialog = *Start();
    EXPECT_EQ(MarkedLines(), 0);
    kxw::test::UiProbe d(&dialog);
    EXPECT_EQ(d.caption(), QStringLiteral("Polylinien aus DGM-Linien erzeugen"));
    EXPECT_TRUE(d.enabled(D::kBorders));
    EXPECT_FALSE(d.enabled(D::kHoles));
    EXPECT_FALSE(d.enabled(D::kRidges));
    // The single lines exist in the model, so their box is enabled although the list does not show
    // them yet.
    EXPECT_TRUE(d.enabled(D::kOthers));
    const QStringList rows = Rows(dialog);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].endsWith(QStringLiteral(" A-Grenze"))) << rows[0].toStdString();
    // The first two words are the start and end point. A ticked row would begin with x and fail,
    // so this also shows that the border comes unticked.
    EXPECT_EQ(rows[0].section(u' ', 0, 0), rows[0].section(u' ', 1, 1)) << "the ring starts where it ends";
}

TEST_F(KxLineExportDialogTest, TheKindsAreNamedInTurnAndTheSingleLinesAreListedOnce)
{
    AddHoleAndRidges();
    D& dialog = *Start();
    QStringList names;
    for (const QString& row : Rows(dialog))
        names << row.section(u' ', -1);
    // The numbers start again at 00001 for each kind, while the outer border has a name without a
    // number.
    EXPECT_EQ(names, (QStringList{"A-Grenze", "AS-00001", "BK-00001", "BK-00002"}));
    std::int64_t count = 0, others = 0;
    const std::int64_t* table = Model().GetLineTable(&count);
    for (std::int64_t row = 0; row < count; ++row)
        if (KxDtmBase::GetLineType(table[5 * row + 4]) == KxDtmBase::kOtherKind) ++others;
    Click(dialog, D::kOthers);
    const QStringList listed = Rows(dialog);
    ASSERT_EQ(listed.size(), 4 + others);
    EXPECT_EQ(listed.filter(QStringLiteral("DL-")).size(), others);
    EXPECT_EQ(listed.filter(QStringLiteral("x ")).size(), others) << "the single lines come ticked";
    // The first two characters are cut off and the check mark is put in front again, so the row is
    // found only if it was ticked.
    EXPECT_TRUE(listed.contains(QStringLiteral("x ") + listed.filter(QStringLiteral("DL-00001")).value(0).mid(2)));
    // The first click takes the tick away and the second sets it again.
    Click(dialog, D::kOthers);
    Click(dialog, D::kOthers);
    EXPECT_EQ(Rows(dialog).size(), 4 + others) << "ticked again, the single lines are not listed twice";
    Click(dialog, D::kRidges);
    EXPECT_EQ(Rows(dialog).filter(QRegularExpression(QStringLiteral("^x .*BK-"))).size(), 2);
}

TEST_F(KxLineExportDialogTest, AClickWithCtrlTicksTheWholeBreaklineAndWithoutOnlySelectsIt)
{
    AddHoleAndRidges();
    D& dialog = *Start();
    KxListCtrl& list = *dialog.List();
    // Point names count from 1: the breakline's end at (10, 40) has store index 1 + 6 * 4 = 25 and
    // is called G26. It may stand in either column, because the chain can run either way.
    const auto ridgeRow = [&list]() {
        for (int row = 0; row < list.GetItemCount(); ++row)
            if (list.GetItemText(row, 2).startsWith(QStringLiteral("BK-")) &&
                (list.GetItemText(row, 0) == QStringLiteral("G26") ||
                 list.GetItemText(row, 1) == QStringLiteral("G26")))
                return row;
        return -1;
    };
    const int row = ridgeRow();
    ASSERT_GE(row, 0) << Rows(dialog).join(u'\n').toStdString();
    // The middle leg of the breakline along y = 40, away from its end points.
    EXPECT_EQ(dialog.CatchCoords(25.0, 40.2, 1.0, 1), 1);
    EXPECT_EQ(list.GetCurSel(), row);
    EXPECT_EQ(list.GetCheck(row), 0) << "without CTRL the row is only selected";
    // CTRL stays down for the rest of the test. Each click on a leg of the chain now switches its
    // tick: the first leg sets it, the last one takes it away.
    kxw::KeyState::Instance().SetDown(kxm::VK_CONTROL, true);
    EXPECT_EQ(dialog.CatchCoords(15.0, 39.8, 1.0, 1), 1);
    EXPECT_EQ(list.GetCheck(row), 1) << "the first leg ticks the same chain";
    EXPECT_EQ(dialog.CatchCoords(35.0, 40.1, 1.0, 1), 1);
    EXPECT_EQ(list.GetCheck(row), 0);
    EXPECT_EQ(dialog.CatchCoords(35.0, 40.1, 1.0, 0), 0) << "a move is no click";
    // Both possible diagonals of the hole's cell pass through its centre, so this point lies
    // exactly on the hidden line, which must not be caught.
    EXPECT_EQ(dialog.CatchCoords(25.0, 25.0, 0.5, 1), 0) << "no line near";
    const int before = list.GetCurSel();
    // The centre of this cell also lies on its diagonal, but that one is visible. The click is
    // taken, yet with no row for the line the selection stays.
    EXPECT_EQ(dialog.CatchCoords(5.0, 25.0, 0.5, 1), 1) << "a single line not listed";
    EXPECT_EQ(list.GetCurSel(), before);
}

TEST_F(KxLineExportDialogTest, OkMakesTheTickedChainsPolylinesWithTheirNamesAndCodesInOneStep)
{
    AddHoleAndRidges();
    D& dialog = *Start();
    KxListCtrl& list = *dialog.List();
    int ridge = -1, hole = -1;
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (list.GetItemText(row, 2) == QStringLiteral("AS-00001")) hole = row;
        // G8 is the point (10, 10), store index 1 + 6 * 1 = 7, an end of the short breakline.
        if (list.GetItemText(row, 0) == QStringLiteral("G8") || list.GetItemText(row, 1) == QStringLiteral("G8"))
            ridge = row;
    }
    ASSERT_TRUE(hole >= 0 && ridge >= 0) << Rows(dialog).join(u'\n').toStdString();
    // The code entered below has to name a known object type, or the polyline could not be logged
    // as typed.
    ASSERT_NE(KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("BK7"), 1, 0), nullptr);
    list.SetItemText(hole, 2, QStringLiteral("Teich"));
    list.SetItemText(ridge, 3, QStringLiteral("BK7"));
    list.SetCheck(hole, 1);
    list.SetCheck(ridge, 1);
    // Set to 1 so that the 0 logged with the polyline and the 1 found afterwards show the lock
    // being lifted and restored.
    project.editLock = 1;
    Press(dialog, IDOK);
    ASSERT_TRUE(host.ended);
    // Two ticked chains give two polylines between the start and the end of the undo group.
    ASSERT_EQ(project.log.size(), 4) << project.log.join(u'\n').toStdString();
    EXPECT_EQ(project.log.front(), QStringLiteral("group"));
    EXPECT_EQ(project.log.back(), QStringLiteral("close"));
    const QStringList made = project.log.mid(1, 2);
    EXPECT_EQ(made.filter(QStringLiteral("line Teich untyped ")).size(), 1);
    const QString teich = made.filter(QStringLiteral("line Teich ")).value(0);
    // Ten words: line and the name, untyped, five points, then lock and its value.
    EXPECT_EQ(teich.split(u' ').size(), 2 + 1 + 5 + 2) << "the hole's four corners and its closing point";
    // Which of the two breaklines got number 1 is left open, so the name is matched without its
    // last digit.
    const QString ridgeLine = made.filter(QStringLiteral("BK-0000")).value(0);
    EXPECT_TRUE(ridgeLine.contains(QStringLiteral(" typed G8 G14 lock 0")) ||
                ridgeLine.contains(QStringLiteral(" typed G14 G8 lock 0")))
        << made.join(u'\n').toStdString();
    EXPECT_EQ(project.editLock, 1) << "the edit lock is set again";
    EXPECT_EQ(MarkedLines(), 0);
}

TEST_F(KxLineExportDialogTest, NothingTickedSaysSoAndTheTaskStaysOpen)
{
    D& dialog = *Start();
    // The answer is registered before OK is pressed, because the message box is shown while the
    // command is still being handled.
    modal.onBox(u"Die gewünschte(n) Operation(en) wurde(n) nicht ausgeführt.\n\nPrüfen Sie bitte Ihre Einstellungen "
                u"usw. oder überlegen Sie, warum nichts ausgeführt werden konnte.",
                1);
    Press(dialog, IDOK);
    EXPECT_FALSE(host.ended);
    EXPECT_TRUE(dialog.IsWindowVisible());
    // The undo group is opened and closed even though no polyline was added between.
    EXPECT_EQ(project.log, (QStringList{"group", "close"}));
    Press(dialog, IDCANCEL);
    EXPECT_TRUE(host.ended);
    QFile settings(temp.path() + QStringLiteral("/usr/KxUser.INI"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(settings.readAll());
    // Cuts off what stands before the section's heading, so the keys of earlier sections do not
    // count.
    const QString section = text.mid(text.indexOf(QStringLiteral("[ExportLineDialog]")));
    EXPECT_TRUE(section.contains(QStringLiteral("WIDTH=")) && section.contains(QStringLiteral("FACTOR=")))
        << "Cancel keeps the window size and the width factor: " << text.toStdString();
}

TEST_F(KxLineExportDialogTest, ACopiedHoleBecomesOnePolylineOfTheChosenNameAndType)
{
    AddHoleAndRidges();
    KxObjectType* type = KxCoreServices::Get().GetObjectTypes()->GetObjectType(QStringLiteral("AS7"), 1, 0);
    ASSERT_NE(type, nullptr);
    KxRecordingFeedback feedback;
    // Takes the place of the name dialog: it fills in the name and object type and returns true to
    // confirm. A decision of another class would make the cast throw.
    feedback.DecideWith([type, this](KxDecision& decision) {
        auto& name = dynamic_cast<KxDtmLineNameDecision&>(decision);
        EXPECT_EQ(name.project, &project);
        name.name = QStringLiteral("Teich");
        name.info.pObjType = type;
        return true;
    });
    // One leg of the hole is given, but the whole ring is copied.
    ASSERT_EQ(project.Dtm()->CopyLineToDatabase(Row({20, 20}, {30, 20}), feedback), 1);
    ASSERT_EQ(project.log.size(), 3) << project.log.join(u'\n').toStdString();
    EXPECT_EQ(project.log[0], QStringLiteral("group"));
    EXPECT_TRUE(project.log[1].startsWith(QStringLiteral("line Teich typed "))) << project.log[1].toStdString();
    EXPECT_EQ(project.log[1].split(u' ').size(), 3 + 5 + 2) << "the ring's four corners and its closing point";
    EXPECT_EQ(project.log[2], QStringLiteral("close"));
    // Returning false cancels the dialog. The log stays at three entries, so no undo group was
    // opened either.
    feedback.DecideWith([](KxDecision&) { return false; });
    EXPECT_EQ(project.Dtm()->CopyLineToDatabase(Row({20, 20}, {30, 20}), feedback), 0);
    EXPECT_EQ(project.log.size(), 3) << "a cancelled name adds nothing";
}
} // namespace kxlineexportdialogtest
