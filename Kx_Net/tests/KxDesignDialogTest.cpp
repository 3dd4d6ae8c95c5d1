// The network design dialog offscreen on the design fixture: started through the facade's task function, page 1
// with its type and rules, page 2 with stations and targets entered by point clicks and rows (standard errors as
// data/design/planned_sigmas.py computed them with numpy), the refusals of a target equal to its station, of
// directions in two groups and of GNSS vectors outside a spatial network with a reference system, an existing
// network imported as design stations, Cancel restoring the network display, and Apply replacing the network by
// the planned one.

#include "wizard/ui/KxDesignDialog.h"
#include "KxDesignFixture.h"
#include "KxNetRegisterResources.h"
#include "api/KxTaskCall.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxIds.h"
#include "rules/ui/KxStanDiDialog.h"
#include "testsupport/KxModalDriverGTest.h"
#include "testsupport/KxRecordingDC.h"
#include "testsupport/KxTaskEndHost.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>
#include <memory>

namespace kxdesigndialogtest
{
using Dialog = KxDesignDialog;
using Probe = kxw::test::UiProbe;

// Each test runs the same chain: Open() lets the facade build the dialog, ui works its controls by
// id, and Click() delivers view points to it. The results are read back from the dialog, from
// feedback (messages and questions), from host.ended and from the facade's network. Members used
// here but not declared here, such as facade, project, feedback and list, come from DesignFixture.
class KxDesignDialogTest : public kxnettest::DesignFixture
{
protected:
    void SetUp() override
    {
        kxnettest::DesignFixture::SetUp();
        KxNetRegisterResources();
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        // The dialog goes first, because it was opened on the project and facade of the base
        // fixture; pending events then run while these still exist.
        dialog.reset();
        QCoreApplication::processEvents();
        kxnettest::DesignFixture::TearDown();
    }
    // The ASSERTs in here return from Open() alone, not from the test, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE; otherwise a test would go on with a null dialog. What must be in
    // place when the dialog starts (network, view switches, active point, datum) has to be set
    // before the call.
    void Open()
    {
        KxTaskCall call;
        call.function = QStringLiteral("RunDesignDialog");
        call.taskId = Dialog::kTaskId;
        call.project = project.base();
        call.view = &host;
        call.feedback = &feedback;
        KxTaskDialog* task = facade.RunTask(call);
        ASSERT_TRUE(call.available);
        // The fixture takes ownership of the dialog. A task of another class gives null from the
        // cast, which the next ASSERT reports.
        dialog.reset(dynamic_cast<Dialog*>(task));
        ASSERT_NE(dialog, nullptr) << "the task function opens the design dialog";
        // The probe holds a plain pointer to this dialog, so it is renewed with each Open() and
        // must not be used between dialog.reset() and the next Open().
        ui = std::make_unique<Probe>(dialog.get());
        // The dialog becomes the active window, so that the focus moves between its fields as the user moves it.
        QWidget* window = dialog->GetWidget();
        window->show();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    /// Clicks a point of the view into the field last focused.
    void Click(unsigned field, std::int64_t point)
    {
        // The focus decides which field takes the point, so the focus events have to be processed
        // before CatchPoint; a result of 1 means that the dialog took the point.
        ui->focus(static_cast<int>(field));
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog->CatchPoint(point), 1);
    }
    // Brings the eight kind boxes to exactly the given set. A click toggles a box, so only boxes
    // in the wrong state are clicked; with {0} after {0, 1}, box 1 alone is clicked. The tests use
    // 0 for distances, 1 for directions, 3 for levelled heights and 7 for GNSS vectors.
    void CheckKinds(std::initializer_list<int> kinds)
    {
        for (int k = 0; k < 8; ++k) {
            const bool wanted = std::find(kinds.begin(), kinds.end(), k) != kinds.end();
            if ((ui->check(static_cast<int>(Dialog::kKindCheck) + k) == 1) != wanted)
                ui->click(static_cast<int>(Dialog::kKindCheck) + k);
        }
    }
    // Twelve columns joined by "|": target, group, then the standard errors, with an empty column
    // for a kind that is not observed. Distance comes third in mm, direction fourth in mgon, and
    // the GNSS vector fills the last three.
    QString Row(int row) const { return dialog->GetRowText(row); }

