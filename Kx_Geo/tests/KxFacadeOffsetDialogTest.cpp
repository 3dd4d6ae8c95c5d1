// KxFacadeOffsetDialog offscreen, built as the geodetic facade's starter builds it: the facade and its station range
// from the project's polyline, the facade points dropped within the limits stored into a new project "Fassade"
// through that project's own undo, and the messages for an empty selection and for no point in the range. With the
// project's alignments (straights standing in for the alignment model) the active or first alignment is the facade,
// its station texts the model's; the preview shows the offset band; the list "Geo.TransFacade" of the program's
// templates holds the facade points with the shapely stations and offsets of
// data/linecons/facade/facade_axis_oracle.py ("drop" lines).

#include "linecons/ui/KxFacadeOffsetDialog.h"

#include "KxFacadeFakeAxes.h"
#include "KxObsListFiles.h"

#include "KxObsModelFixtures.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "objects/KxObjectType.h"
#include "platform/KxCtrl.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "testsupport/KxReductionPreset.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxStoredSettings.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "utilities/KxFeedback.h"

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxfacadeoffsetdialogtest
{
// MakeFassade takes no arguments, so it can reach the test's project only through this pointer. It
// must be set before the maker runs, because MakeFassade dereferences it unchecked.
KxTestProject* g_fassade = nullptr;
// Hands the dialog a project that the test itself holds, so the test can read the stored points
// and undo them after OnOK.
KxProject* MakeFassade()
{
    return g_fassade->get();
}

// The facade A-B runs 30 m due east along north 200. The expected station of a point is therefore
// its east minus 100, and its offset is 200 minus its north, positive to the right: F1 gives 5 /
// 0.8, F2 12 / -0.4 and F3 20 / -5.
class KxFacadeOffsetDialogTest : public ::testing::Test
{
protected:
    // Prepares only the settings and the project. The dialog comes later through Start, so that a
    // test can still add a datum, lines or an active item first.
    void SetUp() override
    {
        settings.Reset();
        view.Create(new QWidget);
        Add("A", 100.0, 200.0, 100.0, 7);
        Add("B", 130.0, 200.0, 100.0, 7);
        Add("F1", 105.0, 199.2, 101.5, 7);
        Add("F2", 112.0, 200.4, 103.25, 7);
        Add("F3", 120.0, 205.0, 102.0, 7); // 5 m left: outside the band
        // The order of the ends sets the facade's direction. Swapping them would count stations
        // from B and turn the sign of every offset.
        const std::int64_t ends[2] = {Point("A"), Point("B")};
        ASSERT_GE(project->AddPolyline(QStringLiteral("Haus"), ends, 2), 0);
    }
    // The dialog was built on the view and the project, so it is deleted here while both members
    // still exist. If Start never ran, the pointer is null and the delete does nothing.
    void TearDown() override
    {
        delete dialog;
        settings.Restore();
        // The maker is static state of KxProject and would otherwise stay installed for the tests
        // that follow.
        KxProject::SetEmptyProjectMaker(nullptr);
        g_fassade = nullptr;
    }
    void Add(const char* name, double x, double y, double z, std::uint32_t validity)
    {
        int mode = 0;
        ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(name), KxPoint3D(x, y, z), validity, tag_OBJINFO(), &mode,
                                        KxFeedback::Silent()),
                  0);
    }
    std::int64_t Point(const char* name) const { return project->GetPointIndex(QString::fromLatin1(name), nullptr); }
    // Call this once the project is complete: the facade, its station range and the reduction
    // switch are read straight after construction. The recording feedback then collects the
    // dialog's questions for the tests to count.
    void Start()
    {
        dialog = new KxFacadeOffsetDialog(&view, project.base());
        dialog->SetFeedback(feedback);
    }

    // The stored band of -2 to 2 m takes F1 and F2 and leaves out F3 at -5 m.
    KxStoredSettings settings{
        QStringLiteral("FacadeOffsetDialog"),
        {{QStringLiteral("MINL"), QStringLiteral("-2.0")}, {QStringLiteral("MAXL"), QStringLiteral("2.0")}},
        {{QStringLiteral("PLAN"), 0}}};
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    KxFacadeOffsetDialog* dialog = nullptr;
};

