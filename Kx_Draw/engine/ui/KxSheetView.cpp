// KxSheetView: creation, rows, the current sheet, check marks, deleting and the messages of the list.

#include "engine/ui/KxSheetView.h"

#include "document/KxDrawDoc.h"
#include "document/ui/KxDrawDocViews.h"
#include "engine/KxDrawDialogLink.h"
#include "engine/ui/KxPlanFrameLink.h"
#include "engine/ui/KxRightView.h"
#include "engine/ui/KxSheetViewTexts.h"
#include "platform/KxAccelTable.h"
#include "platform/KxBeep.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "sheet/KxDrawSheet.h"
#include "api/KxProfileSet.h"
#include "utilities/KxArrays.h"

#include <QPainter>
#include <QWidget>
#include <unordered_set>
#include <vector>

namespace
{
/// The keyboard messages run from WM_KEYDOWN to WM_UNICHAR.
constexpr unsigned kSheetViewKeyLast = 0x0109;

/// The images of the six sheet kinds (site plan, profile plan, cross profile, drawing, plan frame, profile
/// layout) on white, which the list shows transparent: drawn on a grid of 16 x 15 and scaled to the list's image
/// size.
QImage SheetViewKindImages(QSize size)
{
    constexpr int w = 16;
    constexpr int h = 15;
    QImage strip(6 * size.width(), size.height(), QImage::Format_RGB32);
    strip.fill(Qt::white);
    QPainter painter(&strip);
    painter.scale(double(size.width()) / w, double(size.height()) / h);
    painter.setPen(QPen(Qt::black, 1));
    for (int kind = 0; kind < 6; ++kind) {
        const int x = kind * w;
        painter.drawRect(x + 1, 1, w - 3, h - 3);
        switch (kind) {
        case 0: // site plan: a parcel line
            painter.drawLine(x + 3, h - 4, x + 8, 4);
            painter.drawLine(x + 8, 4, x + 12, h - 6);
            break;
        case 1: // profile plan: a terrain line over a base
            painter.drawLine(x + 3, 9, x + 7, 5);
            painter.drawLine(x + 7, 5, x + 12, 8);
            painter.drawLine(x + 3, h - 4, x + 12, h - 4);
            break;
        case 2: // cross profile: a trapezoid section
            painter.drawLine(x + 3, 5, x + 6, 10);
            painter.drawLine(x + 6, 10, x + 10, 10);
            painter.drawLine(x + 10, 10, x + 13, 5);
            break;
        case 3: // drawing: a circle
            painter.drawEllipse(x + 4, 4, 7, 6);
            break;
        case 4: // plan frame: an inner frame
            painter.drawRect(x + 4, 4, w - 9, h - 9);
            break;
        default: // profile layout: three bands
            for (int y = 4; y < h - 3; y += 3) painter.drawLine(x + 3, y, x + 12, y);
            break;
        }
    }
    return strip;
}

/// The keys of the sheet list (accelerator table 10060).
kxw::AccelTable SheetViewKeys()
{
    return kxw::AccelTable{
        {kxw::FVIRTKEY, quint16(kxm::VK_DELETE), quint16(KxSheetView::kDeletePlanCommand)},
        {quint8(kxw::FVIRTKEY | kxw::FCONTROL), quint16(kxm::VK_DELETE), quint16(KxSheetView::kDeleteSelectedCommand)},
    };
}
} // namespace

KXW_REGISTER_RESOURCES(KxSheetView)
{
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(KxSheetView::kAccelTableId),
          SheetViewKeys());
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Bitmap, int(KxSheetView::kSheetTypeStrip),
          SheetViewKindImages(QSize(16, 15)));
    kxsheetview::RegisterTexts(r);
}

KxSheetView::KxSheetView()
{
    m_hSheetAccel = kxw::AccelTable::Load(kAccelTableId);
}

KxSheetView::~KxSheetView()
{
    // The list gives up the focus before it goes, so that Qt does not hand it on to a pane of the closing window.
    if (QWidget* widget = GetWidget(); widget && widget->hasFocus()) widget->clearFocus();
}

bool KxSheetView::CreateView(kxw::Wnd* parent, int id)
{
    std::uint32_t style = kxw::ws::Child | kxw::ws::Visible;
    return PreCreateWindow(style) && CreateCtrl(style, QRect(0, 0, 200, 200), parent, id);
}