    // Declared before the dialog and therefore destroyed after it, since the dialog is started
    // with the host as its view.
    KxTaskEndHost host;
    std::unique_ptr<Dialog> dialog;
    std::unique_ptr<Probe> ui;
    kxw::test::ModalDriver modal;
};

TEST_F(KxDesignDialogTest, StationsAndTargetsByClicksBecomeThePlannedNetwork)
{
    // A mixed pattern, so that switching everything on or everything off at the end would not pass
    // as restoring it.
    const int shown[11] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    facade.SetViewShow(shown);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ui->caption(), QStringLiteral("Geplantes Netz"));
    EXPECT_EQ(dialog->Page(), 1);
    // The list index is one less than the network type: index 1 is type 2.
    EXPECT_EQ(ui->comboSel(Dialog::kType), 1) << "plan without a network";
    EXPECT_EQ(ui->text(Dialog::kTitle), QStringLiteral("Geplantes Netz"));
    EXPECT_EQ(ui->text(Dialog::kRuleText), QStringLiteral("2.00 mm + 3.0 mm x D[km]"));
    EXPECT_FALSE(ui->enabled(Dialog::kSlope)) << "slope distances only for a spatial network";
    EXPECT_FALSE(ui->visible(Dialog::kStation)) << "page 2 hidden";
    ui->type(Dialog::kTitle, QStringLiteral("Netz Ost"));
    ui->click(Dialog::kContinue);
    ASSERT_EQ(dialog->Page(), 2);
    EXPECT_EQ(ui->text(Dialog::kContinue), QStringLiteral("&Übernehmen"));
    EXPECT_TRUE(ui->visible(Dialog::kStation));
    EXPECT_FALSE(ui->visible(Dialog::kTitle)) << "page 1 hidden";
    EXPECT_EQ(dialog->CurrentStation(), 0) << "the line Neu";
    EXPECT_EQ(dialog->StationList()->GetItemText(0, 0), QStringLiteral("Neu"));
    EXPECT_FALSE(ui->enabled(Dialog::kKindCheck + 7)) << "no GNSS in a plan network";
    int cleared[11] = {};
    facade.GetViewShow(cleared);
    EXPECT_EQ(std::count(cleared, cleared + 11, 0), 11) << "the network display is off while planning";

    Click(Dialog::kStation, A);
    EXPECT_EQ(ui->text(Dialog::kStation), QStringLiteral("A"));
    CheckKinds({0, 1});
    Click(Dialog::kTarget, B);
    ASSERT_EQ(dialog->TargetList()->GetItemCount(), 1);
    // The distance rule 2.00 mm + 3.0 mm x D gives 2 + 3 x 0.5 = 3.5 mm for the 500 m to B. The
    // direction error shrinks with distance: 3.04 mgon here, 1.93 mgon for C at 806 m.
    EXPECT_EQ(Row(0), QStringLiteral("B|0|3.5|3.04||||||||")) << "E 3.5 mm, R 3.04 mgon from the rules";
    ui->click(IDOK);
    ASSERT_EQ(dialog->TargetList()->GetItemCount(), 2) << "the next target row";
    EXPECT_EQ(ui->check(Dialog::kKindCheck), 1) << "the kinds stay for the next target";
    Click(Dialog::kTarget, C);
    EXPECT_EQ(Row(1), QStringLiteral("C|0|4.4|1.93||||||||"));
    // Closes station A with both its rows; C needs no IDOK before it. The list then moves on to
    // the line for a new station, index 1.
    ui->click(Dialog::kNextStation);
    ASSERT_EQ(dialog->Stations().size(), 1u);
    EXPECT_EQ(dialog->StationList()->GetItemText(0, 0), QStringLiteral("A"));
    EXPECT_EQ(dialog->CurrentStation(), 1);

