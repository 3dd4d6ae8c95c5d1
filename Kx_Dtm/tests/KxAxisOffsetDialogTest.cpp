// The point offsets task "Punkte auf Achse loten" offscreen: 1000 points beside a mixed alignment (straights, an
// arc, a clothoid) dropped within the search window against scipy's minimize_scalar foot search
// (data/axistasks/offsets/make_offsets.py), the out-of-range remarks "üS" and "tW", the stations on a stationing
// alignment of the foot point and of the point itself, results into attributes as one undo step, the messages of an
// inverted window and of a missing selection, the station file, the selection timer, clicks into the range edits,
// the preview limit, and the base's picks of the two alignments.

#include "axistasks/ui/KxAxisOffsetDialog.h"

#include "KxAxisListFixture.h"
#include "KxAxisTaskChainSettings.h"
#include "KxDtmRegisterResources.h"
#include "KxDtmTaskHost.h"
#include "KxTestEnv.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axistasks/KxAxisOffsetRun.h"
#include "axistasks/KxStationFile.h"
#include "axistasks/ui/KxAddPointsDialog.h"
#include "files/ui/KxFileDialog.h"
#include "framework/KxUndoMemory.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxObjectType.h"
#include "platform/KxIds.h"
#include "points/KxPointArray.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace kxaxisoffsetdialogtest
{
using D = KxAxisOffsetDialog;
// Divides a bearing in gon to give radians: 50.0 / kGon = 0.7854, so the sine and cosine of the
// first straight's bearing are both 0.7071. Bearings count from the y axis towards x, hence x goes
// with the sine and y with the cosine.
constexpr double kGon = 63.66197723675813;

/// One line of the oracle's file.
struct Expected
{
    double x = 0.0, y = 0.0, station = 0.0, offset = 0.0;
    // The flags tell whether the oracle found a station on the second alignment. Where a flag is
    // false the values below stay 0.0, which is also a valid station, so test the flag first.
    bool footRef = false, directRef = false;
    double footStation = 0.0, footOffset = 0.0, directStation = 0.0, directOffset = 0.0;
};

// A file that can't be opened gives an empty map instead of a failure. Tests over the reference
// points therefore also check a fixed count, or their loops would pass without comparing anything.
QMap<QString, Expected> ReadReference()
{
    QMap<QString, Expected> points;
    QFile file(kxtest::DataPath(QStringLiteral("axistasks/offsets/offsets_reference.txt")));
    if (!file.open(QIODevice::ReadOnly)) return points;
    while (!file.atEnd()) {
        const QStringList f = QString::fromLatin1(file.readLine()).split(u' ', Qt::SkipEmptyParts);
        // Lines with fewer than nine fields are passed over without a message.
        if (f.size() < 9) continue;
        Expected e{f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()};
        e.footRef = f[5] != QStringLiteral("-");
        e.footStation = f[5].toDouble();
        e.footOffset = f[6].toDouble();
        e.directRef = f[7] != QStringLiteral("-");
        e.directStation = f[7].toDouble();
        e.directOffset = f[8].toDouble();
        // The name is the key, and a repeated name would replace the earlier point. The expected
        // size of 1000 thus also proves that the names differ.
        points.insert(f[0], e);
    }
    return points;
}

// gtest builds a new fixture for each test, so project, alignments, recorders and reference map
// start fresh. The stored settings outlive a fixture, which is why SetUp resets them and TearDown
// restores them.
class KxAxisOffsetDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        host.Create(new QWidget);
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
        // The stored settings are reset before a dialog is opened, because the dialog starts from
        // what the last closing left there.
        settings.Reset();
        names.Reset();
        feetSettings.Reset();
        // The reference: straight, right arc R 200, clothoid to a straight, straight (as make_offsets.py).
        auto reference = std::make_unique<KxAxis>(QStringLiteral("R"));
        const double k = 1.0 / 200.0;
        // Each row is length, curvature at the start and curvature at the end; equal curvatures
        // make the arc, k falling to 0 the clothoid. The lengths add up to 60 + 60 + 60 + 70 =
        // 250, the end station the tests expect.
        const double law[4][3] = {{60.0, 0.0, 0.0}, {60.0, k, k}, {60.0, k, 0.0}, {70.0, 0.0, 0.0}};
        double x = 1000.0, y = 2000.0, phi = 50.0, s = 0.0;
        for (const auto& e : law) {
            // Position, bearing and station are carried from one element's end to the next one's
            // start, so the elements join without gap or kink. The arc turns the bearing by 60 /
            // 200 = 0.3 rad, from 50 to about 69.1 gon; the clothoid adds half of that. A failure
            // here ends SetUp, and gtest then skips the test's body.
            ASSERT_TRUE(reference->AddHzElement(x, y, phi, s, s + e[0], e[1], e[2], 1));
            KxPoint end, tangent;
            phi = reference->GetElementEnd(reference->GetHzElementCount() - 1, &end, &tangent, nullptr);
            x = end.x;
            y = end.y;
            s += e[0];
        }
        // The order of adding counts: R becomes item 0 and B item 1, and the tests pick B by index
        // 1 in the lists and in CatchAxis().
        Axes()->AddAxis(std::move(reference), 0);
        // B is a single straight of 400 m from (980, 1990) at a bearing of 60 gon. It starts apart
        // from R and runs in another direction, so a point has different stations and offsets on
        // the two.
        Axes()->AddAxis(std::make_unique<KxAxis>(QStringLiteral("B"),
                                                 std::vector<KxPoint>{KxPoint(980.0, 1990.0),
                                                                      KxPoint(980.0 + 400.0 * std::sin(60.0 / kGon),
                                                                              1990.0 + 400.0 * std::cos(60.0 / kGon))}),
                        0);
    }
    void TearDown() override
    {
        // The dialog goes first: closing it writes its settings, and those have to be written
        // before Restore() puts the former ones back. It also still works with the main window,
        // which is detached last.
        dialog.reset();
        // Lets events still queued by the closed dialog run while the main window, host and
        // project exist.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        feetSettings.Restore();
        names.Restore();
        settings.Restore();
        app.SetMainWnd(nullptr);
    }

    KxAxesFacade* Axes() { return dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes)); }
    KxAxis* Axis(const char* name) { return Axes()->GetAxis(QString::fromLatin1(name)); }

    // Returns the index of the new point, which the tests pass on to SetPointSel(), CatchPoint()
    // and GetPointObjInfo().
    std::int64_t AddPoint(const QString& name, double x, double y, double z, std::uint32_t validity = 7)
    {
        const std::u16string text = name.toStdU16String();
        const std::int64_t index =
            project->GetPointArray()->AddPoint(text.c_str(), validity, x, y, z, nullptr, nullptr, -1, nullptr, 1);
        project->LockView(0);
        return index;
    }
    // QMap iterates by key, so the points enter the project in the string order of their names,
    // not in the file's order. Tests look results up by name for that reason.
    void AddReferencePoints()
    {
        for (auto it = reference.cbegin(); it != reference.cend(); ++it)
            AddPoint(it.key(), it->x, it->y, 100.0);
    }

    // The new dialog is built before the assignment destroys the old one. A test that opens a
    // second dialog calls dialog.reset() first, so that the old one has stored its settings before
    // the new one reads them.
    D* Open(const char* axis = "R")
    {
        dialog = std::make_unique<D>(project.base(), Axes(), Axis(axis), &host);
        dialog->SetFeedback(feedback);
        dialog->SetReports(&reports);
        return dialog.get();
    }
    /// The rows of the last list: name to (station, offset) as listed.
    QMap<QString, std::pair<double, double>> Rows() const
    {
        // Relies on the three fields being recorded in step, row by row. value(i) gives an empty
        // string past the end of a shorter column, which shows up as 0.0 instead of an access out
        // of range.
        QMap<QString, std::pair<double, double>> rows;
        const QStringList names = reports.Field(QStringLiteral("$NAME"));
        const QStringList stations = reports.Field(QStringLiteral("AXSTATCOOR"));
        const QStringList offsets = reports.Field(QStringLiteral("AXDISTCOOR"));
        for (qsizetype i = 0; i < names.size(); ++i)
            rows.insert(names[i].trimmed(), {stations.value(i).toDouble(), offsets.value(i).toDouble()});
        return rows;
    }
    /// The list's values of a field by point name.
    QMap<QString, QString> Column(const char* field) const
    {
        // Unlike Rows(), this keeps the text, so an empty field stays distinguishable from 0.
        QMap<QString, QString> column;
        const QStringList names = reports.Field(QStringLiteral("$NAME"));
        const QStringList values = reports.Field(QString::fromLatin1(field));
        for (qsizetype i = 0; i < names.size(); ++i)
            column.insert(names[i].trimmed(), values.value(i));
        return column;
    }

    // Members are destroyed in reverse order: the application object goes last, and the dialog at
    // the end of the list goes before everything it was given.
    KxWinApp app;
    kxw::Wnd mainWindow;
    KxDtmTaskHost host;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    axislists::RecordingReports reports;
    KxTestProject project;
    // LEFT and RIGHT give a new dialog its offset window of -60 to +60, which the tests' condition
    // |offset| <= 60 builds on. REFAXIS "0" starts with the stationing alignment switched off,
    // WRITEATT "0" with no writing of attributes.
    axistasksettings::ChainSettings settings{QStringLiteral("AxisOffsetDialog"),
                                             {{"REFAXISNAME", ""},
                                              {"LEFT", "-60.0"},
                                              {"RIGHT", "+60.0"},
                                              {"ATTRIBS", ""},
                                              {"REFAXIS", "0"},
                                              {"REFMODE", "0"},
                                              {"3D", "0"},
                                              {"SORT", "0"},
                                              {"WRITEATT", "0"}}};
    /// The foot points' dialog keeps its own.
    axistasksettings::ChainSettings names{QStringLiteral("IncrementNames"), {{"ADDPNAME", "X-*"}}};
    KxStoredSettings feetSettings{
        QStringLiteral("AddAxisPointsDialog"), {}, {{"RADIO", 0}, {"LIST", 0}, {"INCNAME", 0}}};
    // Being const, operator[] returns a default Expected for an unknown name and doesn't insert
    // one, so a lookup can't change the map during a test.
    const QMap<QString, Expected> reference = ReadReference();
    std::unique_ptr<D> dialog;
};

