// The station list along an alignment: its rules (grid of a range, duplicates within half a unit of the last
// decimal, main points, summary) and the stations dialog as the sub-task of another task and as a modal dialog:
// nominal stations, station files, the gradient's special stations, densification and decimals.

#include "axis/ui/KxStationsDialog.h"

#include "KxDtmRegisterResources.h"
#include "KxTestEnv.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "axis/KxAxesFacade.h"
#include "axis/KxAxis.h"
#include "axis/KxHzElement.h"
#include "axis/KxStationList.h"
#include "axistasks/ui/KxIncreaseStatDialog.h"
#include "files/ui/KxFileDialog.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingFeedback.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxTestProject.h"
#include "testsupport/KxUiProbe.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace kxstationsdialogtest
{
// Copies the array into a vector, which gtest can compare and print as a whole. The comparison is
// exact, so tests with computed stations use EXPECT_NEAR instead.
std::vector<double> Values(const KxDoubleArray& array)
{
    return std::vector<double>(array.begin(), array.end());
}

struct GridCase
{
    double start, end, step;
    std::vector<double> expected;
};

TEST(KxStationList, ARangeGivesItsGridAndTheEndOnlyWhenItFallsOnIt)
{
    // From 0 to 95 by 20 the grid stops at 80 and 95 is not appended. 10.0004 lies less than the
    // tolerance of 0.0005 from 10, so start and end are one station. A step of 0 gives no station
    // at all, not even the start.
    const std::vector<GridCase> cases = {
        {0.0, 100.0, 20.0, {0.0, 20.0, 40.0, 60.0, 80.0, 100.0}},
        {0.0, 95.0, 20.0, {0.0, 20.0, 40.0, 60.0, 80.0}},
        {10.0, 10.0004, 5.0, {10.0}},
        {0.0, 100.0, 0.0, {}},
    };
    for (const GridCase& c : cases)
        EXPECT_EQ(KxStationList::Interval(c.start, c.end, c.step, KxStationList::Tolerance(3)), c.expected)
            << c.start << " .. " << c.end << " step " << c.step;
}

TEST(KxStationList, StationsStayAscendingAndOneWithinHalfAUnitOfTheLastDecimal)
{
    EXPECT_DOUBLE_EQ(KxStationList::Tolerance(3), 0.0005);
    EXPECT_DOUBLE_EQ(KxStationList::Tolerance(0), 0.5);
    KxDoubleArray stations(1);
    const double t = KxStationList::Tolerance(3);
    // Add returns the index at which the station was inserted, or -1 when it was left out. 50 goes
    // before 100 and gets index 0; 100.0006 is 0.0006 away from 100, more than the tolerance, and
    // gets index 2.
    EXPECT_EQ(KxStationList::Add(stations, 100.0, t), 0);
    EXPECT_EQ(KxStationList::Add(stations, 50.0, t), 0);
    EXPECT_EQ(KxStationList::Add(stations, 100.0004, t), -1) << "the same station at 3 decimals";
    EXPECT_EQ(KxStationList::Add(stations, 100.0006, t), 2);
    EXPECT_EQ(Values(stations), (std::vector<double>{50.0, 100.0, 100.0006}));
}

TEST(KxStationList, TheSummaryShowsThreeStationsAndDotsForMore)
{
    KxDoubleArray stations(1);
    EXPECT_EQ(KxStationList::FormatInfo(stations), QString());
    for (const double s : {0.0, 20.5, 1040.25})
        KxStationList::Add(stations, s, 0.0);
    // Trailing zeros of the metres are dropped, so 1040.25 becomes 1+040.25 and 0 becomes 0+000
    // without decimals.
    EXPECT_EQ(KxStationList::FormatInfo(stations), QStringLiteral("0+000, 0+020.5, 1+040.25"));
    KxStationList::Add(stations, 2000.0, 0.0);
    EXPECT_EQ(KxStationList::FormatInfo(stations), QStringLiteral("0+000, 0+020.5, 1+040.25..."));
}

TEST(KxStationList, TheMainPointsAreTheElementStartsAndTheLastEnd)
{
    // The two sides are 30 and 40 long and the alignment starts at station 100, which gives 100,
    // 130 and 170.
    const KxAxis axis(QStringLiteral("A"), {KxPoint(0.0, 0.0), KxPoint(0.0, 30.0), KxPoint(40.0, 30.0)}, 100.0);
    EXPECT_EQ(KxStationList::MainPoints(axis), (std::vector<double>{100.0, 130.0, 170.0}));
}

// ---- The dialog as a sub-task -----------------------------------------------------------------------------------

using D = KxStationsDialog;

// The dialog runs as a sub-task here: owner counts in ended how often it was told of the end,
// modal plays the user in dialogs opened on top, and feedback records questions and supplies their
// answers.
class KxStationsDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDtmRegisterResources();
        view.Create(new QWidget);
        owner.Create(new QWidget);
        auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
        axes->AddAxis(std::make_unique<KxAxis>(QStringLiteral("A1"),
                                               std::vector<KxPoint>{KxPoint(0.0, 0.0), KxPoint(100.0, 0.0)}),
                      0);
        axis = axes->GetAxis(std::int64_t(0));
    }
    void TearDown() override
    {
        dialog.reset();
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // Without nominal the dialog gets a null pointer, which is not the same as an empty array of
    // nominal stations. The arrays are local, so the dialog has to work on its own copies.
    D* Open(const std::vector<double>& initial, const std::vector<double>* nominal = nullptr)
    {
        KxDoubleArray stations;
        for (const double s : initial)
            stations.Add(s);
        KxDoubleArray nominals;
        if (nominal)
            for (const double s : *nominal)
                nominals.Add(s);
        dialog = std::make_unique<D>(project.base(), axis, &view, &owner, &stations, nominal ? &nominals : nullptr);
        dialog->SetFeedback(feedback);
        return dialog.get();
    }
    /// Scripts the file dialog: the path typed, into its folder, OK.
    void ChooseFile(const QString& path, const QString& caption)
    {
        // Register this before the click that opens the file dialog, because that click does not
        // return until the dialog is closed. The strings are captured by value since the handler
        // runs after ChooseFile has ended.
        modal.onModal(KxFileDialog::kTemplateId, [path, caption](kxw::test::UiProbe& ui) {
            EXPECT_EQ(ui.caption(), caption);
            ui.type(kNameBox, path);
            ui.click(IDOK);
            ui.click(IDOK);
        });
    }
    // Gives one string per row with the cells joined by a bar: the running number from 1, the
    // station and, if the dialog was opened with nominal stations, the nominal one.
    QStringList Rows() const
    {
        QStringList rows;
        KxListCtrl* list = dialog->GetList();
        for (int row = 0; row < list->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells << list->GetItemText(row, column);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static constexpr int kNameBox = 1156;

    kxw::Wnd view;
    KxTaskEndHost owner;
    kxw::test::ModalDriver modal;
    KxRecordingFeedback feedback;
    KxTestProject project;
    KxAxis* axis = nullptr;
    std::unique_ptr<D> dialog;
};

TEST_F(KxStationsDialogTest, ARangeAddedAndConfirmedReachesTheOwnerSorted)
{
    // The stations are given unsorted, and 150 lies beyond the alignment's end at 100. It is kept
    // all the same and still reaches the owner.
    D* d = Open({150.0, 5.0});
    kxw::test::UiProbe ui(d);
    EXPECT_EQ(ui.caption(), QStringLiteral("Stationen definieren"));
    EXPECT_EQ(ui.text(D::kRangeGroup), QStringLiteral("0+000 ... 0+100"));
    ASSERT_EQ(d->GetList()->GetItemCount(), 2);
    EXPECT_EQ(d->GetList()->GetItemText(0, 1), QStringLiteral("0+005.000")) << "a sorted copy";
    ui.type(D::kStart, QStringLiteral("0"));
    ui.type(D::kStep, QStringLiteral("20"));
    ui.type(D::kEnd, QStringLiteral("100"));
    ui.click(D::kAdd);
    // Two stations from the start plus the six of the grid 0, 20 .. 100; none of them coincide.
    EXPECT_EQ(d->GetList()->GetItemCount(), 8);
    EXPECT_EQ(ui.text(D::kStart), QString()) << "the range fields are emptied after an add";
    EXPECT_EQ(d->GetArray1(), nullptr) << "nothing before OK";
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 1);
    ASSERT_NE(d->GetArray1(), nullptr);
    EXPECT_EQ(Values(*d->GetArray1()), (std::vector<double>{0.0, 5.0, 20.0, 40.0, 60.0, 80.0, 100.0, 150.0}));
    EXPECT_EQ(d->FormatInfo(), QStringLiteral("0+000, 0+005, 0+020..."));
}

TEST_F(KxStationsDialogTest, CancelGivesNoStationsAndDeletingEditsTheCopy)
{
    D* d = Open({10.0, 20.0, 30.0});
    kxw::test::UiProbe ui(d);
    d->GetList()->SetItemState(1, kxw::LVIS_SELECTED, kxw::LVIS_SELECTED);
    // Row 0 is deselected explicitly, so the delete command takes row 1 alone, whatever was
    // selected on opening.
    d->GetList()->SetItemState(0, 0, kxw::LVIS_SELECTED);
    ASSERT_NE(d->ToolButton(D::kDelete), nullptr);
    ASSERT_NE(d->ToolButton(D::kDeleteAll), nullptr);
    d->ToolButton(D::kDelete)->trigger();
    // Stations() reads the working copy, which changes with each command; GetArray1() is the
    // result and stays null without OK.
    EXPECT_EQ(Values(d->Stations()), (std::vector<double>{10.0, 30.0}));
    d->ToolButton(D::kDeleteAll)->trigger();
    EXPECT_TRUE(d->Stations().IsEmpty());
    EXPECT_FALSE(d->ToolButton(D::kDeleteAll)->isEnabled());
    EXPECT_FALSE(d->ToolButton(D::kDelete)->isEnabled());
    ui.click(IDCANCEL);
    EXPECT_EQ(owner.ended, 1);
    EXPECT_EQ(d->GetArray1(), nullptr);
}

TEST_F(KxStationsDialogTest, OkWithAnEmptyListAddsTheRangeFirstAndPendingInputIsAskedFor)
{
    D* d = Open({});
    kxw::test::UiProbe ui(d);
    ui.type(D::kStart, QStringLiteral("0"));
    ui.type(D::kStep, QStringLiteral("50"));
    ui.type(D::kEnd, QStringLiteral("100"));
    // With an empty list and a filled range, OK acts like the add button: it takes the stations in
    // and does not end the task. A second OK would be needed for that.
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 0) << "the stations were added, the dialog stays open";
    EXPECT_EQ(Values(d->Stations()), (std::vector<double>{0.0, 50.0, 100.0}));

    // The range fields were emptied by the add, so this switch is what counts as pending input for
    // the next OK.
    ui.click(D::kMainPoints);
    // The answer has to be queued before the click, since the question is put and answered within
    // it. -3 stands for Zurück and -2 for Nein.
    feedback.AnswerNext(-3);
    ui.click(IDOK);
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().startsWith(QString::fromUtf8("Möchten Sie die eingegebene Station")));
    EXPECT_EQ(owner.ended, 0) << "Zurück keeps it open";
    feedback.AnswerNext(-2);
    ui.click(IDOK);
    EXPECT_EQ(owner.ended, 1) << "Nein goes on without adding";
    ASSERT_NE(d->GetArray1(), nullptr);
    // Still the three stations of the range: Nein drops the main points that were switched on.
    EXPECT_EQ(d->GetArray1()->GetSize(), 3);
}