    // A target equal to its station is refused with the message and the station stays open.
    Click(Dialog::kStation, D);
    CheckKinds({0});
    Click(Dialog::kTarget, D);
    ui->click(Dialog::kNextStation);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0), QStringLiteral("Der Zielpunkt hat denselben Namen D wie sein Standpunkt."));
    EXPECT_EQ(dialog->Stations().size(), 1u);
    // The refusal left the row open, so this click replaces D by B in the same row instead of
    // adding one. The count of 2 after IDOK confirms it: B and the empty row.
    Click(Dialog::kTarget, B);
    ui->click(IDOK);
    ASSERT_EQ(dialog->TargetList()->GetItemCount(), 2) << "the next, still empty target row";
    // On page 2 this button applies the plan. The station still being edited, D, is taken in as
    // well, without a click on the next station first.
    ui->click(Dialog::kContinue);
    EXPECT_EQ(feedback.Messages().size(), 1) << "the empty row is no target";
    EXPECT_EQ(host.ended, 1) << "applied";

    KxNetwork* network = facade.GetNetwork();
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->GetType(), KxNetwork::kPlan);
    EXPECT_EQ(facade.HasObsReal(), 0) << "planned";
    std::int64_t distances = 0;
    const std::int64_t first = network->GetObsBlock(kxNetDistance, &distances);
    // A to B, A to C and D to B. The directions further down number two, because D was observed
    // with kind 0 alone.
    ASSERT_EQ(distances, 3);
    // The values follow the coordinates, the standard errors are the planned ones as the rows show them (numpy:
    // 3.5, 4.4 and 3.1 mm).
    const struct
    {
        std::int64_t from, to;
        double value, sigma;
    } expected[] = {{A, B, 500.0, 0.0035}, {A, C, 806.225775, 0.0044}, {D, B, 360.555128, 0.0031}};
    for (const auto& e : expected) {
        bool found = false;
        for (std::int64_t i = first; i < first + distances; ++i) {
            const KxNetObs& obs = network->GetObs(i);
            // from and to count the network's points from 1, while GetPointIndex takes a position
            // from 0 and returns the project's point index, which is what A to D are compared
            // with.
            if (network->GetPointIndex(obs.from - 1) != e.from || network->GetPointIndex(obs.to - 1) != e.to) continue;
            found = true;
            EXPECT_NEAR(obs.value, e.value, 1e-6);
            // The tight tolerance checks that the rounded value is stored: for A to C the rule
            // gives 2 + 3 x 0.806 = 4.419 mm, but the network must hold 0.0044 m as shown in the
            // row.
            EXPECT_NEAR(obs.sigma, e.sigma, 1e-12);
        }
        EXPECT_TRUE(found) << e.from << "-" << e.to;
    }
    std::int64_t directions = 0;
    network->GetObsBlock(kxNetDirection, &directions);
    EXPECT_EQ(directions, 2);
    EXPECT_EQ(network->GetTitle(), QStringLiteral("Netz Ost"));
    const QString written = list.Text();
    EXPECT_TRUE(written.contains(QStringLiteral("Richtungen:         0.50 mgon"))) << "the rules head the plan";
    EXPECT_TRUE(written.contains(QStringLiteral("Standpunkt A"))) << written.toStdString();
    EXPECT_TRUE(written.contains(QStringLiteral("Standpunkt D"))) << written.toStdString();
    int restored[11] = {};
    facade.GetViewShow(restored);
    EXPECT_TRUE(std::equal(restored, restored + 11, shown)) << "the display comes back";
}

TEST_F(KxDesignDialogTest, DirectionsOfOneStationInTwoGroupsAreRefused)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ui->click(Dialog::kContinue);
    Click(Dialog::kStation, A);
    CheckKinds({1});
    Click(Dialog::kTarget, B);
    ui->click(IDOK);
    // The first row keeps group 0 and the second gets group 1, so the directions at A fall into
    // two groups. The check comes when the plan is applied, not when the row is entered.
    ui->type(Dialog::kGroup, QStringLiteral("1"));
    Click(Dialog::kTarget, C);
    EXPECT_EQ(Row(1), QStringLiteral("C|1||1.93||||||||"));
    ui->click(Dialog::kContinue);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_TRUE(feedback.Messages().at(0).startsWith(
        QStringLiteral("Der Standpunkt A enthält Richtungen aus mehreren Beobachtungsgruppen.")));
    EXPECT_EQ(host.ended, 0) << "the dialog stays";
    EXPECT_EQ(facade.GetNetwork(), nullptr);

    // Both in one group: the station joins the plan.
    ui->type(Dialog::kGroup, QStringLiteral("0"));
    ui->focus(Dialog::kTarget);
    // Two clicks leave the direction ticked as before; the row must then show group 0 with its
    // 1.93 mgon again.
    ui->click(Dialog::kKindCheck + 1);
    ui->click(Dialog::kKindCheck + 1);
    EXPECT_EQ(Row(1), QStringLiteral("C|0||1.93||||||||"));
    ui->click(Dialog::kNextStation);
    EXPECT_EQ(dialog->Stations().size(), 1u);
    // Still the one message from the refusal above, as feedback collects over the whole test.
    EXPECT_EQ(feedback.Messages().size(), 1);
}

