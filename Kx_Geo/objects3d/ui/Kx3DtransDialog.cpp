// Kx3DtransDialog: the ticked 3D objects carried over by one conformal 3D transformation.

#include "objects3d/ui/Kx3DtransDialog.h"

#include "api/KxObjects3D.h"
#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "facade/KxObjects3DFacade.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "objects3d/KxO3DTexts.h"
#include "objects3d/ui/KxO3Ddialog.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"

#include <QPen>
#include <cmath>

namespace
{
// Works directly on the selection flags of the container's objects, which serve as the ticks for
// all kinds at once, while the list shows only the kind in m_nKind. Each list row carries its
// object's container index as key, and clicks in the list or the view meet in m_nCurrent. OnLoad
// passes the parameters to TakeTransformation, which keeps them in m_transformation for OnOK. OnOK
// needs a ticked object and a transformation with effect; if one is missing it prompts for it and
// returns, so the user has to confirm again.
constexpr unsigned kTransNoSelection = 24751;
constexpr unsigned kTransNotConformal = 24752;
constexpr unsigned kTransScaleText = 24753;
constexpr unsigned kTransWarning = 1090;
constexpr unsigned kTransSpatialParams = 4;
constexpr unsigned kTransAnyEffect = 7;
constexpr int kTransVirtualControl = 0x11;
} // namespace

KXW_REGISTER_RESOURCES(Kx3DtransDialog)
{
    using D = Kx3DtransDialog;
    kxw::Dlg d(D::kTemplate, u"3D-Objekte transformieren");
    d.font(u"Microsoft Sans Serif", 8).size(200, 214).style(kxw::ws::DsSetFont);
    d.group(24722, u"Auswahl").at(7, 3, 186, 120);
    d.dropList(D::kKind).at(14, 14, 80, 80);
    d.button(D::kSelectAll, u"&Alle auswählen").at(98, 13, 88, 14);
    d.button(D::kUnselectAll, u"Alle abwählen", kxw::tpl::Disabled).at(98, 29, 88, 14);
    d.placeholder(D::kList, kxw::Kind::ListView).at(14, 46, 172, 70);
    d.end();
    d.group(-1, u"Transformation").at(7, 126, 186, 66);
    d.button(D::kLoad, u"&Laden...").at(14, 137, 60, 14);
    d.label(D::kName, u"Name").at(80, 140, 106, 8);
    d.label(D::kType, u"Typ").at(14, 156, 172, 8);
    d.check(D::kApplyScale, u"&Maßstab anwenden").at(14, 172, 172, 10);
    d.end();
    d.defButton(IDOK, u"OK").at(143, 196, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(Kx3DtransDialog, KxTaskDialog)
    .on(kxm::ListClick, &Kx3DtransDialog::OnListClick)
    .on(kxm::ListCheck, &Kx3DtransDialog::OnListCheck)
    .onControl(kxm::BN_CLICKED, Kx3DtransDialog::kSelectAll, &Kx3DtransDialog::OnSelectAll)
    .onControl(kxm::BN_CLICKED, Kx3DtransDialog::kUnselectAll, &Kx3DtransDialog::OnUnselectAll)
    .onControl(kxm::BN_CLICKED, Kx3DtransDialog::kLoad, &Kx3DtransDialog::OnLoad)
    .onControl(kxm::CBN_SELENDOK, Kx3DtransDialog::kKind, &Kx3DtransDialog::OnKindChanged);

Kx3DtransDialog::Kx3DtransDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t current)
    : KxTaskDialog(kTemplate, parent), m_objects(objects), m_nCurrent(current), m_pFeedback(&KxFeedback::Default())
{
    m_pBase = base;
    // An index past the end counts as no current object; OnInitDialog uses m_nCurrent to choose
    // the first kind shown.
    if (m_nCurrent >= m_objects.GetCount()) m_nCurrent = -1;
    Create(kTemplate, parent);
    m_nWanted = kWantObject3D;
}

// Defined here because the header only declares KxListCtrl, and unique_ptr needs the complete type
// to destroy it.
Kx3DtransDialog::~Kx3DtransDialog()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool Kx3DtransDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    for (int kind = KxObjects3D::kLines; kind <= KxObjects3D::kSpheres; ++kind)
        if (kinds) kinds->AddString(KxObjects3D::GetTypeText(kind));
    // Starts with the current object's kind. Without one, 999 is a start value above every kind,
    // and the loop lowers it to the smallest kind present: types 3, 2 and 5 give 2. An empty
    // container leaves 999, so the box gets no selection.
    m_nKind = m_nCurrent >= 0 ? m_objects.GetType(m_nCurrent) : 999;
    for (std::int64_t i = 0; m_nCurrent < 0 && i < m_objects.GetCount(); ++i)
        m_nKind = std::min(m_nKind, m_objects.GetType(i));
    // The box was filled in the order of the kinds, which start at 1, so kind 2 is row 1.
    if (kinds && m_nKind <= KxObjects3D::kSpheres) kinds->SetCurSel(m_nKind - 1);
    auto list = std::make_unique<KxListCtrl>();
    // m_pList is set only when the control could be created; the other methods therefore test it
    // for null.
    if (list->Create(kList, this, nullptr)) {
        m_pList = std::move(list);
        m_pList->SetTitle(QStringLiteral("Name"), 1.0);
        m_pList->SetDisplayStyle(1);
        m_pList->SetListMode(1, 1);
    }
    // This also fills the list for the first time, so m_nKind and m_pList have to be settled
    // before it.
    OnSelectAll();
    // There is no scale to apply yet; ShowTransformation enables the box when the factor calls for
    // it.
    if (kxw::Wnd* scale = GetDlgItem(int(kApplyScale))) scale->EnableWindow(false);
    GotoDlgCtrl(int(kLoad), 0);
    InitDraw(0);
    // False because the focus has just been set to the load button; true would let the dialog give
    // it to its default control.
    return false;
}

