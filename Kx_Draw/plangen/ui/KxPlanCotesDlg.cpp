// KxPlanCotesDlg: template, settings, the layer mode and its enabled controls.

#include "plangen/ui/KxPlanCotesDlg.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxPaintClickFilter.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/ui/KxPlanOptionDlg.h"
#include "plangen/ui/KxPlanLayerPreview.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxMsg.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"

#include <QPainter>
#include <QWidget>

namespace kxplancotesdlg
{
// Takes the lowest and then the highest height, each with two decimals: 101.5 and 134.256 end the
// text as 101.50...134.26.
const QString kRangeFormat = QString::fromUtf8("Höhen (Min...Max) %.2f...%.2f");

// Asked for anew at each use instead of being kept in a member; the result may be null, so the
// callers test it first.
KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}
} // namespace kxplancotesdlg

KXW_REGISTER_RESOURCES(KxPlanCotesDlg)
{
    using namespace kxw::tpl;
    using D = KxPlanCotesDlg;
    // Each radio set opens with a Group button and closes with end(). The order inside a set
    // matters, because the data exchange stores the position of the pressed button, not its id.
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(D::kTemplateId, u"Kotenausgabe")
                    .font(u"Microsoft Sans Serif", 8)
                    .radio(D::kHeightsRadio, QString::fromUtf8("&Höhenkoten"), Group | TabStop)
                    .radio(D::kDepthsRadio, u"&Tiefenkoten")
                    .end()
                    .radio(D::kStepLayersRadio, u"Stufen-&Layer", Group | TabStop)
                    .radio(D::kFreeLayersRadio, QString::fromUtf8("Höhenunabhängige Layer"))
                    .end()
                    .label(-1, QString::fromUtf8("Stufenhöhe (m)"))
                    .edit(D::kStepEdit)
                    .label(D::kRangeText, u"")
                    .label(-1, QString::fromUtf8("&Schriftgröße (mm)"))
                    .edit(D::kSizeEdit)
                    .label(-1, u"&Anzahl Nachkommastellen")
                    .edit(D::kDecimalsEdit)
                    .spin(D::kDecimalsSpin)
                    .label(-1, u"Schrift-&Drehung (Altgrad)")
                    .edit(D::kAngleEdit)
                    .check(D::kPreferCheck, QString::fromUtf8("&Präferenz bei Überschreibschutz"))
                    .radio(D::kTopFirstRadio, u"&oben zuerst", Group | TabStop)
                    .radio(D::kBottomFirstRadio, u"&unten zuerst")
                    .end()
                    .check(D::kDistinguishCheck, u"Objektarten &unterscheiden")
                    .check(D::kUseMaskCheck, u"&Layermaske verwenden")
                    .edit(D::kMaskEdit)
                    .button(D::kLayerButton, u"&Layer...")
                    .picture(D::kPreview, kxw::ws::SsBlackFrame)
                    .button(D::kOptionsButton, u"&Optionen...")
                    .defButton(IDOK, u"OK")
                    .button(IDCANCEL, u"Abbrechen"));
}

KXW_MAP(KxPlanCotesDlg, KxDialog)
    .on(kxm::WM_LBUTTONDOWN, &KxPlanCotesDlg::OnLButtonDown)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kLayerButton, &KxPlanCotesDlg::OnLayer)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kStepLayersRadio, &KxPlanCotesDlg::OnLayerMode)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kFreeLayersRadio, &KxPlanCotesDlg::OnLayerMode)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kPreferCheck, &KxPlanCotesDlg::OnPrefer)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kOptionsButton, &KxPlanCotesDlg::OnOptions)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kDistinguishCheck, &KxPlanCotesDlg::OnDistinguish)
    .onControl(kxm::BN_CLICKED, KxPlanCotesDlg::kUseMaskCheck, &KxPlanCotesDlg::OnUseMask);