TEST_F(KxFacadeOffsetDialogTest, StoresTheFacadePointsIntoANewProjectWithItsOwnUndo)
{
    Start();
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kStationTo), QStringLiteral("30.000"));
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kName), QStringLiteral("Haus"));
    auto* store = dialog->GetDlgItemAs<kxw::ComboBox>(KxFacadeOffsetDialog::kStore);
    ASSERT_NE(store, nullptr);
    ASSERT_GE(store->GetCount(), 2);
    store->SetCurSel(1); // "Fassade (Neu)"
    // Raises the lower end above station 0, where A lies, so exactly one point of the facade
    // itself drops out.
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kStationFrom, QStringLiteral("1.0"));

    KxTestProject fassade;
    g_fassade = &fassade;
    KxProject::SetEmptyProjectMaker(&MakeFassade);
    dialog->OnOK();
    ASSERT_EQ(dialog->StoredInto(), fassade.get());
    EXPECT_EQ(view.ended, 1);
    // A and B lie on the facade (B at its end, A before station 1), F1 and F2 within the band.
    ASSERT_EQ(fassade->GetPointCount(), 3);
    const std::int64_t f2 = fassade->GetPointIndex(QStringLiteral("F2"), nullptr);
    ASSERT_GE(f2, 0);
    // The new project holds facade coordinates: x is the station, y the height and z the signed
    // offset. F2 at (112, 200.4, 103.25) becomes (12, 103.25, -0.4).
    EXPECT_NEAR(fassade->GetPoint3D(f2).x, 12.0, 1e-9);
    EXPECT_NEAR(fassade->GetPoint3D(f2).y, 103.25, 1e-9);
    EXPECT_NEAR(fassade->GetPoint3D(f2).z, -0.4, 1e-9);
    EXPECT_GE(fassade->GetPointIndex(QStringLiteral("B"), nullptr), 0);
    EXPECT_LT(fassade->GetPointIndex(QStringLiteral("A"), nullptr), 0);
    // One undo removes all three stored points, while the source project keeps its five.
    fassade.Undo();
    EXPECT_EQ(fassade->GetPointCount(), 0);
    EXPECT_EQ(project->GetPointCount(), 5);
    EXPECT_TRUE(feedback.Questions().empty());
}

TEST_F(KxFacadeOffsetDialogTest, EmptySelectionAndEmptyRangeAskAndKeepTheDialog)
{
    Start();
    // Both buttons are set by hand so that exactly one of the two is checked. No point was
    // selected in the project, hence the selection is empty.
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kAll, 0);
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kSelected, 1);
    dialog->OnOK();
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_EQ(feedback.Questions().back().question.textId, 24314u);
    EXPECT_TRUE(feedback.Questions().back().question.Formatted().startsWith(
        QStringLiteral("Momentan sind keine Punkte ausgewählt.")));

    dialog->CheckDlgButton(KxFacadeOffsetDialog::kSelected, 0);
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kAll, 1);
    // The band 3 to 4 m lies to the right of the facade. The offsets present are 0, 0.8, -0.4 and
    // -5, so nothing falls inside; F3 is further away but on the left.
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kOffsetFrom, QStringLiteral("3.0"));
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kOffsetTo, QStringLiteral("4.0"));
    dialog->OnOK();
    // The recorder keeps earlier questions, so the count runs on from the first part of the test.
    ASSERT_EQ(feedback.Questions().size(), 2);
    EXPECT_EQ(feedback.Questions().back().question.textId, 1004u);
    EXPECT_EQ(view.ended, 0);
    EXPECT_TRUE(dialog->FacadePoints().empty());
}