int KxSheetView::OnCreate()
{
    if (KxListView::OnCreate() == -1 || !InitView(nullptr)) return -1;
    m_bmpSheetTypes = SheetViewKindImages(m_szImage);
    SetImageList(&m_bmpSheetTypes, 2, 0xFFFFFF);
    SetTitle(kxsheetview::Text(kxsheetview::kTitle));
    SetSortModus(0, 2, 1);
    AllowDragging();
    SetDisplayStyle(0);
    SetListMode(1, 0);
    SetResizingOfHeader(1);
    return 0;
}

void KxSheetView::OnDestroy()
{
    DeleteAllItems();
    KxListView::OnDestroy();
}

KxDrawDoc* KxSheetView::GetDrawDoc() const
{
    return dynamic_cast<KxDrawDoc*>(GetDocument());
}

kxw::Wnd* KxSheetView::GetParentFrame() const
{
    KxPlanFrameLink* frame = KxPlanFrameLink::Of(GetWidget());
    return frame ? frame->GetFrameWnd() : nullptr;
}

KxDrawSheet* KxSheetView::SheetOfItem(int item) const
{
    KxDrawDoc* doc = GetDrawDoc();
    if (!doc || item < 0 || item >= GetItemCount()) return nullptr;
    return doc->GetSheet(int(GetKey(item)));
}

// ---- Rows --------------------------------------------------------------------------------------------------

QString KxSheetView::SheetItemText(KxDrawSheet* sheet)
{
    QString text = sheet->GetName();
    KxProfileSet* profiles = sheet->GetProfileSet();
    if (sheet->GetType() == kSheetCrossSection && sheet->HasProfile() && profiles && profiles->GetID() > 0)
        text += QString::asprintf("   ( ID: %d )", profiles->GetID());
    return text;
}

void KxSheetView::InsertSheetItem(int index)
{
    KxDrawDoc* doc = GetDrawDoc();
    KxDrawSheet* sheet = doc ? doc->GetSheet(index) : nullptr;
    if (!sheet) return;
    InsertItem(index, SheetItemText(sheet), std::uint64_t(index), 0, int(sheet->GetType()));
}

void KxSheetView::OnInitialUpdate()
{
    std::vector<std::uint64_t> checked;
    for (int item = 0; item < GetItemCount(); ++item)
        if (GetCheck(item)) checked.push_back(GetKey(item));
    DeleteAllItems();
    m_nCurIndex = -1;
    KxDrawDoc* doc = GetDrawDoc();
    const int count = doc ? doc->GetSheetCount(-1) : 0;
    for (int index = 0; index < count; ++index) InsertSheetItem(index);
    for (const std::uint64_t key : checked) SetCheck(SeekIndexOfKey(key), 1);
    if (GetItemCount() > 0) SetSheetIndex(0);
    m_nSortedColumn = 0;
}

void KxSheetView::OnUpdate(KxDocView*, long hint, void*)
{
    if (hint == KxDrawDoc::kHintSheetAdded) {
        InsertSheetItem(GetItemCount());
        return;
    }
    if (hint == KxDrawView::kHintOverviewOnly) return;
    KxDrawDoc* doc = GetDrawDoc();
    if (doc) SetSheetIndex(SeekIndexOfKey(std::uint64_t(doc->GetSheetIndex())));
    if (IsWindow()) {
        Invalidate(true);
        UpdateWindow();
    }
}

// ---- The current sheet -------------------------------------------------------------------------------------

int KxSheetView::CanSwitchSheet() const
{
    KxDrawDoc* doc = GetDrawDoc();
    KxRightView* view = doc ? KxDrawDocViews::RightView(*doc) : nullptr;
    KxDrawDialogLink* task = view ? view->GetTaskDialog() : nullptr;
    if (!task) return 1;
    return task->IsProfileDialog() || task->IsMultiDialog() ? 1 : 0;
}

