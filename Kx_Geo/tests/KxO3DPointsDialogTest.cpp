// The detail-point dialogs offscreen: entries typed on a spatial line, a plane and a cylinder land in the project
// where numpy puts them (tests/data/objects3d/detail_points_reference.py) as one undo step; ">>" counts the name
// up and does not leave an empty row (beeping from the third row); a vertical line keeps its distance when a
// horizontal length is typed; "Schließen" asks while named rows are left; a row the project refuses stays.

#include "objects3d/ui/KxCylindPointsDialog.h"
#include "objects3d/ui/KxPlanePointsDialog.h"
#include "objects3d/ui/KxSpatialLineDialog.h"

#include "KxO3DDialogFixture.h"
#include "KxO3DOracle.h"
#include "tests/KxRecordingReports.h"
#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects3d/KxO3Dcylinder.h"
#include "objects3d/KxO3Dplane.h"
#include "objects3d/ui/KxO3DTaskDialogs.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxBeep.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "testsupport/KxRecordingBeep.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxNumbers.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxo3dpointsdialogtest
{
// The single reference file behind every expected point in this suite; the labels passed to
// Detail() pick the number row in it.
const QString kFile = QStringLiteral("objects3d/detail_points_reference.txt");

// Returns the numbers of one label as a flat row. Points and entries lie in it as consecutive
// triples, so the callers step through it by 3.
std::vector<double> Detail(const QString& label)
{
    return kxo3dtest::Oracle(label, 0, kFile);
}

class KxO3DPointsDialogTest : public KxO3DDialogFixture
{
protected:
    // The dialog was given the host, the project and the object list, so it goes first, and the
    // events it leaves behind are processed while those still stand.
    void TearDown() override
    {
        m_dialog.reset();
        QCoreApplication::processEvents();
    }
    /// The line between the ends of the fixture's line, stored; its index.
    std::int64_t AddLine(int fixture)
    {
        // Six numbers: x, y, z of the start, then x, y, z of the end.
        const std::vector<double> e = Detail(QStringLiteral("line%1 ends").arg(fixture));
        const QString name = QStringLiteral("RG");
        m_objects->ReplaceObject3D(-1, std::make_unique<KxO3Dline>(e[0], e[1], e[2], e[3], e[4], e[5], &name, 0, nullptr),
                                   -1, 0);
        return m_objects->GetObject3DIndex(name);
    }
    // For objects whose name the caller does not have at hand: the index is looked up by address.
    // The address has to be taken before the move, since the unique_ptr is null afterwards.
    std::int64_t AddObject(std::unique_ptr<KxObject3D> object)
    {
        const KxObject3D* stored = object.get();
        m_objects->ReplaceObject3D(-1, std::move(object), -1, 0);
        return m_objects->GetObject3DIndex(stored);
    }
    // Runs the dialog by its function name, the way a task is started, and keeps it in m_dialog. A
    // previous dialog is destroyed first. The result is not returned because ASSERT_TRUE needs a
    // void function.
    void Open(const char* function, std::int64_t index)
    {
        m_dialog.reset();
        KxTaskDialog* dialog =
            kxo3ddialogs::RunPointsDialog(QString::fromLatin1(function), &m_host, m_project.base(), *m_objects, index);
        // RunPointsDialog returns the general task dialog; the cast gives null when no dialog came
        // back or when it is not a points dialog, and the next line reports both with the function
        // name.
        m_dialog.reset(dynamic_cast<KxO3DPointsDialog*>(dialog));
        ASSERT_TRUE(m_dialog) << function;
        // Set before any entry, so that questions end up in the recorder and take their answers
        // from AnswerNext().
        m_dialog->SetFeedback(m_feedback);
        m_dialog->GetWidget()->activateWindow();
        QCoreApplication::processEvents();
    }
    void Type(unsigned id, const QString& text) { m_dialog->SetDlgItemText(int(id), text); }
    KxListCtrl& List() const { return *m_dialog->GetList(); }
    /// One entry: the name and the three values into their fields.
    void Enter(const QString& name, const unsigned ids[3], const double values[3])
    {
        Type(KxO3DPointsDialog::kName, name);
        // 17 significant digits bring a double back unchanged when the text is read: 0.4 is typed
        // as 0.40000000000000002. Fewer digits could cost more than the 1e-9 that ExpectPoint()
        // allows.
        for (int i = 0; i < 3; ++i) Type(ids[i], QString::number(values[i], 'g', 17));
    }
    // Reads three values from expected on, so a pointer into a flat row of triples will do. A
    // negative index means the name is not in the project, hence the ASSERT before the point is
    // fetched.
    void ExpectPoint(const QString& name, const double* expected) const
    {
        const std::int64_t index = m_project->GetPointIndex(name, nullptr);
        ASSERT_GE(index, 0) << name.toStdString();
        const KxPoint3D p = m_project->GetPoint3D(index);
        EXPECT_NEAR(p.x, expected[0], 1e-9) << name.toStdString();
        EXPECT_NEAR(p.y, expected[1], 1e-9) << name.toStdString();
        EXPECT_NEAR(p.z, expected[2], 1e-9) << name.toStdString();
    }

    std::unique_ptr<KxO3DPointsDialog> m_dialog;
};

using L = KxSpatialLineDialog;
// The order is that of the value triples handed to Enter(): distance, side, height.
const unsigned kLineFields[3] = {L::kDistance, L::kSide, L::kHeight};

// Three rows go in, the second with the vertical box checked, and one OK stores them together.
// Next is clicked only twice, so K3 is still the row being edited when the series is stored.
TEST_F(KxO3DPointsDialogTest, EntriesOnALineAreStoredWhereNumpysFramePutsThemAsOneUndoStep)
{
    Open("RunSpatialLineDialog", AddLine(0));
    EXPECT_NE(m_dialog->GetDlgItemText(KxO3DPointsDialog::kHeader).indexOf(QStringLiteral("RG, Länge")), -1);
    // Distance, side and height per row. They are written out here while the expected points come
    // from the file, so a changed value needs new reference numbers.
    const double entries[3][3] = {{12.5, 1.25, -0.5}, {7.0, -2.0, 1.5}, {-3.0, 0.4, 2.0}};
    Enter(QStringLiteral("K1"), kLineFields, entries[0]);
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    EXPECT_EQ(m_dialog->GetDlgItemText(KxO3DPointsDialog::kName), QStringLiteral("K2")) << "the name counts up";
    Enter(QStringLiteral("K2"), kLineFields, entries[1]);
    // The state is set first and the click then lets the dialog react to it. Both happen before
    // Next, so the check belongs to K2, the row still being edited.
    m_dialog->CheckDlgButton(L::kVertical, 1);
    Click(*m_dialog, L::kVertical);
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    Enter(QStringLiteral("K3"), kLineFields, entries[2]);
    m_dialog->CheckDlgButton(L::kVertical, 0);
    Click(*m_dialog, L::kVertical);
    // K3 counts although Next was not clicked after it: the row in the fields is part of the
    // series.
    ASSERT_EQ(m_dialog->CountEntries(), 3);
    // Row 1 counted from 0 is K2, the one entered with the vertical box checked.
    EXPECT_EQ(List().GetItemText(1, 4), QStringLiteral("J"));
    const std::int64_t before = m_project->GetPointCount();
    Click(*m_dialog, IDOK);
    EXPECT_EQ(m_project->GetPointCount(), before + 3);
    const std::vector<double> points = Detail(QStringLiteral("line0 points"));
    // The first triple of the reference row is none of the entries, so K1 is compared from index
    // 3, K2 from 6 and K3 from 9.
    for (int i = 0; i < 3; ++i) ExpectPoint(QStringLiteral("K%1").arg(i + 1), &points[3 * (i + 1)]);
    EXPECT_EQ(m_dialog->CountEntries(), 0) << "a new series starts";
    EXPECT_EQ(m_host.ended, 0) << "the dialog stays open";
    // Storing does not release the project; the lock stays as long as the dialog is open.
    EXPECT_EQ(ProjectLocked(), 1);
    // A single undo has to take back all three points. Were each stored as a step of its own,
    // before + 2 would remain.
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), before);
}

