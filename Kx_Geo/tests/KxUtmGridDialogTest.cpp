// KxUtmGridDialog offscreen on a project in UTM zone 32 (ETRS89): typed and caught coordinates give the grid
// reference that GeographicLib gives and the reference reads back, an unreadable reference shows the input form
// (23701), and OK lists the positions and stores the typed ones as points named by the mask "UTM#***#" in one undo
// group.
//
// Oracle (GeographicLib 2.1, Debian geographiclib-tools):
//   echo "32n 692660.923 5376075.451" | GeoConvert -m -p 3   ->  32UPU9266092376075451
//   echo "32n 692660.923 5376075.451" | GeoConvert -m -p 0   ->  32UPU9266076075
//   echo "32UPU9266092376075451" | GeoConvert -u -p 4        ->  32n 692660.9235 5376075.4515 (the square's centre;
//                                                               its south-west corner is 692660.923 5376075.451)

#include "refsys/ui/KxUtmGridDialog.h"

#include "KxObsListFiles.h"
#include "KxUtmTestDatum.h"
#include "api/KxDatum.h"
#include "api/KxProject.h"
#include "platform/KxIds.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "points/KxPointArray.h"
#include "refsys/KxUtmGridTask.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

namespace kxutmgriddialogtest
{
using UtmGridHost = KxTaskEndHost;

// Strips the blanks that the dialog puts between zone, square and digit groups, so that "32U PU
// 92660923 76075451" compares equal to the unspaced text GeoConvert prints. The parameter is a
// copy because remove() changes the string in place.
QString Compact(QString reference)
{
    return reference.remove(u' ');
}

// The tests open the dialog themselves through Open(), after they have added the points they need,
// so SetUp only prepares the project with its datum and undo feedback. Input goes through the
// probe, questions end up in the recording feedback, and the host counts how often the dialog has
// ended.
class KxUtmGridDialogTest : public KxObsListFiles
{
protected:
    void SetUp() override
    {
        KxObsListFiles::SetUp();
        m_host.Create(new QWidget);
        KxDatum* datum = m_project->GetOrMakeDatum();
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a project
        // without the UTM datum.
        ASSERT_NE(datum, nullptr);
        ASSERT_EQ(SetUtmTestDatum(*datum), 1);
        m_project.SetUndoFeedback(&m_feedback);
    }
    void TearDown() override
    {
        // The dialog goes first, while the host and the project it was given still exist. Events
        // still queued are then handled before the base takes its own environment down.
        delete m_dialog;
        QCoreApplication::processEvents();
        KxObsListFiles::TearDown();
    }
    // The recording feedback is put in before the probe touches any control, so each question a
    // test provokes is recorded for it to count.
    void Open()
    {
        m_dialog = new KxUtmGridDialog(&m_host, m_project.base());
        m_dialog->SetFeedback(m_feedback);
        m_ui = std::make_unique<kxw::test::UiProbe>(m_dialog);
    }
    void AddPoint(const char* name, double x, double y)
    {
        int mode = 0;
        // The text needs a name of its own: utf16() points into its buffer, which has to live
        // until AddPoint has returned.
        const QString n = QString::fromLatin1(name);
        // The project shows the points of its store once its view is released.
        m_project->LockView(1);
        m_project->GetPointArray()->AddPoint(reinterpret_cast<const char16_t*>(n.utf16()), 3, x, y, 1e100, nullptr,
                                             nullptr, -1, &mode, 1);
        m_project->LockView(0);
    }
    // Typing is what enables the conversion button, even when the same text is entered again, so
    // the helper can be called repeatedly with equal values. The ASSERT leaves only this helper;
    // after a failure the calling test goes on.
    void TypeAndConvert(const QString& east, const QString& north)
    {
        m_ui->type(KxUtmGridDialog::kEast, east);
        m_ui->type(KxUtmGridDialog::kNorth, north);
        ASSERT_TRUE(m_ui->enabled(KxUtmGridDialog::kGridFromCoords));
        m_ui->click(KxUtmGridDialog::kGridFromCoords);
    }
    // The button that turns a reference into coordinates is hidden until the input is switched, so
    // tests that read references have to come through here first.
    void SwitchToGridInput()
    {
        m_ui->click(KxUtmGridDialog::kGridInput);
        ASSERT_TRUE(m_ui->visible(KxUtmGridDialog::kCoordsFromGrid));
    }

