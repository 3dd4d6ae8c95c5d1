// KxPlanRectDialog: template, the typed section and scale, its preview and the result for the plan dialog.

#include "plangen/ui/KxPlanRectDialog.h"

#include "plangen/KxPlanGeometry.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <QPolygon>

namespace kxplanrectdialog
{
/// The least width and height of a section (m) and the largest value a field takes.
constexpr double kLeastSide = 0.001;
constexpr double kLargest = 1e9;
} // namespace kxplanrectdialog

KXW_REGISTER_RESOURCES(KxPlanRectDialog)
{
    using D = KxPlanRectDialog;
    kxw::Dlg d(D::kTemplateId, u"Planausschnitt");
    d.font(u"Microsoft Sans Serif", 8).size(190, 124).style(kxw::ws::DsSetFont);
    d.label(0, u"&Rechts").at(7, 9, 90, 8);
    d.edit(D::kEastId).at(100, 7, 83, 12);
    d.label(0, u"&Hoch").at(7, 25, 90, 8);
    d.edit(D::kNorthId).at(100, 23, 83, 12);
    d.label(0, u"&Drehung (Gegenuhrzeiger)").at(7, 41, 90, 8);
    d.edit(D::kRotationId).at(100, 39, 83, 12);
    d.label(0, u"&Breite").at(7, 57, 90, 8);
    d.edit(D::kWidthId).at(100, 55, 83, 12);
    d.label(0, u"Hö&he").at(7, 73, 90, 8);
    d.edit(D::kHeightId).at(100, 71, 83, 12);
    d.label(0, u"&Maßstab  1 :").at(7, 89, 90, 8);
    d.edit(D::kScaleId).at(100, 87, 83, 12);
    d.defButton(IDOK, u"OK").at(79, 105, 50, 14);
    d.button(IDCANCEL, u"Abbrechen").at(133, 105, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPlanRectDialog, KxTaskDialog)
    .onControl(kxm::EN_CHANGE, KxPlanRectDialog::kEastId, &KxPlanRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxPlanRectDialog::kNorthId, &KxPlanRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxPlanRectDialog::kRotationId, &KxPlanRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxPlanRectDialog::kWidthId, &KxPlanRectDialog::OnFieldChange)
    .onControl(kxm::EN_CHANGE, KxPlanRectDialog::kHeightId, &KxPlanRectDialog::OnFieldChange);

KxPlanRectDialog::KxPlanRectDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* project,
                                   const Extent& extent, double scaleNumber, const QString& areaFile, int areaIndex,
                                   int newPlan)
    : KxTaskDialog(kTemplateId, view), m_position(position), m_extent(extent), m_scaleNumber(scaleNumber),
      m_areaFile(areaFile), m_areaIndex(areaIndex), m_newPlan(newPlan ? 1 : 0)
{
    m_pBase = project;
    SetOwnerWnd(owner);
    Create(kTemplateId, view);
}

KxPlanRectDialog::~KxPlanRectDialog() = default;

int KxPlanRectDialog::GetResult(Extent* extent, double* scaleNumber) const
{
    if (!m_result) return 0;
    *extent = m_extent;
    *scaleNumber = m_scaleNumber;
    return 1;
}

QString KxPlanRectDialog::GetAreaFile(int* index) const
{
    *index = m_areaIndex;
    return m_areaFile;
}

std::array<KxPoint, 4> KxPlanRectDialog::Corners() const
{
    const KxPlanGeometry section{m_extent[0], m_extent[1], m_extent[2], m_extent[3], m_extent[4], 1.0};
    return section.Corners();
}

bool KxPlanRectDialog::OnInitDialog()
{
    m_ready = false;
    SetTopLeft(m_position.x(), m_position.y(), nullptr);
    KxTaskDialog::OnInitDialog();
    // An extended plan keeps its scale and rotation.
    for (int id : {int(kScaleId), int(kRotationId)})
        if (auto* edit = GetDlgItemAs<kxw::Edit>(id)) edit->SetReadOnly(!m_newPlan);
    ShowValues();
    m_ready = true;
    InitDraw(0);
    return true;
}

void KxPlanRectDialog::ShowValues()
{
    const bool ready = m_ready;
    m_ready = false;
    UpdateData(false);
    m_ready = ready;
}

void KxPlanRectDialog::DoDataExchange(kxw::DataExchange& dx)
{
    using namespace kxplanrectdialog;
    KxTaskDialog::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate) {
        const char16_t* formats[6] = {u"%.3f", u"%.3f", u"%.4f", u"%.3f", u"%.3f", u"%.0f"};
        const int ids[6] = {kEastId, kNorthId, kRotationId, kWidthId, kHeightId, kScaleId};
        const double values[6] = {m_extent[0], m_extent[1], m_extent[4], m_extent[2], m_extent[3], m_scaleNumber};
        for (int i = 0; i < 6; ++i)
            SetDlgItemText(ids[i], kxw::Format(QString::fromUtf16(formats[i]), values[i]));
        return;
    }
    Extent typed = m_extent;
    double scale = m_scaleNumber;
    kxw::DDX_Text(dx, kEastId, typed[0]);
    kxw::DDX_Text(dx, kNorthId, typed[1]);
    kxw::DDX_Text(dx, kRotationId, typed[4]);
    kxw::DDX_Text(dx, kWidthId, typed[2]);
    kxw::DDV_MinMaxDouble(dx, typed[2], kLeastSide, kLargest);
    kxw::DDX_Text(dx, kHeightId, typed[3]);
    kxw::DDV_MinMaxDouble(dx, typed[3], kLeastSide, kLargest);
    // A scale the plan cannot be drawn at is refused by the plan run, which tells why.
    kxw::DDX_Text(dx, kScaleId, scale);
    m_extent = typed;
    m_scaleNumber = scale;
}

void KxPlanRectDialog::OnFieldChange()
{
    if (!m_ready) return;
    // A field being typed may not hold a number yet: the preview follows the values as far as they read.
    const int ids[5] = {kEastId, kNorthId, kWidthId, kHeightId, kRotationId};
    double* values[5] = {&m_extent[0], &m_extent[1], &m_extent[2], &m_extent[3], &m_extent[4]};
    for (int i = 0; i < 5; ++i) {
        bool ok = false;
        const double value = GetDlgItemText(ids[i]).trimmed().toDouble(&ok);
        if (ok && (i < 2 || i == 4 || value >= kxplanrectdialog::kLeastSide)) *values[i] = value;
    }
    NotifyChanged(0, nullptr);
}

void KxPlanRectDialog::OnOK()
{
    if (!UpdateData(true)) return;
    m_result = 1;
    KxTaskDialog::OnOK();
}

void KxPlanRectDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t, double)
{
    if (!dc) return;
    QPolygon outline;
    for (const KxPoint& corner : Corners())
        outline << GetDrawPoint(corner, pixelX, orgX, pixelY, orgY);
    outline << outline.front();
    dc->Polyline(outline);
}