TEST_F(KxStationsDialogTest, AClickNearTheAlignmentFillsTheFocusedField)
{
    D* d = Open({});
    kxw::test::UiProbe ui(d);
    // The focus decides which field receives the station, so it has to be set before the click is
    // passed on.
    ui.focus(D::kEnd);
    ASSERT_EQ(ui.focusId(), D::kEnd);
    EXPECT_EQ(d->CatchCoords(42.5, 1.0, 1.0, 0), 0) << "only a left press counts";
    // The alignment runs along the x axis from 0, so the point (42.5, 1.0) falls on station 42.5,
    // one unit beside the line. The result 1 says the click was used, 0 that it was not.
    EXPECT_EQ(d->CatchCoords(42.5, 1.0, 1.0, 1), 1);
    EXPECT_EQ(ui.text(D::kEnd), QStringLiteral("0+042.500"));
    EXPECT_EQ(ui.text(D::kStart), QStringLiteral("0.00")) << "the start proposed from the alignment stays";
}

/// Core setting COMMENT off: files without the comment block.
class NoComments
{
public:
    // The old value is read in the initializer list, before the body overwrites it with 0.
    NoComments() : m_kept(KxCoreServices::Get().GetSetting(kSetting)) { KxCoreServices::Get().SetSetting(0, kSetting); }
    // Restoring in the destructor also works when a failed ASSERT leaves the test early; otherwise
    // the changed setting would carry over into later tests.
    ~NoComments() { KxCoreServices::Get().SetSetting(m_kept, kSetting); }

private:
    static constexpr unsigned kSetting = 27;
    int m_kept;
};