    // Members are destroyed in reverse order, so the project, declared first, outlives the
    // feedback, the host and the probe.
    KxTestProject m_project;
    KxRecordingFeedback m_feedback;
    UtmGridHost m_host;
    // Owned by the fixture but deleted in TearDown and not by a destructor, because it has to be
    // gone before the base's TearDown runs.
    KxUtmGridDialog* m_dialog = nullptr;
    std::unique_ptr<kxw::test::UiProbe> m_ui;
};
} // namespace kxutmgriddialogtest

using kxutmgriddialogtest::Compact;
using kxutmgriddialogtest::KxUtmGridDialogTest;

TEST_F(KxUtmGridDialogTest, OpensWithTheExampleCoordinates)
{
    Open();
    // The zone stands in front of the easting: 32692660.92 is zone 32 and 692660.92 m.
    EXPECT_EQ(m_ui->text(KxUtmGridDialog::kEast), QStringLiteral("32692660.92"));
    EXPECT_EQ(m_ui->text(KxUtmGridDialog::kNorth), QStringLiteral("5376075.45"));
    EXPECT_FALSE(m_ui->visible(KxUtmGridDialog::kCoordsFromGrid));
    // The example shown at the start does not count as typed input, and no position is collected
    // yet, so there is nothing to convert or to store.
    EXPECT_FALSE(m_ui->enabled(KxUtmGridDialog::kGridFromCoords));
    EXPECT_FALSE(m_ui->enabled(KxUtmGridDialog::kStore));
    EXPECT_EQ(m_ui->check(KxUtmGridDialog::kReport), 1);
    EXPECT_EQ(m_ui->check(KxUtmGridDialog::kNumbers), 1);
}

// Three decimals give 8-digit parts, none give 5-digit parts, as GeoConvert -m -p 3 and -p 0 do.
TEST_F(KxUtmGridDialogTest, TypedCoordinatesGiveTheReferenceOfGeoConvert)
{
    Open();
    TypeAndConvert(QStringLiteral("32692660.923"), QStringLiteral("5376075.451"));
    // The letters PU stand for the 100 km square, so each part keeps the metres below 100 000 and
    // the decimals: 692660.923 gives 92660923 and 5376075.451 gives 76075451.
    EXPECT_EQ(m_ui->text(KxUtmGridDialog::kGrid), QStringLiteral("32U PU 92660923 76075451"));
    EXPECT_EQ(Compact(m_ui->text(KxUtmGridDialog::kGrid)), QStringLiteral("32UPU9266092376075451"));
    // A conversion disables its own button until the input changes, and the first collected
    // position makes storing available.
    EXPECT_FALSE(m_ui->enabled(KxUtmGridDialog::kGridFromCoords));
    EXPECT_TRUE(m_ui->enabled(KxUtmGridDialog::kStore));
    TypeAndConvert(QStringLiteral("32692660"), QStringLiteral("5376075"));
    EXPECT_EQ(Compact(m_ui->text(KxUtmGridDialog::kGrid)), QStringLiteral("32UPU9266076075"));
    // Each conversion adds a position that keeps its own number of decimals; the second input
    // neither replaces the first nor takes over its three decimals.
    ASSERT_EQ(m_dialog->Task().Positions().size(), 2u);
    EXPECT_EQ(m_dialog->Task().Positions()[0].decimals, 3);
    EXPECT_EQ(m_dialog->Task().Positions()[1].decimals, 0);
}

