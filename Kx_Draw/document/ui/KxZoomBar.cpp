// KxZoomBar: the layer bar - building it, filling the layer box from the drawing data, applying the selected item,
// following the selection and showing the current colour.

#include "document/ui/KxZoomBar.h"

#include "app/KxCoreServices.h"
#include "document/KxLayerBarLink.h"
#include "data/KxDrawData.h"
#include "framework/ui/KxWinApp.h"
#include "objects/KxLayers.h"
#include "platform/KxKeyState.h"
#include "sheet/KxDrawSheet.h"

#include <QAction>
#include <QColor>
#include <QToolBar>

#include <algorithm>
#include <iterator>

namespace
{
/// The application's layer table when it exists; its dirty flag tells that the layers changed.
KxLayers* ZoomBarLayerTable()
{
    return KxCoreServices::Get().FindLayers();
}
} // namespace

KxZoomBar::KxZoomBar() = default;

KxZoomBar::~KxZoomBar() = default;

// Returns false when the bar or the layer box cannot be created. The rest of the setup needs both.
bool KxZoomBar::Create(kxw::Wnd* frame, KxDrawData* data, KxLayerBarLink* link)
{
    m_pFrame = frame;
    m_pDrawData = data;
    m_pLink = link;
    if (!KxToolBar::Create(frame, kFlyBy, kBarId)) return false;
    SetButtons(QList<uint>(std::begin(kButtons), std::end(kButtons)));
    AdaptSize();

    KxWinApp* app = KxWinApp::GetApp();
    const int dpiX = app ? app->GetScreenResolution(1) : 96;
    const int dpiY = app ? app->GetScreenResolution(2) : 96;
    const std::uint32_t style =
        kxw::ws::Child | kxw::ws::Visible | kxw::ws::VScroll | kxw::ws::TabStop | kxw::ws::CbsHasStrings;
    // The width is scaled from 72 to the screen resolution: at 96 dpi, 300 * 96 / 72 gives 400
    // pixels.
    if (!m_LayerBox.Create(style, QRect(0, 0, 300 * dpiX / 72, GetButtonSize().height() + 300), this,
                           KxLayerBox::kBoxId))
        return false;
    // The button with the box's id only marks the place: the box goes in before it, then the
    // button is removed.
    if (auto* bar = qobject_cast<QToolBar*>(GetWidget())) {
        for (QAction* action : bar->actions()) {
            if (action->data().toUInt() != KxLayerBox::kBoxId) continue;
            bar->insertWidget(action, m_LayerBox.GetWidget());
            bar->removeAction(action);
            break;
        }
    }
    m_Font = QFont(QStringLiteral("Microsoft Sans Serif"));
    // Integer division rounds down: at 96 dpi, 8 * 96 / 72 gives 10 pixels.
    m_Font.setPixelSize(8 * dpiY / 72);
    m_Font.setWeight(QFont::Normal);
    m_LayerBox.SetFont(m_Font);
    m_LayerBox.SetWide(1);
    m_LayerBox.SetDrawData(data);
    m_LayerBox.SetLink(link);

    // Must be 0 before the filling, which applies the current item; otherwise its layer would go
    // to the plan view as a user's choice.
    m_bUserChange = 0;
    if (m_pDrawData) m_pDrawData->SetCurrentItem(0, 1, KxFeedback::Default());
    FillLayerBox(0);
    return true;
}

// Counts the bar's actions without separators up to the colour command, so two buttons, a
// separator and the colour button give 2. Returns -1 when there is no bar or no such button.
int KxZoomBar::GetColorImage() const
{
    auto* bar = qobject_cast<QToolBar*>(GetWidget());
    if (!bar) return -1;
    int image = 0;
    for (QAction* action : bar->actions()) {
        if (action->isSeparator()) continue;
        if (action->data().toUInt() == kColorCommand) return image;
        ++image;
    }
    return -1;
}

// Rebuilds the list when forced or when the item count differs, otherwise only aligns the check
// marks. If no mark differs either, it returns without applying the current item again.
void KxZoomBar::FillLayerBox(int force)
{
    if (!m_pDrawData) return;
    const int count = m_pDrawData->GetItemCount();
    if (m_LayerBox.GetCount() != count || force) {
        m_LayerBox.ResetContent();
        m_pDrawData->SortItems(1);
        for (int item = 0; item < count; ++item) {
            if (m_LayerBox.AddString(m_pDrawData->GetItemText(item)) < 0) break;
            // The last item is no single layer but the entry SyncWithSelection shows for a mixed
            // selection, so it gets no visibility check.
            const bool extra = item == count - 1;
            m_LayerBox.SetCheck(item, extra ? 0 : m_pDrawData->GetItemVisible(item), extra ? 0 : 1);
        }
        // The box now matches the table; with the flag still set, UpdateLayerBox would rebuild it
        // on every call.
        if (KxLayers* layers = ZoomBarLayerTable()) layers->SetDirtyFlag(0);
    } else {
        bool differs = false;
        for (int item = 0; item + 1 < count; ++item) {
            const int visible = m_pDrawData->GetItemVisible(item) ? 1 : 0;
            if (m_LayerBox.GetCheck(item) == visible) continue;
            m_LayerBox.SetCheck(item, visible);
            differs = true;
        }
        if (!differs) return;
    }
    const int current = m_pDrawData->GetCurrentItem();
    m_LayerBox.SetCurSel(current);
    Invalidate();
    ApplyItem(current);
    KxDrawSheet* sheet = m_pLink ? m_pLink->GetCurrentSheet() : nullptr;
    // ApplyItem may have disconnected the selection from the layer, so it is connected again while
    // something is selected.
    if (sheet && sheet->GetSelectedCount(nullptr, 0, 0) > 0) sheet->ConnectSelLayer(1);
}