// Counts over all kinds, so the number can be larger than the ticks visible in the list.
std::int64_t Kx3DtransDialog::SelectedCount() const
{
    std::int64_t count = 0;
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i)
        count += m_objects.GetObject3D(i)->IsSelected() ? 1 : 0;
    return count;
}

int Kx3DtransDialog::FillList()
{
    if (!m_pList) return -1;
    m_pList->DeleteAllItems();
    int current = -1;
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
        const KxObject3D* object = m_objects.GetObject3D(i);
        if (object->GetType() != m_nKind) continue;
        // The key is the container index, since row numbers differ from it as soon as other kinds
        // are skipped: row 0 may be object 17. The tick is copied from the object's flag.
        const int row = m_pList->InsertItem(m_pList->GetItemCount(), object->GetName(), std::uint64_t(i),
                                            object->IsSelected() ? 1 : 0);
        if (i == m_nCurrent) current = row;
    }
    return current;
}

// With 3 of 5 objects ticked both buttons are enabled, with 5 of 5 only the one for unselecting,
// with none only the one for selecting. An empty container disables both.
void Kx3DtransDialog::EnableSelectButtons()
{
    const std::int64_t selected = SelectedCount();
    if (kxw::Wnd* all = GetDlgItem(int(kSelectAll))) all->EnableWindow(selected < m_objects.GetCount());
    if (kxw::Wnd* none = GetDlgItem(int(kUnselectAll))) none->EnableWindow(selected > 0);
}

// Sets the flag on objects of every kind, not only the one shown. The facade hands out const
// objects, hence the cast; the flag is set in place, outside any undo group.
void Kx3DtransDialog::SelectEvery(int flag)
{
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i)
        const_cast<KxObject3D*>(m_objects.GetObject3D(i))->Select(flag);
    EnableSelectButtons();
    const int row = FillList();
    // Refilling drops the rows, so the current object's row is selected again if it is in the
    // shown kind.
    if (m_pList && row >= 0) m_pList->SetCurSel(row);
    NotifyChanged(0, nullptr);
}

void Kx3DtransDialog::OnSelectAll()
{
    SelectEvery(1);
}

void Kx3DtransDialog::OnUnselectAll()
{
    SelectEvery(0);
}