TEST_F(KxFacadeOffsetDialogTest, CorrectionReducesStationsAndOffsetsIntoTheObservationHorizon)
{
    const KxReductionPreset off(0); // the dialog opens unreduced: its switch turns the reduction on
    // On the central meridian of UTM zone 32 at 400 m: facade_axis_oracle.out, "reduced" lines.
    KxDatum* datum = project->GetOrMakeDatum();
    ASSERT_NE(datum, nullptr);
    ASSERT_EQ(datum->SetDefinition(kxobsmodeltest::Utm32(), QString()), 1);
    Add("U1", 32500000.0, 5500000.0, 400.0, 7);
    Add("U2", 32500030.0, 5500000.0, 400.0, 7);
    Add("P", 32500012.0, 5500001.5, 402.0, 7);
    Add("Q", 32500029.995, 5499999.0, 400.0, 7);
    const std::int64_t ends[2] = {Point("U1"), Point("U2")};
    const std::int64_t line = project->AddPolyline(QStringLiteral("UTM"), ends, 2);
    ASSERT_GE(line, 0);
    // The project also holds "Haus", so the UTM line is made active before Start, when the dialog
    // picks its facade.
    project->ActivateLineAt(line);
    Start();
    ASSERT_TRUE(dialog->GetDlgItem(KxFacadeOffsetDialog::kReduce)->IsWindowEnabled()) << "the project can reduce";
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kStationTo), QStringLiteral("30.000"));
    dialog->CheckDlgButton(KxFacadeOffsetDialog::kReduce, 1);
    // The check mark alone does not tell the dialog of a click, so the notification is sent as
    // well. Its handler is what recomputes the proposed end station.
    dialog->SendMessage(kxm::WM_COMMAND, kxw::MakeWParam(KxFacadeOffsetDialog::kReduce, kxm::BN_CLICKED), 0);
    // The proposed range follows the correction: the facade's 30 m are 30.0139 m in the observation horizon, so
    // its far end (U2) and Q at 29.995 m (30.0089 m reduced) stay inside.
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kStationTo), QStringLiteral("30.014"));
    dialog->OnOK();
    ASSERT_EQ(view.ended, 1);
    const std::vector<KxFacadeDrop::FacadePoint>& points = dialog->FacadePoints();
    // The points come in project order, not by station: U1, U2, P, Q. P is therefore at index 2
    // although U2 has the larger station. A to F3 lie far from this line and add nothing.
    ASSERT_EQ(points.size(), 4u);
    EXPECT_EQ(project->GetPointName(points[0].index, 0).trimmed(), QStringLiteral("U1"));
    EXPECT_EQ(project->GetPointName(points[2].index, 0).trimmed(), QStringLiteral("P"));
    // The plane 12 m are divided by the scale 0.9996 of the central meridian, giving 12.0048, and
    // then raised to the mean height 401 m of foot and point, giving about 12.00556. The offset of
    // -1.5 m grows by the same factor and keeps its sign.
    EXPECT_NEAR(points[2].station, 12.005555636, 1e-5);
    EXPECT_NEAR(points[2].offset, -1.500694690, 1e-6);
}

