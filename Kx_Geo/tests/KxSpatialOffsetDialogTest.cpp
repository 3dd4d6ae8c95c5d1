// KxSpatialOffsetDialog offscreen, opened as the menu opens it: the points with position and height listed with the
// stations and offsets numpy gives them (data/objects3d/offsets_reference.py, the line), a vertical line without
// plan station and height, the results written into the chosen attributes as one undo step and kept with the
// settings, and the foot points handed to "Fußpunkte speichern", after which the dialog ends.

#include "objects3d/ui/KxSpatialOffsetDialog.h"

#include "KxObsListFiles.h"

#include "api/KxGeoO3Dline.h"
#include "api/KxProject.h"
#include "facade/KxObjects3DFacade.h"
#include "geometry/KxPoint3D.h"
#include "linecons/ui/KxAddNadirDialog.h"
#include "objects/KxAttributeAssignmentDecision.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "objects3d/ui/KxPlaneOffsetDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "KxO3DTaskTestLog.h"
#include "tests/KxRecordingReports.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

namespace kxspatialoffsetdialogtest
{
// offsets_reference.py, the line from (1000, 2000, 100) to (1030, 2040, 112.5): lambda, mu, nu, lamhz, radius,
// stathz, hdiff of the three points.
const double kPoints[3][3] = {{1012.5, 2021.25, 108.0}, {990.0, 1985.0, 97.5}, {1041.0, 2047.5, 121.25}};
// Columns follow kKeys. Point A lies (12.5, 21.25, 8) from the start of a line of plan length 50
// and spatial length 51.5388. Lambda is (12.5*30 + 21.25*40 + 8*12.5) / 51.5388 = 25.7088, the
// plan station (12.5*30 + 21.25*40) / 50 = 24.5 and the height difference 8 - 24.5*12.5/50 =
// 1.875. The offset mu is (12.5*40 - 21.25*30) / 50 = -2.75, so positive values lie to the right
// of the line.
const double kExpected[3][7] = {
    {25.708776253851298, -2.7500000000000018, 1.8190171877724985, 24.941176470588236, 3.2971690174165746, 24.5,
     1.875},
    {-18.068904065206809, 1.0000000000000018, 1.9402850002906633, -17.529411764705884, 2.1828206253269973, -18, 2},
    {65.884802541119853, 4.3000000000000007, 5.4327980008138628, 63.917647058823526, 6.9285852897721556,
     62.599999999999994, 5.6000000000000014},
};
// Names of the values in the report, in the column order of kExpected; both arrays have to be
// changed together.
const char* const kKeys[7] = {"LAM", "MUE", "NUE", "LAMHZ", "RADIUS", "STATHZ", "HDIFF"};

/// A program with its settings and lists in a temporary folder; the dialog lists into a recording unless a test
/// keeps the program's report writer.
class KxSpatialOffsetDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        // The objects are taken from the project, so lines added through this pointer are the ones
        // the dialog finds when it is started on the same project.
        m_objects = KxO3Ddialog::GetObjects3D(m_project.get());
        ASSERT_NE(m_objects, nullptr);
    }
    void TearDown() override
    {
        // The dialog uses the project, the host and the recordings, so it is destroyed first, then
        // pending events are processed, and the base cleans up last.
        m_dialog.reset();
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    void AddLine(const double start[3], const double end[3])
    {
        const QString name = QStringLiteral("L1");
        // The index -1 adds a new object instead of replacing one. The name L1 comes back in the
        // dialog's description and in the first attribute.
        m_objects->ReplaceObject3D(
            -1, std::make_unique<KxO3Dline>(start[0], start[1], start[2], end[0], end[1], end[2], &name, 0, nullptr),
            -1, 0);
    }
    // Validity 7 stands for position and height, 3 for a position without height. Each point gets
    // an undo group of its own, so a later single undo can take back the attributes without
    // touching the points.
    std::int64_t AddPoint(const char* name, const double p[3], std::uint32_t validity, const QString& attributes = {})
    {
        tag_OBJINFO info;
        info.attributes = attributes;
        int mode = 0;
        m_project->StartUndoGroup(1, 0);
        const std::int64_t index = m_project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(p[0], p[1], p[2]),
                                                           validity, info, &mode, KxFeedback::Silent());
        m_project->CloseUndoGroup();
        return index;
    }
    // A lies beside the line, B before its start (station -18) and C beyond its end (62.6 of 50),
    // so feet outside the segment are covered too. A alone has attributes, which makes overwriting
    // and undo visible.
    void AddFixture()
    {
        const double start[3] = {1000.0, 2000.0, 100.0}, end[3] = {1030.0, 2040.0, 112.5};
        AddLine(start, end);
        AddPoint("A", kPoints[0], 7, QStringLiteral("alt1|alt2|alt3"));
        AddPoint("B", kPoints[1], 7);
        AddPoint("C", kPoints[2], 7);
        const double flat[3] = {1005.0, 2003.0, 0.0};
        // The height 0 is not a measured one: validity 3 says so, and the computation has to leave
        // this point out.
        AddPoint("D", flat, 3);
    }
    void Open(bool recording = true)
    {
        // Assigning through reset destroys a dialog opened earlier in the same test, so Open can
        // be called again to check what was kept.
        m_dialog.reset(kxo3dtasktest::Started<KxSpatialOffsetDialog>(*m_objects, "RunOffsetSpatDialog",
                                                                      m_project.base(), &m_host, 0));
        ASSERT_NE(m_dialog, nullptr);
        m_dialog->SetFeedback(m_feedback);
        // Without the recording, the dialog keeps the program's own report writer and the list
        // goes into the list file.
        if (recording) m_dialog->SetReports(&m_reports);
    }
    QList<double> Listed(const char* key) const { return kxo3dtasktest::Listed(m_reports, QString::fromLatin1(key)); }
    QStringList Attributes(std::int64_t index) const
    {
        // Cuts the attribute text to its first three fields, so further fields do not disturb the
        // comparison.
        return m_project->GetPointObjInfo(index).attributes.split(u'|').mid(0, 3);
    }

    KxTestProject m_project;
    KxTaskEndHost m_host;
    KxRecordingFeedback m_feedback;
    KxRecordingReports m_reports;
    KxObjects3DFacade* m_objects = nullptr;
    std::unique_ptr<KxSpatialOffsetDialog> m_dialog;
};

