// KxPlanDtmLineDlg: template, the stored options, the kinds the model lacks and the layer choice of each kind.

#include "plangen/ui/KxPlanDtmLineDlg.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "plangen/KxPlanSettingsIo.h"
#include "plangen/KxPlanTerrainParams.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

namespace kxplandtmlinedlg
{
// Smallest text height OnOK accepts while triangle numbers are shown: 0.1 passes, 0.05 is refused.
constexpr double kSmallestNumbers = 0.1; ///< mm

KxLayers* Layers()
{
    return KxCoreServices::Get().GetLayers();
}
} // namespace kxplandtmlinedlg

// Lays out one row per kind with check box, layer button and preview. Row i starts at y = 7 + 18 *
// i, so the fifth is at 79 and its button ends at 93, just above the size field at 97. Control ids
// count up from three bases, which lets OnShow and OnLayer recover the row from the id.
KXW_REGISTER_RESOURCES(KxPlanDtmLineDlg)
{
    using namespace kxw::tpl;
    using D = KxPlanDtmLineDlg;
    // The order has to match the indexes of show and layers in the parameters; OnInitDialog relies
    // on 0, 1 and 2 being border, holes and ridges. There must be at least kKinds captions, as the
    // loop reads that many.
    const char16_t* checks[] = {u"&Außengrenze", u"Auss&parungen", u"&Bruchkanten", u"S&onstige", u"Dreiecksnummer"};
    kxw::Dlg dialog(D::kTemplateId, u"DGM-Linien");
    dialog.font(u"Microsoft Sans Serif", 8).size(200, 128);
    for (int i = 0; i < KxPlanDtmLineParams::kKinds; ++i) {
        const int y = 7 + 18 * i;
        dialog.check(D::kFirstCheck + i, checks[i]).at(7, y + 2, 80, 10);
        dialog.button(D::kFirstLayerButton + i, u"&Layer...").at(90, y, 40, 14);
        dialog.picture(D::kFirstPreview + i, kxw::ws::SsBlackFrame).at(134, y, 59, 14);
    }
    dialog.label(D::kSizeLabel, QString::fromUtf8("Schriftgröße (mm)")).at(20, 99, 64, 10);
    dialog.edit(D::kSizeEdit).at(90, 97, 40, 13);
    dialog.defButton(IDOK, u"OK").at(90, 112, 50, 14);
    dialog.button(IDCANCEL, u"Abbrechen").at(143, 112, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

// The last id of each range is derived from kKinds, so the ranges grow with the number of kinds.
KXW_MAP(KxPlanDtmLineDlg, KxDialog)
    .onControlRange(kxm::BN_CLICKED, KxPlanDtmLineDlg::kFirstCheck,
                    KxPlanDtmLineDlg::kFirstCheck + KxPlanDtmLineParams::kKinds - 1, &KxPlanDtmLineDlg::OnShow)
    .onControlRange(kxm::BN_CLICKED, KxPlanDtmLineDlg::kFirstLayerButton,
                    KxPlanDtmLineDlg::kFirstLayerButton + KxPlanDtmLineParams::kKinds - 1, &KxPlanDtmLineDlg::OnLayer);

// The corner is read only here, so the pointer need not outlive the call. A null corner leaves the
// position alone and suits callers that just want the settings.
KxPlanDtmLineDlg::KxPlanDtmLineDlg(KxDtm* dtm, const QPoint* corner, kxw::Wnd* parent, KxFeedback& feedback)
    : KxDialog(kTemplateId, parent), m_pDtm(dtm), m_corner(corner ? *corner : QPoint()), m_hasCorner(corner != nullptr),
      m_feedback(feedback)
{}

KxPlanDtmLineDlg::~KxPlanDtmLineDlg() = default;

// Loads once per object. Callers may load before using Params, and OnInitDialog calls this again;
// the flag keeps that second call from overwriting the options.
void KxPlanDtmLineDlg::LoadSettings()
{
    if (m_loaded) return;
    m_loaded = true;
    m_params = KxPlanDtmLineParams();
    kxplansettingsio::Load(KxServices::Get().GetPersist(), KxPlanDtmLineParams::kScope,
                           QString::fromUtf16(KxPlanDtmLineParams::kSection), m_params);
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    // Each stored layer name is passed through TableLayerName with the current layer table before
    // anyone sees it.
    for (QString& name : m_params.layers)
        name = kxplanterrain::TableLayerName(name, layers);
}

// Returns the triangle number height and copies out layers and flags. LoadSettings has to come
// first, otherwise these are not the stored options.
double KxPlanDtmLineDlg::GetSettings(std::array<QString, KxPlanDtmLineParams::kKinds>& layers,
                                     std::array<int, KxPlanDtmLineParams::kKinds>& show) const
{
    layers = m_params.layers;
    show = m_params.show;
    return m_params.TriangleHeight();
}

bool KxPlanDtmLineDlg::OnInitDialog()
{
    if (m_hasCorner) SetTopLeft(m_corner.x(), m_corner.y(), nullptr);
    // The stored options must be in m_params before the controls are set and enabled from them.
    LoadSettings();
    KxDialog::OnInitDialog();
    // Without a model each kind counts as present, so nothing is cleared. The other lines and the
    // triangle numbers are not tested against the model.
    ClearMissingKind(0, !m_pDtm || m_pDtm->HasBorder());
    ClearMissingKind(1, !m_pDtm || m_pDtm->HasHoles());
    ClearMissingKind(2, !m_pDtm || m_pDtm->HasRidges());
    UpdateControls();
    return true;
}

// Clears the flag and the check box together, because UpdateControls goes by the flag while
// DoDataExchange works with the control. If only one changed, the two would disagree.
void KxPlanDtmLineDlg::ClearMissingKind(int index, bool present)
{
    if (present) return;
    m_params.show[std::size_t(index)] = 0;
    if (auto* check = dynamic_cast<kxw::Button*>(GetDlgItem(kFirstCheck + index))) {
        check->SetCheck(0);
        check->EnableWindow(false);
    }
}

void KxPlanDtmLineDlg::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    for (int i = 0; i < KxPlanDtmLineParams::kKinds; ++i)
        kxw::DDX_Check(dx, kFirstCheck + i, m_params.show[std::size_t(i)]);
    // The size is exchanged as text; OnOK converts it to a number for its check.
    kxw::DDX_Text(dx, kSizeEdit, m_params.triangleSize);
}

void KxPlanDtmLineDlg::UpdateControls()
{
    for (int i = 0; i < KxPlanDtmLineParams::kKinds; ++i) {
        const bool shown = m_params.show[std::size_t(i)] != 0;
        if (kxw::Wnd* button = GetDlgItem(kFirstLayerButton + i)) button->EnableWindow(shown);
        if (kxw::Wnd* preview = GetDlgItem(kFirstPreview + i)) {
            // The preview receives the layer name as its window text, empty for a kind that is not
            // shown, and is then invalidated so that it repaints.
            preview->SetWindowText(shown ? m_params.layers[std::size_t(i)] : QString());
            preview->Invalidate();
        }
    }
    const bool numbers = m_params.show[KxPlanDtmLineParams::kTriangles] != 0;
    for (int id : {kSizeLabel, kSizeEdit})
        if (kxw::Wnd* control = GetDlgItem(id)) control->EnableWindow(numbers);
}

// Reads just the clicked box instead of exchanging all data, so a half-typed size is left alone
// until OK.
void KxPlanDtmLineDlg::OnShow(unsigned id)
{
    const int index = int(id) - kFirstCheck;
    if (auto* check = dynamic_cast<kxw::Button*>(GetDlgItem(int(id))))
        m_params.show[std::size_t(index)] = check->GetCheck() ? 1 : 0;
    UpdateControls();
}

void KxPlanDtmLineDlg::OnLayer(unsigned id)
{
    const int index = int(id) - kFirstLayerButton;
    // UpdateLayer gets a pointer to this one name, so a new choice lands directly in m_params and
    // UpdateControls can show it. Without a layer table the name stays as it is.
    if (KxLayers* layers = kxplandtmlinedlg::Layers())
        layers->UpdateLayer(&m_params.layers[std::size_t(index)], 1, m_feedback);
    UpdateControls();
}

// Fetches the controls first, then checks, saves and closes, so refused input is neither stored
// nor ends the dialog. The size is checked only while triangle numbers are shown; a small value in
// the greyed field cannot block OK.
void KxPlanDtmLineDlg::OnOK()
{
    if (!UpdateData(true)) return;
    if (m_params.show[KxPlanDtmLineParams::kTriangles] &&
        GetDouble(m_params.triangleSize) < kxplandtmlinedlg::kSmallestNumbers) {
        // Puts the focus on the size field and leaves the dialog open for a new value.
        GotoDlgCtrl(GetDlgItem(kSizeEdit));
        return;
    }
    kxplansettingsio::Save(KxServices::Get().GetPersist(), KxPlanDtmLineParams::kScope,
                           QString::fromUtf16(KxPlanDtmLineParams::kSection), m_params, m_feedback);
    EndDialog(IDOK);
}