void Kx3DtransDialog::OnKindChanged()
{
    auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind);
    if (!kinds || kinds->GetCurSel() < 0) return;
    // Row 0 is kind 1. A box without a selection answers below 0 and was sorted out above.
    m_nKind = kinds->GetCurSel() + 1;
    FillList();
    NotifyChanged(0, nullptr);
}

void Kx3DtransDialog::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (check.rangeEnd || !m_pList || check.row < 0 || check.row >= m_pList->GetItemCount()) return;
    // The row is turned into the container index through its key; using the row itself would tick
    // the wrong object whenever kinds are mixed.
    const auto index = static_cast<std::int64_t>(m_pList->GetKey(check.row));
    const_cast<KxObject3D*>(m_objects.GetObject3D(index))->Select(check.state ? 1 : 0);
    EnableSelectButtons();
    NotifyChanged(0, nullptr);
}

// A click only changes the current object; its tick is left to OnListCheck.
void Kx3DtransDialog::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (!m_pList || click.row < 0 || click.row >= m_pList->GetItemCount()) return;
    m_nCurrent = static_cast<std::int64_t>(m_pList->GetKey(click.row));
    NotifyChanged(0, nullptr);
}

// The index must be valid, which CatchObj3D checks. If the object's kind is already shown, its row
// is looked up by key; otherwise the box and the list are switched to that kind, and FillList
// returns the row.
void Kx3DtransDialog::MakeCurrent(std::int64_t index, bool invert)
{
    m_nCurrent = index;
    const int kind = m_objects.GetType(index);
    int row = -1;
    if (kind == m_nKind) {
        row = m_pList ? m_pList->SeekIndexOfKey(std::uint64_t(index)) : -1;
    } else {
        m_nKind = kind;
        if (auto* kinds = GetDlgItemAs<kxw::ComboBox>(kKind)) kinds->SetCurSel(kind - 1);
        row = FillList();
    }
    if (m_pList && row >= 0) {
        // Only the check in the list is turned here; the object's flag is written in OnListCheck.
        if (invert) m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
        m_pList->SetCurSel(row);
    }
    NotifyChanged(0, nullptr);
}

int Kx3DtransDialog::CatchObj3D(std::int64_t index)
{
    if (index < 0 || index >= m_objects.GetCount()) return 0;
    // GetKeyState answers below 0 while the key is held down, so Ctrl inverts the tick and a plain
    // click only makes the object current.
    MakeCurrent(index, kxw::KeyState::Instance().GetKeyState(kTransVirtualControl) < 0);
    return 1;
}

int Kx3DtransDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || m_objects.GetCount() == 0) return 0;
    std::int64_t nearest = -1;
    double best = tolerance;
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
        const double distance = m_objects.GetObject3D(i)->GetNearestPos(x, y, nullptr, nullptr);
        // The first object may lie exactly at the tolerance; after that, only a smaller distance
        // replaces it. With tolerance 5 and distances 5, 5 and 3, the first is taken, the second
        // passed over, and the third wins.
        if (distance <= best && (nearest < 0 || distance < best)) {
            best = distance;
            nearest = i;
        }
    }
    if (nearest < 0) return 0;
    // Going through CatchObj3D gives a hit by coordinates the same Ctrl handling as a hit by
    // index.
    return CatchObj3D(nearest);
}

void Kx3DtransDialog::OnLoad()
{
    // Loaded into a local object, so breaking off the load leaves the transformation already held
    // unchanged.
    KxTransformation loaded;
    kxw::Wnd* button = GetDlgItem(int(kLoad));
    const QPoint corner = button ? button->GetWindowRect().topLeft() + QPoint(2, 1) : QPoint();
    if (!loaded.LoadParams(corner, kTransSpatialParams)) return;
    TakeTransformation(loaded);
}

void Kx3DtransDialog::TakeTransformation(const KxTransformation& transformation)
{
    m_transformation.SetTrans(transformation);
    if (!m_transformation.IsConformal()) {
        m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kTransWarning, 0, kTransNotConformal);
        return;
    }
    ShowTransformation();
    NotifyChanged(0, nullptr);
}

