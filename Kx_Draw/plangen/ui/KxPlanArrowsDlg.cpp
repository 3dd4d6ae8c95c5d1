// KxPlanArrowsDlg: template, settings, the vectors' statistics with the scale proposal, the label controls and the
// layer.

#include "plangen/ui/KxPlanArrowsDlg.h"

#include "api/KxGeo.h"
#include "app/KxCoreServices.h"
#include "coorbase/KxCoorBase.h"
#include "drawing/KxDrawBase.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <algorithm>

namespace kxplanarrowsdlg
{
// m_params.unit holds the position in this list, for example 2 for km. The position is what gets
// stored, so new units belong at the end; a changed order would give saved settings another unit.
const QString kUnits = QString::fromUtf8("(m)|m|km|mm|cm|Fuß|#'##|#'##''##");
/// The mean vector is re-scaled when it would be drawn shorter or longer than these lengths (m on paper), to
/// 10 mm.
constexpr double kShortest = 0.001;
constexpr double kLongest = 0.1;
// A factor, not a length: a scale of 1 / (100 * mean) draws the mean vector 1/100 m long.
constexpr double kProposedLength = 100.0;
/// Length labels from this text height (mm) on.
constexpr double kLabelFrom = 0.1;
constexpr int kMaxDecimals = 6;

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}

KxPersistence* Persist()
{
    return KxServices::Get().GetPersist();
}
} // namespace kxplanarrowsdlg

KXW_REGISTER_RESOURCES(KxPlanArrowsDlg)
{
    using D = KxPlanArrowsDlg;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, D::kSummaryString, QStringLiteral("%Id Vektoren"));
    kxw::Dlg d(D::kTemplateId, u"Vektoren");
    d.font(u"Microsoft Sans Serif", 8).size(200, 178);
    d.label(0, QString::fromUtf8("&Maßstab  1 :")).at(7, 9, 80, 9);
    d.edit(D::kScaleEdit).at(95, 7, 50, 12);
    d.label(0, QString::fromUtf8("Vektorlänge (mm) Mittel / Max")).at(7, 24, 110, 9);
    // Stays empty until ProposeScale has found vectors; its text arrives through DoDataExchange.
    d.label(D::kStatistics, u"").at(120, 24, 73, 9);
    d.label(0, u"&Pfeilspitze (mm)").at(7, 40, 80, 9);
    d.edit(D::kArrowEdit).at(95, 38, 50, 12);
    d.check(D::kReverseCheck, u"Pfeilrichtung &umkehren").at(7, 55, 186, 10);
    d.check(D::kSymbolFreeCheck, u"&Symbole freistellen").at(7, 68, 186, 10);
    d.label(0, QString::fromUtf8("&Texthöhe (mm)")).at(7, 85, 80, 9);
    d.edit(D::kSizeEdit).at(95, 83, 50, 12);
    d.label(0, u"&Einheit").at(7, 101, 80, 9);
    d.dropList(D::kUnitCombo).at(95, 99, 60, 80);
    d.check(D::kSpatialCheck, u"&3D").at(160, 100, 33, 10);
    d.label(0, u"&Stellen").at(7, 117, 80, 9);
    d.edit(D::kDecimalsEdit).at(95, 115, 30, 12);
    d.spin(D::kDecimalsSpin).at(125, 115, 10, 12);
    d.button(D::kLayerButton, u"&Layer...").at(7, 135, 50, 13);
    d.picture(D::kPreview, kxw::ws::SsBlackFrame).at(62, 135, 131, 13);
    d.defButton(IDOK, u"OK").at(86, 157, 52, 14);
    d.button(IDCANCEL, u"Abbrechen").at(141, 157, 52, 14);
    r.AddDialog(module, d);
}

KXW_MAP(KxPlanArrowsDlg, KxDialog)
    .onControl(kxm::EN_CHANGE, KxPlanArrowsDlg::kSizeEdit, &KxPlanArrowsDlg::OnSize)
    .onControl(kxm::BN_CLICKED, KxPlanArrowsDlg::kLayerButton, &KxPlanArrowsDlg::OnLayer);

// A null corner leaves the window where it is placed by default. The project may be null too;
// ProposeScale then does nothing.
KxPlanArrowsDlg::KxPlanArrowsDlg(const QPoint* corner, KxCoorBase* project, kxw::Wnd* parent, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_corner(corner ? *corner : QPoint()), m_hasCorner(corner != nullptr),
      m_pProject(project), m_feedback(feedback)
{}

KxPlanArrowsDlg::~KxPlanArrowsDlg() = default;

void KxPlanArrowsDlg::LoadSettings()
{
    // Starts from fresh defaults, so no value of an earlier load remains in the parameters.
    m_params = KxPlanArrowsParams();
    kxplansettingsio::Load(kxplanarrowsdlg::Persist(), KxPlanArrowsParams::kScope,
                           QString::fromUtf16(KxPlanArrowsParams::kSection), m_params);
    // A layer that is found supplies its own name; a name without a layer stays as loaded.
    KxLayers* layers = kxplanarrowsdlg::Layers();
    if (const KxLayer* layer = layers ? layers->GetLayer(m_params.layer, 0) : nullptr)
        m_params.layer = layer->GetName();
}

// The unit is not exchanged here: OnInitDialog selects it in the combo box and OnOK reads it back,
// so a plain UpdateData leaves m_params.unit untouched.
void KxPlanArrowsDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Text(dx, kScaleEdit, m_params.scale);
    kxw::DDX_Text(dx, kArrowEdit, m_params.arrow);
    kxw::DDX_Check(dx, kReverseCheck, m_params.reverse);
    kxw::DDX_Check(dx, kSymbolFreeCheck, m_params.symbolFree);
    kxw::DDX_Text(dx, kSizeEdit, m_params.size);
    kxw::DDX_Check(dx, kSpatialCheck, m_params.spatial);
    kxw::DDX_Text(dx, kDecimalsEdit, m_params.decimals);
    kxw::DDX_Text(dx, kStatistics, m_statistics);
}