// The reference reads back into the south-west corner of its square, with as many decimals as it has beyond
// metres and at most five.
TEST_F(KxUtmGridDialogTest, ReferencesReadBackIntoCoordinates)
{
    Open();
    // Switching alone fills the grid field from the example and empties the coordinate fields.
    // That reference is not collected as a position: the count at the end is three, one for each
    // case below.
    SwitchToGridInput();
    // The example coordinates have two decimals: seven digits per coordinate.
    EXPECT_EQ(Compact(m_ui->text(KxUtmGridDialog::kGrid)), QStringLiteral("32UPU92660927607545"));
    EXPECT_TRUE(m_ui->text(KxUtmGridDialog::kEast).isEmpty());
    // The third case has small letters, a blank and 12 digits per part. Its east part 926609234567
    // means 92660.9234567 m, and the limit of five decimals rounds this to 92660.92346; in the
    // same way 76075.4515678 becomes 76075.45157.
    struct Case
    {
        const char* reference;
        const char* east;
        const char* north;
    } const cases[] = {
        {"32UPU9266092376075451", "32692660.923", "5376075.451"},
        {"32UPU9266076075", "32692660", "5376075"},
        {"32upu 926609234567 760754515678", "32692660.92346", "5376075.45157"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        m_ui->type(KxUtmGridDialog::kGrid, QString::fromLatin1(c.reference));
        ASSERT_TRUE(m_ui->enabled(KxUtmGridDialog::kCoordsFromGrid));
        m_ui->click(KxUtmGridDialog::kCoordsFromGrid);
        EXPECT_EQ(m_ui->text(KxUtmGridDialog::kEast), QString::fromLatin1(c.east));
        EXPECT_EQ(m_ui->text(KxUtmGridDialog::kNorth), QString::fromLatin1(c.north));
        // Reading leaves the reference as it was typed, with its small letters and blanks.
        EXPECT_EQ(m_ui->text(KxUtmGridDialog::kGrid), QString::fromLatin1(c.reference));
    }
    EXPECT_TRUE(m_feedback.Questions().isEmpty());
    EXPECT_EQ(m_dialog->Task().Positions().size(), 3u);
}

TEST_F(KxUtmGridDialogTest, AnUnreadableReferenceShowsTheInputForm)
{
    Open();
    SwitchToGridInput();
    for (const char* bad : {"32UPI9266076075", "32UPU926607607", "PU9266076075"}) {
        m_ui->type(KxUtmGridDialog::kGrid, QString::fromLatin1(bad));
        m_ui->click(KxUtmGridDialog::kCoordsFromGrid);
    }
    // Three readings ask three questions, one each, and none of them fills the coordinates or
    // collects a position.
    ASSERT_EQ(m_feedback.Questions().size(), 3);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("DatumDlg"));
    EXPECT_EQ(m_feedback.Questions()[0].question.textId, KxUtmGridTask::kGridFormText);
    EXPECT_TRUE(m_feedback.Messages()[0].startsWith(QStringLiteral("Die Position im Meldegitter")));
    EXPECT_TRUE(m_ui->text(KxUtmGridDialog::kEast).isEmpty());
    EXPECT_TRUE(m_dialog->Task().Positions().empty());
    // Longer than 79 characters is no reference either.
    KxUtmGridTask task(m_project.get(), m_project->GetDatum());
    task.SetFeedback(&m_feedback);
    KxUtmGridTask::Position position;
    // The reference has 15 characters and the blanks make it 85. Blanks as such are accepted, so
    // it is the length that is refused. The task shares the recorder with the dialog, hence the
    // fourth question.
    EXPECT_EQ(task.CoordsFromGrid(QStringLiteral("32UPU9266076075") + QString(70, u' '), position), 0);
    EXPECT_EQ(m_feedback.Questions().size(), 4);
}

TEST_F(KxUtmGridDialogTest, PositionsOutsideTheGridAndLettersAreRefused)
{
    Open();
    // The squares of a zone cover eastings from 100 km to 900 km, so 50 000 m in zone 32 has no
    // column letter.
    TypeAndConvert(QStringLiteral("32050000"), QStringLiteral("5500000"));
    ASSERT_EQ(m_feedback.Questions().size(), 1);
    EXPECT_EQ(m_feedback.Questions()[0].question.module, QStringLiteral("DatumDlg"));
    TypeAndConvert(QStringLiteral("32692660.9a"), QStringLiteral("5376075.451"));
    ASSERT_EQ(m_feedback.Questions().size(), 2);
    // The letter in the number is reported under another module than the position outside the
    // grid, which tells the two refusals apart.
    EXPECT_EQ(m_feedback.Questions()[1].question.module, QStringLiteral("Dialog"));
    EXPECT_TRUE(m_ui->text(KxUtmGridDialog::kGrid).isEmpty());
    EXPECT_TRUE(m_dialog->Task().Positions().empty());
    // OK with nothing collected keeps the dialog open.
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 0);
}