TEST_F(KxSpatialOffsetDialogTest, PointsWithHeightAreListedWithTheStationsAndOffsetsNumpyGives)
{
    AddFixture();
    Open();
    const QString description = m_dialog->GetDlgItemText(int(KxPlaneOffsetDialog::kObjectText));
    // The length is sqrt(30² + 40² + 12.5²) = 51.539, and the direction atan(30/40) = 40.97 gon,
    // counted from the y axis. The text is cut after one decimal so that the number of shown
    // digits stays open.
    EXPECT_TRUE(description.startsWith(QStringLiteral("L1, Länge 51.539, Richtung 40.9"))) << description.toStdString();
    EXPECT_EQ(m_dialog->GetSelectionMode(), 0);
    m_dialog->OnOK();
    EXPECT_EQ(m_dialog->IsListed(), 1);
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    ASSERT_FALSE(m_reports.log.isEmpty());
    EXPECT_EQ(m_reports.log.first(), QStringLiteral("Load Geo.SpatialLine3 1"));
    // count compares whole entries, so the name D is found only if it was written as a point of
    // its own.
    EXPECT_EQ(m_reports.log.count(QStringLiteral("$NAME=D")), 0) << "a point without height is skipped";
    EXPECT_EQ(m_dialog->GetListedPoints().size(), 3u);
    for (int k = 0; k < 7; ++k) {
        const QList<double> values = Listed(kKeys[k]);
        // One value per listed point is required before indexing; the position in the list stands
        // for the point, in the order A, B, C.
        ASSERT_EQ(values.size(), 3) << kKeys[k];
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(values[i], kExpected[i][k], 1e-9) << kKeys[k] << " point " << i;
    }
}

