// A list column answered by its owner from the rows' keys: read on demand while the source is set, written into
// the rows once whole rows are copied, deleted, sorted or that column is written, so that what the rows hold then
// is what the list showed.

#include "KxListEditTestHelpers.h"

#include <functional>
#include <map>

using namespace kxtest;

namespace
{
class ListColumnSource : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        edit.SetListMode(3, 0);
        edit.SetSortModus(2, 1, 1);
        EnableEditing();
    }
    /// Rows 1, 2, 3 with keys 11, 12, 13; the third column answered from `shown`.
    void Fill()
    {
        edit.DeleteAllItems();
        for (int i = 0; i < 3; ++i)
            edit.InsertItem(i, QStringLiteral("%1|c|x|").arg(i + 1), std::uint64_t(11 + i), 0);
        shown = {{11, QStringLiteral("s9")}, {12, QStringLiteral("s8")}, {13, QStringLiteral("s7")}};
        edit.SetColumnSource(2, [this](std::uint64_t key) { return shown[key]; });
    }
    /// Each row's third column next to what the source gave for its key when the rows took it.
    void ExpectTaken(const std::map<std::uint64_t, QString>& taken, const char* route)
    {
        for (int row = 0; row < edit.GetItemCount(); ++row) {
            const auto it = taken.find(edit.GetKey(row));
            const QString expected = it != taken.end() ? it->second : QStringLiteral("x");
            EXPECT_EQ(edit.GetItemText(row, 2), expected) << route << ", row " << row;
        }
    }
    std::map<std::uint64_t, QString> shown;
};
} // namespace

TEST_F(ListColumnSource, TheColumnIsReadFromTheSourceByKeyAndTheOtherColumnsFromTheRows)
{
    Fill();
    EXPECT_EQ(edit.GetItemText(0, 2), QStringLiteral("s9"));
    EXPECT_EQ(edit.GetItemText(2, 0), QStringLiteral("3"));
    EXPECT_EQ(edit.GetItemTexts(1, 4), QStringList({"2", "c", "s8", ""}));
    shown[12] = QStringLiteral("neu");
    EXPECT_EQ(edit.GetItemText(1, 2), QStringLiteral("neu")) << "reading writes nothing into the rows";
    edit.SetItemText(1, 1, QStringLiteral("d"));
    EXPECT_EQ(edit.GetItemText(1, 1), QStringLiteral("d"));
    EXPECT_EQ(edit.GetItemText(1, 2), QStringLiteral("neu")) << "another column written keeps the source";
    edit.DeleteAllItems();
    edit.InsertItem(0, QStringLiteral("1|c|x|"), 11, 0);
    EXPECT_EQ(edit.GetItemText(0, 2), QStringLiteral("x")) << "emptying the list drops the source";
}

TEST_F(ListColumnSource, WholeRowsAndWritesIntoTheColumnTakeWhatTheSourceShowed)
{
    struct Case
    {
        const char* route;
        std::function<void()> change;
        std::vector<std::uint64_t> keys; ///< the rows' keys afterwards
        std::map<std::uint64_t, QString> written; ///< texts written by the change itself, by key
    };
    const Case cases[] = {
        {"sorted by the column", [&] { edit.Sort(2); }, {13, 12, 11}, {}},
        {"a row copied and pasted",
         [&] {
             Select(edit, {0});
             edit.EditCopy();
             edit.EditPaste(-1);
         },
         {11, 11, 12, 13},
         {}},
        {"a row deleted and the deletion undone",
         [&] {
             Select(edit, {1});
             edit.EditDelete();
             edit.EditUndo();
         },
         {11, 12, 13},
         {}},
        {"the column written in one row", [&] { edit.SetItemText(0, 2, QStringLiteral("neu")); }, {11, 12, 13},
         {{11, QStringLiteral("neu")}}},
    };
    for (const Case& c : cases) {
        Fill();
        std::map<std::uint64_t, QString> taken = shown;
        c.change();
        for (const auto& [key, text] : c.written) taken[key] = text;
        std::vector<std::uint64_t> keys;
        for (int row = 0; row < edit.GetItemCount(); ++row) keys.push_back(edit.GetKey(row));
        EXPECT_EQ(keys, c.keys) << c.route;
        for (auto& [key, text] : shown) text = QStringLiteral("later");
        ExpectTaken(taken, c.route);
    }
}
