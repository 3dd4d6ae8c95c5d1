// The OKSTRA plan list's column-3 commands on both sides of the exchange: every row or only the open ones (an empty
// feature meaning when exporting, "LAYER0" exactly when importing) take the trimmed text of column 0, rows with an
// empty column 0 keep theirs; the owner hears of each changed cell and is shown the current row anew; the sort kinds.

#include "imex/ui/KxOkstraPlanListCtrl.h"

#include "KxDrawRegisterResources.h"
#include "platform/KxDialog.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxListViewCtrl.h"
#include "platform/KxMessages.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kxokstraplanlistctrltest
{
// The same id names the placeholder in the dialog template, the list that SetUp creates there and
// the wParam the owner filters WM_NOTIFY by. With differing ids the owner would log no changed
// cell.
constexpr unsigned kPlace = 4811;

/// Logs the changed cells ("row:column") and the clicks ("click row:column:kind") it hears of.
class PlanListOwner : public kxw::Dialog
{
public:
    PlanListOwner() : kxw::Dialog(kxw::Dlg(4810, u"Liste").placeholder(kPlace, kxw::Kind::ListView)) {}
    QStringList log;
    bool OnInitDialog() override { return true; }
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message == kxm::WM_NOTIFY) {
            // Until the code has matched only the header of the structure is read; iItem and
            // iSubItem are used for LVN_ITEMCHANGED alone.
            const auto* change = reinterpret_cast<const kxw::NMLISTVIEW*>(lParam);
            if (change->hdr.code == kxm::LVN_ITEMCHANGED && wParam == kxw::WPARAM(kPlace))
                log << QStringLiteral("%1:%2").arg(change->iItem).arg(change->iSubItem);
        }
        if (message == kxm::ListClick) {
            const kxw::ListClick click = kxw::ListClick::decode(wParam);
            log << QStringLiteral("click %1:%2:%3").arg(click.row).arg(click.column).arg(click.kind);
        }
        return kxw::Dialog::WindowProc(message, wParam, lParam);
    }
};

class KxOkstraPlanListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KxDrawRegisterResources();
        ASSERT_TRUE(owner.Create());
        ASSERT_EQ(list.Create(kPlace, &owner, nullptr), 1);
        // Four titles make the columns 0 to 3, so the column the commands fill exists before a row
        // is inserted.
        list.SetTitle(QStringLiteral("A|B|Anz|D"), 1.0);
    }
    void TearDown() override { owner.DestroyWindow(); }
    QStringList Column3()
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row) texts << list.GetItemText(row, 3);
        return texts;
    }

    PlanListOwner owner;
    KxOkstraPlanListCtrl list;
};

TEST_F(KxOkstraPlanListCtrlTest, TheCommandsFillColumn3OfEveryRowOrOfTheOpenOnes)
{
    // A row is open by its trimmed column 3: when exporting, "   " counts as empty; when
    // importing, " LAYER0 " counts but "layer0" does not, and neither does an empty cell. An empty
    // column 0 leaves the row alone under both commands, and the command 0 changes nothing.
    const struct
    {
        int mode;
        unsigned command;
        QStringList rows; ///< column 0 and column 3, "|" between
        QStringList column3;
        QStringList changed;
    } cases[] = {
        {0, KxOkstraPlanListCtrl::kAllRows, {" L1 |1.1", "L2|", "|9.9"}, {"L1", "L2", "9.9"}, {"0:3", "1:3"}},
        {0, KxOkstraPlanListCtrl::kOpenRows, {"L1|1.1", "L2|   ", "L3|", "|"}, {"1.1", "L2", "L3", ""}, {"1:3", "2:3"}},
        {1, KxOkstraPlanListCtrl::kOpenRows, {"K1|LAYER0", "K2|layer0", "K3| LAYER0 ", "K4|"}, {"K1", "layer0", "K3", ""},
         {"0:3", "2:3"}},
        {1, KxOkstraPlanListCtrl::kAllRows, {"K1|LAYER0", "K2|Weg"}, {"K1", "K2"}, {"0:3", "1:3"}},
        {0, 0, {"L1|"}, {""}, {}},
    };
    for (const auto& c : cases) {
        list.SetPlanMode(c.mode);
        list.DeleteAllItems();
        for (int row = 0; row < c.rows.size(); ++row) {
            // The text is split at its first "|": " L1 |1.1" gives " L1 " and "1.1" and goes in as
            // " L1 |||1.1", with columns 1 and 2 empty.
            const QString column0 = c.rows[row].section(u'|', 0, 0);
            const QString column3 = c.rows[row].section(u'|', 1);
            list.InsertItem(row, column0 + QStringLiteral("|||") + column3, std::uint64_t(row));
        }
        // Whatever the inserts above reported is dropped, because the log is compared as a whole
        // with the cells the command changed.
        owner.log.clear();
        list.CopyKeysToColumn3(c.command);
        EXPECT_EQ(Column3(), c.column3) << c.mode << " " << c.command;
        EXPECT_EQ(owner.log, c.changed) << c.mode << " " << c.command;
    }
}

TEST_F(KxOkstraPlanListCtrlTest, TheCurrentRowIsShownAgainAfterACommand)
{
    list.SetPlanMode(0);
    list.InsertItem(0, QStringLiteral("L1|||"), 0);
    list.InsertItem(1, QStringLiteral("L2|||"), 1);
    owner.ShowWindow(kxm::SW_SHOW);
    list.SetCurSel(1);
    // Selecting row 1 may already have logged a click; cleared here, a click found below can only
    // come from the command.
    owner.log.clear();
    list.CopyKeysToColumn3(KxOkstraPlanListCtrl::kOpenRows);
    // Both rows are open and change, so the log cannot be empty; last() on an empty list is not
    // allowed, hence the fatal check. The click has to be the last entry, after the changed cells.
    ASSERT_FALSE(owner.log.isEmpty());
    EXPECT_EQ(owner.log.last().section(u' ', 0, 0), QStringLiteral("click"));
    EXPECT_TRUE(owner.log.last().startsWith(QStringLiteral("click 1:"))) << owner.log.join(u',').toStdString();
    EXPECT_TRUE(owner.log.last().endsWith(QStringLiteral(":0"))) << "a single click";
}
} // namespace kxokstraplanlistctrltest