// Any distance on a vertical line has the horizontal length 0, so a typed horizontal length cannot
// be turned back into a distance. The second half shows on a sloping line that the conversion
// otherwise works.
TEST_F(KxO3DPointsDialogTest, OnAVerticalLineAHorizontalLengthLeavesTheDistance)
{
    Open("RunSpatialLineDialog", AddLine(2));
    Type(L::kDistance, QStringLiteral("4.5"));
    EXPECT_EQ(GetDouble(m_dialog->GetDlgItemText(L::kHorizontal), 0, 0, 1), 0.0);
    Type(L::kHorizontal, QStringLiteral("2"));
    EXPECT_EQ(m_dialog->GetDlgItemText(L::kDistance), QStringLiteral("4.5"));
    // AddLine() is evaluated before Open() gets to its own reset, so without this line the object
    // list would change under the open dialog.
    m_dialog.reset();
    Open("RunSpatialLineDialog", AddLine(1));
    const std::vector<double> e = Detail(QStringLiteral("line1 ends"));
    const double horizontal = std::hypot(e[3] - e[0], e[4] - e[1]);
    // The slope length over the horizontal length and the height difference; with 4 and 3 it would
    // be 5. Typing the line's whole horizontal length must therefore give its whole spatial
    // length.
    const double spatial = std::hypot(horizontal, e[5] - e[2]);
    Type(L::kHorizontal, QString::number(horizontal, 'f', 6));
    EXPECT_NEAR(GetDouble(m_dialog->GetDlgItemText(L::kDistance), 0, 0, 1), spatial, 1e-3);
}