void KxZoomBar::ApplyItem(int item)
{
    if (!m_pDrawData) return;
    if (!m_pDrawData->GetLayerDirect()) {
        if (KxDrawSheet* sheet = m_pLink ? m_pLink->GetCurrentSheet() : nullptr) sheet->ConnectSelLayer(0);
    }
    if (m_pLink) m_pLink->ActivatePlanView();
    m_pDrawData->SetCurrentItem(item, 0, KxFeedback::Default());
    // The layer is read after SetCurrentItem, since -1 asks for the current item's layer.
    if (m_bUserChange && m_pLink) m_pLink->UsePlanLayer(m_pDrawData->GetItemLayer(-1));
}

void KxZoomBar::SelectItem(int index)
{
    m_LayerBox.SetCurSel(index);
    if (m_pDrawData) m_pDrawData->SetCurrentItem(index, 0, KxFeedback::Default());
}

void KxZoomBar::SyncWithSelection()
{
    // An open list is left alone so that the entry does not change under the user's hand.
    if (!m_pDrawData || !m_pLink || m_LayerBox.GetDroppedState()) return;
    KxDrawSheet* sheet = m_pLink->GetSelectionSheet();
    if (!sheet || !sheet->IsConnectedSelLayer() || m_pLink->IsPlanTaskRunning()) return;
    int mixed = 0;
    const KxLayer* layer = sheet->GetLayerOfSelected(&mixed);
    if (!layer) return;
    // A selection across several layers shows the last item: with six items that is index 5.
    const int target = mixed ? m_pDrawData->GetItemCount() - 1 : m_pDrawData->GetItemOfLayer(layer);
    if (target < 0 || m_LayerBox.GetCurSel() == target) return;
    m_LayerBox.SetCurSel(target);
    m_pDrawData->SetCurrentItem(target, 1, KxFeedback::Default());
}

// A changed layer table is taken in first, so that SyncWithSelection looks up its item in a
// current list.
void KxZoomBar::UpdateLayerBox()
{
    KxLayers* layers = ZoomBarLayerTable();
    if (layers && layers->GetDirtyFlag()) FillLayerBox(1);
    SyncWithSelection();
    if (m_pDrawData && !m_LayerBox.GetDroppedState() && m_LayerBox.GetCurSel() >= 0)
        m_pDrawData->SetCurrentItem(m_LayerBox.GetCurSel(), 0, KxFeedback::Default());
}

int KxZoomBar::CopyChecks()
{
    int layerChanged = 0;
    // The smaller count keeps the index valid in both lists when they differ in length.
    const int count = std::min(m_pDrawData->GetItemCount(), m_LayerBox.GetCount());
    for (int item = 0; item < count; ++item) {
        const int check = m_LayerBox.GetCheck(item);
        if (check == (m_pDrawData->GetItemVisible(item) ? 1 : 0)) continue;
        if (m_pDrawData->SetItemVisible(check, item)) layerChanged = 1;
    }
    return layerChanged;
}

// The checks are copied before the item is applied, and the link is told about switched layers
// last, when the data is up to date.
void KxZoomBar::TakeChecks(bool escapeRestores)
{
    if (!m_pDrawData) return;
    if (m_pLink) m_pLink->ActivatePlanView();
    m_bUserChange = 1;
    // The high bit means Escape is down: the box is reset before CopyChecks, so the restored marks
    // are the ones copied.
    if (escapeRestores && (kxw::KeyState::Instance().GetKeyState(kxm::VK_ESCAPE) & 0x8000)) m_LayerBox.Reset();
    const int layerChanged = CopyChecks();
    if (m_LayerBox.GetCurSel() >= 0) ApplyItem(m_LayerBox.GetCurSel());
    if (layerChanged && m_pLink) m_pLink->LayersSwitched();
    // Cleared here too after a change by the box: a later application of an item by other code must not hand the
    // layer to the plan view as if the user had chosen it.
    m_bUserChange = 0;
}

kxw::LRESULT KxZoomBar::OnCloseUp()
{
    TakeChecks(true);
    return 0;
}

// Escape is not looked at here; only closing the list can restore the checks.
kxw::LRESULT KxZoomBar::OnChecksChanged(kxw::WPARAM, kxw::LPARAM)
{
    TakeChecks(false);
    return 0;
}

kxw::LRESULT KxZoomBar::OnColor(kxw::WPARAM, kxw::LPARAM layerColour)
{
    const auto rgb = static_cast<std::uint32_t>(layerColour);
    if (rgb == m_crLast) return 0;
    // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    const QColor colour(int(rgb & 0xFF), int((rgb >> 8) & 0xFF), int((rgb >> 16) & 0xFF));
    SetColorButton(GetColorImage(), colour);
    SetButtonSwatch(kColorCommand, colour);  // without the bitmap strip the button shows the colour itself
    m_crLast = rgb;
    Invalidate();
    UpdateWindow();
    return 0;
}

KXW_MAP(KxZoomBar, KxToolBar)
    .onControl(kxm::CBN_CLOSEUP, KxLayerBox::kBoxId, &KxZoomBar::OnCloseUp)
    .on(KxLayerBox::kChecksChanged, &KxZoomBar::OnChecksChanged)
    .on(kxm::IconChanged, &KxZoomBar::OnColor);