TEST_F(KxStationsDialogTest, NominalStationsAreShownLoadedFromAFileAndSaved)
{
    const std::vector<double> nominal{25.0, 40.0};
    // Stations and nominal stations belong together by index: 20 with 25, 40 with 40.
    D* d = Open({20.0, 40.0}, &nominal);
    EXPECT_EQ(Rows(), (QStringList{QStringLiteral("1|0+020.000|0+025.000"), QStringLiteral("2|0+040.000|0+040.000")}));

    ChooseFile(kxtest::DataPath(QStringLiteral("axistasks/stations/commented.STA")), QStringLiteral("Stationen laden"));
    kxw::test::UiProbe ui(d);
    ui.click(D::kLoad);
    // Loading replaces the list: 40 from the start is gone, and 20 is there because the file holds
    // it too.
    EXPECT_EQ(Values(d->Stations()), (std::vector<double>{10.0, 20.0, 1040.25}));
    EXPECT_EQ(Values(d->NominalStations()), (std::vector<double>{12.0, 25.0, 1040.25}));
    ASSERT_EQ(feedback.Questions().size(), 1);
    EXPECT_TRUE(feedback.Messages().first().contains(QStringLiteral("(die erste ist Zeile 11)")))
        << feedback.Messages().first().toStdString();

    // Has to exist before the save, as the setting decides what is written; it stays in force to
    // the end of the test.
    const NoComments off;
    QTemporaryDir dir;
    const QString saved = dir.filePath(QStringLiteral("out.STA"));
    ChooseFile(saved, QStringLiteral("Stationen speichern"));
    ui.click(D::kSave);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line holds the station and, after two spaces, its nominal station. Where both are
    // equal, as for 1040.25, the station stands alone. The lines end in CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("10.000  12.000\r\n20.000  25.000\r\n1040.250\r\n"));
    ui.click(IDOK);
    ASSERT_NE(d->GetArray2(), nullptr);
    EXPECT_EQ(Values(*d->GetArray2()), (std::vector<double>{12.0, 25.0, 1040.25}));
}

