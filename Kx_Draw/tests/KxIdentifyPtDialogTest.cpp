// The pairing of control points without names, offscreen, started as the main view's task function starts it:
// two sets turned by 100 gon at scale 1 pair completely; renaming by the pairing is one undo step of kind 8 whose
// record holds n new names, n old names and n indices (80 bytes a point) and whose undo gives every name back; the
// control-point list shows the former and the new name and no height difference without a height tolerance; two
// matching points give message 12924, a scale of 0 is replaced by 1 with message 12928; equal names leave the
// rename box disabled; a click on a point makes its row current.

#include "KxCoorTestSupport.h"
#include "KxListFileTestSupport.h"

#include "api/KxCoorFacade.h"
#include "api/KxTaskCall.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorUndo.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxWnd.h"
#include "project/KxTaskDispatch.h"
#include "ptcompare/ui/KxIdentifyPtDialog.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>
#include <cstring>

namespace kxidentifyptdialogtest
{
using D = KxIdentifyPtDialog;

// The lister registered in SetUp is a plain function without arguments, so the projects it reports
// live at namespace scope. SetUp fills the vector with the fixture's two projects and TearDown
// empties it, so no pointer to them stays behind for the next test.
std::vector<KxCoorBase*> g_identifyOpen;
std::vector<KxCoorBase*> IdentifyOpenProjects()
{
    return g_identifyOpen;
}

/// The window that hosts the task: it deletes the dialog after its end message has returned.
class IdentifyTaskHost : public kxw::Wnd
{
public:
    // Set by Start() and cleared when the task reports its end; whatever is still here in TearDown
    // is deleted there.
    KxTaskDialog* task = nullptr;
    // Counts draw requests; a test compares it with an earlier reading, because earlier steps may
    // have drawn already.
    int redraws = 0;

