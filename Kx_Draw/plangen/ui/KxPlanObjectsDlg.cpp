// KxPlanObjectsDlg: template, settings, the rows of the kinds with their counts, the layer of the current row and
// the draw selection written on OK.

#include "plangen/ui/KxPlanObjectsDlg.h"

#include "api/KxObjects3D.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <array>

namespace kxplanobjectsdlg
{
// Two columns; the rows in OnInitDialog are inserted as kind text and count with the same
// separator.
const QString kTitle = QStringLiteral("Gruppe         |Anzahl   ");

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}
} // namespace kxplanobjectsdlg

KXW_REGISTER_RESOURCES(KxPlanObjectsDlg)
{
    using D = KxPlanObjectsDlg;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kSummaryString, QStringLiteral("%Id 3D-Objekte (von %Id)"));
    kxw::Dlg d(D::kTemplateId, u"3D-Objekte");
    d.font(u"Microsoft Sans Serif", 8).size(200, 170);
    d.placeholder(D::kList, kxw::Kind::ListView).at(7, 7, 186, 80);
    d.group(10635, u"Layernamen").at(7, 92, 186, 50);
    d.check(D::kDistinguishCheck, u"3D-Objekt-&Namen unterscheiden").at(13, 103, 170, 10);
    d.button(D::kLayerButton, u"&Layer...").at(13, 119, 50, 13);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(68, 119, 119, 13);
    d.end();
    d.button(D::kOptionsButton, u"&Optionen...").at(7, 149, 55, 14);
    d.defButton(IDOK, u"OK").at(86, 149, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(141, 149, 52, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxPlanObjectsDlg, KxDialog)
    .onControl(kxm::BN_CLICKED, KxPlanObjectsDlg::kLayerButton, &KxPlanObjectsDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanObjectsDlg::kOptionsButton, &KxPlanObjectsDlg::OnOptions)
    .onControl(kxm::BN_CLICKED, KxPlanObjectsDlg::kDistinguishCheck, &KxPlanObjectsDlg::OnDistinguish)
    .on(kxm::ListClick, &KxPlanObjectsDlg::OnListClick);

KxPlanObjectsDlg::KxPlanObjectsDlg(KxCoorBase* project, const QPoint* corner, kxw::Wnd* parent,
                                   const KxPlanSettings& plan, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_pProject(project), m_corner(corner ? *corner : QPoint()),
      m_hasCorner(corner != nullptr), m_plan(plan), m_feedback(feedback)
{}

KxPlanObjectsDlg::~KxPlanObjectsDlg() = default;

// Starts from defaults, then replaces each stored layer name by the spelling of the layer table. A
// name the table does not find, or any name when there is no table, stays as stored.
void KxPlanObjectsDlg::LoadSettings()
{
    m_params = KxPlanObjectsParams();
    kxplansettingsio::Load(kxplanobjectsdlg::Persist(), KxPlanObjectsParams::kScope,
                           QString::fromUtf16(KxPlanObjectsParams::kSection), m_params);
    KxLayers* layers = kxplanobjectsdlg::Layers();
    for (QString& name : m_params.layers)
        if (const KxLayer* layer = layers ? layers->GetLayer(name, 0) : nullptr) name = layer->GetName();
}

void KxPlanObjectsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
}

// Fills the list from the project's 3D objects and selects the first row. m_shownRow is set before
// UpdateLayerButton, which looks up the layer of that row, and m_ready comes last, so clicks
// reported during the setup are ignored. Without a project or objects the list stays empty and
// m_shownRow is -1.
bool KxPlanObjectsDlg::OnInitDialog()
{
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    LoadSettings();
    KxDialog::OnInitDialog();
    auto list = std::make_unique<KxListCtrl>();
    if (!list->Create(kList, this, nullptr)) return false;
    m_pList = std::move(list);
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    m_pList->SetTitle(kxplanobjectsdlg::kTitle, 1.5);
    KxObjects3D* objects = m_pProject ? m_pProject->GetObjects3D() : nullptr;
    if (objects) {
        const std::array<int, 5> selection = objects->GetDrawSelection();
        for (int kind = KxObjects3D::kLines; kind <= KxObjects3D::kSpheres; ++kind) {
            const std::int64_t count = objects->GetTypeCount(kind);
            // Kinds without objects get no row, so a row number says nothing about the kind: if
            // the first kind is empty, row 0 holds a later one. The kind is therefore stored as
            // the key, and kind 3 uses entry 2 of the selection and of the layers.
            if (count < 1) continue;
            m_pList->InsertItem(m_pList->GetItemCount(), KxObjects3D::GetTypeText(kind) + u'|' + QString::number(count),
                                std::uint64_t(kind), selection[std::size_t(kind - 1)] ? 1 : 0);
        }
    }
    if (m_pList->GetItemCount() > 0) m_pList->SetCurSel(0);
    m_shownRow = m_pList->GetItemCount() > 0 ? 0 : -1;
    m_distinguish = m_plan.distinguish[KxPlanSettings::Objects3D];
    UpdateData(false);
    UpdateLayerButton();
    m_ready = true;
    return true;
}

// Answers 0 for a missing list and for a row outside it, including the -1 of an empty list.
// Callers must test for a value above 0 before they use kind - 1 as an index.
int KxPlanObjectsDlg::KindOf(int row) const
{
    if (!m_pList || row < 0 || row >= m_pList->GetItemCount()) return 0;
    return int(m_pList->GetKey(row));
}

// Loads m_shown, the working copy of the current row's layer, from the parameters. A changed
// m_shown must therefore be written back before this call, or it is lost. With distinction or
// without a row the button is disabled and the preview empty.
void KxPlanObjectsDlg::UpdateLayerButton()
{
    const bool active = m_distinguish == 0 && KindOf(m_shownRow) > 0;
    if (active) m_shown = m_params.layers[std::size_t(KindOf(m_shownRow) - 1)];
    if (kxw::Wnd* button = GetDlgItem(kLayerButton)) button->EnableWindow(active);
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) {
        preview->SetWindowText(active ? m_shown : QString());
        preview->Invalidate();
    }
}

