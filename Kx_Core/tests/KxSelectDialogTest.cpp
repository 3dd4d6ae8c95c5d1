// The selection dialog: its size from its contents (hand-calculated table), and the dialog driven as the
// user drives it: double click without button bar, check boxes in a sorted list, the rule that at least
// one row must be chosen (the list's question), Cancel, the preset selection, the info text's place and the
// selection menu of the check-box modes.

#include "app/ui/KxCoreApp.h"
#include "app/ui/KxSelectDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxStringTable.h"
#include "platform/KxWnd.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>
#include <stdexcept>
#include <gtest/gtest.h>

namespace
{
using kxw::test::ModalDriver;
using kxw::test::UiProbe;
using Input = KxSelectDialog::LayoutInput;

// ---- size ---------------------------------------------------------------------------------------------

/// Metrics of the hand calculations: character 6 x 13, caption 22, scroll bar 17, frame 4, OK 23 high,
/// template window 200 wide; two rows, the first 10 characters, title 5, caption 7 ("Auswahl").
Input Base()
{
    Input in;
    in.charWidth = 6;
    in.lineHeight = 13;
    in.captionHeight = 22;
    in.hScrollHeight = 17;
    in.frameWidth = 4;
    in.frameHeight = 4;
    in.okHeight = 23;
    in.windowWidth = 200;
    in.rows = 2;
    in.firstRowLength = 10;
    in.titleLength = 5;
    in.captionLength = 7;
    return in;
}

struct SizeCase
{
    const char* name;
    std::function<void(Input&)> change;
    int width, height, listWidth, listHeight, infoHeight;
};

// Base: list 22 + 17 + int(1.2 * 2 * 13) = 70; content max(30, 6 * 12) + 50 = 122; frame 2 * 4 + 20 = 28;
// candidate 150 < caption width 160, so W = 160 and the list 160 - 28 = 132; height 70 + 8 + 20 + 22 = 120,
// total 120 + 10 = 130.
const std::vector<SizeCase> kSizeCases = {
    {"two rows", [](Input&) {}, 160, 130, 132, 70, 0},
    {"eight rows show six: 22 + 17 + int(93.6)", [](Input& in) { in.rows = 8; }, 160, 192, 132, 132, 0},
    {"long caption: 40 * 6 + 20", [](Input& in) { in.captionLength = 40; }, 260, 130, 232, 70, 0},
    {"long title widens the content: 30 * 6 + 50", [](Input& in) { in.titleLength = 30; }, 258, 130, 230, 70, 0},
    {"check boxes and images: 72 + 30 + 30 + 50",
     [](Input& in) {
         in.listMode = 3;
         in.hasImages = true;
     },
     210, 130, 182, 70, 0},
    {"button bar, list mode 1: at least 280",
     [](Input& in) {
         in.buttonBar = true;
         in.listMode = 1;
     },
     280, 173, 260, 70, 0},
    {"button bar, list mode 0: at least 190",
     [](Input& in) {
         in.buttonBar = true;
         in.windowWidth = 150;
     },
     190, 173, 170, 70, 0},
    {"button bar keeps the template's window width",
     [](Input& in) { in.buttonBar = true; }, 200, 173, 180, 70, 0},
    {"info text with two line feeds: three lines", [](Input& in) { in.infoText = QStringLiteral("ab\ncd\nef"); },
     160, 169, 132, 70, 39},
    {"info line of 50 characters wraps: 300 / 132 + 1", [](Input& in) { in.infoText = QString(50, u'x'); }, 160, 169,
     132, 70, 39},
    {"given info height", [](Input& in) {
         in.infoText = QStringLiteral("ab");
         in.infoHeight = 50;
     },
     160, 180, 132, 70, 50},
    {"given size: the list takes the rest in whole lines, 323 / 13 * 13 + 13 + 17",
     [](Input& in) { in.size = QSize(300, 400); }, 300, 400, 132, 342, 0},
    {"given size too small: one line and the scroll bar", [](Input& in) { in.size = QSize(300, 50); }, 300, 50, 132,
     30, 0},
};

TEST(KxSelectDialogSize, FollowsRowsTitleCaptionAndInfoText)
{
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        Input in = Base();
        c.change(in);
        const KxSelectDialog::Layout layout = KxSelectDialog::ComputeLayout(in);
        EXPECT_EQ(layout.dialog, QSize(c.width, c.height));
        EXPECT_EQ(layout.listWidth, c.listWidth);
        EXPECT_EQ(layout.listHeight, c.listHeight);
        EXPECT_EQ(layout.infoHeight, c.infoHeight);
    }
}

