// Drag and drop in lists: a row dragged onto another row moves in front of it in two undo steps, also in
// a list without editing; only the list's own row drag moves rows (a text "LIST3" never does); dropped
// files and texts become links in link columns, with the question where to put them when other rows are
// selected.

#include "framework/KxUndoMemory.h"
#include "KxAppWithWindow.h"
#include "KxListTestHelpers.h"
#include "KxTestInstallation.h"
#include "list/ui/KxListUndo.h"
#include "testsupport/KxModalDriverGTest.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

using namespace kxw;

namespace
{
class DropList : public kxtest::TestList
{
public:
    void MakeUndo() { m_pUndo = std::make_unique<KxListUndo>(this); }
    KxUndoMemory* UndoMem() const { return m_pUndo.get(); }
    int EditMode() const { return m_nEditMode; }
};

class ListDrop : public kxtest::ListFixture
{
protected:
    void SetUp() override
    {
        kxtest::ListFixture::SetUp();
        kxtest::InstallUnder(window.app, temp.path() + QLatin1Char('/'));
        MakeList(drop, nullptr, kxtest::kSecondPlaceholder);
        drop.SetTitle(QStringLiteral("Name|Link|"), 1);
    }

    /// A point in the cell of row and column (client coordinates of the list).
    QPoint Cell(int row, int column)
    {
        QRect rect;
        EXPECT_TRUE(drop.GetItemRect(row, &rect, LVIR_BOUNDS));
        const int x = rect.left() + (column == 0 ? 2 : drop.GetColumnWidth(0) + 2);
        return QPoint(x, rect.center().y());
    }
    void TenRows()
    {
        for (int i = 0; i < 10; ++i)
            drop.InsertItem(i, QStringLiteral("r%1||").arg(i));
    }
    static std::unique_ptr<QMimeData> Text(const QString& text)
    {
        auto data = std::make_unique<QMimeData>();
        data->setText(text);
        return data;
    }

    QTemporaryDir temp;
    kxtest::AppWithWindow window;
    DropList drop;
};

QStringList NamesListDrop(int first, std::initializer_list<int> order)
{
    QStringList names;
    for (int i : order)
        names << QStringLiteral("r%1").arg(i + first);
    return names;
}
} // namespace