// Runs the dialog twice. The first run is compared through the recorded list; the second, with one
// more point, through the computation's own arrays.
TEST_F(KxAxisOffsetDialogTest, TheWindowsPointsHaveTheStationAndOffsetOfTheFootPointSearch)
{
    ASSERT_EQ(reference.size(), 1000);
    AddReferencePoints();
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Punkte auf Achse loten"));
    EXPECT_EQ(ui.text(D::kStationFrom), QStringLiteral("0+000.000"));
    EXPECT_EQ(ui.text(D::kStationTo), QStringLiteral("0+250.000"));
    EXPECT_EQ(ui.text(D::kAxisRange), QStringLiteral("(0+000 ... 0+250)"));
    EXPECT_EQ(ui.check(D::kAllPoints), 1) << "nothing is selected";
    EXPECT_FALSE(ui.enabled(D::kReduce)) << "a project without a reference system does not reduce";
    EXPECT_EQ(ui.check(D::kReduce), 0);
    // 1000 candidates are just within the preview's limit; the point added further down goes one
    // over it.
    EXPECT_TRUE(ui.enabled(D::kPreview)) << "1000 candidates are previewed";
    ui.click(IDOK);
    ASSERT_EQ(reports.loaded.value(0), QStringLiteral("Axis.OffsetPoints1"));
    const auto rows = Rows();
    int inside = 0;
    for (auto it = reference.cbegin(); it != reference.cend(); ++it) {
        const Expected& e = *it;
        // The bounds belong to the window: a point at station 0, at 250 or at an offset of exactly
        // 60 is listed.
        const bool listed = e.station >= 0.0 && e.station <= 250.0 && std::fabs(e.offset) <= 60.0;
        // Compares both ways: a listed point missing from the rows fails, and so does a row for a
        // point outside the window.
        ASSERT_EQ(rows.contains(it.key()), listed) << it.key().toStdString() << " at " << e.station << ", " << e.offset;
        if (!listed) continue;
        ++inside;
        EXPECT_NEAR(rows[it.key()].first, e.station, 1e-5) << it.key().toStdString();
        EXPECT_NEAR(rows[it.key()].second, e.offset, 1e-5) << it.key().toStdString();
    }
    EXPECT_EQ(inside, 541);
    // The point (0, 0) projects to about station -2121 on the prolonged first straight, far
    // outside the window. It raises the number of candidates but not the number of results, so
    // `inside` still holds for the second run.
    AddPoint(QStringLiteral("1001"), 0.0, 0.0, 0.0);
    // The value stays -60, but typing it counts as an input change. That frees the OK button,
    // which a finished run disables, and lets the dialog count its candidates again.
    ui.type(D::kLeft, QStringLiteral("-60"));
    EXPECT_FALSE(ui.enabled(D::kPreview)) << "more than 1000 candidates have no preview";
    ui.click(IDOK);
    // Fetched after the second click, so the arrays are those of the run with 1001 points.
    const KxDoubleArray& stations = d->Computation().Stations();
    ASSERT_EQ(stations.GetSize(), inside);
    for (std::int64_t i = 1; i < stations.GetSize(); ++i)
        ASSERT_LE(stations[i - 1], stations[i]) << "the station file takes them ascending";
    // Each point keeps its own station beside its index, in list order.
    const KxIntArray& indices = d->Computation().PointIndices();
    // Stations() is sorted and can't be paired with PointIndices(). PointStations() goes by the
    // indices, so own[i] belongs to the point indices[i].
    const KxDoubleArray& own = d->Computation().PointStations(*Axis("R"), *project);
    ASSERT_EQ(own.GetSize(), indices.GetSize());
    for (std::int64_t i = 0; i < indices.GetSize(); ++i)
        EXPECT_NEAR(own[i], reference[project->GetPointName(indices[i], 0).trimmed()].station, 1e-5);
    EXPECT_EQ(d->ListWritten(), 1);
    EXPECT_FALSE(ui.enabled(IDOK));
    EXPECT_TRUE(ui.enabled(D::kResult));
    EXPECT_TRUE(ui.enabled(D::kSave));
    EXPECT_TRUE(ui.enabled(D::kFootPoints));
    // A run disables the OK button, and the focus moves on to the result button.
    EXPECT_EQ(ui.focusId(), D::kResult);
}