TEST_F(KxStationsDialogTest, TheGradientsStationsAreOfferedOnlyWithAGradient)
{
    D* d = Open({});
    kxw::test::UiProbe plain(d);
    EXPECT_FALSE(plain.enabled(D::kTsPoints));
    EXPECT_FALSE(plain.enabled(D::kApexes));
    // The first dialog is closed before the gradient is added, and a new one is opened afterwards
    // to see it. The probe plain must not be used from here on.
    dialog.reset();

    // Grades +5 % and -5 % meeting at 50 m with a parabola of R 200 m: rounding 40 .. 60, high point at 50.
    ASSERT_TRUE(axis->AddVtElement(100.0, 102.5, 0.0, 50.0, 0.0, 1.0 / 200.0));
    // Both elements carry the curvature 1/200 at their common point. The grades differ by 10 %, so
    // the rounding reaches 200 * 0.10 / 2 = 10 m to either side of 50.
    ASSERT_TRUE(axis->AddVtElement(102.5, 100.0, 50.0, 100.0, 1.0 / 200.0, 0.0));
    d = Open({});
    kxw::test::UiProbe ui(d);
    ASSERT_TRUE(ui.enabled(D::kTsPoints));
    ui.click(D::kRange); // off: only the special stations
    ui.click(D::kTsPoints);
    ui.click(D::kRoundings);
    ui.click(D::kApexes);
    ui.click(D::kAdd);
    const std::vector<double> stations = Values(d->Stations());
    // The switches yield six stations: 0, 50 and 100, the rounding's ends 40 and 60, and the high
    // point at 50. That last one coincides with the point at 50 and is taken once, which leaves
    // five.
    ASSERT_EQ(stations.size(), 5u);
    const std::vector<double> expected{0.0, 40.0, 50.0, 60.0, 100.0};
    for (std::size_t i = 0; i < stations.size(); ++i)
        EXPECT_NEAR(stations[i], expected[i], 1e-9);
    EXPECT_EQ(ui.check(D::kTsPoints), 0) << "the special switches are cleared after an add";
}