void Kx3DtransDialog::ShowTransformation()
{
    const double factor = m_transformation.GetFactor();
    SetDlgItemText(kApplyScale, kxw::Format(kxo3d::Text(kTransScaleText), factor));
    SetDlgItemText(kType, m_transformation.GetTypeDesc());
    SetDlgItemText(kName, m_transformation.GetName());
    // Differences up to 1e-8 count as no scale: 1.000000001 leaves the box disabled, 1.0001
    // enables it.
    const bool scaled = std::fabs(factor - 1.0) > 1e-8;
    if (kxw::Wnd* scale = GetDlgItem(int(kApplyScale))) scale->EnableWindow(scaled);
    // The box starts ticked when there is a scale and is cleared when there is none, so a tick
    // from an earlier transformation does not carry over.
    CheckDlgButton(kApplyScale, scaled ? 1 : 0);
}

void Kx3DtransDialog::OnOK()
{
    const std::int64_t selected = SelectedCount();
    if (selected == 0) {
        const int row = m_pList ? m_pList->GetCurSel() : -1;
        if (row < 0) {
            m_pFeedback->Ask(KxO3Ddialog::Module(), kTemplate, kTransWarning, 0, kTransNoSelection);
            return;
        }
        // With nothing ticked, the highlighted row is offered as the selection, with a beep. The
        // method returns without transforming, so the user sees the tick before confirming.
        m_pList->SetCheck(row, 1);
        m_pList->SetFocus(-1);
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        return;
    }
    if (!m_transformation.HasEffect(kTransAnyEffect)) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONWARNING);
        OnLoad();
        // Returns even after a successful load; the new parameters are shown first and applied
        // only with the next OK.
        return;
    }
    m_nApplyScale = IsDlgButtonChecked(kApplyScale) ? 1 : 0;
    KxProject* project = GetProject();
    if (project) {
        project->LockEdit(0);
        // The group is announced with the number of ticked objects, and the loop makes one
        // replacement for each of them. The group has to be closed after the loop.
        project->StartUndoGroup(selected, 0);
    }
    for (std::int64_t i = m_objects.GetCount() - 1; i >= 0; --i) {
        const KxObject3D* object = m_objects.GetObject3D(i);
        if (!object->IsSelected()) continue;
        // The transformation works on a copy, so the container's object stays unchanged until
        // ReplaceObject3D takes the copy over. The pointer object is not used after that call.
        std::unique_ptr<KxObject3D> copy = object->Copy();
        copy->Transform(m_transformation, m_nApplyScale);
        // The copy keeps the object's tick, which the dialog has set as the user left it.
        copy->Select(1);
        m_objects.ReplaceObject3D(i, std::move(copy), -1, 1);
    }
    if (project) project->CloseUndoGroup();
    EndTask();
    PostNcDestroy();
}

void Kx3DtransDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double)
{
    if (!dc) return;
    KxLayers* layers = m_objects.GetServices().GetLayers();
    const KxO3DView view{pixelX, orgX, pixelY, orgY, layers};
    for (std::int64_t i = 0; i < m_objects.GetCount(); ++i) {
        const KxObject3D* object = m_objects.GetObject3D(i);
        std::uint32_t penColour = colour;
        Qt::PenStyle style = Qt::SolidLine;
        // Being current comes before being ticked: the current object has the active colour, solid
        // when ticked and dotted when not. Other ticked objects get the selection colour, and the
        // rest the caller's. Without layers, everything falls back to the caller's colour and only
        // the dotted line still tells something.
        if (i == m_nCurrent) {
            penColour = layers ? layers->GetActiveColor() : colour;
            if (!object->IsSelected()) style = Qt::DotLine;
        } else if (object->IsSelected() && layers) {
            penColour = layers->GetSelColor();
        }
        QPen pen(kxw::ColorFromRef(penColour));
        pen.setWidth(1);
        pen.setStyle(style);
        const QPen previous = dc->SelectPen(pen);
        object->Draw(*dc, view, penColour, nullptr, 1.0, -1);
        dc->SelectPen(previous);
    }
}