// The first half widens the station window past both ends of R; the second uses a separate
// alignment with a corner and only two selected points.
TEST_F(KxAxisOffsetDialogTest, StationsBeyondTheEndsAreMarkedAndTheWedgeOutsideAKink)
{
    AddReferencePoints();
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.type(D::kStationFrom, QStringLiteral("0-030"));
    ui.type(D::kStationTo, QStringLiteral("0+280"));
    EXPECT_DOUBLE_EQ(d->StationFrom(), -30.0);
    ui.click(IDOK);
    const auto rows = Rows();
    const auto remarks = Column("$REMARK");
    int beyond = 0;
    for (auto it = reference.cbegin(); it != reference.cend(); ++it) {
        const Expected& e = *it;
        // The window from -30 to 280 takes in the stations of all reference points, so the offset
        // alone decides here. A reference point beyond those stations would need the station in
        // this condition too.
        const bool listed = std::fabs(e.offset) <= 60.0;
        ASSERT_EQ(rows.contains(it.key()), listed) << it.key().toStdString();
        if (!listed) continue;
        // The ends themselves are on the alignment: a station of exactly 0 or 250 carries no
        // remark.
        const bool out = e.station < 0.0 || e.station > 250.0;
        beyond += out ? 1 : 0;
        EXPECT_NEAR(rows[it.key()].first, e.station, 1e-5) << it.key().toStdString();
        EXPECT_NEAR(rows[it.key()].second, e.offset, 1e-5) << it.key().toStdString();
        EXPECT_EQ(remarks[it.key()], out ? QString::fromUtf8("üS") : QString()) << it.key().toStdString();
    }
    // Makes sure the remark was really met, as the loop would also pass with no point beyond the
    // ends.
    EXPECT_EQ(beyond, 124);
    dialog.reset();

    // A kink of 100 gon at (100, 0): a point beyond the corner lies in the wedge of neither element.
    Axes()->AddAxis(
        std::make_unique<KxAxis>(QStringLiteral("K"),
                                 std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0), KxPoint(100.0, -100.0)}),
        0);
    // W at (105, 5) is 5 m past the end of the first element, which runs east to (100, 0), and 5 m
    // before the start of the second, which runs south from there. Neither has a perpendicular
    // foot for it.
    project->SetPointSel(AddPoint(QStringLiteral("W"), 105.0, 5.0, 0.0), 1);
    // V at (50, 5) has its foot at station 50. The alignment runs east, so north of it is the left
    // side and the offset is -5.
    project->SetPointSel(AddPoint(QStringLiteral("V"), 50.0, 5.0, 0.0), 1);
    // Cleared so that Column() and Rows() read the values of the next run alone.
    reports.values.clear();
    d = Open("K");
    kxw::test::UiProbe kinked(d);
    // The selection presets the choice, which keeps the 1000 reference points still in the project
    // out of this run.
    ASSERT_EQ(kinked.check(D::kSelectedPoints), 1);
    kinked.click(IDOK);
    const auto kinkRemarks = Column("$REMARK");
    // Checked first, since the lookup of a point that wasn't listed would also give an empty
    // remark and let the check of V pass.
    ASSERT_EQ(kinkRemarks.size(), 2);
    EXPECT_EQ(kinkRemarks[QStringLiteral("W")], QStringLiteral("tW"));
    EXPECT_EQ(kinkRemarks[QStringLiteral("V")], QString());
    EXPECT_NEAR(Rows()[QStringLiteral("V")].first, 50.0, 1e-9);
    EXPECT_NEAR(Rows()[QStringLiteral("V")].second, -5.0, 1e-9);
}