TEST_F(KxSpatialOffsetDialogTest, TheListFileGetsTheLineAndARowPerPointThroughTheProgramsTemplates)
{
    AddFixture();
    Open(false);
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsListed(), 1);
    // The dialog is closed before the list file is read, so the text does not depend on a writer
    // that is still open.
    m_dialog.reset();
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Lote von Punkten auf eine Raumgerade"))) << list.toStdString();
    // Finds A's row by its lambda of 25.7088, which no other point shares, instead of by a fixed
    // position in the text.
    const QStringList rows = list.split(u'\n').filter(QStringLiteral("    25.7088"));
    ASSERT_EQ(rows.size(), 1) << list.toStdString();
    EXPECT_TRUE(rows[0].trimmed().startsWith(QStringLiteral("A "))) << rows[0].toStdString();
    EXPECT_TRUE(rows[0].contains(QStringLiteral("24.5000"))) << "the plan station";
}

TEST_F(KxSpatialOffsetDialogTest, AVerticalLineLeavesThePlanStationAndTheHeightEmpty)
{
    // Start and end agree in plan, so the line has no plan direction and a station in plan cannot
    // be formed. The spatial values remain defined: the radius is sqrt(3² + 4²) = 5 and lambda 12
    // - 5 = 7.
    const double start[3] = {10.0, 20.0, 5.0}, end[3] = {10.0, 20.0, 25.0}, p[3] = {13.0, 24.0, 12.0};
    AddLine(start, end);
    AddPoint("P", p, 7);
    Open();
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsListed(), 1);
    // contains matches a whole entry, so this demands an empty value; a written 0 would fail.
    EXPECT_TRUE(m_reports.log.contains(QStringLiteral("STATHZ=")));
    EXPECT_TRUE(m_reports.log.contains(QStringLiteral("HDIFF=")));
    ASSERT_EQ(Listed("RADIUS").size(), 1);
    EXPECT_NEAR(Listed("RADIUS")[0], 5.0, 1e-9);
    EXPECT_NEAR(Listed("LAM")[0], 7.0, 1e-9);
}

TEST_F(KxSpatialOffsetDialogTest, TheResultsGoIntoTheChosenAttributesAsOneUndoStepAndTheChoiceIsKept)
{
    AddFixture();
    const std::int64_t a = m_project->GetPointIndex(QStringLiteral("A"), nullptr);
    Open();
    kxw::test::UiProbe ui(m_dialog.get());
    EXPECT_FALSE(ui.enabled(KxPlaneOffsetDialog::kAttributes)) << "writing starts off";
    ui.click(KxPlaneOffsetDialog::kWriteAttributes);
    EXPECT_TRUE(ui.enabled(KxPlaneOffsetDialog::kAttributes));
    QStringList labels;
    // Stands in for the user's choice of attributes. Other decisions are not handled here and get
    // false.
    m_feedback.DecideWith([&labels](KxDecision& decision) {
        auto* assignment = dynamic_cast<KxAttributeAssignmentDecision*>(&decision);
        if (!assignment) return false;
        for (tag_ATTRIB& record : assignment->records) {
            labels << record.name;
            // The line's name into the first attribute, mu into the second, HDIFF into the third.
            record.index = record.number == 1 ? 0 : record.number == 3 ? 1 : record.number == 6 ? 2 : -1;
        }
        return true;
    });
    ui.click(KxPlaneOffsetDialog::kAttributes);
    EXPECT_EQ(labels, (QStringList{"3D-Linie", "Lambda", "Mue", "Nue", "HZ-Länge", "Delta-H"}));
    ui.click(IDOK);
    ASSERT_EQ(m_dialog->IsListed(), 1);
    // Mu and the height difference of A, -2.75 and 1.875, replace the old texts alt2 and alt3.
    EXPECT_EQ(Attributes(a), (QStringList{"L1", "-2.75", "1.875"}));
    m_project.Undo();
    EXPECT_EQ(Attributes(a), (QStringList{"alt1", "alt2", "alt3"})) << "one undo step for all points";
    ASSERT_EQ(m_project->GetPointCount(), 4) << "the points themselves stay";

    // The first dialog is ended and destroyed before the second one opens, so what the second
    // shows can come from the kept settings alone.
    ui.click(IDCANCEL);
    EXPECT_EQ(m_host.ended, 1);
    m_dialog.reset();
    m_feedback.DecideWith(nullptr);
    Open();
    // A new probe is needed because the first one belongs to the dialog that has just been
    // destroyed.
    kxw::test::UiProbe again(m_dialog.get());
    EXPECT_EQ(again.check(KxPlaneOffsetDialog::kWriteAttributes), 1) << "WRITEATT kept";
    again.click(IDOK);
    EXPECT_EQ(Attributes(a), (QStringList{"L1", "-2.75", "1.875"})) << "ATTRIBS kept";
}

