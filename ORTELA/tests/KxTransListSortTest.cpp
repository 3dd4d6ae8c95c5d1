// The lists of the control-point tasks sort by a header click: the names in the point order (numbers inside a name
// as numbers), the values before the weight as numbers; the weight cells do not sort. A row keeps its pair after a
// sort, so a box cleared in a sorted list switches off the pair of that row, and computing again keeps the order.
// A cleared box shows at once.

#include "KxPointDialogTestSupport.h"
#include "coorbase/KxCoorBase.h"
#include "ctrltrans/ui/KxTrans1dDialog.h"
#include "ctrltrans/ui/KxTrans2dDialog.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxMessages.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <gtest/gtest.h>

namespace kxtranslistsorttest
{
/// The names of the list's rows from top to bottom.
QStringList RowNames(KxListCtrl& list)
{
    QStringList names;
    for (int row = 0; row < list.GetItemCount(); ++row)
        names << list.GetItemText(row, 0).trimmed();
    return names;
}

/// The residuals of one column of the list's rows from top to bottom.
std::vector<double> Column(KxListCtrl& list, int column)
{
    std::vector<double> values;
    for (int row = 0; row < list.GetItemCount(); ++row)
        values.push_back(list.GetItemText(row, column).trimmed().toDouble());
    return values;
}

/// Counts the paint events of a widget.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

class KxTransListSortTest : public kxpointdialogtest::TransTaskTest<KxTrans2dDialog, 2>
{
protected:
    /// Five pairs under names that sort differently as text and as point names (numbers by value first); the target is the source shifted
    /// by (100, 200) with east errors of distinct signs and sizes (all under the elimination limit).
    void FillPairs()
    {
        const struct
        {
            const char* name;
            double x, y, error;
        } pairs[] = {{"10", 0, 0, 0.02}, {"9", 400, 0, -0.03}, {"A1", 400, 300, 0.004},
                     {"100", 0, 300, -0.001}, {"2", 200, 150, 0.01}};
        for (const auto& p : pairs) {
            kxpointdialogtest::AddPoint(*project, p.name, p.x, p.y, 0, 3);
            kxpointdialogtest::AddPoint(*target, p.name, p.x + 100 + p.error, p.y + 200, 0, 3);
        }
    }
};

TEST_F(KxTransListSortTest, NamesSortInPointOrderAndResidualsAsNumbers)
{
    FillPairs();
    Start();
    KxListCtrl& list = *dialog->GetList();
    list.Sort(0, 1);
    EXPECT_EQ(RowNames(list), (QStringList{"2", "9", "10", "100", "A1"})) << "numbers by value, then the others";
    list.Sort(0);
    EXPECT_EQ(RowNames(list), (QStringList{"A1", "100", "10", "9", "2"})) << "a second click turns the order";

    list.Sort(1, 1);
    const std::vector<double> east = Column(list, 1);
    ASSERT_EQ(east.size(), 5u);
    for (std::size_t i = 1; i < east.size(); ++i)
        EXPECT_LE(east[i - 1], east[i]) << "numbers, not texts: a minus sign or a longer number sorts by value " << i;
    EXPECT_LT(east.front(), 0.0);

    const QStringList before = RowNames(list);
    list.Sort(3, 1);
    EXPECT_EQ(RowNames(list), before) << "the weights are edited, not sorted";
}

TEST_F(KxTransListSortTest, ComputingAgainKeepsTheUsersOrder)
{
    FillPairs();
    Start();
    KxListCtrl& list = *dialog->GetList();
    list.Sort(0, 1);
    list.Sort(0);
    const QStringList sorted = RowNames(list);
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{0, 0, 1, false}.encode(), 0);
    Click(KxTrans2dDialog::kCompute);
    ASSERT_TRUE(dialog->IsComputed());
    EXPECT_EQ(RowNames(list), sorted);
    EXPECT_EQ(list.GetItemText(0, 3).trimmed(), QStringLiteral("?")) << "the row switched off is still on top";
}

TEST_F(KxTransListSortTest, ABoxClearedInASortedListSwitchesOffThePairOfItsRow)
{
    FillPairs();
    Start();
    KxListCtrl& list = *dialog->GetList();
    list.Sort(0, 1);
    ASSERT_EQ(list.GetItemText(3, 0).trimmed(), QStringLiteral("100"));
    const std::uint64_t pair = list.GetKey(3);
    dialog->SendMessage(kxm::ListCheck, kxw::ListCheck{3, 0, 1, false}.encode(), 0);
    const std::vector<double>& weights = dialog->GetWeights();
    for (std::size_t i = 0; i < weights.size(); ++i)
        EXPECT_EQ(weights[i] < -1e-6, i == pair) << "only the pair of the row is off " << i;
    list.Sort(1, 1);
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetItemText(row, 3).trimmed() == QLatin1String("?"),
                  list.GetItemText(row, 0).trimmed() == QLatin1String("100"))
            << "the switched-off weight stays with its name " << row;
}

class KxTransHeightListSortTest : public kxpointdialogtest::TransTaskTest<KxTrans1dDialog, 1>
{
};

TEST_F(KxTransHeightListSortTest, TheHeightResidualsSortAsNumbers)
{
    const struct
    {
        const char* name;
        double z, error;
    } pairs[] = {{"A", 10, 0.012}, {"B", 20, -0.02}, {"C", 30, 0.003}, {"D", 40, 0.005}};
    for (const auto& p : pairs) {
        kxpointdialogtest::AddPoint(*project, p.name, 0, 0, p.z, 4);
        kxpointdialogtest::AddPoint(*target, p.name, 0, 0, p.z + 1.5 + p.error, 4);
    }
    Start();
    KxListCtrl& list = *dialog->GetList();
    list.Sort(1, 1);
    const std::vector<double> residuals = Column(list, 1);
    ASSERT_EQ(residuals.size(), 4u);
    for (std::size_t i = 1; i < residuals.size(); ++i)
        EXPECT_LE(residuals[i - 1], residuals[i]) << i;
}
TEST_F(KxTransListSortTest, AClearedBoxAndItsWeightArePaintedAtOnce)
{
    FillPairs();
    Start();
    KxListCtrl& list = *dialog->GetList();
    auto* area = qobject_cast<QAbstractScrollArea*>(list.GetWidget());
    ASSERT_NE(area, nullptr);
    dialog->GetWidget()->show();
    QApplication::processEvents();
    PaintCounter counter;
    area->viewport()->installEventFilter(&counter);
    list.SetCheck(1, 0);
    QApplication::processEvents();
    EXPECT_EQ(list.GetItemText(1, 3).trimmed(), QStringLiteral("?"));
    EXPECT_GT(counter.paints, 0) << "the rows are painted again, not only the frame around them";
}
} // namespace kxtranslistsorttest