// `mode` is the number expected in the stored REFMODE; the name only labels failure messages.
struct StationingCase
{
    int mode;
    const char* radioName;
};

TEST_F(KxAxisOffsetDialogTest, TheStationingAlignmentStationsTheFootPointOrThePointItself)
{
    AddReferencePoints();
    // The order of the two passes matters: the second expects the switch, the alignment B and the
    // foot mode as the first one stored them on closing.
    for (const StationingCase c : {StationingCase{0, "Fußpunkt"}, StationingCase{1, "Direkt"}}) {
        reports.values.clear();
        // loaded.value(0) below has to be the template of this pass, not of the one before.
        reports.loaded.clear();
        D* d = Open();
        kxw::test::UiProbe ui(d);
        if (c.mode == 0) {
            EXPECT_FALSE(ui.enabled(D::kStationAxisBox)) << "stationing is off at first";
            ui.click(D::kStationSwitch);
            ASSERT_TRUE(ui.enabled(D::kStationAxisBox));
            ui.select(D::kStationAxisBox, 1);
        } else {
            EXPECT_EQ(ui.check(D::kStationSwitch), 1) << "the stationing alignment is kept from the last closing";
            EXPECT_TRUE(ui.enabled(D::kStationAxisBox));
            // The first pass closed in foot mode, so this one finds it checked and then changes to
            // the direct mode.
            EXPECT_EQ(ui.check(D::kFootMode), 1);
        }
        ASSERT_EQ(d->GetStationAxis(), Axis("B"));
        EXPECT_EQ(ui.text(D::kStationAxisRange), QStringLiteral("(0+000 ... 0+400)"));
        EXPECT_EQ(ui.text(D::kStationFrom), QStringLiteral("0+000.000")) << "the range in B's stations";
        ui.click(c.mode == 0 ? int(D::kFootMode) : int(D::kDirectMode));
        ui.click(IDOK);
        ASSERT_EQ(reports.loaded.value(0), QStringLiteral("Axis.OffsetPoints1Ref")) << c.radioName;
        const auto stations = Column("AXREFSTAT");
        const auto offsets = Column("AXREFDIST");
        ASSERT_GT(stations.size(), 400) << c.radioName;
        int onB = 0;
        for (auto it = stations.cbegin(); it != stations.cend(); ++it) {
            const Expected& e = reference[it.key()];
            // The two modes can differ in whether B has a station at all: the foot on R may lie
            // beside B's range while the point itself does not, or the other way round.
            const bool has = c.mode == 0 ? e.footRef : e.directRef;
            // A point without a station on B is still listed, with the field left empty.
            ASSERT_EQ(!it->isEmpty(), has) << it.key().toStdString() << " " << c.radioName;
            if (!has) continue;
            ++onB;
            EXPECT_NEAR(it->toDouble(), c.mode == 0 ? e.footStation : e.directStation, 1e-5) << it.key().toStdString();
            EXPECT_NEAR(offsets[it.key()].toDouble(), c.mode == 0 ? e.footOffset : e.directOffset, 1e-5)
                << it.key().toStdString();
        }
        // Guards against a run in which hardly any point meets B and the comparisons above are
        // skipped.
        EXPECT_GT(onB, 100) << c.radioName;
        // Closing writes the settings, so the stored values are checked only after it.
        d->OnCancel();
        dialog.reset();
        EXPECT_EQ(settings.Stored(QStringLiteral("REFMODE")).toInt(), c.mode) << "kept on closing";
        EXPECT_EQ(settings.Stored(QStringLiteral("REFAXISNAME")), QStringLiteral("B"));
    }
}

