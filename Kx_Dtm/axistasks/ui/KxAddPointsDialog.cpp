/*
 * Asks how the foot points of points on an alignment are to be named and which height they get,
 * then has KxFootPoints store them in the project. Everything travels in m_input: the constructor
 * puts in the geometry, OnInitDialog the saved choices, DoDataExchange moves mask, height choice
 * and list flag between controls and struct, and OnOK passes the whole to Store. Height choices
 * that the axis or the points can't support are reset and disabled in OnInitDialog.
 */
#include "axistasks/ui/KxAddPointsDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "axis/KxAxis.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"

namespace kxaddpointsdialog
{
const QString kSection = QStringLiteral("AddAxisPointsDialog");
const QString kNamesSection = QStringLiteral("IncrementNames");
} // namespace kxaddpointsdialog

KXW_REGISTER_RESOURCES(KxAddPointsDialog)
{
    using D = KxAddPointsDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplateId, u"Fußpunkte speichern");
    d.font(u"Microsoft Sans Serif", 8).size(190, 140);
    d.label(-1, u"&Namen").at(7, 9, 50, 8).edit(D::kMask).at(60, 7, 80, 12);
    d.check(D::kIncrement, u"Na&me inkrementieren").at(60, 23, 110, 10);
    d.group(-1, u"Höhe").at(7, 38, 176, 62);
    d.radio(D::kNoHeight, u"&Keine", Group | TabStop).at(14, 50, 120, 10);
    d.radio(D::kAxisHeight, u"&Achshöhe").at(14, 62, 120, 10);
    d.radio(D::kOwnHeight, u"&Originalhöhe").at(14, 74, 120, 10);
    d.radio(D::kOwnMinusAxis, u"O&rig.höhe - Achshöhe").at(14, 86, 120, 10);
    d.end();
    d.check(D::kList, u"&Protokoll erstellen").at(7, 104, 100, 10);
    d.defButton(IDOK, u"OK").at(76, 120, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(133, 120, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAddPointsDialog, KxDialog)
    .onControl(kxm::EN_CHANGE, KxAddPointsDialog::kMask, &KxAddPointsDialog::OnMaskChanged);

KxAddPointsDialog::KxAddPointsDialog(KxProject* project, const KxAxis* axis, const KxIntArray* points,
                                     const KxDoubleArray* stations, double parallel, double left, double right,
                                     int spatial, kxw::Wnd* parent, KxDatum* datum, const KxAxis* stationAxis)
    : KxDialog(kTemplateId, parent), m_pProject(project)
{
    m_input.axis = axis;
    m_input.points = points;
    m_input.stations = stations;
    m_input.parallel = parallel;
    m_input.left = left;
    m_input.right = right;
    m_input.spatial = spatial;
    m_input.datum = datum;
    m_input.stationAxis = stationAxis;
}

void KxAddPointsDialog::EnableCtrl(int id, bool enable)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

void KxAddPointsDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kMask, m_input.mask);
    // The radio value is the button's position in the group that starts at kNoHeight, so the order
    // of the four radios in the template has to match the order of the height values in
    // KxFootPointsInput.
    kxw::DDX_Radio(dx, kNoHeight, m_input.heights);
    kxw::DDX_Check(dx, kList, m_input.list);
    kxw::DDX_Check(dx, kIncrement, m_bIncrement);
}

bool KxAddPointsDialog::OnInitDialog()
{
    using namespace kxaddpointsdialog;
    m_input.mask = QStringLiteral("X-*");
    m_input.heights = KxFootPointsInput::kNoHeight;
    // Names are tied to members first; each call with a scope number and a section then covers the
    // names given just before it. A new setting has to stand ahead of the call for its own
    // section.
    LoadINI(QStringLiteral("RADIO"), &m_input.heights);
    LoadINI(QStringLiteral("LIST"), &m_input.list);
    LoadINI(QStringLiteral("INCNAME"), &m_bIncrement);
    LoadINI(1, kSection);
    LoadINI(QStringLiteral("ADDPNAME"), &m_input.mask);
    LoadINI(2, kNamesSection);
    // A stored number outside the four choices would match no radio button, so it falls back to no
    // height.
    if (m_input.heights < 0 || m_input.heights > KxFootPointsInput::kOwnMinusAxis)
        m_input.heights = KxFootPointsInput::kNoHeight;
    KxDialog::OnInitDialog();
    if (auto* mask = GetDlgItemAs<kxw::Edit>(kMask)) mask->SetLimitText(KxPointArray::GetNameMaxLen());
    const bool gradient = m_input.axis && m_input.axis->GetVtElementCount() > 0;
    if (!gradient) {
        if (m_input.heights == KxFootPointsInput::kAxisHeight || m_input.heights == KxFootPointsInput::kOwnMinusAxis)
            m_input.heights = KxFootPointsInput::kNoHeight;
        EnableCtrl(kAxisHeight, false);
        EnableCtrl(kOwnMinusAxis, false);
    }
    // One point with bit 4 set in its validity is enough, so the search stops there. Without a
    // project or point list no height is found. A saved kOwnMinusAxis thus survives only if there
    // is both a gradient and a point height.
    bool heights = false;
    for (std::int64_t i = 0; m_pProject && m_input.points && i < m_input.points->GetSize() && !heights; ++i)
        heights = (m_pProject->GetPointValidity((*m_input.points)[i]) & 4u) != 0;
    if (!heights) {
        if (m_input.heights == KxFootPointsInput::kOwnHeight || m_input.heights == KxFootPointsInput::kOwnMinusAxis)
            m_input.heights = KxFootPointsInput::kNoHeight;
        EnableCtrl(kOwnHeight, false);
        EnableCtrl(kOwnMinusAxis, false);
    }
    UpdateData(false);
    // Until this flag is set OnMaskChanged returns at once, so a change notice sent while the
    // controls are being filled can't read them back into the members too early. The direct call
    // below then sets the increment box for the starting mask.
    m_bStarted = 1;
    OnMaskChanged();
    return true;
}

void KxAddPointsDialog::OnMaskChanged()
{
    if (!m_bStarted) return;
    UpdateData(true);
    EnableCtrl(kIncrement, KxFootPoints::CanIncrement(m_input.mask));
}

void KxAddPointsDialog::OnOK()
{
    if (!UpdateData(true) || !m_pProject) return;
    m_input.mask = m_input.mask.trimmed();
    const kxw::Wnd* increment = GetDlgItem(kIncrement);
    // Disabling the box doesn't clear its tick: tick it for a plain name, then type a mask that
    // can't be incremented, and m_bIncrement is still 1. The enabled state is therefore tested as
    // well.
    m_input.increment = m_bIncrement && increment && increment->IsWindowEnabled() ? 1 : 0;
    KxFootPoints feet(Feedback(), KxCoreServices::Get());
    // Names are checked up front only when they come from the mask. A refusal returns before
    // anything is stored or saved and leaves the dialog open with its entries.
    if (!m_input.increment && !feet.CheckNames(*m_pProject, m_input)) return;
    KxReports* reports = m_pReports ? m_pReports : KxCoreServices::Get().GetReports(1);
    const QString mask = m_input.mask;
    m_stored = feet.Store(*m_pProject, m_input, reports);
    // The mask is kept as typed; the increment's next name is offered next time.
    if (!m_input.increment) m_input.mask = mask;
    SaveINI(1);
    EndDialog(IDOK);
}
