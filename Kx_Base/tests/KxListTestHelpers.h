#pragma once
// Shared pieces of the list tests: an owner dialog with a placeholder that logs the list's messages, a
// data window that answers the row requests (1032), a list that opens its protected members to the
// tests, and a fixture with a 96-dpi screen and a list 308 pixels wide (300 usable).

#include "list/ui/KxListCtrl.h"
#include "platform/KxDialog.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "testsupport/KxFakeScreenInfo.h"

#include <QStringList>
#include <QWidget>
#include <map>
#include <memory>
#include <gtest/gtest.h>

namespace kxtest
{
inline constexpr int kListPlaceholder = 4801;
inline constexpr int kSecondPlaceholder = 4802;

/// A modeless dialog with one list placeholder; logs 1030, 1031, 1041 and 1059 as "message:wParam".
class ListOwner : public kxw::Dialog
{
public:
    ListOwner()
        : kxw::Dialog(kxw::Dlg(4800, u"Liste")
                              .placeholder(kListPlaceholder, kxw::Kind::ListView)
                              .placeholder(kSecondPlaceholder, kxw::Kind::ListView)
                              .defButton(IDOK, u"OK"))
    {
    }
    QStringList log;

    bool OnInitDialog() override { return true; }
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message == kxm::ListClick || message == kxm::ListCheck || message == kxm::ListChanged ||
            message == kxm::ListGotFocus)
            log << QStringLiteral("%1:%2").arg(message).arg(wParam);
        return kxw::Dialog::WindowProc(message, wParam, lParam);
    }
};

/// A data window: answers 1032 with the text kept for the key and logs "key/list" or "key/0".
class RowSource : public kxw::Wnd
{
public:
    KxListCore* list = nullptr;
    std::map<std::uint64_t, QString> texts;
    std::map<std::uint64_t, int> checks;
    QStringList requests;
    bool answer = true; ///< false: requests stay unanswered

    bool Make(kxw::Wnd* parent) { return Create(new QWidget, parent); }
    kxw::LRESULT WindowProc(uint message, kxw::WPARAM wParam, kxw::LPARAM lParam) override
    {
        if (message != kxm::ListRowRequest)
            return kxw::Wnd::WindowProc(message, wParam, lParam);
        const auto key = std::uint64_t(wParam);
        requests << QStringLiteral("%1/%2").arg(key).arg(lParam == 0 ? QStringLiteral("0") : QStringLiteral("list"));
        EXPECT_TRUE(lParam == 0 || kxw::Wnd::FromLParam(lParam) == list);
        if (answer)
            list->SetItemInfo(key, texts[key], -1, checks[key], 1);
        return 0;
    }
};

/// The list with its protected members open to the tests.
class TestList : public KxListCtrl
{
public:
    using KxListCore::GetMaxColWidth;
    using KxListCore::OnColumnClick;
    using KxListCore::OnSize;
    using KxListCore::UpdateFactor;
    void SetMaxLen(int column, int length) { m_nMaxLen[size_t(column)] = length; }
    int ScrollAdjusted() const { return m_bScrollAdjusted; }
    double StoredWidth(int column) const { return m_dWidth[size_t(column)]; }
    void SetOwner(kxw::Wnd* owner) { m_pOwner = owner; }
};

/// A 96-dpi screen, the owner dialog and a list on its placeholder, 308 x 200 pixels (usable width 300).
class ListFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(owner.Create());
        MakeList(list);
    }
    void TearDown() override { owner.DestroyWindow(); }

    /// Creates l on a placeholder with the data window (or none).
    void MakeList(TestList& l, kxw::Wnd* dataWnd = nullptr, int placeholder = kListPlaceholder, int width = 308)
    {
        ASSERT_EQ(l.Create(unsigned(placeholder), &owner, dataWnd), 1);
        l.MoveWindow(0, 0, width, 200);
        owner.log.clear();
    }
    /// A data-window list l with titles on the second placeholder; source answers for it with texts,
    /// and one row is inserted per text, in key order.
    void MakeSourceList(RowSource& source, TestList& l, const QString& titles, const std::map<std::uint64_t, QString>& texts)
    {
        ASSERT_TRUE(source.Make(&owner));
        source.list = &l;
        MakeList(l, &source, kSecondPlaceholder);
        l.SetTitle(titles, 1);
        source.texts = texts;
        for (const auto& [key, text] : texts)
            l.InsertItem(l.GetItemCount(), QString(), key);
    }
    /// Inserts rows at the end; the key is 100 + row.
    void Fill(TestList& l, const QStringList& rows)
    {
        for (const QString& row : rows)
            l.InsertItem(l.GetItemCount(), row, std::uint64_t(100 + l.GetItemCount()));
    }
    /// Column 0 of every row, top to bottom.
    static QStringList Column(TestList& l, int column = 0)
    {
        QStringList cells;
        for (int row = 0; row < l.GetItemCount(); ++row)
            cells << l.GetItemText(row, column);
        return cells;
    }

    kxw::FakeScreenInfo screen;
    ListOwner owner;
    TestList list;
};
} // namespace kxtest