TEST_F(KxAxisOffsetDialogTest, ResultsGoIntoTheAttributesAsOneUndoStep)
{
    // The point is 20 m along the first straight, then moved by (3, -3). That move is
    // perpendicular to the bearing of 50 gon and to its right, so the station stays 20 and the
    // offset is +sqrt(18) = 4.243.
    const std::int64_t p = AddPoint(QStringLiteral("A1"), 1000.0 + 20.0 * std::sin(50.0 / kGon) + 3.0,
                                    2000.0 + 20.0 * std::cos(50.0 / kGon) - 3.0, 99.0);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_FALSE(ui.enabled(D::kAttributes));
    ui.click(D::kWriteAttributes);
    EXPECT_TRUE(ui.enabled(D::kAttributes));
    // A reference to the dialog's own assignment: the changes below take effect in the next run
    // without being handed back.
    std::vector<tag_ATTRIB>& assignment = d->AttributeAssignment();
    ASSERT_EQ(assignment.size(), 8u);
    EXPECT_EQ(assignment[1].name, QStringLiteral("Station"));
    // `index` chooses the attribute that takes the value: the station goes into the first one, the
    // following entry, the offset, into the second.
    assignment[1].index = 0;
    assignment[2].index = 1;
    ui.click(IDOK);
    // Attributes are joined by '|'. Only the first two are compared, so further empty ones make no
    // difference.
    EXPECT_EQ(project->GetPointObjInfo(p).attributes.split(u'|').mid(0, 2),
              (QStringList{QStringLiteral("0+020.000"), QStringLiteral("4.243")}));
    d->OnCancel();
    dialog.reset();
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 1);
    project.Undo();
    EXPECT_EQ(project->GetPointObjInfo(p).attributes, QString()) << "one step takes the whole run back";
    // No step is left after one undo, so the AddPoint() of the test's preparation made none of its
    // own.
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 0);

    // A task that changed nothing leaves no step, also when it ends without "Schließen".
    Open();
    dialog.reset();
    EXPECT_EQ(project->GetUndoMemory()->CanUndo(), 0);
}

struct WindowCase
{
    const char* from;
    const char* to;
    const char* left;
    const char* right;
    int focus;
};

// One case reverses the stations (100 to 50), the other the offsets (10 to -10). The focus is
// expected on the first field of the offending pair.
TEST_F(KxAxisOffsetDialogTest, AnInvertedWindowIsRefusedWithTheFocusOnItsField)
{
    AddPoint(QStringLiteral("1"), 1010.0, 2010.0, 0.0);
    for (const WindowCase c : {WindowCase{"0+100", "0+050", "-60", "60", D::kStationFrom},
                               WindowCase{"0+000", "0+250", "10", "-10", D::kLeft}}) {
        // Assigns into the same object, so each pass counts its own questions from zero.
        feedback = KxRecordingFeedback();
        reports.values.clear();
        D* d = Open();
        kxw::test::UiProbe ui(d);
        // All four fields are typed in both cases, so nothing kept from the previous pass can
        // influence the window.
        ui.type(D::kStationFrom, QString::fromLatin1(c.from));
        ui.type(D::kStationTo, QString::fromLatin1(c.to));
        ui.type(D::kLeft, QString::fromLatin1(c.left));
        ui.type(D::kRight, QString::fromLatin1(c.right));
        ui.click(IDOK);
        ASSERT_EQ(feedback.Questions().size(), 1);
        EXPECT_EQ(feedback.Questions()[0].question.textId, 16763u);
        EXPECT_EQ(feedback.Messages()[0],
                  QString::fromUtf8("Der vorgegebene Lösungsbereich (Station, Achsabstand) ist ungültig."));
        EXPECT_EQ(ui.focusId(), c.focus);
        EXPECT_TRUE(reports.values.isEmpty()) << "nothing listed";
        dialog.reset();
    }
}