TEST_F(KxDesignDialogTest, GnssVectorsNeedASpatialNetworkWithAReferenceSystem)
{
    const struct
    {
        int type;
        bool datum;
        bool gnss;
    } cases[] = {{2, false, false}, {3, false, false}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        if (c.datum) SetDatum();
        ASSERT_NO_FATAL_FAILURE(Open());
        ui->select(Dialog::kType, c.type - 1);
        EXPECT_EQ(ui->enabled(Dialog::kRuleButton + 5), c.gnss) << c.type << c.datum;
        ui->click(Dialog::kContinue);
        ASSERT_EQ(dialog->Page(), 2);
        EXPECT_EQ(ui->enabled(Dialog::kKindCheck + 7), c.gnss) << c.type << c.datum;
        EXPECT_EQ(ui->enabled(Dialog::kKindCheck + 3), c.type == 3) << "levelled heights";
        if (c.gnss) {
            Click(Dialog::kStation, A);
            CheckKinds({7});
            Click(Dialog::kTarget, B);
            EXPECT_EQ(Row(0), QStringLiteral("B|0||||||||4.4|4.2|4.5")) << "numpy, 4 - 3 decimals";
        }
        ui->click(IDCANCEL);
        // Destroys the old dialog before the next one is started; Open() by itself would replace
        // it only after RunTask had built the new one.
        dialog.reset();
    }
}

TEST_F(KxDesignDialogTest, AnExistingNetworkIsImportedAndCancelRestoresTheView)
{
    KxDesignTarget ab;
    ab.point = B;
    // Standard errors are stored in gon and metres but shown in mgon and mm: 0.0005 appears as
    // 0.50 and 0.003 as 3.0. Both differ from what the rules yield for B, 3.04 and 3.5, so the
    // rows below show whether values were imported or calculated.
    ab.sigmas[KxDesignTarget::kDirection] = 0.0005;
    ab.sigmas[KxDesignTarget::kDistance] = 0.003;
    KxDesignTarget ac = ab;
    ac.point = C;
    ASSERT_EQ(facade.CreatePlan(KxNetwork::kPlan, {{A, {ab, ac}}}, QStringLiteral("Alt"), feedback), 1);
    const KxNetwork* before = facade.GetNetwork();
    const int shown[11] = {0, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0};
    facade.SetViewShow(shown);
    // Has to precede Open(), since the dialog picks its first station from the active point.
    project.ActivateItem(0, A);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(ui->comboSel(Dialog::kType), 1);
    EXPECT_EQ(ui->text(Dialog::kTitle), QStringLiteral("Alt"));
    ui->click(Dialog::kContinue);
    ASSERT_EQ(dialog->Stations().size(), 1u) << "the direction set at A with its distances";
    EXPECT_EQ(dialog->CurrentStation(), 0) << "the station of the active point";
    EXPECT_EQ(ui->text(Dialog::kStation), QStringLiteral("A"));
    ASSERT_EQ(dialog->TargetList()->GetItemCount(), 2);
    EXPECT_EQ(Row(0), QStringLiteral("B|0|3.0|0.50||||||||"));
    EXPECT_EQ(Row(1), QStringLiteral("C|0|3.0|0.50||||||||"));

    // Recalculating all standard errors puts the rules' values in.
    ui->click(Dialog::kRecalcStation);
    EXPECT_EQ(Row(0), QStringLiteral("B|0|3.5|3.04||||||||"));

    ui->click(IDCANCEL);
    EXPECT_EQ(host.ended, 1);
    // Compares the pointers: Cancel must leave the same network object in place, not an equal one
    // built anew.
    EXPECT_EQ(facade.GetNetwork(), before) << "Cancel changes nothing";
    int restored[11] = {};
    facade.GetViewShow(restored);
    EXPECT_TRUE(std::equal(restored, restored + 11, shown));
}