// A row is left only once something was typed into it. The list grows from 1 to 2 with a name,
// from 2 to 3 with a distance, and the beep comes only when the refused row is the third.
TEST_F(KxO3DPointsDialogTest, NextOnAnEmptyRowStaysAndBeepsFromTheThirdRow)
{
    Open("RunSpatialLineDialog", AddLine(0));
    kxw::RecordingBeep beep;
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    EXPECT_EQ(List().GetItemCount(), 1);
    Type(KxO3DPointsDialog::kName, QStringLiteral("A"));
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    ASSERT_EQ(List().GetItemCount(), 2);
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    EXPECT_EQ(List().GetItemCount(), 2) << "the proposed name alone does not fill the row";
    EXPECT_EQ(beep.Count(), 0);
    // A distance beside the proposed name is enough to fill the row, so the next click opens the
    // third one.
    Type(L::kDistance, QStringLiteral("1"));
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    ASSERT_EQ(List().GetItemCount(), 3);
    Click(*m_dialog, KxO3DPointsDialog::kNext);
    EXPECT_EQ(List().GetItemCount(), 3);
    EXPECT_EQ(beep.Count(), 1);
}

TEST_F(KxO3DPointsDialogTest, ClosingWithNamedRowsAsksWithTheirCountAndNoKeepsThem)
{
    Open("RunSpatialLineDialog", AddLine(0));
    // The last pass also ends with Next, so a fourth row with just a proposed name is open. The
    // question and CountEntries() still say 3.
    for (int i = 1; i <= 3; ++i) {
        Type(KxO3DPointsDialog::kName, QStringLiteral("N%1").arg(i));
        Type(L::kDistance, QString::number(i));
        Click(*m_dialog, KxO3DPointsDialog::kNext);
    }
    // The answer has to be queued before the click, because the question is asked while the click
    // is handled. Answer 2 keeps the dialog open, answer 1 further down closes it.
    m_feedback.AnswerNext(2);
    Click(*m_dialog, IDCANCEL);
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, 24634u);
    EXPECT_NE(m_feedback.Messages()[0].indexOf(QStringLiteral("3 Punkte")), -1);
    EXPECT_EQ(m_dialog->CountEntries(), 3);
    EXPECT_EQ(m_host.ended, 0);
    m_feedback.AnswerNext(1);
    Click(*m_dialog, IDCANCEL);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(ProjectLocked(), 0);
}