TEST_F(KxAxisOffsetDialogTest, SelectedPointsWithoutASelectionAreAskedForAndTheTimerFollowsTheSelection)
{
    const std::int64_t p = AddPoint(QStringLiteral("1"), 1010.0, 2010.0, 0.0);
    AddPoint(QStringLiteral("2"), 1020.0, 2010.0, 0.0);
    project->SetPointSel(p, 1);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.check(D::kSelectedPoints), 1) << "a selection presets the choice";
    // Cleared behind the dialog's back: the choice still says selected points until its timer
    // runs, and the click on OK just below meets that state.
    project->SetPointSel(p, 0);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions()[0].question.textId, 16762u);
    EXPECT_TRUE(feedback.Messages()[0].startsWith(QString::fromUtf8("Momentan sind keine Punkte ausgewählt.")));

    QElapsedTimer clock;
    clock.start();
    // Timers fire only while events are processed. The loop ends as soon as the choice changes;
    // the limit of 2 s turns a timer that never acts into a failed check instead of a hanging
    // test.
    while (ui.check(D::kSelectedPoints) && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ui.check(D::kAllPoints), 1) << "the timer went back to all points";
    EXPECT_FALSE(ui.enabled(D::kSelectedPoints));
    // A new selection makes the choice available again.
    project->SetPointSel(p, 1);
    clock.restart();
    while (!ui.enabled(D::kSelectedPoints) && clock.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(ui.enabled(D::kSelectedPoints));
}

TEST_F(KxAxisOffsetDialogTest, SavedStationsAreReadBackByTheStationList)
{
    AddReferencePoints();
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.click(IDOK);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lote.STA"));
    // The handler is set before the click on the save button, because that click doesn't return
    // until the modal file dialog is closed.
    modal.onModal(KxFileDialog::kTemplateId, [path](kxw::test::UiProbe& file) {
        EXPECT_EQ(file.caption(), QStringLiteral("Stationen speichern"));
        file.type(1156, path);
        file.click(IDOK);
        file.click(IDOK);
    });
    ui.click(D::kSave);
    EXPECT_EQ(d->StationFile(), path);
    KxStationFileData data;
    ASSERT_TRUE(KxStationFile::Read(path, data, feedback));
    const KxDoubleArray& stations = d->Computation().Stations();
    ASSERT_EQ(std::int64_t(data.values.size()), stations.GetSize());
    // Rounding to four decimals moves a value by at most 0.00005, the tolerance used here:
    // 12.34567 is read back as 12.3457. Comparing by position works because both sides ascend.
    for (std::int64_t i = 0; i < stations.GetSize(); ++i)
        EXPECT_NEAR(data.values[std::size_t(i)], stations[i], 0.5e-4) << "four decimals";
}

TEST_F(KxAxisOffsetDialogTest, AClickedPointFillsTheFocusedRangeEditAndAnInputChangeDiscardsTheList)
{
    // The point is 30 m along the first straight, moved by (-4, 4), which is perpendicular and to
    // the left: station 30, offset -sqrt(32) = -5.657.
    const std::int64_t p = AddPoint(QStringLiteral("C"), 1000.0 + 30.0 * std::sin(50.0 / kGon) - 4.0,
                                    2000.0 + 30.0 * std::cos(50.0 / kGon) + 4.0, 0.0);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    // -1 means no point was hit: the return is 0.
    EXPECT_EQ(d->CatchPoint(-1), 0);
    ui.focus(D::kStationFrom);
    EXPECT_EQ(d->CatchPoint(p), 1);
    EXPECT_EQ(ui.text(D::kStationFrom), QStringLiteral("0+030.000"));
    EXPECT_DOUBLE_EQ(d->StationFrom(), 30.0);
    ui.focus(D::kLeft);
    EXPECT_EQ(d->CatchPoint(p), 1);
    EXPECT_EQ(ui.text(D::kLeft), QStringLiteral("-5.657"));
    // The caught values put the point right on the edge of the window. Typing wider limits makes
    // the run find it whatever the rounding of the displayed -5.657.
    ui.type(D::kStationFrom, QStringLiteral("0+010"));
    ui.type(D::kLeft, QStringLiteral("-60"));
    ui.click(IDOK);
    EXPECT_TRUE(feedback.Questions().isEmpty());
    EXPECT_EQ(d->ListWritten(), 1);
    // Any edit after a run makes its list outdated: the list no longer counts as written, OK is
    // offered again and the result button is disabled.
    ui.type(D::kRight, QStringLiteral("50"));
    EXPECT_EQ(d->ListWritten(), 0) << "a changed input discards the list on closing";
    EXPECT_TRUE(ui.enabled(IDOK));
    EXPECT_FALSE(ui.enabled(D::kResult));
}