    kxw::LRESULT OnTaskEnded()
    {
        // The dialog is still on the call stack while it reports its end, so deleting it here
        // would destroy an object whose method is running. The pointer is copied and `task`
        // cleared first, so TearDown cannot delete the dialog a second time; the zero timer
        // deletes it on a later pass of the event loop.
        KxTaskDialog* done = task;
        task = nullptr;
        QTimer::singleShot(0, Context(), [done] { delete done; });
        return 0;
    }
    kxw::LRESULT OnTaskDraw()
    {
        ++redraws;
        return 0;
    }
    KXW_DECLARE_MAP();
};

KXW_MAP(IdentifyTaskHost, kxw::Wnd)
    .on(kxm::TaskEnded, &IdentifyTaskHost::OnTaskEnded)
    .on(kxm::TaskDraw, &IdentifyTaskHost::OnTaskDraw);

// Test templates with every field the two lists set.
const char* const kPairTemplate =
    "[Trans.MatchControlPoints]\n"
    "A  Passpunkte (<<<<<<<<<<) (<<<<<<<<<<) ####.######## ##.### ##.###<$BASE1><$BASE2><SCALE><HZTOL><VTTOL>\n"
    "T  <<<<<<<< <<<<<<<< ########.### ########.### ####.### ########.### ########.### <<<<<<<< ########.### "
    "########.### ####.### ###.### ###.### (####.###) ###.###### <<<<< (<<<<<)"
    "<$OLDNAME1><$NAME1><EAST1><NORTH1><HEIGHT1><EAST1T><NORTH1T><$NAME2><EAST2><NORTH2><HEIGHT2><DEAST><DNORTH>"
    "<DHEIGHT><HZDIST><$CODE1><$CODE2>\n"
    "[PtArray.RenumberNames]\n"
    "T  <<<<<<<< <<<<<<<< ########.### ########.### (<<<<<<<<<<)<$NEW><$OLD><EAST><NORTH><$TEXT>\n";

/// A survey of five points (m) and its image turned by 100 gon clockwise about the origin and moved.
struct SurveyPoint
{
    const char* name;
    double x, y, z;
};
// The ten distances between these points all differ, from 35.4 m (3 to 5) to 95.5 m (4 to 5), so
// at scale 1 only one complete pairing keeps them.
const SurveyPoint kIdentifySurvey[] = {
    {"1", 1000.0, 2000.0, 10.0}, {"2", 1040.0, 2010.0, 11.0}, {"3", 1015.0, 2055.0, 12.0},
    {"4", 1072.0, 2031.0, 13.0}, {"5", 990.0, 2080.0, 14.0},
};
// Point 3 at (1015, 2055) lands on (2055 + 500, -1015 + 7000) = (2555, 5985), the coordinates the
// list is searched for below.
KxPoint IdentifyImage(double x, double y)
{
    return KxPoint(y + 500.0, -x + 7000.0);
}

class KxIdentifyPtDialogTest : public KxListFileTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the template file is written to its program folder.
        KxListFileTest::SetUp();
        QString text = QString::fromUtf8(kPairTemplate);
        QFile out(folders.program + QStringLiteral("ORTELA.GON"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Written as UTF-8 with a byte order mark and CRLF line ends, while the constant has bare
        // line feeds. It has to exist before a test starts the dialog and prints its lists.
        out.write((QChar(0xFEFF) + text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"))).toUtf8());
        out.close();
        host.Create(new QWidget);
        g_identifyOpen = {&current, &second};
        KxCoorBase::SetOpenProjectsLister(&IdentifyOpenProjects);
    }
    void TearDown() override
    {
        // A dialog still open was given the host and the project, so it goes while both exist.
        // After a finished task the pointer is null and the delete does nothing.
        delete host.task;
        host.task = nullptr;
        // These passes let the zero timer of OnTaskEnded() run, so a finished dialog is gone
        // before the projects are destroyed.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        KxCoorBase::SetOpenProjectsLister(nullptr);
        g_identifyOpen.clear();
        KxListFileTest::TearDown();
    }
    /// The survey in the project and its image in the second project, in reverse order and named "P1".."P5"
    /// (the same names as the survey with `sameNames`); `matching` images lie where the survey maps.
    void AddSets(int matching, bool sameNames)
    {
        std::vector<kxcoortest::PointSpec> mine, theirs;
        for (const SurveyPoint& p : kIdentifySurvey)
            mine.push_back({QString::fromLatin1(p.name), p.x, p.y, p.z, 7, {}, {}});
        // Going backwards gives point k of the survey the index 4 - k in the second project, so a
        // pairing by index alone would be wrong for all but the middle point.
        for (int k = 4; k >= 0; --k) {
            const SurveyPoint& p = kIdentifySurvey[k];
            KxPoint image = IdentifyImage(p.x, p.y);
            // Each point beyond `matching` is moved by a different distance: with 2 matching,
            // points 3, 4 and 5 shift by 111, 148 and 185 m. An equal shift would keep their
            // mutual distances, and these three would still match among themselves.
            if (k >= matching) image.x += 37.0 * (k + 1);
            const QString name = sameNames ? QString::fromLatin1(p.name) : QStringLiteral("P") + QLatin1String(p.name);
            // The heights differ by 2 m throughout, so a height difference would show in the list
            // if one were printed.
            theirs.push_back({name, image.x, image.y, p.z + 2.0, 7, {}, {}});
        }
        kxcoortest::AddPoints(current, mine);
        kxcoortest::AddPoints(second, theirs);
    }
    // Null when there is no dialog family or the task is another kind of dialog. The tests fill
    // both projects before they call this.
    D* Start()
    {
        KxCoorFacade* family = KxTaskDispatch::GetDialogFamily();
        if (!family) return nullptr;
        KxTaskCall call;
        call.function = QStringLiteral("KxIdentifyPtDialog");
        call.taskId = 34252;
        call.project = &current;
        call.view = &host;
        // Kept in the host before the cast, so TearDown deletes the task even when the cast fails.
        host.task = family->RunTask(call);
        return dynamic_cast<D*>(host.task);
    }
    // The tests read the dialog's state right after this call, so they rely on the command being
    // handled before it returns.
    static void Click(D& dialog, int id) { dialog.SendMessage(kxm::WM_COMMAND, kxw::WPARAM(id), 0); }
    QStringList Names()
    {
        QStringList names;
        for (std::int64_t i = 0; i < current.GetPointCount(); ++i)
            names << current.GetPointName(i, 0);
        return names;
    }

    // Members are destroyed in reverse order, the projects before the host; the dialog must not
    // outlive TearDown.
    IdentifyTaskHost host;
    KxCoorBase current;
    KxCoorBase second;
    kxw::test::ModalDriver modal;
};

TEST_F(KxIdentifyPtDialogTest, SetsTurnedBy100GonPairCompletelyAndRenamingIsOneUndoStep)
{
    AddSets(5, false);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetSecondProjects(), std::vector<KxCoorBase*>{&second});
    EXPECT_EQ(dialog->GetDlgItemText(IDOK), QStringLiteral("Start"));
    EXPECT_EQ(dialog->GetDlgItemText(D::kScale), QStringLiteral("1.00000000"));
    // IDOK has two roles: in the parameter state it runs the pairing, in the result state it
    // applies the ticked choices. That is why the tests click it twice and check the state in
    // between.
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->GetState(), D::kResults);
    EXPECT_TRUE(modal.boxes().isEmpty());
    ASSERT_EQ(dialog->GetPairs().GetCount(), 5);
    for (std::int64_t i = 0; i < 5; ++i)
        EXPECT_EQ(dialog->GetPairs().GetAt(i), 4 - i) << "point " << i;
    EXPECT_EQ(dialog->GetDlgItemText(D::kInfo), QStringLiteral("Es wurden 5 Passpunkte zugeordnet"));
    EXPECT_EQ(dialog->GetDlgItemText(IDOK), QStringLiteral("OK"));
    EXPECT_TRUE(dialog->GetDlgItem(D::kRename)->IsWindowEnabled());

    const QStringList before = Names();
    dialog->CheckDlgButton(D::kRename, 1);
    dialog->CheckDlgButton(D::kReport, 1);
    Click(*dialog, IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty()) << "the ticked box renames without asking";
    EXPECT_EQ(Names(), (QStringList{"P1", "P2", "P3", "P4", "P5"}));

    // One record of kind 8: five new names, five old names (16 UTF-16 characters each), five indices.
    KxCoorUndo* undo = current.GetUndo();
    ASSERT_NE(undo, nullptr);
    ASSERT_EQ(undo->GetCount(), 1);
    const tagUNDORECORD* record = undo->GetRecord(0);
    EXPECT_EQ(record->nType, 8u);
    EXPECT_EQ(record->nBefore, 5);
    const auto* bytes = static_cast<const char*>(record->pData);
    // Five names of 16 characters make 80 characters or 160 bytes, so the new names start at byte
    // 0, the old ones at 160 and the 64-bit indices at 320.
    std::u16string newNames(80, u' '), oldNames(80, u' ');
    std::memcpy(newNames.data(), bytes, 160);
    std::memcpy(oldNames.data(), bytes + 160, 160);
    std::int64_t indices[5];
    std::memcpy(indices, bytes + 320, 40);
    // Names are padded with blanks on the left to 16 characters; character 64 = 4 * 16 begins the
    // name of the fifth point.
    EXPECT_EQ(QString::fromStdU16String(newNames.substr(0, 16)), QStringLiteral("              P1"));
    EXPECT_EQ(QString::fromStdU16String(oldNames.substr(64, 16)), QStringLiteral("               5"));
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(indices[k], k);

    EXPECT_EQ(current.Undo(), 1);
    EXPECT_EQ(Names(), before);

    // Point 3 is at height 12 and its partner at 14, yet the brackets of the height column must be
    // empty; the deviations in east and north are 0.
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\n\\s*3\\s+P3\\s+1015\\.000\\s+2055\\.000\\s+12\\.000\\s+2555\\.000\\s+5985\\.000\\s+P3\\s+"
                                                                "2555\\.000\\s+5985\\.000\\s+14\\.000\\s+0\\.000\\s+0\\.000\\s+\\(\\s*\\)\\s+"
                                                                "0\\.000000"))))
        << "former name, new name, partner, no height difference:\n"
        << list.toStdString();
    // This list puts the new name before the old one, the reverse of the list above.
    EXPECT_TRUE(list.contains(QRegularExpression(QStringLiteral("\\n\\s*P4\\s+4\\s+1072\\.000\\s+2031\\.000"))))
        << "the rename list:\n"
        << list.toStdString();
}