// The corner is copied, so the pointer only has to be valid during construction. The plan and the
// feedback are held by reference and must outlive the dialog.
KxPlanCotesDlg::KxPlanCotesDlg(double lowest, double highest, const QPoint* corner, kxw::Wnd* parent,
                               KxPlanSettings& plan, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_lowest(lowest), m_highest(highest), m_corner(corner ? *corner : QPoint()),
      m_hasCorner(corner != nullptr), m_plan(plan), m_feedback(feedback)
{}

// Defined here because the header only forward-declares KxPaintClickFilter, and the unique_ptr
// needs the complete type to delete it.
KxPlanCotesDlg::~KxPlanCotesDlg() = default;

void KxPlanCotesDlg::LoadSettings()
{
    // Start from fresh defaults so that nothing of an earlier load lingers.
    m_params = KxPlanCotesParams();
    kxplansettingsio::Load(KxServices::Get().GetPersist(), KxPlanCotesParams::kScope,
                           QString::fromUtf16(KxPlanCotesParams::kSection), m_params);
    KxLayers* layers = kxplancotesdlg::Layers();
    // Replaces the stored name by the one the layer table carries. Without a table or a matching
    // layer the stored name stays as it is.
    if (const KxLayer* layer = layers ? layers->GetLayer(m_params.layer, 0) : nullptr)
        m_params.layer = layer->GetName();
}

void KxPlanCotesDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    // Radio values count from zero within their set: depth 0 is heights and 1 depths, steps 0 is
    // step layers and 1 height-independent layers, bottom 0 is top first.
    kxw::DDX_Radio(dx, kHeightsRadio, m_params.depth);
    kxw::DDX_Radio(dx, kStepLayersRadio, m_params.steps);
    kxw::DDX_Text(dx, kRangeText, m_range);
    kxw::DDX_Text(dx, kStepEdit, m_params.step);
    kxw::DDX_Text(dx, kSizeEdit, m_params.size);
    kxw::DDX_Text(dx, kDecimalsEdit, m_params.decimals);
    kxw::DDX_Text(dx, kAngleEdit, m_params.angle);
    kxw::DDX_Check(dx, kPreferCheck, m_params.prior);
    kxw::DDX_Radio(dx, kTopFirstRadio, m_params.bottom);
    kxw::DDX_Check(dx, kDistinguishCheck, m_distinguish);
    kxw::DDX_Check(dx, kUseMaskCheck, m_useMask);
    kxw::DDX_Text(dx, kMaskEdit, m_mask);
}

bool KxPlanCotesDlg::OnInitDialog()
{
    // Holds back OnLayerMode and OnLButtonDown until the controls are filled; OnLayerMode would
    // otherwise read unfilled controls into the members.
    m_ready = false;
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    LoadSettings();
    m_range = kxw::Format(kxplancotesdlg::kRangeFormat, m_lowest, m_highest);
    KxDialog::OnInitDialog();
    KxLayers* layers = kxplancotesdlg::Layers();
    // White stands in as the preview background when there is no layer table.
    m_background = layers ? layers->GetBkColor() : 0xFFFFFF;
    // The returned object is kept in a member for the life of the dialog, since the callback
    // captures this.
    m_pEvents = KxPlanLayerPreview::Watch(*this, kPreview,
                                          [this](QPainter& painter, const QRect& rect) { OnPaint(painter, rect); });
    // These three come from the plan, not from the stored section, so they need the transfer to
    // the controls that follows.
    m_distinguish = m_plan.distinguish[KxPlanSettings::Cotes];
    m_useMask = m_plan.useMask[KxPlanSettings::Cotes];
    m_mask = m_plan.masks[KxPlanSettings::CoteMask];
    UpdateData(false);
    UpdateLayerButton();
    if (auto* spin = GetDlgItemAs<kxw::SpinCtrl>(kDecimalsSpin)) {
        spin->SetRange(0, 6);
        spin->SetPos(m_params.decimals);
    }
    // Must be set before OnLayerMode, which returns at once while it is false. The controls must
    // be filled by then too, because OnLayerMode reads them back.
    m_ready = true;
    OnLayerMode();
    OnPrefer();
    return true;
}

void KxPlanCotesDlg::Enable(int id, bool on)
{
    if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(on);
}

void KxPlanCotesDlg::UpdateLayerButton()
{
    // A single layer can be picked only with height-independent layers and object types not
    // distinguished: steps 1 with distinguish 0 gives true, steps 0 gives false whatever the check
    // box says. OnPaint, OnLButtonDown and OnLayer all rely on this flag, so call this method
    // after changing either value.
    m_preview = !m_distinguish && m_params.steps == 1;
    Enable(kLayerButton, m_preview);
    if (kxw::Wnd* preview = GetDlgItem(kPreview)) preview->Invalidate();
}