TEST_F(KxAxisOffsetDialogTest, AClickNearAPointTakesThePointAndElseTheClickedPosition)
{
    // 30 m along the first straight (bearing 50 gon), 4 m to the left of it.
    const double along[2] = {std::sin(50.0 / kGon), std::cos(50.0 / kGon)};
    // (along[1], -along[0]) points to the right of the bearing, so subtracting 4 times it lies to
    // the left, at an offset of -4. The point comes to about (1018.385, 2024.042).
    const double x = 1000.0 + 30.0 * along[0] - 4.0 * along[1], y = 2000.0 + 30.0 * along[1] + 4.0 * along[0];
    AddPoint(QStringLiteral("C"), x, y, 0.0);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    struct Case
    {
        double dx, dy;
        const char* left;
        int result;
    };
    // 0.6 m off along the alignment and across: within the tolerance the point's offset, beyond it the click's.
    for (const Case c :
         {Case{0.6 * along[1], -0.6 * along[0], "-4.000", 1}, Case{3.0 * along[1], -3.0 * along[0], "-1.000", 0}}) {
        ui.focus(D::kLeft);
        // A return of 0 only says that no point was caught; the edit is filled from the clicked
        // position all the same.
        EXPECT_EQ(d->CatchCoords(x + c.dx, y + c.dy, 1.0, 1), c.result);
        EXPECT_EQ(ui.text(D::kLeft), QString::fromLatin1(c.left));
    }
}

TEST_F(KxAxisOffsetDialogTest, AClickedAlignmentGoesToTheListFocusedLast)
{
    D* d = Open();
    kxw::test::UiProbe ui(d);
    // The stationing list is disabled until the switch is on, so it is switched on before the list
    // gets the focus.
    ui.click(D::kStationSwitch);
    ui.focus(D::kStationAxisBox);
    EXPECT_EQ(d->CatchAxis(-1), 0);
    EXPECT_EQ(d->CatchAxis(1), 1);
    // StoredStationAxis() gives the alignment chosen in the list, while GetStationAxis() also asks
    // the switch and returns null when it is off.
    EXPECT_EQ(d->StoredStationAxis(), Axis("B"));
    EXPECT_EQ(d->GetAxis(), Axis("R")) << "the reference stays";
    ui.focus(D::kAxisBox);
    EXPECT_EQ(d->CatchAxis(1), 1);
    EXPECT_EQ(d->GetAxis(), Axis("B"));
    // Changing the reference alignment also renews the station range, here to the 400 m of B.
    EXPECT_EQ(ui.text(D::kStationTo), QStringLiteral("0+400.000"));

    // Not listed: the first item is selected, the alignment itself is kept.
    KxAxis stray(QStringLiteral("X"), std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(10.0, 0.0)});
    // The qualified name calls the base class's SetAxis() directly, past any version of the
    // dialog's own.
    d->KxAxisDialog::SetAxis(&stray);
    EXPECT_EQ(ui.comboSel(D::kAxisBox), 0);
    EXPECT_EQ(d->ReferenceAxis(), &stray);
    // None keeps the selection and clears the stored stationing alignment.
    d->KxAxisDialog::SetStationAxis(nullptr);
    EXPECT_EQ(d->StoredStationAxis(), nullptr);
    EXPECT_EQ(ui.comboSel(D::kStationAxisBox), 1);

    // Off: the stationing controls are disabled and there is no stationing alignment, whatever is selected.
    ui.click(D::kStationSwitch);
    for (const int id : {int(D::kStationAxisBox), int(D::kStationAxisRange), int(D::kFootMode), int(D::kDirectMode)})
        EXPECT_FALSE(ui.enabled(id)) << id;
    EXPECT_EQ(d->GetStationAxis(), nullptr);
}

