#pragma once
// ListBox: the list box control ("ListBox", LBS_*) on a QListWidget: one-column, or with LBS_MULTICOLUMN the
// entries run down each column and on into the next one, in columns of the width SetColumnWidth gives (Windows'
// LB_SETCOLUMNWIDTH), scrolled sideways. Single selection; the user's choice reaches the parent as
// WM_COMMAND(id, LBN_SELCHANGE), a double click as LBN_DBLCLK; changes made by code notify nothing.
//
// UI thread only.

#include "platform/KxCtrl.h"

#include <QFont>
#include <QString>

class QListWidget;

namespace kxw
{
namespace ws
{
constexpr std::uint32_t LbsNotify = 0x1, LbsMultiColumn = 0x200;
} // namespace ws

class ListBox : public Ctrl
{
public:
    ListBox() : Ctrl(Kind::ListBox) {}

    /// Appends an entry; its index.
    int AddString(const QString& text);
    /// Inserts before index (-1: at the end); its index, -1 when index lies beyond the end.
    int InsertString(int index, const QString& text);
    /// The number of entries left, -1 for an index out of range.
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    QString GetText(int index) const;
    /// The selected entry, -1 for none.
    int GetCurSel() const;
    /// Selects the entry (-1: none) and scrolls it into view; -1 for an index out of range.
    int SetCurSel(int index);
    /// The width of the columns of a multi-column list in pixels.
    void SetColumnWidth(int pixels);
    int GetColumnWidth() const { return m_columnWidth; }
    /// The entry's rectangle in the widget's coordinates (empty when out of range or not laid out).
    QRect GetItemRect(int index) const;

    /// The user clicks the entry (selection and LBN_SELCHANGE), or double-clicks it (then also LBN_DBLCLK).
    void UserSelect(int index, bool doubleClick = false);

protected:
    QWidget* CreateWidget() override;
    void ApplyStyle() override;
    void ConnectWidget() override;

private:
    QListWidget* list() const;
    void ApplyColumns();

    int m_columnWidth = 0;
};
} // namespace kxw