TEST_F(KxStationsDialogTest, TheRangeIsDensifiedWithTheChosenOptions)
{
    auto* axes = dynamic_cast<KxAxesFacade*>(project->MakeFacade(KxCoorFacadeKind::Axes));
    auto curved = std::make_unique<KxAxis>(QStringLiteral("A2"));
    // A straight from station 0 to 50, followed by an arc of curvature 0.01, that is R 100 m, from
    // 50 to 73.
    curved->AddHzElement(0.0, 0.0, 100.0, 0.0, 50.0, 0.0, 0.0, 1);
    curved->AddHzElement(50.0, 0.0, 100.0, 50.0, 73.0, 0.01, 0.01, 1);
    axes->AddAxis(std::move(curved), 0);
    // Replaces the fixture's straight axis, so that Open below builds the dialog on the curved
    // one.
    axis = axes->GetAxis(QStringLiteral("A2"));
    ASSERT_NE(axis, nullptr);
    D* d = Open({});
    kxw::test::UiProbe ui(d);
    EXPECT_FALSE(ui.enabled(D::kDensifyOptions));
    ui.click(D::kDensify);
    ASSERT_TRUE(ui.enabled(D::kDensifyOptions));
    modal.onModal(KxIncreaseStatDialog::kTemplateId, [](kxw::test::UiProbe& options) {
        EXPECT_EQ(options.caption(), QStringLiteral("Stationen verdichten"));
        EXPECT_EQ(options.text(KxIncreaseStatDialog::kHorizontalValue), QStringLiteral("0.10"));
        EXPECT_FALSE(options.enabled(KxIncreaseStatDialog::kVertical)) << "no gradient";
        // Changing the mode also changes the proposed value, here from 0.10 to 5.00, so the mode
        // has to be chosen before the value is typed.
        options.select(KxIncreaseStatDialog::kHorizontalMode, 2);
        EXPECT_EQ(options.text(KxIncreaseStatDialog::kHorizontalValue), QStringLiteral("5.00"));
        options.type(KxIncreaseStatDialog::kHorizontalValue, QStringLiteral("5"));
        options.click(IDOK);
    });
    ui.click(D::kDensifyOptions);
    // The options dialog is closed by now; its values are kept in the stations dialog and take
    // effect with the next add.
    EXPECT_EQ(d->DensifyValues().horizontalMode, 2);
    ui.type(D::kStart, QStringLiteral("0"));
    ui.type(D::kStep, QStringLiteral("20"));
    ui.type(D::kEnd, QStringLiteral("73"));
    ui.click(D::kAdd);
    // On the straight the grid of 20 stays and the arc's start at 50 is added. The arc is 23 m
    // long and is cut into five equal pieces of 4.6 m, the fewest that stay within 5 m. The grid
    // station 60 does not appear in the result.
    const std::vector<double> expected{0, 20, 40, 50, 54.6, 59.2, 63.8, 68.4, 73};
    const std::vector<double> stations = Values(d->Stations());
    ASSERT_EQ(stations.size(), expected.size());
    for (std::size_t i = 0; i < stations.size(); ++i)
        EXPECT_NEAR(stations[i], expected[i], 1e-9);
}

TEST_F(KxStationsDialogTest, FewerDecimalsReformatTheListAndRoundWhenItIsReadBack)
{
    D* d = Open({12.3456, 50.0});
    kxw::test::UiProbe ui(d);
    ui.type(D::kDecimals, QStringLiteral("1"));
    // At this point the rounding is one of the display; the value itself is checked after the add
    // below.
    EXPECT_EQ(Rows().first(), QStringLiteral("1|0+012.3"));
    ui.type(D::kStart, QStringLiteral("70"));
    ui.click(D::kAdd);
    // The add reads the stations back from the list's text, so 12.3456 has become 12.3 for good. A
    // start without an end gives that one station, 70.
    EXPECT_EQ(Values(d->Stations()), (std::vector<double>{12.3, 50.0, 70.0}));
}

TEST_F(KxStationsDialogTest, TheModalDialogGivesItsStationsAfterOk)
{
    KxDoubleArray none;
    D modalDialog(project.base(), axis, &none, &view, nullptr, 7);
    EXPECT_EQ(modalDialog.GetMinMaxType(), 0u) << "an unknown range kind is the horizontal one";
    modalDialog.SetFeedback(feedback);
    // The script has to be in place before DoModal, which blocks until the dialog is closed.
    modal.onModal(D::kTemplateId, [](kxw::test::UiProbe& ui) {
        ui.type(D::kStart, QStringLiteral("0"));
        ui.type(D::kStep, QStringLiteral("50"));
        ui.type(D::kEnd, QStringLiteral("100"));
        ui.click(D::kAdd);
        ui.click(IDOK);
    });
    EXPECT_EQ(modalDialog.DoModal(), IDOK);
    EXPECT_EQ(owner.ended, 0) << "nobody is told";
    ASSERT_NE(modalDialog.GetArray1(), nullptr);
    EXPECT_EQ(Values(*modalDialog.GetArray1()), (std::vector<double>{0.0, 50.0, 100.0}));
    // After OK the second array exists even though no nominal station was entered; it is empty,
    // not null.
    EXPECT_TRUE(modalDialog.GetArray2()->IsEmpty());
}
} // namespace kxstationsdialogtest