/// The pixels of the colour in the preview: east 90 .. 140, north 190 .. 210 at 10 pixels per metre.
int Pixels(KxFacadeOffsetDialog& dialog, QRgb colour)
{
    QImage image(500, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block destroys the DC and then the painter before the pixels are read, so
        // painting on the image has ended by then.
        QPainter painter(&image);
        kxw::DC dc(&painter);
        // Column is (east - 90) * 10 and row is (210 - north) * 10, so A at (100, 200) falls on
        // pixel (100, 100). The colour value has red in its low byte, which is why the tests count
        // qRgb(255, 0, 0).
        dialog.Draw(&dc, 10.0, 90.0, 10.0, 210.0, 0x0000ff, 1.0);
    }
    // Only exact matches of the colour count; a blended pixel would be missed.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

/// The straight "Achse" along the polyline A-B as the project's alignment.
class KxFacadeOffsetDialogAxisTest : public KxFacadeOffsetDialogTest
{
protected:
    void SetUp() override
    {
        KxFacadeOffsetDialogTest::SetUp();
        // The project member is constructed before the straights are installed, so its alignments
        // are requested here, once the maker is in place.
        ASSERT_NE(project->MakeFacade(KxCoorFacadeKind::Axes), nullptr);
    }
    // As a member it is constructed before SetUp runs and destroyed before the base fixture's
    // project. The empty heights mean that the straight has no gradient.
    kxfacadefakeaxes::Installed axes{{{QStringLiteral("Achse"), 100.0, 200.0, 130.0, 200.0, {}, {}}}};
};

TEST_F(KxFacadeOffsetDialogAxisTest, TheFirstAlignmentIsTheFacadeWithItsStationRange)
{
    Start();
    EXPECT_EQ(dialog->FacadeAxis(), 0) << "no active item: the first alignment";
    EXPECT_EQ(dialog->FacadeLine(), -1);
    EXPECT_EQ(project->GetActiveAxis(), 0) << "made active";
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kKind), QStringLiteral("Achse"));
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kName), QStringLiteral("Achse"));
    // The station text has whole kilometres before the plus sign and metres padded with zeros to
    // seven characters after it, so 30 m reads 0+030.000.
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kRange), QStringLiteral("(0+000.000...0+030.000)"));
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kStationTo), QStringLiteral("0+030.000"));
    EXPECT_FALSE(dialog->GetDlgItem(KxFacadeOffsetDialog::kReduce)->IsWindowEnabled()) << "the project cannot reduce";
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kStationFrom, QStringLiteral("0+001.000"));
    dialog->OnOK();
    EXPECT_EQ(view.ended, 1);
    // facade_axis_oracle.out: F1 at 5 / 0.8, F2 at 12 / -0.4, B at 30 / 0; A before station 1, F3 5 m left.
    const std::vector<KxFacadeDrop::FacadePoint>& points = dialog->FacadePoints();
    // Guards the loop below, which indexes expected by the same i. The order is again that of the
    // project, so B at station 30 comes before F1 at 5.
    ASSERT_EQ(points.size(), 3u);
    const struct
    {
        const char* name;
        double station, offset;
    } expected[] = {{"B", 30.0, 0.0}, {"F1", 5.0, 0.8}, {"F2", 12.0, -0.4}};
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(project->GetPointName(points[i].index, 0).trimmed(), QString::fromLatin1(expected[i].name));
        EXPECT_NEAR(points[i].station, expected[i].station, 1e-9) << expected[i].name;
        EXPECT_NEAR(points[i].offset, expected[i].offset, 1e-9) << expected[i].name;
    }
}

TEST_F(KxFacadeOffsetDialogAxisTest, AnActivePolylineComesBeforeTheAlignments)
{
    // Index 0 is "Haus", the fixture's only polyline. It has to be active before Start, otherwise
    // the first alignment would be taken.
    project->ActivateLineAt(0);
    Start();
    EXPECT_EQ(dialog->FacadeLine(), 0);
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kKind), QStringLiteral("Linie"));
}

TEST_F(KxFacadeOffsetDialogAxisTest, ThePreviewShowsTheBandBetweenTheStations)
{
    const QRgb red = qRgb(255, 0, 0);
    Start();
    const int band = Pixels(*dialog, red);
    // Each band end is 30 m, or 300 pixels, long. The bound of 75 per end leaves room for the gaps
    // of the dotted line.
    EXPECT_GT(band, 2 * 75) << "both band ends dotted along the 30 m";
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kOffsetFrom, QStringLiteral("0.0"));
    const int right = Pixels(*dialog, red);
    EXPECT_GT(right, 75) << "the right end alone";
    EXPECT_LT(right, band * 2 / 3) << "an offset 0 is the alignment itself: not drawn";
    // Halving the range should halve the red pixels; the limit of two thirds allows for where the
    // dots happen to fall.
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kStationTo, QStringLiteral("0+015.000"));
    EXPECT_LT(Pixels(*dialog, red), right * 2 / 3) << "only between the stations";
}

TEST_F(KxFacadeOffsetDialogTest, ThePolylinePreviewShowsBothBandEnds)
{
    const QRgb red = qRgb(255, 0, 0);
    Start();
    const int band = Pixels(*dialog, red);
    EXPECT_GT(band, 2 * 75) << "both band ends dotted along the 30 m";
    // Offset -5 lies at north 205, row 50 of the image, so the moved line stays fully visible and
    // its pixel count should hardly change.
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kOffsetFrom, QStringLiteral("-5.0"));
    EXPECT_NEAR(Pixels(*dialog, red), band, band / 10) << "moved, not lost";
}