// With store two typed positions become "UTM 0001" and "UTM 0002", or "UTM 0003" and "UTM 0004" when those names are
// taken; the caught point is listed once and not stored again; one undo takes both new points away.
TEST_F(KxUtmGridDialogTest, NewPointsNamedByTheMaskInOneUndoGroup)
{
    // P1 is added first because the test catches it by index 0 below. The other two take the first
    // names the mask would give.
    AddPoint("P1", 32692660.923, 5376075.451);
    AddPoint("UTM 0001", 32600000.0, 5300000.0);
    AddPoint("UTM 0002", 32600100.0, 5300000.0);
    Open();
    // The second catch of the same point also returns 1 but adds no position.
    ASSERT_EQ(m_dialog->CatchPoint(std::int64_t(0)), 1);
    ASSERT_EQ(m_dialog->CatchPoint(std::int64_t(0)), 1);
    EXPECT_EQ(Compact(m_ui->text(KxUtmGridDialog::kGrid)), QStringLiteral("32UPU9266092376075451"));
    // Equal typed coordinates are both kept, unlike the point caught twice: one caught and two
    // typed positions make the three expected next.
    for (int k = 0; k < 2; ++k)
        TypeAndConvert(QStringLiteral("32692000.5"), QStringLiteral("5376000.5"));
    ASSERT_EQ(m_dialog->Task().Positions().size(), 3u);
    m_ui->click(KxUtmGridDialog::kStore);
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    // Three points were there and only the two typed positions are added; storing the caught one
    // again would give six.
    ASSERT_EQ(m_project->GetPointCount(), 5);
    for (const char* name : {"UTM 0003", "UTM 0004"}) {
        // The lookup takes the name at its full width of 16 characters, right-justified: "UTM
        // 0003" has eight, so eight blanks go in front.
        const std::int64_t index = m_project->GetPointIndex(QString::fromLatin1(name).rightJustified(16), nullptr);
        ASSERT_GE(index, 0) << name;
        EXPECT_NEAR(m_project->GetPoint3D(index).x, 32692000.5, 1e-6);
        EXPECT_NEAR(m_project->GetPoint3D(index).y, 5376000.5, 1e-6);
    }
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("Positionen im UTM-Meldegitter")));
    EXPECT_EQ(list.count(QStringLiteral("32U PU 92660923 76075451")), 1) << list.toStdString();
    // One decimal gives six digits per part: 92000.5 becomes 920005 and 76000.5 becomes 760005.
    EXPECT_EQ(list.count(QStringLiteral("32U PU 920005 760005")), 2) << list.toStdString();
    EXPECT_TRUE(list.contains(QStringLiteral("UTM 0003")));
    EXPECT_TRUE(list.contains(QStringLiteral("UTM 0004")));
    // A single undo leads from five points back to three, which holds only if both new points were
    // stored in one group.
    m_project.Undo();
    EXPECT_EQ(m_project->GetPointCount(), 3);
}

TEST_F(KxUtmGridDialogTest, WithoutStoreTheNamesAreFreeNumbersAndNoPointIsAdded)
{
    Open();
    TypeAndConvert(QStringLiteral("32692660.923"), QStringLiteral("5376075.451"));
    // The same position twice gives two rows with two names. Nothing is stored, so the second
    // number can only come from counting the name just given as taken.
    TypeAndConvert(QStringLiteral("32692660.923"), QStringLiteral("5376075.451"));
    m_ui->click(IDOK);
    EXPECT_EQ(m_host.ended, 1);
    EXPECT_EQ(m_project->GetPointCount(), 0);
    const QString list = ListText();
    EXPECT_TRUE(list.contains(QStringLiteral("UTM 0001")));
    EXPECT_TRUE(list.contains(QStringLiteral("UTM 0002")));
    EXPECT_EQ(list.count(QStringLiteral("32U PU 92660923 76075451")), 2) << list.toStdString();
}

TEST(KxUtmGridTaskTest, GridMasks)
{
    // With -1 the decimals are counted in the texts, the longer count wins and five is the limit:
    // "1.1234567" has seven and gives 5. A text that begins with the point counts as having none.
    // Each part gets five places plus the decimals, so three decimals make eight stars; parts of
    // five and of ten places end in "#" instead of a star.
    struct Case
    {
        const char* east;
        const char* north;
        int decimals;
        const char* mask;
        int used;
    } const cases[] = {
        {"32692660.923", "5376075.45", -1, "*** ** ******** ********", 3},
        {"32692660", "5376075", -1, "*** ** ****# ****#", 0},
        {".5", "5376075", -1, "*** ** ****# ****#", 0},
        {"1.1234567", "2", -1, "*** ** *********# *********#", 5},
        {"1.1234", "2", -1, "*** ** ********* *********", 4},
        {"1", "2", 1, "*** ** ****** ******", 1},
        {"1", "2", 0, "*** ** ****# ****#", 0},
    };
    for (const Case& c : cases) {
        QString mask;
        EXPECT_EQ(
            KxUtmGridTask::BuildGridMask(QString::fromLatin1(c.east), QString::fromLatin1(c.north), mask, c.decimals),
            c.used)
            << c.east;
        EXPECT_EQ(mask, QString::fromLatin1(c.mask)) << c.east;
    }
}