// ---- the dialog driven ---------------------------------------------------------------------------------

class KxSelectDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mainWindow.Create(new QWidget);
        app.SetMainWnd(&mainWindow);
    }

    static KxSelectDialog& Dialog(UiProbe& ui) { return *dynamic_cast<KxSelectDialog*>(ui.dialog()); }
    static KxListCtrl& List(UiProbe& ui) { return *Dialog(ui).GetCheckListCtrl(); }
    static void Fill(KxSelectDialog& dialog, const QStringList& rows)
    {
        for (const QString& row : rows)
            dialog.AddItem(row);
    }
    /// A double click on a row of the list, as the mouse sends it.
    static void DoubleClick(KxListCtrl& list, int row)
    {
        QRect cell;
        list.GetSubItemRect(row, 0, kxw::LVIR_LABEL, &cell);
        const kxw::LPARAM at = kxw::MakeLParam(cell.center().x(), cell.center().y());
        list.SendMessage(kxm::WM_LBUTTONDOWN, 0, at);
        list.SendMessage(kxm::WM_LBUTTONDBLCLK, 0, at);
    }

    KxCoreApp app;
    kxw::Wnd mainWindow;
    ModalDriver modal;
};

TEST_F(KxSelectDialogTest, WithoutButtonBarADoubleClickConfirmsTheRow)
{
    KxSelectDialog dialog(QStringLiteral("Punkte wählen"));
    dialog.SetListTitle(QStringLiteral("Zone|Punktanzahl"));
    Fill(dialog, {QStringLiteral("32|120 x"), QStringLiteral("33|7 x")});
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_FALSE(ui.visible(IDOK));
        EXPECT_FALSE(ui.visible(IDCANCEL));
        EXPECT_FALSE(ui.visible(KxSelectDialog::kInfoId));
        EXPECT_EQ(Dialog(ui).GetWindowText(), QStringLiteral("Punkte wählen"));
        KxListCtrl& list = List(ui);
        ASSERT_EQ(list.GetItemCount(), 2);
        EXPECT_EQ(list.GetItemText(1, 0), QStringLiteral("33"));
        EXPECT_EQ(list.GetItemText(1, 1), QStringLiteral("7 x"));
        DoubleClick(list, 1);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelIndex(), 1);
    EXPECT_EQ(dialog.GetCheck(0), 0);
    EXPECT_EQ(dialog.GetCheck(1), 1);
}