void KxPlanCotesDlg::OnPaint(QPainter& painter, const QRect& preview)
{
    // Filled before the test, so that an earlier sample disappears when the preview is switched
    // off.
    painter.fillRect(preview, kxw::GetSysColor(kxw::COLOR_BTNFACE));
    KxLayers* layers = kxplancotesdlg::Layers();
    if (!m_preview || !layers) return;
    layers->UpdatePreview(&painter, preview, m_background, m_params.layer);
}

void KxPlanCotesDlg::OnLButtonDown(kxw::WPARAM, kxw::LPARAM point)
{
    if (!m_ready || !m_preview) return;
    // The low word is x and the high word y. The casts to short keep the sign, so 0xFFFF becomes
    // -1 and not 65535.
    const QPoint at(short(kxw::LoWord(point)), short(kxw::LoWord(point >> 16)));
    if (GetRectOf(kPreview).contains(at)) OnLayer();
}

void KxPlanCotesDlg::OnLayerMode()
{
    if (!m_ready) return;
    // Fetches the newly pressed radio button and also text still being typed, which the transfer
    // back at the end would otherwise overwrite with old values.
    UpdateData(true);
    const bool steps = m_params.steps == 0;
    Enable(kStepEdit, steps);
    Enable(kRangeText, steps);
    Enable(kDistinguishCheck, !steps);
    Enable(kUseMaskCheck, !steps);
    // The mask field needs both the height-independent mode and the use-mask check; OnUseMask and
    // OnOptions apply the same condition.
    Enable(kMaskEdit, !steps && m_useMask);
    UpdateLayerButton();
    UpdateData(false);
}

void KxPlanCotesDlg::OnPrefer()
{
    // Reads just this check box instead of exchanging all fields. The order chosen in
    // m_params.bottom is kept while its two buttons are disabled.
    m_params.prior = IsDlgButtonChecked(kPreferCheck) == 1 ? 1 : 0;
    Enable(kTopFirstRadio, m_params.prior != 0);
    Enable(kBottomFirstRadio, m_params.prior != 0);
}

void KxPlanCotesDlg::OnDistinguish()
{
    m_distinguish = IsDlgButtonChecked(kDistinguishCheck) == 1 ? 1 : 0;
    UpdateLayerButton();
}

void KxPlanCotesDlg::OnUseMask()
{
    m_useMask = IsDlgButtonChecked(kUseMaskCheck) == 1 ? 1 : 0;
    Enable(kMaskEdit, m_useMask && m_params.steps != 0);
}

void KxPlanCotesDlg::OnLayer()
{
    // Both the button and a click into the preview end up here.
    if (!m_preview) return;
    if (KxLayers* layers = kxplancotesdlg::Layers()) layers->UpdateLayer(&m_params.layer, 1, m_feedback);
    // Repaints the preview with the layer name now held in m_params.
    UpdateLayerButton();
}

void KxPlanCotesDlg::OnOptions()
{
    // Saves pending input first, because the transfer back below runs even when the options dialog
    // is cancelled.
    UpdateData(true);
    KxPlanOptionDlg options(this, KxPlanOptionDlg::CotesMode, m_plan, nullptr, nullptr, nullptr);
    // Hands over the values as they stand in this dialog, which may already differ from those in
    // the plan.
    options.SetCallerValues(m_distinguish, m_useMask, &m_mask, 1);
    if (options.DoModal() == IDOK) {
        const KxPlanSettings& chosen = options.Settings();
        // The three values for this dialog go into its members only, and the caller gets them
        // through the getters. Just the plan-wide values are written to m_plan here, so cancelling
        // this dialog later does not take them back.
        m_distinguish = chosen.distinguish[KxPlanSettings::Cotes];
        m_useMask = chosen.useMask[KxPlanSettings::Cotes];
        m_mask = chosen.masks[KxPlanSettings::CoteMask];
        options.WritePlanWide(m_plan);
    }
    // The distinguish flag may have changed, and with it whether a single layer can be picked.
    UpdateLayerButton();
    Enable(kMaskEdit, m_useMask && m_params.steps != 0);
    UpdateData(false);
    if (kxw::Wnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

void KxPlanCotesDlg::OnOK()
{
    UpdateData(true);
    // Saves m_params alone; the distinguish flag, the use-mask flag and the mask stay in their
    // members for the caller to collect after IDOK.
    kxplansettingsio::Save(KxServices::Get().GetPersist(), KxPlanCotesParams::kScope,
                           QString::fromUtf16(KxPlanCotesParams::kSection), m_params, m_feedback);
    EndDialog(IDOK);
}