TEST_F(KxAxisOffsetDialogTest, AParallelSwitchesTheThreeDModeOffAndAFewPointsArePreviewed)
{
    // The gradient is added before the dialog opens, since the 3D mode is offered only for an
    // alignment that has one.
    ASSERT_TRUE(Axis("R")->AddVtElement(100.0, 105.0, 0.0, 250.0, 0.0, 0.0));
    AddPoint(QStringLiteral("1"), 1030.0, 2010.0, 101.0);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ASSERT_TRUE(ui.enabled(D::kMode)) << "the alignment has a gradient";
    ui.select(D::kMode, 1);
    // A parallel other than 0 puts the mode back to item 0 and locks the box.
    ui.type(D::kParallel, QStringLiteral("2.5"));
    EXPECT_EQ(ui.comboSel(D::kMode), 0);
    EXPECT_FALSE(ui.enabled(D::kMode));
    ui.type(D::kParallel, QStringLiteral("0"));
    EXPECT_TRUE(ui.enabled(D::kMode));
    // Setting the parallel back to 0 frees the box but doesn't bring the 3D mode back, so it is
    // selected again.
    ui.select(D::kMode, 1);
    ui.click(IDOK);
    // Comparing the whole list also shows that exactly one template was loaded.
    EXPECT_EQ(reports.loaded, QStringList{QStringLiteral("Axis.OffsetPoints3")}) << "the 3D mode's list";
    EXPECT_EQ(Rows().size(), 1);

    ASSERT_TRUE(ui.enabled(D::kPreview));
    ui.click(D::kPreview);
    EXPECT_EQ(d->PreviewOn(), 1);
    kxw::RecordingDC dc;
    d->Draw(&dc, 1.0, 900.0, 1.0, 2200.0, 0x0000ff, 1.0);
    // One listed point means one line; the limits of the window are drawn as polylines and counted
    // separately.
    EXPECT_EQ(dc.OpsOf(kxw::RecordingDC::Op::Line).size(), 1) << "the perpendicular of the point";
    EXPECT_GE(dc.OpsOf(kxw::RecordingDC::Op::Polyline).size(), 2) << "the window's offset lines";
}
} // namespace kxaxisoffsetdialogtest

namespace kxaxisoffsetdialogtest
{
TEST_F(KxAxisOffsetDialogTest, TheFootPointsOfTheListedPointsAreStoredAtTheirOwnStations)
{
    // Point 1 lies farther along than point 2: in point order the stations do not ascend.
    for (const auto& [name, station, offset] : {std::tuple{"1", 100.0, 3.0}, std::tuple{"2", 20.0, -2.0}}) {
        double at[2] = {}, direction[4] = {};
        // Builds the points from known stations and offsets, so their feet can be recomputed below
        // with an offset of 0.
        Axis("R")->GetPosition(station, offset, at, direction, 0);
        AddPoint(QString::fromLatin1(name), at[0], at[1], 0.0, 3);
    }
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ui.click(IDOK);
    ASSERT_EQ(d->Computation().PointIndices().GetSize(), 2);
    // Set before the click, as the foot points' dialog runs modally within it.
    modal.onModal(KxAddPointsDialog::kTemplateId, [](kxw::test::UiProbe& feet) {
        EXPECT_EQ(feet.text(KxAddPointsDialog::kMask), QStringLiteral("X-*"));
        feet.click(IDOK);
    });
    ui.click(D::kFootPoints);
    // The feet follow the order of the points: X-1 at 100, X-2 at 20. Taken from the ascending
    // stations instead, the two would be swapped.
    for (const auto& [name, station] : {std::pair{"X-1", 100.0}, std::pair{"X-2", 20.0}}) {
        const std::int64_t index = project->GetPointIndex(QString::fromLatin1(name), nullptr);
        ASSERT_GE(index, 0) << name;
        double at[2] = {}, direction[4] = {};
        Axis("R")->GetPosition(station, 0.0, at, direction, 0);
        EXPECT_NEAR(project->GetPoint3D(index).x, at[0], 1e-6) << name;
        EXPECT_NEAR(project->GetPoint3D(index).y, at[1], 1e-6) << name;
    }
}
} // namespace kxaxisoffsetdialogtest

namespace kxaxisoffsetdialogtest
{
TEST_F(KxAxisOffsetDialogTest, AReducingReferenceSystemOffersTheReductionAndTheListIsReduced)
{
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    // The reduction is offered only once the project has a reference system that can reduce; both
    // the ellipsoid and the zone are set before the dialog opens, as the dialog's box depends on
    // them.
    datum->SetEllipsoid(KxDatum::GetWgsEllipsoid());
    datum->SetUtmZone(32, 0);
    ASSERT_TRUE(project->CanReduceObs());
    AddPoint(QStringLiteral("1"), 1030.0, 2010.0, 0.0, 3);
    D* d = Open();
    kxw::test::UiProbe ui(d);
    ASSERT_TRUE(ui.enabled(D::kReduce));
    // The box toggles, so it is clicked only when it is off; the test doesn't depend on how it is
    // preset.
    if (!ui.check(D::kReduce)) ui.click(D::kReduce);
    EXPECT_EQ(d->ReductionOn(), 1);
    ui.click(IDOK);
    EXPECT_EQ(reports.Field(QStringLiteral("$REDUCE")).value(0),
              QStringLiteral("Korrektion (aus Koordinaten -> in den Beobachtungshorizont)"));
    // AXSTAT holds the reduced station, AXSTATCOOR the one straight from the coordinates.
    const double reduced = reports.Field(QStringLiteral("AXSTAT")).value(0).toDouble();
    const double plain = reports.Field(QStringLiteral("AXSTATCOOR")).value(0).toDouble();
    EXPECT_GT(std::fabs(reduced - plain), 1e-4) << "the station is reduced";
    // The computation passes on the reduced stations, so what is saved or reused from it agrees
    // with AXSTAT and not with AXSTATCOOR.
    EXPECT_NEAR(d->Computation().Stations()[0], reduced, 1e-6);
}
} // namespace kxaxisoffsetdialogtest