TEST_F(KxDesignDialogTest, ApplyWithoutAStationIsRefusedAndWithoutReportWritesNoList)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ui->click(Dialog::kContinue);
    // The first click only turns to page 2; this one tries to apply the empty plan.
    ui->click(Dialog::kContinue);
    ASSERT_EQ(feedback.Messages().size(), 1);
    EXPECT_EQ(feedback.Messages().at(0),
              QStringLiteral("Es gibt keinen Beobachtungsplan, der übernommen werden könnte."));
    EXPECT_EQ(host.ended, 0);

    // The report is on by default, as the first test gets its list without touching this box, so
    // one click turns it off.
    ui->click(Dialog::kWriteReport);
    Click(Dialog::kStation, A);
    CheckKinds({0});
    Click(Dialog::kTarget, B);
    ui->click(Dialog::kContinue);
    EXPECT_EQ(host.ended, 1);
    ASSERT_NE(facade.GetNetwork(), nullptr);
    EXPECT_FALSE(list.Text().contains(QStringLiteral("Standpunkt"))) << "no list";
}
TEST_F(KxDesignDialogTest, TheSightLinesOfTheEditedStationAreDrawn)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    kxw::RecordingDC dc;
    // The recorder is used again below, so this check also ensures that the later line count
    // starts from nothing.
    dialog->Draw(&dc, 0.1, 32499000, 0.1, 5501000, 0x0000FF, 0);
    EXPECT_TRUE(dc.Ops().isEmpty()) << "nothing on page 1";
    ui->click(Dialog::kContinue);
    Click(Dialog::kStation, A);
    CheckKinds({0});
    Click(Dialog::kTarget, B);
    ui->click(IDOK);
    Click(Dialog::kTarget, C);
    dialog->Draw(&dc, 0.1, 32499000, 0.1, 5501000, 0x0000FF, 0);
    // Device x = (east - 32499000) * 0.1 + 0.5, y = (5501000 - north) * 0.1 + 0.5, truncated.
    const QList<kxw::RecordingDC::Op> lines = dc.OpsOf(kxw::RecordingDC::Op::Line);
    ASSERT_EQ(lines.size(), 3) << "dotted to B and C, the selected C again solid";
    // A lies 1000 m east and 1000 m south of the view's origin, hence 100, 100. B is 300 m east
    // and 400 m north of A, giving 130, 60, as y grows southwards. C is 800 m east and 100 m
    // south, giving 180, 110.
    EXPECT_EQ(lines[0].from, QPoint(100, 100));
    EXPECT_EQ(lines[0].to, QPoint(130, 60));
    EXPECT_EQ(lines[1].to, QPoint(180, 110));
    EXPECT_EQ(lines[2].to, QPoint(180, 110));
}

TEST_F(KxDesignDialogTest, RecalculatingAllStandardErrorsOpensThePlan)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Pressed while page 1 is showing: the dialog turns to page 2 even though there is no station
    // to recalculate.
    ui->click(Dialog::kRecalcAll);
    ASSERT_EQ(feedback.Questions().size(), 1) << "no station: nothing done";
    EXPECT_EQ(feedback.Questions().at(0).question.textId, 1004u);
    EXPECT_EQ(dialog->Page(), 2);
    EXPECT_EQ(dialog->StationList()->GetItemText(0, 0), QStringLiteral("Neu"));
    ui->click(IDCANCEL);
    dialog.reset();

    KxDesignTarget ab;
    ab.point = B;
    ab.sigmas[KxDesignTarget::kDistance] = 0.009;
    ASSERT_EQ(facade.CreatePlan(KxNetwork::kPlan, {{A, {ab}}}, QStringLiteral("Alt"), feedback), 1);
    ASSERT_NO_FATAL_FAILURE(Open());
    ui->click(Dialog::kRecalcAll);
    // The count still includes the question from the first dialog, so 1 means that the second one
    // asked nothing.
    EXPECT_EQ(feedback.Questions().size(), 1) << "a change: no message";
    ASSERT_EQ(dialog->Stations().size(), 1u);
    EXPECT_NEAR(dialog->Stations()[0].targets[0].sigmas[KxDesignTarget::kDistance], 0.0035, 1e-12)
        << "the rule's 3.5 mm in place of the imported 9 mm";
    EXPECT_EQ(Row(0), QStringLiteral("B|0|3.5|||||||||"));
}

TEST_F(KxDesignDialogTest, AWeightingButtonOpensItsRuleAndCancelKeepsTheText)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString before = ui->text(Dialog::kRuleText);
    bool shown = false;
    // The handler must be registered before the click, because the rule dialog runs modally inside
    // it. The flag proves that the dialog came up; without it, an unchanged text would also pass
    // if the button did nothing.
    modal.onModal(KxStanDiDialog::kTemplateId, [&shown](Probe& rule) {
        shown = true;
        rule.click(IDCANCEL);
    });
    ui->click(Dialog::kRuleButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(ui->text(Dialog::kRuleText), before);
}
} // namespace kxdesigndialogtest