kxw::LRESULT KxPlanObjectsDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM lParam)
{
    if (!m_ready || !m_pList || lParam != reinterpret_cast<kxw::LPARAM>(m_pList.get())) return 0;
    const int row = kxw::ListClick::decode(wParam).row;
    if (row < 0 || row == m_shownRow) return 0;
    // Stores the layer of the row being left, so it must come before m_shownRow changes. The test
    // for the distinction matters because m_shown is not reloaded then: after a click from row 0
    // to row 1 it still holds the layer of row 0, and the next click would write that into the
    // kind of row 1.
    if (m_distinguish == 0 && KindOf(m_shownRow) > 0) m_params.layers[std::size_t(KindOf(m_shownRow) - 1)] = m_shown;
    m_shownRow = row;
    UpdateLayerButton();
    return 0;
}

// Writes the chosen name into the parameters at once, because UpdateLayerButton reads it back from
// there. If the table leaves the name unchanged, the same value is written again.
void KxPlanObjectsDlg::OnLayer()
{
    if (m_distinguish || KindOf(m_shownRow) < 1) return;
    if (KxLayers* layers = kxplanobjectsdlg::Layers()) layers->UpdateLayer(&m_shown, 1, m_feedback);
    m_params.layers[std::size_t(KindOf(m_shownRow) - 1)] = m_shown;
    UpdateLayerButton();
}

// Switching the distinction off reloads m_shown for the current row, which may have changed
// through clicks in the meantime.
void KxPlanObjectsDlg::OnDistinguish()
{
    if (!m_ready) return;
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    UpdateLayerButton();
}

// Reads the check first, so that the options dialog starts with its present state. This kind has
// no masks and no line types, hence the empty arguments; on OK the distinction is the one value
// taken back into the dialog.
void KxPlanObjectsDlg::OnOptions()
{
    UpdateData(true);
    KxPlanOptionDlg options(this, KxPlanOptionDlg::ObjectsMode, m_plan, m_pProject, nullptr, nullptr);
    options.SetCallerValues(m_distinguish, 0, nullptr, 0);
    if (options.DoModal() == IDOK) {
        m_distinguish = options.Settings().distinguish[KxPlanSettings::Objects3D];
        options.WritePlanWide(m_plan);
    }
    m_ready = false;
    UpdateData(false);
    m_ready = true;
    UpdateLayerButton();
}

void KxPlanObjectsDlg::OnOK()
{
    m_ready = false;
    UpdateData(true);
    m_ready = true;
    // Starts with zeros, so kinds without a row are written as not drawn. The rows are matched by
    // kind, not by position.
    std::array<int, 5> selection{};
    for (int row = 0; m_pList && row < m_pList->GetItemCount(); ++row)
        if (KindOf(row) > 0) selection[std::size_t(KindOf(row) - 1)] = m_pList->GetCheck(row) == 1 ? 1 : 0;
    // Without a project or its 3D objects there is nothing to receive the selection, but the
    // layers are still saved below.
    if (KxObjects3D* objects = m_pProject ? m_pProject->GetObjects3D() : nullptr) objects->SetDrawSelection(selection);
    if (m_distinguish == 0 && KindOf(m_shownRow) > 0) m_params.layers[std::size_t(KindOf(m_shownRow) - 1)] = m_shown;
    kxplansettingsio::Save(kxplanobjectsdlg::Persist(), KxPlanObjectsParams::kScope,
                           QString::fromUtf16(KxPlanObjectsParams::kSection), m_params, m_feedback);
    m_plan.distinguish[KxPlanSettings::Objects3D] = m_distinguish;
    EndDialog(IDOK);
}