TEST_F(KxSelectDialogTest, ListGrowsWithItsRowsUpToSix)
{
    std::map<int, int> heights;
    for (const int rows : {3, 6, 8}) {
        KxSelectDialog dialog(QStringLiteral("Auswahl"));
        for (int i = 0; i < rows; ++i)
            dialog.AddItem(QStringLiteral("Zeile %1").arg(i));
        modal.onModal(KxSelectDialog::kTemplateId, [&heights, rows](UiProbe& ui) {
            EXPECT_EQ(List(ui).GetItemCount(), rows);
            heights[rows] = ui.rect(KxSelectDialog::kListId).height();
            ui.close();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_LT(heights[3], heights[6]);
    EXPECT_EQ(heights[6], heights[8]);
}

TEST_F(KxSelectDialogTest, ChecksOfASortedListGoToTheRowsInTheOrderOfAdding)
{
    KxSelectDialog dialog(QStringLiteral("Zeichnungen laden"));
    dialog.ShowButtonBar();
    dialog.SetListMode(1, 1);
    dialog.SetSortModus(0, 1, 1);
    dialog.SortColumn(0);
    Fill(dialog, {QStringLiteral("c|3"), QStringLiteral("a|1"), QStringLiteral("b|2")});
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_TRUE(ui.visible(IDOK));
        EXPECT_TRUE(ui.visible(IDCANCEL));
        EXPECT_GE(Dialog(ui).GetWindowRect().width(), 280);
        KxListCtrl& list = List(ui);
        ASSERT_EQ(list.GetItemText(0, 0), QStringLiteral("a"));
        ASSERT_EQ(list.GetItemText(2, 0), QStringLiteral("c"));
        list.SetCheck(0, 1); // "a", added second
        list.SetCheck(2, 1); // "c", added first
        list.SetCheck(2, 0);
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetCheck(0), 0);
    EXPECT_EQ(dialog.GetCheck(1), 1);
    EXPECT_EQ(dialog.GetCheck(2), 0);
    EXPECT_EQ(dialog.GetSelIndex(), 1);
    EXPECT_EQ(dialog.GetListLine(1)->flags & ~KxListCore::kEnabledFlag, 1);
}

TEST_F(KxSelectDialogTest, OkWithoutAChosenRowAsksTheListsQuestionWhenTheRuleAsksForOne)
{
    const QString question = QStringLiteral("Es ist mindestens eine Zeile auszuwählen.\n\nKann die Zeile 2 eingestellt werden?");
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.ShowButtonBar();
    dialog.SetListMode(3, 1);
    Fill(dialog, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    modal.onBox(question, -2); // "&Nein"
    modal.onBox(question, 1);  // "&Ja"
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        List(ui).SetCurSel(1);
        List(ui).SetItemState(1, 0, kxw::LVIS_SELECTED); // focused, nothing chosen
        ui.click(IDOK);
        EXPECT_TRUE(Dialog(ui).IsWindow());
        EXPECT_EQ(List(ui).GetCheck(1), 0);
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(modal.boxes().size(), 2);
    EXPECT_EQ(modal.boxes().front().tag, QStringLiteral("ListCore"));
    EXPECT_EQ(dialog.GetSelIndex(), 1);
    EXPECT_EQ(dialog.GetCheck(0) + dialog.GetCheck(2), 0);
}

TEST_F(KxSelectDialogTest, WithoutTheRuleOkMayChooseNothing)
{
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.ShowButtonBar();
    dialog.SetListMode(1, 0);
    Fill(dialog, {QStringLiteral("a"), QStringLiteral("b")});
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(dialog.GetSelIndex(), -1);
}

TEST_F(KxSelectDialogTest, CancelLeavesNoResult)
{
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.ShowButtonBar();
    dialog.SetListMode(1, 1);
    dialog.AddItem(QStringLiteral("a"), 1);
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(List(ui).GetCheck(0), 1);
        ui.click(IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetSelIndex(), -1);
    EXPECT_EQ(dialog.GetCheck(0), 0);
}

TEST_F(KxSelectDialogTest, PresetSelectionIsTheResultOfAPlainOk)
{
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.ShowButtonBar();
    dialog.SetSortModus(0, 1, 1);
    dialog.SortColumn(0);
    dialog.SetSelIndex(0);
    Fill(dialog, {QStringLiteral("z"), QStringLiteral("m"), QStringLiteral("a")});
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(List(ui).GetCurSel(), 2); // "z" sorted to the end
        ui.click(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetSelIndex(), 0);
}

TEST_F(KxSelectDialogTest, InfoTextStandsBetweenListAndButtons)
{
    for (const bool bar : {true, false}) {
        SCOPED_TRACE(bar ? "with button bar" : "without button bar");
        KxSelectDialog dialog(QStringLiteral("Punkte wählen"));
        if (bar)
            dialog.ShowButtonBar();
        dialog.SetInfoText(QStringLiteral("Es wurden Punkte in verschiedenen Streifen gefunden.\nWählen Sie.\nOder nicht."));
        Fill(dialog, {QStringLiteral("32|120 x"), QStringLiteral("33|7 x")});
        modal.onModal(KxSelectDialog::kTemplateId, [bar](UiProbe& ui) {
            const QRect client = Dialog(ui).GetClientRect();
            const QRect info = ui.rect(KxSelectDialog::kInfoId);
            const QRect list = ui.rect(KxSelectDialog::kListId);
            EXPECT_TRUE(ui.visible(KxSelectDialog::kInfoId));
            EXPECT_EQ(ui.text(KxSelectDialog::kInfoId).count(u'\n'), 2);
            EXPECT_GE(info.height(), 3 * 10);
            EXPECT_GE(info.top(), list.bottom());
            if (bar)
                EXPECT_LE(info.bottom(), ui.rect(IDOK).top() - 10);
            else
                EXPECT_EQ(info.bottom() + 1, client.height() - 10);
            ui.close();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(KxSelectDialogTest, ListLineOutsideTheRowsIsRefused)
{
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.AddItem(L"a|b", 0, 3);
    EXPECT_EQ(dialog.GetListLine(0)->text, QStringLiteral("a|b"));
    EXPECT_EQ(dialog.GetListLine(0)->image, 3);
    EXPECT_THROW(dialog.GetListLine(1), std::invalid_argument);
    EXPECT_THROW(dialog.GetListLine(-1), std::invalid_argument);
}
} // namespace

namespace
{
TEST_F(KxSelectDialogTest, TextsFromStringIds)
{
    const QByteArray table = "64151\tPunkte wählen\n64152\tZone|Punktanzahl\n64153\tWählen Sie den Streifen.\n";
    const kxw::StringTable::LoadResult loaded = kxw::StringTable::Parse(table, QStringLiteral("KxSelectDialogTest"));
    ASSERT_TRUE(loaded.ok()) << loaded.errors.join(u';').toStdString();
    struct Case
    {
        bool title;
        int columns;
    };
    for (const Case c : {Case{false, 1}, Case{true, 2}}) {
        SCOPED_TRACE(c.title ? "list title from its id" : "list title is the caption");
        KxSelectDialog dialog(64151u);
        if (c.title)
            dialog.SetListTitle(64152u);
        dialog.SetInfoText(64153u);
        dialog.AddItem(QStringLiteral("32|120 x"));
        modal.onModal(KxSelectDialog::kTemplateId, [c](UiProbe& ui) {
            EXPECT_EQ(Dialog(ui).GetWindowText(), QStringLiteral("Punkte wählen"));
            EXPECT_EQ(ui.text(KxSelectDialog::kInfoId), QStringLiteral("Wählen Sie den Streifen."));
            EXPECT_EQ(List(ui).GetColumnCount(), c.columns);
            ui.close();
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}
} // namespace

namespace
{
TEST_F(KxSelectDialogTest, EmptyListOpensAndRefusesOkWhenTheRuleAsksForARow)
{
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.ShowButtonBar();
    dialog.SetListMode(3, 1);
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
        EXPECT_EQ(List(ui).GetItemCount(), 0);
        ui.click(IDOK); // no row to offer: no question either
        EXPECT_TRUE(Dialog(ui).IsWindow());
        ui.click(IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(modal.boxes().isEmpty());
    EXPECT_EQ(dialog.GetSelIndex(), -1);
}
} // namespace

namespace
{
TEST_F(KxSelectDialogTest, ChecksGivenWithTheRowsAreTheResultOfAPlainOk)
{
    KxSelectDialog dialog(QStringLiteral("Auswahl"));
    dialog.ShowButtonBar();
    dialog.SetListMode(3, 1);
    dialog.AddItem(QStringLiteral("a"), 0);
    dialog.AddItem(QStringLiteral("b"), 1);
    dialog.AddItem(QStringLiteral("c"), 1);
    modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) { ui.click(IDOK); });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetCheck(0), 0);
    EXPECT_EQ(dialog.GetCheck(1), 1);
    EXPECT_EQ(dialog.GetCheck(2), 1);
    EXPECT_EQ(dialog.GetSelIndex(), 1);
}
} // namespace

namespace
{
/// The entries of a popup menu as "text=command" ("-" for a separator).
QStringList MenuEntries(const kxw::PopupMenuRecord& menu)
{
    QStringList entries;
    for (int i = 0; i < menu.texts.size(); ++i)
        entries << (menu.texts[i].isEmpty() && menu.commands[i] == 0 ? QStringLiteral("-")
                                                                      : QStringLiteral("%1=%2").arg(menu.texts[i]).arg(menu.commands[i]));
    return entries;
}

TEST_F(KxSelectDialogTest, CheckBoxModesGiveTheListItsSelectionMenu)
{
    for (const int mode : {1, 3}) {
        SCOPED_TRACE(mode);
        KxSelectDialog dialog(QStringLiteral("Auswahl"));
        dialog.ShowButtonBar();
        dialog.SetListMode(mode, 0);
        Fill(dialog, {QStringLiteral("a"), QStringLiteral("b")});
        QStringList shown;
        modal.onMenu([&shown](const kxw::PopupMenuRecord& menu) {
            shown = MenuEntries(menu);
            return 2820; // "Alles auswählen"
        });
        modal.onModal(KxSelectDialog::kTemplateId, [](UiProbe& ui) {
            KxListCtrl& list = List(ui);
            QRect cell;
            list.GetSubItemRect(0, 0, kxw::LVIR_LABEL, &cell);
            list.SendMessage(kxm::WM_RBUTTONDOWN, 0, kxw::MakeLParam(cell.center().x(), cell.center().y()));
            ui.click(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The selection menu itself, not the bare menu of a list without one (that ends with a separator).
        ASSERT_FALSE(shown.isEmpty());
        EXPECT_EQ(shown.front(), QStringLiteral("Alles auswählen\tStrg+A=2820"));
        EXPECT_EQ(shown.back(), QStringLiteral("Liste auf &Zwischenablage=2830"));
        EXPECT_EQ(dialog.GetCheck(0) + dialog.GetCheck(1), 2);
    }
}
} // namespace
