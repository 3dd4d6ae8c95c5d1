// The distance analysis offscreen: the kind box offers the kinds the network's kind allows, the network's pairs
// come in as lines, a line of two distinct network points is shown (others stay empty), "&Apply" stores each
// valid line once (two identical lines give one pair, a line of one point none) and ends the task, and a click on
// a point in the view fills the name field with the focus.

#include "facade/ui/KxAnalyzeDialog.h"
#include "KxNetFacadeFixture.h"
#include "KxNetRegisterResources.h"
#include "api/KxTaskCall.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "testsupport/KxTaskEndHost.h"
#include "testsupport/KxUiProbe.h"

#include <QCoreApplication>
#include <QWidget>

namespace kxanalyzedialogtest
{
using Dialog = KxAnalyzeDialog;

class KxAnalyzeDialogTest : public KxNetFacadeFixture
{
protected:
    void SetUp() override
    {
        KxNetFacadeFixture::SetUp();
        KxNetRegisterResources();
        host.Create(new QWidget);
    }
    void TearDown() override
    {
        delete dialog;
        QCoreApplication::processEvents();
    }
    void Network(unsigned kind)
    {
        points = AddPoints({{"A", 0, 0, 0}, {"B", 100, 0, 0}, {"C", 0, 100, 0}, {"X", 50, 50, 0}});
        MakeNetwork(kind, {points[0], points[1], points[2]},
                    {{kxNetFixed, 0, 1, 1, 0.0, 0.0},
                     {kxNetDistance, 0, 1, 2, 100.0, 0.003},
                     {kxNetDistance, 0, 1, 3, 100.0, 0.003}});
    }
    void Open()
    {
        dialog = new Dialog(&host, *facade.GetNetwork());
        // The task reacts to the focus of its fields, which an inactive window does not get.
        dialog->SetForegroundWindow();
        QCoreApplication::processEvents();
    }
    QStringList KindBox() const
    {
        QStringList texts;
        auto* box = dialog->GetDlgItemAs<kxw::ComboBox>(Dialog::kKind);
        for (int i = 0; box && i < box->GetCount(); ++i)
            texts << box->GetLBText(i);
        return texts;
    }
    /// Types a line into the fields and moves on with ">>".
    void Enter(const char* from, const char* to)
    {
        kxw::test::UiProbe ui(dialog);
        ui.type(Dialog::kFrom, QString::fromLatin1(from));
        ui.type(Dialog::kTo, QString::fromLatin1(to));
        dialog->OnOK();
    }

    std::vector<std::int64_t> points;
    KxTaskEndHost host;
    Dialog* dialog = nullptr;
};

TEST_F(KxAnalyzeDialogTest, ThePlanNetworksKindBoxOffersHorizontalAndTheTwoCoordinateDifferences)
{
    Network(KxNetwork::kPlan);
    Open();
    EXPECT_EQ(KindBox(), QStringList({"Lage", "D-Ost", "D-Nord"}));
    EXPECT_EQ(dialog->GetDlgItem(IDOK)->GetWidget()->toolTip(), QStringLiteral("Nächster Eintrag"));
    EXPECT_EQ(dialog->GetDlgItem(Dialog::kDelete)->GetWidget()->toolTip(), QStringLiteral("Eintrag löschen"));
}

TEST_F(KxAnalyzeDialogTest, TheSpatialNetworksKindBoxOffersAllFiveKinds)
{
    Network(KxNetwork::kSpatial);
    Open();
    EXPECT_EQ(KindBox(), QStringList({"Höhe", "Lage", "Raum", "D-Ost", "D-Nord"}));
}

TEST_F(KxAnalyzeDialogTest, TheVerticalNetworksKindBoxOffersVerticalOnly)
{
    Network(KxNetwork::kVertical);
    Open();
    EXPECT_EQ(KindBox(), QStringList({"Höhe"}));
}

TEST_F(KxAnalyzeDialogTest, TheNetworksPairsComeInAsLinesFollowedByAnEmptyOne)
{
    Network(KxNetwork::kPlan);
    facade.GetNetwork()->AddDistancePair(1, 3, 4);
    Open();
    KxListCtrl* list = dialog->List();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetItemCount(), 2);
    EXPECT_EQ(list->GetItemText(0, 0).trimmed(), QStringLiteral("A"));
    EXPECT_EQ(list->GetItemText(0, 1).trimmed(), QStringLiteral("C"));
    EXPECT_EQ(list->GetItemText(0, 2).trimmed(), QStringLiteral("D-Ost"));
    EXPECT_EQ(list->GetKey(0), 3u);
    EXPECT_TRUE(list->GetItemText(1, 0).isEmpty());
    EXPECT_EQ(list->GetCurSel(), 1);
}

TEST_F(KxAnalyzeDialogTest, ApplyStoresEachValidLineOnceAndEndsTheTask)
{
    Network(KxNetwork::kPlan);
    Open();
    Enter("A", "B");
    Enter("A", "B");
    Enter("B", "C");
    KxListCtrl* list = dialog->List();
    ASSERT_EQ(list->GetItemCount(), 4);
    // Lines that are no pair of distinct network points stay empty.
    const struct
    {
        const char* from;
        const char* to;
    } invalid[] = {{"A", "A"}, {"A", "X"}, {"A", "Q"}};
    for (const auto& c : invalid) {
        kxw::test::UiProbe ui(dialog);
        ui.type(Dialog::kFrom, QString::fromLatin1(c.from));
        ui.type(Dialog::kTo, QString::fromLatin1(c.to));
        EXPECT_TRUE(list->GetItemText(3, 0).isEmpty()) << c.from << " " << c.to;
    }
    dialog->OnApply();
    EXPECT_EQ(host.ended, 1);
    const KxNetwork& network = *facade.GetNetwork();
    ASSERT_EQ(network.GetDistancePairCount(), 2);
    const std::int64_t expected[][3] = {{1, 2, 2}, {2, 3, 2}};
    for (std::int64_t n = 0; n < 2; ++n) {
        std::int64_t from = 0, to = 0;
        const unsigned kind = network.GetDistancePair(n, &from, &to);
        EXPECT_EQ(from, expected[n][0]);
        EXPECT_EQ(to, expected[n][1]);
        EXPECT_EQ(kind, static_cast<unsigned>(expected[n][2])) << "Horizontal";
    }
}

TEST_F(KxAnalyzeDialogTest, AClickOnAPointFillsTheFieldWithTheFocus)
{
    Network(KxNetwork::kPlan);
    Open();
    kxw::test::UiProbe ui(dialog);
    ui.focus(Dialog::kFrom);
    EXPECT_EQ(dialog->CatchPoint(points[1]), 1);
    EXPECT_EQ(ui.text(Dialog::kFrom), QStringLiteral("B"));
    ui.focus(Dialog::kTo);
    EXPECT_EQ(dialog->CatchPoint(points[2]), 1);
    EXPECT_EQ(ui.text(Dialog::kTo), QStringLiteral("C"));
    EXPECT_EQ(dialog->List()->GetItemText(0, 2).trimmed(), QStringLiteral("Lage"));
}

TEST_F(KxAnalyzeDialogTest, TheFacadesTaskFunctionOpensTheDistanceAnalysis)
{
    Network(KxNetwork::kPlan);
    KxTaskCall call;
    call.function = QStringLiteral("RunAnalyzeDialog");
    call.view = &host;
    dialog = dynamic_cast<Dialog*>(facade.RunTask(call));
    EXPECT_TRUE(call.available);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(KindBox(), QStringList({"Lage", "D-Ost", "D-Nord"}));
}
} // namespace kxanalyzedialogtest