TEST_F(KxSpatialOffsetDialogTest, TheFootPointsAreStoredThroughTheirDialogAndTheDialogEnds)
{
    AddFixture();
    Open();
    m_dialog->OnOK();
    ASSERT_EQ(m_dialog->IsListed(), 1);
    kxw::test::ModalDriver modal;
    // The answer is registered before OnFootPoints is called, because that call runs the dialog
    // modally and does not return until it is closed.
    modal.onModal(KxAddNadirDialog::kTemplate, [](kxw::test::UiProbe& d) {
        EXPECT_EQ(d.text(KxAddNadirDialog::kFromLine), QStringLiteral("&Von Raumgerade"));
        d.type(KxAddNadirDialog::kName, QStringLiteral("F1"));
        // A click toggles, so it is made only when the box is off. Three feet are stored from one
        // typed name, and with the increment the following ones get names of their own.
        if (!d.check(KxAddNadirDialog::kIncrement)) d.click(KxAddNadirDialog::kIncrement);
        d.click(IDOK);
    });
    m_dialog->OnFootPoints();
    EXPECT_EQ(m_host.ended, 1) << m_feedback.Messages().join(u'\n').toStdString();
    // Four points of the fixture and the feet of A, B and C; D was not listed and gets none.
    ASSERT_EQ(m_project->GetPointCount(), 7);
    const std::int64_t fa = m_project->GetPointIndex(QStringLiteral("F1"), nullptr);
    ASSERT_GE(fa, 0);
    // The first foot, of A, lies lambda along the line from its start.
    const KxPoint3D foot = m_project->GetPoint3D(fa);
    const double length = std::sqrt(30.0 * 30.0 + 40.0 * 40.0 + 12.5 * 12.5);
    // Lambda over the length is 25.7088 / 51.5388 = 0.498824, which puts the foot at x = 1014.9647
    // and y = 2019.9529.
    EXPECT_NEAR(foot.x, 1000.0 + kExpected[0][0] * 30.0 / length, 1e-6);
    EXPECT_NEAR(foot.y, 2000.0 + kExpected[0][0] * 40.0 / length, 1e-6);
}

TEST_F(KxSpatialOffsetDialogTest, WithoutAPointWithHeightTheComputationSays24641)
{
    // In plan the point would have a foot at x = 5, so the missing height alone is the reason why
    // nothing can be computed.
    const double start[3] = {0.0, 0.0, 0.0}, end[3] = {10.0, 0.0, 1.0}, flat[3] = {5.0, 1.0, 0.0};
    AddLine(start, end);
    AddPoint("D", flat, 3);
    Open();
    m_dialog->OnOK();
    EXPECT_TRUE(Listed("LAM").isEmpty());
    // Exactly one message is expected for the whole computation, and no value may have been listed
    // before it.
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, unsigned(KxPlaneOffsetDialog::kNoValidPoint));
}
} // namespace kxspatialoffsetdialogtest
