// KxCoorList: creation, filling, row texts and the list's messages.

#include "project/ui/KxCoorList.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxTrace.h"
#include "project/ui/KxCoorDoc.h"
#include "project/ui/KxCoorFrame.h"
#include "project/ui/KxMainView.h"
#include "project/ui/KxProjectWindowTexts.h"
#include "utilities/KxStrings.h"

#include <QColor>
#include <QPainter>
#include <QWidget>

namespace
{
/// Images of the row states: 0 visible (a filled square), 1 not visible (a hollow one), 16 pixels each.
QImage CoorListStateImages()
{
    // Both state images share one strip of two 16-pixel cells: the filled square starts at x 4 in
    // cell 0, the hollow one at 20, which is 16 + 4 in cell 1. OnGetListItem picks the cell by its
    // number, so the order of the two matters.
    QImage strip(32, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    painter.drawRect(4, 4, 7, 7);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(20, 4, 7, 7);
    return strip;
}
} // namespace

KxCoorList::KxCoorList() = default;

KxCoorList::~KxCoorList()
{
    // The list gives up the focus before it goes, so that Qt does not hand it on to a pane of the closing window.
    if (QWidget* widget = GetWidget(); widget && widget->hasFocus()) widget->clearFocus();
}

// Stores the project before anything else, because the closing OnUpdate call fills the rows from
// it. Returns false when the window is refused or cannot be created; the project pointer stays set
// then.
bool KxCoorList::CreateView(kxw::Wnd* parent, int id, KxCoorBase* base)
{
    m_pBase = base;
    std::uint32_t style = kxw::ws::Child | kxw::ws::Visible;
    if (!PreCreateWindow(style) || !CreateCtrl(style, QRect(0, 0, 200, 300), parent, id)) return false;
    // The list takes the focus by a click only: opening a project window leaves it with the main view.
    GetWidget()->setFocusPolicy(Qt::ClickFocus);
    m_bmpStates = CoorListStateImages();
    InitView(this);
    SetTitle(kxprojectwnd::Text(kxprojectwnd::kPointListTitle));
    SetSortModus(0, 0, 1);
    SetDisplayStyle(0);
    SetListMode(1, 0);
    SetResizingOfHeader(1);
    kxw::Trace(QStringLiteral("CoorView.OnInitialUpdate (CoorList)"));
    // Hint 6 is sent by hand here to get the first filling of the rows.
    OnUpdate(nullptr, 6, nullptr);
    return true;
}

// Asks the parent frame first and falls back on the document when the parent is no KxCoorFrame.
// The result can be null, so callers test it.
KxMainView* KxCoorList::GetMainView() const
{
    auto* frame = dynamic_cast<KxCoorFrame*>(GetParent());
    if (frame) return frame->GetMainView();
    auto* doc = dynamic_cast<KxCoorDoc*>(GetDocument());
    return doc ? doc->GetMainView() : nullptr;
}

// Hint 6 rebuilds the rows; 4 and 5 only repaint the existing ones. Other hints leave the rows
// alone.
void KxCoorList::OnUpdate(KxDocView* sender, long hint, void*)
{
    kxw::Trace(QStringLiteral("CoorList.OnUpdate: pSender=%1 lHint=%2").arg(quintptr(sender), 0, 16).arg(hint));
    SetImageList(&m_bmpStates, 0, 0xFFFFFF);
    if (hint == 6) {
        FillRows();
    } else if (hint == 4 || hint == 5) {
        Invalidate(false);
    }
}

// Rebuilds the rows in sorted order and restores the selection. Without a project or point array
// the old rows stay as they are.
void KxCoorList::FillRows()
{
    if (!m_pBase || !m_pBase->GetPointArray()) return;
    const std::int64_t active = m_pBase->GetActivePoint();
    std::int64_t chosen = active;
    // With no active point, the point of the current row is remembered instead. Its key has to be
    // read before DeleteAllItems removes the rows.
    if (chosen < 0 && GetItemCount() > 0) {
        const int old = GetCurSel();
        if (old >= 0) chosen = std::int64_t(GetKey(old < GetItemCount() ? old : GetItemCount() - 1));
    }
    DeleteAllItems();
    SetRedraw(false);
    const std::int64_t count = m_pBase->GetPointCount();
    SetItemCount(int(count));
    for (std::int64_t row = 0; row < count; ++row) {
        // The row is the sorted position, the key the real point index. If point 7 sorts first,
        // row 0 gets key 7, and GotoPoint(7) finds row 0 again. The text stays empty until
        // OnGetListItem supplies it.
        const std::int64_t index = m_pBase->GetRealPointIndex(row, 0);
        InsertItem(int(row), QString(), std::uint64_t(index));
    }
    SetRedraw(true);
    if (chosen >= 0) GotoPoint(chosen);
}

// Takes a point index, not a row; a point without a row in the list leaves the selection
// unchanged.
void KxCoorList::GotoPoint(std::int64_t index)
{
    if (!m_pBase) return;
    const std::int64_t row = m_pBase->GetSortPointIndex(index, 0);
    if (row >= 0 && row < GetItemCount()) SetCurSel(int(row));
}

// Delivers text, image and selection mark through SetItemInfo; the return value is 0 on success
// and failure alike.
kxw::LRESULT KxCoorList::OnGetListItem(kxw::WPARAM key, kxw::LPARAM)
{
    const auto index = std::int64_t(std::uint64_t(key));
    if (!m_pBase || index < 0 || index >= m_pBase->GetPointCount()) return 0;
    char16_t name[17] = {};
    if (!m_pBase->GetPoint(index, name, nullptr, nullptr, nullptr, nullptr)) return 0;
    StrMove(name, 16, 1);
    const QString text = QString::fromUtf16(name, 16).trimmed() + u'|';
    const int image = m_pBase->IsVisiblePoint(index) ? 0 : 1;
    SetItemInfo(std::uint64_t(index), text, image, m_pBase->IsSelPoint(index) ? 1 : 0, 1);
    return 0;
}

// The point becomes active even when there is no main view to scroll. The focus moves to the view
// only if activate is set.
void KxCoorList::ShowPoint(std::int64_t index, int activate)
{
    if (!m_pBase) return;
    m_pBase->ActivatePoint(index);
    KxMainView* view = GetMainView();
    if (!view) return;
    const KxPoint position = m_pBase->GetPoint(index);
    view->EnsureVisible(position.x, position.y, 0);
    view->InvalidatePlan();
    if (activate) view->SetFocus();
}

kxw::LRESULT KxCoorList::OnListClick(kxw::WPARAM code, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(code);
    if (GetItemCount() <= 0 || click.row < 0 || click.row >= GetItemCount()) return 0;
    const auto index = std::int64_t(GetKey(click.row));
    if (click.kind == kxw::ListClick::DoubleClick) {
        ShowPoint(index, 1);
    } else if (click.kind == kxw::ListClick::Left || click.kind == kxw::ListClick::FocusMove) {
        // With Ctrl held, a click or focus move changes neither the active point nor the view; a
        // double click ignores Ctrl.
        if (!(kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) & 0x8000)) ShowPoint(index, 0);
    }
    return 0;
}

kxw::LRESULT KxCoorList::OnNewCheck(kxw::WPARAM code, kxw::LPARAM)
{
    // The sign is dropped and the decimal digits are split: 1211 means row 12, selection value 1
    // and last digit 1. A last digit of 2 only redraws the plan, whatever the row; with 0 the
    // selection is set but the point is not activated.
    const auto value = std::uint64_t(code < 0 ? -code : code);
    KxMainView* view = GetMainView();
    if (value % 10 == 2) {
        if (view) view->InvalidatePlan();
        return 0;
    }
    const auto row = std::int64_t(value / 100);
    if (!m_pBase || row >= GetItemCount()) return 0;
    const auto index = std::int64_t(GetKey(int(row)));
    if (m_pBase->SetPointSel(index, int(value / 10 % 10)) == 1 && value % 10 != 0) {
        m_pBase->ActivatePoint(index);
        if (view) view->InvalidatePlan();
    }
    return 0;
}

KXW_MAP(KxCoorList, KxListView)
    .on(kxm::ListRowRequest, &KxCoorList::OnGetListItem)
    .on(kxm::ListClick, &KxCoorList::OnListClick)
    .on(kxm::ListCheck, &KxCoorList::OnNewCheck);