TEST_F(KxIdentifyPtDialogTest, TwoMatchingPointsAreTooFewAndTheParametersStay)
{
    AddSets(2, false);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    // The answer has to be registered before the click, because the box opens while the click is
    // being handled.
    modal.onBox(QStringLiteral("Mit den vorgegebenen Parametern wurden weniger als 3 Passpunkte zugeordnet."), IDOK);
    Click(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(dialog->GetState(), D::kParameters);
    EXPECT_EQ(dialog->GetDlgItemText(IDOK), QStringLiteral("Start"));
    EXPECT_EQ(Names(), (QStringList{"1", "2", "3", "4", "5"}));
}

TEST_F(KxIdentifyPtDialogTest, AScaleOfZeroBecomesOneWithItsMessage)
{
    AddSets(5, false);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    dialog->SetDlgItemText(D::kScale, QStringLiteral("0"));
    modal.onBoxContaining(QString::fromUtf8("Sie haben keinen passenden Maßstab angegeben."), IDOK);
    Click(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    // The replacement is written with four decimals, unlike the eight of the initial value, and
    // the same click goes on to the results.
    EXPECT_EQ(dialog->GetDlgItemText(D::kScale), QStringLiteral("1.0000"));
    EXPECT_EQ(dialog->GetState(), D::kResults);
}

TEST_F(KxIdentifyPtDialogTest, EqualNamesLeaveTheRenameBoxDisabledAndOkAsksNothing)
{
    AddSets(5, true);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->GetState(), D::kResults);
    EXPECT_FALSE(dialog->GetDlgItem(D::kRename)->IsWindowEnabled());
    dialog->CheckDlgButton(D::kReport, 0);
    Click(*dialog, IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    // No undo object at all counts the same as one without records.
    EXPECT_EQ(current.GetUndo() ? current.GetUndo()->GetCount() : 0, 0);
}

TEST_F(KxIdentifyPtDialogTest, DifferentNamesWithTheBoxClearAreRenamedOnlyWhenTheAnswerIsYes)
{
    AddSets(5, false);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->GetState(), D::kResults);
    dialog->CheckDlgButton(D::kReport, 0);
    dialog->CheckDlgButton(D::kSelect, 1);
    // The answer 2 declines the renaming; the selection asked for by its own box is still made.
    modal.onBoxContaining(QStringLiteral("lieber doch umbenennen?"), 2);
    Click(*dialog, IDOK);
    EXPECT_EQ(modal.boxes().size(), 1);
    EXPECT_EQ(Names(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(current.GetSelPointCount(), 5) << "the ticked pairs are selected";
}

TEST_F(KxIdentifyPtDialogTest, AClickOnAPointMakesItsRowCurrentOnlyWithResults)
{
    AddSets(5, false);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->CatchPoint(3), 0) << "no results yet";
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->GetState(), D::kResults);
    // Index 3 is the fourth point. The count is read after the pairing, so only a redraw caused by
    // the click on the point passes the check.
    const int redraws = host.redraws;
    EXPECT_EQ(dialog->CatchPoint(3), 1);
    EXPECT_EQ(dialog->GetHotPoint(), 3);
    EXPECT_GT(host.redraws, redraws);
}
TEST_F(KxIdentifyPtDialogTest, TheListTakesTheExtraHeightAndTheButtonMovesDown)
{
    AddSets(5, false);
    D* dialog = Start();
    ASSERT_NE(dialog, nullptr);
    Click(*dialog, IDOK);
    ASSERT_EQ(dialog->GetState(), D::kResults);
    ASSERT_NE(dialog->GetDlgItem(D::kList), nullptr);
    const QRect list = dialog->GetDlgItem(D::kList)->GetWindowRect();
    const QRect ok = dialog->GetDlgItem(IDOK)->GetWindowRect();
    const QRect at = dialog->GetWindowRect();
    // The top edge stays where it is, so each change in the rectangles comes from the 100 extra
    // units of height: the list grows by them, while the button only moves.
    dialog->MoveWindow(at.x(), at.y(), at.width(), at.height() + 100);
    EXPECT_NEAR(dialog->GetDlgItem(D::kList)->GetWindowRect().height(), list.height() + 100, 2);
    EXPECT_NEAR(dialog->GetDlgItem(IDOK)->GetWindowRect().top(), ok.top() + 100, 2);
    EXPECT_EQ(dialog->GetDlgItem(IDOK)->GetWindowRect().height(), ok.height());
}
} // namespace kxidentifyptdialogtest