/// The list of the drop, written with the program's templates.
class KxFacadeOffsetReportTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        // The base sets up first and is torn down last, so its list files are available for as
        // long as the dialog exists.
        KxObsListFiles::SetUp();
        settings.Reset();
        view.Create(new QWidget);
        int mode = 0;
        const struct
        {
            const char* name;
            double x, y, z;
        } points[] = {{"A", 100.0, 200.0, 100.0},
                      {"B", 130.0, 200.0, 100.0},
                      {"F1", 105.0, 199.2, 101.5},
                      {"F2", 112.0, 200.4, 103.25},
                      {"F3", 120.0, 205.0, 102.0}};
        for (const auto& p : points)
            ASSERT_GE(project->AddTaskPoint(QString::fromLatin1(p.name), KxPoint3D(p.x, p.y, p.z), 7, tag_OBJINFO(),
                                            &mode, KxFeedback::Silent()),
                      0);
        // The project starts empty, so A and B, added first, have the indices 0 and 1.
        const std::int64_t ends[2] = {0, 1};
        ASSERT_GE(project->AddPolyline(QStringLiteral("Haus"), ends, 2), 0);
    }
    void TearDown() override
    {
        delete dialog;
        settings.Restore();
        KxObsListFiles::TearDown();
    }

    // The trailing zero of "1.50" shows whether the dialog keeps the stored text or reformats it.
    // The band -1 to 1.5 m still takes F1 and F2 and leaves out F3.
    KxStoredSettings settings{
        QStringLiteral("FacadeOffsetDialog"),
        {{QStringLiteral("MINL"), QStringLiteral("-1.0")}, {QStringLiteral("MAXL"), QStringLiteral("1.50")}},
        {{QStringLiteral("PLAN"), 0}, {QStringLiteral("REPORT"), 1}}};
    KxTestProject project;
    KxRecordingFeedback feedback;
    KxTaskEndHost view;
    KxFacadeOffsetDialog* dialog = nullptr;
};

TEST_F(KxFacadeOffsetReportTest, TheListHoldsTheFacadeTheLimitsAndEveryFacadePoint)
{
    dialog = new KxFacadeOffsetDialog(&view, project.base());
    dialog->SetFeedback(feedback);
    EXPECT_EQ(dialog->GetDlgItemText(KxFacadeOffsetDialog::kOffsetTo), QStringLiteral("1.50")) << "as typed";
    EXPECT_EQ(dialog->IsDlgButtonChecked(KxFacadeOffsetDialog::kReport), 1);
    dialog->SetDlgItemText(KxFacadeOffsetDialog::kStationFrom, QStringLiteral("2.5"));
    dialog->OnOK();
    ASSERT_EQ(view.ended, 1);
    const QString text = ListText();
    EXPECT_TRUE(text.contains(QStringLiteral("Fassadenpunkte aufloten  Fassade Haus"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Keine Korrektion (alle Strecken direkt aus Koordinaten)")));
    const QStringList lines = text.split(u'\n');
    // Finds the first line whose first cell equals the name exactly, so "A" does not match a
    // longer word. The padding between columns is reduced to single spaces before splitting, which
    // works because no cell of these rows contains a space.
    const auto row = [&lines](const char* name) {
        for (const QString& line : lines) {
            const QStringList cells = line.simplified().split(u' ');
            if (!cells.isEmpty() && cells.front() == QString::fromLatin1(name)) return cells;
        }
        // A name without a row gives an empty list, which the checks for A and F3 rely on.
        return QStringList();
    };
    // name, east, north, height, station, offset: F1 at 5 / 0.8, F2 at 12 / -0.4, B at 30 / 0; A before 2.5
    EXPECT_EQ(row("F1"), (QStringList{"F1", "105.000", "199.200", "101.500", "5.000", "0.800"}));
    EXPECT_EQ(row("F2"), (QStringList{"F2", "112.000", "200.400", "103.250", "12.000", "-0.400"}));
    EXPECT_EQ(row("B"), (QStringList{"B", "130.000", "200.000", "100.000", "30.000", "0.000"}));
    // Each limit is tested by one point: A at station 0 fails the station range, F3 at offset -5
    // the band.
    EXPECT_TRUE(row("A").isEmpty());
    EXPECT_TRUE(row("F3").isEmpty());
    EXPECT_EQ(settings.StoredFlag(QStringLiteral("REPORT")), 1);
}
} // namespace kxfacadeoffsetdialogtest