TEST_F(KxO3DPointsDialogTest, PlaneAndCylinderEntriesLandWhereNumpyPutsThem)
{
    // The fields stand in the order of the entry triples in the reference file. The label selects
    // the rows there and also yields the point names: "plane" gives P1, P2 and so on, "cylinder"
    // gives C1.
    struct Case
    {
        const char* function;
        std::unique_ptr<KxObject3D> object;
        unsigned fields[3];
        const char* label;
    };
    // The records must describe the same plane and cylinder the reference was computed for. The
    // array is not const because the loop moves each object out of its case.
    Case cases[2] = {
        {"RunPlanePointsDialog",
         std::make_unique<KxO3Dplane>(QStringLiteral("2|EB|20|10|5|75|30|0|-5|-2.5|5|-2.5|5|2.5|-5|2.5|0|0|"), nullptr),
         {KxPlanePointsDialog::kU, KxPlanePointsDialog::kV, KxPlanePointsDialog::kW},
         "plane"},
        {"RunCylindPointsDialog", std::make_unique<KxO3Dcylinder>(QStringLiteral("4|ZY|50|60|1|120|100|0|0.75|15|"), nullptr),
         {KxCylindPointsDialog::kLambda, KxCylindPointsDialog::kAngle, KxCylindPointsDialog::kDistance},
         "cylinder"},
    };
    for (Case& c : cases) {
        const std::int64_t index = AddObject(std::move(c.object));
        Open(c.function, index);
        const std::vector<double> entries = Detail(QString::fromLatin1(c.label) + QStringLiteral(" entries"));
        const std::vector<double> points = Detail(QString::fromLatin1(c.label) + QStringLiteral(" points"));
        const int count = int(entries.size() / 3);
        for (int i = 0; i < count; ++i) {
            Enter(QStringLiteral("%1%2").arg(QString::fromLatin1(c.label).left(1).toUpper()).arg(i + 1), c.fields,
                  &entries[3 * std::size_t(i)]);
            // Next follows the last entry too, so an unfilled row remains at the end; it must not
            // count as an entry.
            Click(*m_dialog, KxO3DPointsDialog::kNext);
        }
        ASSERT_EQ(m_dialog->CountEntries(), count) << c.label;
        Click(*m_dialog, IDOK);
        for (int i = 0; i < count; ++i)
            ExpectPoint(QStringLiteral("%1%2").arg(QString::fromLatin1(c.label).left(1).toUpper()).arg(i + 1),
                        &points[3 * std::size_t(i)]);
    }
    // The function name has to fit the kind of the object: for a line the plane dialog is not
    // created and null comes back.
    EXPECT_EQ(kxo3ddialogs::RunPointsDialog(QStringLiteral("RunPlanePointsDialog"), &m_host, m_project.base(),
                                            *m_objects, AddLine(0)),
              nullptr)
        << "a line is no plane";
}

// Storing goes row by row and ends at the first refusal. K1 is in the project, K?2 is refused, and
// K3 is not tried although nothing is wrong with its name.
TEST_F(KxO3DPointsDialogTest, ARowTheProjectRefusesStaysWithTheRowsAfterIt)
{
    Open("RunSpatialLineDialog", AddLine(0));
    const QString names[3] = {QStringLiteral("K1"), QStringLiteral("K?2"), QStringLiteral("K3")};
    for (int i = 0; i < 3; ++i) {
        Type(KxO3DPointsDialog::kName, names[i]);
        Type(L::kDistance, QString::number(i + 1));
        Click(*m_dialog, KxO3DPointsDialog::kNext);
    }
    const std::int64_t before = m_project->GetPointCount();
    KxRecordingReports reports;
    m_dialog->SetReports(reports);
    Click(*m_dialog, IDOK);
    EXPECT_EQ(m_project->GetPointCount(), before + 1);
    // The log is cut at the point where the list's row template is loaded, so only names written
    // from there on are compared. K1 has to be the only one.
    const qsizetype rows = reports.log.indexOf(QStringLiteral("Load Geo.SpatialLine2 0"));
    ASSERT_GE(rows, 0);
    EXPECT_EQ(reports.log.mid(rows).filter(QStringLiteral("$NAME=")), QStringList{QStringLiteral("$NAME=K1")})
        << "the list names the points stored";
    ExpectKeysInTemplates(reports.log);
    EXPECT_GE(m_project->GetPointIndex(QStringLiteral("K1"), nullptr), 0);
    EXPECT_LT(m_project->GetPointIndex(QStringLiteral("K3"), nullptr), 0) << "the points after the refused one wait";
    // The stored row has left the list, so the refused one moves up to row 0 and can be corrected
    // there.
    ASSERT_EQ(m_dialog->CountEntries(), 2);
    EXPECT_EQ(List().GetItemText(0, 0).trimmed(), names[1]);
    EXPECT_EQ(List().GetItemText(1, 0).trimmed(), names[2]);
    EXPECT_FALSE(m_feedback.Questions().isEmpty()) << "the store says why";
}
} // namespace kxo3dpointsdialogtest