void KxSheetView::SetSheetIndex(int item)
{
    KxDrawDoc* doc = GetDrawDoc();
    if (!doc || item < 0 || item >= GetItemCount()) return;
    // After rows were dragged or sorted the row of m_nCurIndex may hold another sheet: only a row that still
    // shows the document's current sheet counts as current.
    if (item == m_nCurIndex && std::int64_t(GetKey(item)) == doc->GetSheetIndex()) return;
    if (!CanSwitchSheet()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    kxw::Trace(QStringLiteral("DrawView.SetSheetIndex: New Sheet Index=%d"), item);
    m_nCurIndex = item;
    doc->SetSheetIndex(int(GetKey(item)), 1, this, 1);
    // The plan view's activation marks a full repaint; the sheet list ends as the active view.
    auto* frame = dynamic_cast<KxPlanFrameLink*>(GetParentFrame());
    if (KxRightView* plan = KxDrawDocViews::RightView(*doc)) {
        if (frame) frame->SetActiveView(plan);
        plan->OnActivateView(1, plan, nullptr);
    }
    if (frame) frame->SetActiveView(this);
    SetCurSel(item);
    if (QWidget* widget = GetWidget()) widget->setFocus();
    m_bHasFocus = 1;
}

void KxSheetView::SelectSheet(KxDrawSheet* sheet)
{
    KxDrawDoc* doc = GetDrawDoc();
    if (doc) SetSheetIndex(SeekIndexOfKey(std::uint64_t(doc->GetSheetIndex(sheet))));
}

kxw::LRESULT KxSheetView::OnSelChanged(kxw::WPARAM, kxw::LPARAM)
{
    const int item = GetCurSel();
    if (item >= 0) SetSheetIndex(item);
    return 0;
}

void KxSheetView::SelectPrev()
{
    const int item = GetCurSel();
    if (item > 0) SetSheetIndex(item - 1);
}

void KxSheetView::SelectNext()
{
    const int item = GetCurSel();
    if (item < GetItemCount() - 1) SetSheetIndex(item + 1);
}

// ---- Check marks -------------------------------------------------------------------------------------------

int KxSheetView::GetCheckedCount()
{
    int count = 0;
    for (int item = 0; item < GetItemCount(); ++item)
        if (GetCheck(item)) ++count;
    return count;
}

int KxSheetView::IsSheetChecked(KxDrawSheet* sheet)
{
    KxDrawDoc* doc = GetDrawDoc();
    if (!doc) return 0;
    const int item = SeekIndexOfKey(std::uint64_t(doc->GetSheetIndex(sheet)));
    return item >= 0 && GetCheck(item) ? 1 : 0;
}

void KxSheetView::SetSheetCheck(KxDrawSheet* sheet, int check)
{
    KxDrawDoc* doc = GetDrawDoc();
    const int index = doc ? doc->GetSheetIndex(sheet) : -1;
    if (index < 0) return;
    const int item = SeekIndexOfKey(std::uint64_t(index));
    if (item >= 0) SetCheck(item, check ? 1 : 0);
}

void KxSheetView::SetSheetChecks(const std::vector<KxDrawSheet*>& checked)
{
    KxDrawDoc* doc = GetDrawDoc();
    if (!doc) return;
    const std::unordered_set<const KxDrawSheet*> ticked(checked.begin(), checked.end());
    for (int item = 0; item < GetItemCount(); ++item)
        SetCheck(item, ticked.count(doc->GetSheet(int(GetKey(item)))) ? 1 : 0);
}

void KxSheetView::CheckOnly(int index)
{
    for (int item = 0; item < GetItemCount(); ++item)
        SetCheck(item, index >= 0 && GetKey(item) == std::uint64_t(index) ? 1 : 0);
}

void KxSheetView::CheckOnlySheet(KxDrawSheet* sheet)
{
    KxDrawDoc* doc = GetDrawDoc();
    const int index = doc ? doc->GetSheetIndex(sheet) : -1;
    if (index >= 0) CheckOnly(index);
}

void KxSheetView::CheckProfiles(int connected)
{
    for (int item = 0; item < GetItemCount(); ++item) {
        KxDrawSheet* sheet = SheetOfItem(item);
        KxProfileSet* profiles = sheet ? sheet->GetProfileSet() : nullptr;
        const int check = profiles && (profiles->HasPtrStatus() != 0) == (connected != 0);
        SetCheck(item, check ? 1 : 0);
    }
}

int KxSheetView::GetCheckedSheets(KxIntArray* indices, int includeCurrent, int onlyWithElements)
{
    const int selected = GetCurSel();
    if (includeCurrent && selected >= 0 && !GetCheck(selected) && GetCheckedCount() > 0) SetCheck(selected, 1);
    indices->RemoveAll();
    if (GetItemCount() == 0) return 0;
    for (int item = 0; item < GetItemCount(); ++item) {
        if (!GetCheck(item)) continue;
        KxDrawSheet* sheet = SheetOfItem(item);
        if (onlyWithElements && !(sheet && sheet->HasElements(0) == 1)) continue;
        indices->Add(std::int64_t(GetKey(item)));
    }
    if (indices->GetSize() > 0) return int(indices->GetSize());
    if (selected < 0) return 0;
    indices->Add(std::int64_t(GetKey(selected)));
    return 1;
}

int KxSheetView::GetAllSheets(KxIntArray* indices, int onlyWithElements)
{
    indices->RemoveAll();
    for (int item = 0; item < GetItemCount(); ++item) {
        KxDrawSheet* sheet = SheetOfItem(item);
        if (onlyWithElements && !(sheet && sheet->HasElements(0) == 1)) continue;
        indices->Add(std::int64_t(GetKey(item)));
    }
    return int(indices->GetSize());
}

// ---- Deleting ----------------------------------------------------------------------------------------------

void KxSheetView::DeleteSheets(const KxIntArray& given)
{
    KxDrawDoc* doc = GetDrawDoc();
    if (!doc) return;
    // The document deletes from the last index to the first; indices in list order (after a drag or a sort) or
    // repeated would delete other sheets than those named.
    const KxIntArray indices = KxDrawDoc::SortedSheetIndices(given, doc->GetSheetCount(-1));
    if (indices.GetSize() == 0) return;
    doc->DeleteSheets(indices);
    if (GetItemCount() == 0) {
        m_nCurIndex = -1;
        return;
    }
    int selected = GetCurSel();
    for (std::int64_t i = 0; i < indices.GetSize(); ++i) {
        const int item = SeekIndexOfKey(std::uint64_t(indices[i]));
        if (item < 0 || !DeleteItem(item)) continue;
        if (item < selected) --selected;
    }
    for (int item = 0; item < GetItemCount(); ++item) {
        const std::int64_t key = std::int64_t(GetKey(item));
        std::int64_t below = 0;
        for (std::int64_t i = 0; i < indices.GetSize(); ++i)
            if (indices[i] < key) ++below;
        SetKey(item, std::uint64_t(key - below));
    }
    m_nCurIndex = -1;
    if (GetItemCount() == 0) {
        doc->DeleteAllSheets();
        return;
    }
    if (selected < 0) return;
    SetSheetIndex(selected < GetItemCount() ? selected : GetItemCount() - 1);
}

void KxSheetView::OnDeleteChecked()
{
    if (GetCheckedCount() < 1) return;
    // Deleting cannot be undone: the document's command asks first, as for the checked sheets of the menu.
    if (auto* doc = dynamic_cast<kxw::CmdTarget*>(GetDocument())) doc->OnCmdMsg(kDeleteSelectedCommand, kxw::CN_COMMAND);
}

// ---- Mouse and keys ----------------------------------------------------------------------------------------

void KxSheetView::OnLButtonDown(kxw::WPARAM flags, kxw::LPARAM point)
{
    if (!CanSwitchSheet()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    KxListView::OnLButtonDown(flags, point);
}

bool KxSheetView::PreTranslateMessage(kxw::Msg& msg)
{
    if (msg.message >= kxm::WM_KEYDOWN && msg.message <= kSheetViewKeyLast && m_hSheetAccel &&
        m_hSheetAccel->TranslateAccelerator(this, msg))
        return true;
    return KxListView::PreTranslateMessage(msg);
}

bool KxSheetView::OnCmdMsg(uint id, int code, kxw::CmdUI* ui, kxw::CmdHandlerInfo* info)
{
    if (KxListView::OnCmdMsg(id, code, ui, info)) return true;
    auto* doc = dynamic_cast<kxw::CmdTarget*>(GetDocument());
    return doc && doc->OnCmdMsg(id, code, ui, info);
}

KXW_MAP(KxSheetView, KxListView)
    .on(kxm::WM_LBUTTONDOWN, &KxSheetView::OnLButtonDown)
    .on(kxm::WM_RBUTTONDOWN, &KxSheetView::OnRButtonDown)
    .on(kxm::ListClick, &KxSheetView::OnSelChanged)
    .onCommand(KxSheetView::kDeleteCheckedCommand, &KxSheetView::OnDeleteChecked)
    .onCommand(KxSheetView::kSelectPrevCommand, &KxSheetView::SelectPrev)
    .onCommand(KxSheetView::kSelectNextCommand, &KxSheetView::SelectNext);