bool KxPlanArrowsDlg::OnInitDialog()
{
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    LoadSettings();
    KxDialog::OnInitDialog();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) {
        spin->SetRange(0, kxplanarrowsdlg::kMaxDecimals);
        spin->SetPos(m_params.decimals);
    }
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kUnitCombo)) {
        for (const QString& unit : kxplanarrowsdlg::kUnits.split(u'|'))
            combo->AddString(unit);
        combo->SetCurSel(m_params.unit);
    }
    // May change the scale and the statistics text after the fields were first set up, so
    // UpdateData has to follow to show them.
    ProposeScale();
    UpdateData(false);
    UpdatePreview();
    // Filling the size field can itself signal a change. OnSize ignores such signals until this
    // point, which is why the label controls are then set once by hand.
    m_ready = true;
    EnableLabelControls();
    return true;
}

// Without a project, its geometry or at least one vector, both the statistics and the loaded scale
// stay as they are.
void KxPlanArrowsDlg::ProposeScale()
{
    using namespace kxplanarrowsdlg;
    KxGeo* geo = m_pProject ? m_pProject->GetGeo() : nullptr;
    if (!geo || geo->GetVectorCount() < 1) return;
    const double mean = geo->GetVectorAveSize(1);
    const double largest = geo->GetVectorMaxSize(1);
    // Lengths come in metres and are shown in millimetres: 0.0123 gives 12.3. This is set before
    // the scale is checked, so it appears even with an unusable scale.
    m_statistics = QString::asprintf("%.1f / %.1f", mean * 1000.0, largest * 1000.0);
    const double scale = GetDouble(m_params.scale);
    // The scale is the number after "1 :" and a divisor below; zero, negative values and
    // non-numbers end here.
    if (!(scale > 0.0)) return;
    // A mean of 25 m at 1:100 would be drawn 0.25 m long, above the limit of 0.1, so 1 / (100 *
    // 25) = 0.0004 is formatted, that is 1:2500 and 10 mm on paper. A mean of zero meets neither
    // condition, which also keeps it out of the division.
    if ((mean > 0.0 && mean / scale < kShortest) || mean / scale > kLongest)
        m_params.scale = KxDrawBase::FormatScale(1.0 / (kProposedLength * mean), 0);
}

void KxPlanArrowsDlg::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxPlanArrowsDlg::EnableLabelControls()
{
    const kxw::Wnd* field = GetDlgItem(kSizeEdit);
    // Reads the field itself, because m_params.size is only refreshed by UpdateData and would lag
    // behind the typing. A height of exactly 0.1 still leaves the controls disabled.
    const bool on = field && GetDouble(field->GetWindowText()) > kxplanarrowsdlg::kLabelFrom;
    for (int id : {int(kUnitCombo), int(kSpatialCheck), int(kDecimalsEdit), int(kDecimalsSpin)})
        Enable(id, on);
}

void KxPlanArrowsDlg::OnSize()
{
    if (m_ready) EnableLabelControls();
}

void KxPlanArrowsDlg::UpdatePreview()
{
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) {
        preview->SetWindowText(m_params.layer);
        preview->Invalidate();
    }
}

void KxPlanArrowsDlg::OnLayer()
{
    // The name is passed by address and may be changed by the call; without the layer service it
    // stays, and the preview is merely redrawn.
    if (KxLayers* layers = kxplanarrowsdlg::Layers()) layers->UpdateLayer(&m_params.layer, 1, m_feedback);
    UpdatePreview();
}

void KxPlanArrowsDlg::OnOK()
{
    // Keeps OnSize from switching the label controls while the fields are being read.
    m_ready = false;
    UpdateData(true);
    m_ready = true;
    // With nothing selected GetCurSel gives -1, which becomes 0, the first unit. Without the combo
    // box the loaded unit is kept. This has to precede saving.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kUnitCombo)) m_params.unit = std::max(0, combo->GetCurSel());
    kxplansettingsio::Save(kxplanarrowsdlg::Persist(), KxPlanArrowsParams::kScope,
                           QString::fromUtf16(KxPlanArrowsParams::kSection), m_params, m_feedback);
    EndDialog(IDOK);
}