TEST_F(ListDrop, RowMovesInFrontOfTheTargetInTwoUndoSteps)
{
    const struct
    {
        int from, onto, lands;
        std::initializer_list<int> order;
    } cases[] = {{2, 5, 4, {0, 1, 3, 4, 2, 5, 6, 7, 8, 9}}, {5, 2, 2, {0, 1, 5, 2, 3, 4, 6, 7, 8, 9}},
                 {0, 9, 8, {1, 2, 3, 4, 5, 6, 7, 8, 0, 9}}};
    for (const auto& c : cases) {
        drop.DeleteAllItems();
        TenRows();
        drop.AllowDragging();
        std::unique_ptr<QMimeData> data(drop.MakeRowDragData(c.from));
        EXPECT_EQ(drop.EndDragDrop(data.get(), 0, Cell(c.onto, 0)), 1);
        EXPECT_EQ(kxtest::ListFixture::Column(drop), NamesListDrop(0, c.order)) << c.from << " onto " << c.onto;
        EXPECT_EQ(drop.GetCurSel(), c.lands);
        ASSERT_NE(drop.UndoMem(), nullptr) << "a list without editing gets an undo memory for the move";
        EXPECT_EQ(drop.EditMode(), 0);
        drop.UndoMem()->Undo();
        EXPECT_EQ(drop.GetItemCount(), 9) << "the first undo step takes back the insertion";
        drop.UndoMem()->Undo();
        EXPECT_EQ(kxtest::ListFixture::Column(drop), NamesListDrop(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    }
}

TEST_F(ListDrop, RowDragsThatDoNothing)
{
    TenRows();
    drop.AllowDragging();
    std::unique_ptr<QMimeData> self(drop.MakeRowDragData(3));
    EXPECT_EQ(drop.EndDragDrop(self.get(), 0, Cell(3, 0)), 0) << "dropped on itself";
    std::unique_ptr<QMimeData> gone(drop.MakeRowDragData(12));
    EXPECT_EQ(drop.EndDragDrop(gone.get(), 0, Cell(3, 0)), 0) << "a row that no longer exists";
    QRect last;
    drop.GetItemRect(9, &last, LVIR_BOUNDS);
    EXPECT_EQ(drop.EndDragDrop(self.get(), 0, QPoint(5, last.bottom() + 40)), 0) << "below the last row";
    // The row drag of another list of the same program is no row drag of this one.
    DropList other;
    MakeList(other);
    std::unique_ptr<QMimeData> foreign(other.MakeRowDragData(1));
    EXPECT_EQ(drop.EndDragDrop(foreign.get(), 0, Cell(3, 0)), 0);
    EXPECT_EQ(kxtest::ListFixture::Column(drop), NamesListDrop(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(ListDrop, TextFromOutsideNeverMovesRows)
{
    TenRows();
    drop.AllowDragging();
    drop.EnableHyperlinks(1, 1, 0);
    drop.MakeUndo();
    for (const char* text : {"LIST3", "LIST0", "LIST-1"}) {
        auto data = Text(QString::fromLatin1(text));
        drop.EndDragDrop(data.get(), 0, Cell(6, 0));
        EXPECT_EQ(kxtest::ListFixture::Column(drop), NamesListDrop(0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9})) << text;
    }
    EXPECT_EQ(drop.OnDragOver(Text(QStringLiteral("LIST3")).get(), 0, Cell(6, 0)), KxListCore::kDropLink);
    std::unique_ptr<QMimeData> own(drop.MakeRowDragData(3));
    EXPECT_FALSE(own->hasText()) << "the row drag offers no text to other programs";
    EXPECT_EQ(drop.OnDragOver(own.get(), 0, Cell(6, 0)), KxListCore::kDropMove);
}

TEST_F(ListDrop, DroppedFilesBecomeOneLink)
{
    drop.InsertItem(0, QStringLiteral("a||"));
    drop.EnableHyperlinks(1, 1, 0);
    drop.MakeUndo();
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/p/plan.pdf")), QUrl::fromLocalFile(QStringLiteral("/q/foto.jpg"))});
    EXPECT_EQ(drop.EndDragDrop(&data, 0, Cell(0, 1)), 1);
    EXPECT_EQ(drop.GetItemText(0, 1), QStringLiteral("/p/plan.pdf>/q/foto.jpg"));
    drop.UndoMem()->Undo();
    EXPECT_EQ(drop.GetItemText(0, 1), QString());
}

TEST_F(ListDrop, DroppedTextsAsLinks)
{
    const struct
    {
        const char* text;
        int column;
        const char* cell;
    } cases[] = {{"info@kx.de", 1, "mailto:info@kx.de"}, {"@kx", 1, "@kx"},          {"mailto:a@kx.de", 1, "mailto:a@kx.de"},
                 {"www.kx.de", 1, "www.kx.de"},           {"www.kx.de", 0, ""}};
    for (const auto& c : cases) {
        drop.DeleteAllItems();
        drop.InsertItem(0, QStringLiteral("||"));
        drop.EnableHyperlinks(1, 1, 0);
        drop.MakeUndo();
        auto data = Text(QString::fromLatin1(c.text));
        EXPECT_EQ(drop.EndDragDrop(data.get(), 0, Cell(0, c.column)), 1) << c.text;
        EXPECT_EQ(drop.GetItemText(0, 1), QString::fromLatin1(c.cell)) << c.text;
        EXPECT_EQ(drop.GetItemText(0, 0), QString()) << c.text;
    }
}

TEST_F(ListDrop, DropOnASelectionAsksWhereTheLinkGoes)
{
    drop.SetListMode(2, 0);
    for (int i = 0; i < 4; ++i)
        drop.InsertItem(i, QStringLiteral("r%1||").arg(i));
    drop.EnableHyperlinks(1, 1, 0);
    drop.MakeUndo();
    for (int row : {0, 1, 2})
        drop.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    {
        test::ModalDriver modal;
        modal.onBox(QStringLiteral("Wohin soll der Text 'www.kx.de' eingefügt werden?"), -2);
        auto data = Text(QStringLiteral("www.kx.de"));
        EXPECT_EQ(drop.EndDragDrop(data.get(), 0, Cell(1, 1)), 1);
    }
    EXPECT_EQ(kxtest::ListFixture::Column(drop, 1), QStringList({"www.kx.de", "www.kx.de", "www.kx.de", ""}));
    drop.UndoMem()->Undo();
    EXPECT_EQ(kxtest::ListFixture::Column(drop, 1), QStringList({"", "", "", ""})) << "one undo step";
    {
        test::ModalDriver modal;
        modal.onBoxContaining(QStringLiteral("Wohin soll der Text"), 1);
        auto data = Text(QStringLiteral("www.kx.de"));
        EXPECT_EQ(drop.EndDragDrop(data.get(), 0, Cell(3, 1)), 1);
    }
    EXPECT_EQ(kxtest::ListFixture::Column(drop, 1), QStringList({"", "", "", "www.kx.de"})) << "\"&Zelle\": the cell only";
}
