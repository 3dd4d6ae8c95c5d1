/*
 * Edits the slope-shading choices of a contour plan and describes the shading mode of the
 * project's first terrain model. The mode is read from the model and never written here; it
 * decides which choices are possible, so initialisation clears the impossible ones in the shared
 * parameters before the controls are shown. Later edits reach those parameters through the data
 * exchange, while the flow-arrow switch and the layer button work on them directly. The
 * description is static, so it can be built without a page, and returns empty text without a
 * model.
 */
#include "plangen/ui/KxShadingPage.h"

#include "api/KxDtm.h"
#include "app/KxCoreServices.h"
#include "objects/KxLayers.h"
#include "coorbase/KxCoorBase.h"
#include "plangen/KxContourKindParams.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessageMap.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

namespace kxshadingpage
{
constexpr unsigned kNote = 10701;
constexpr unsigned kAutomatic = 10702;
constexpr unsigned kClasses = 10703;
constexpr unsigned kHill = 10704;
/// The project's view item of the shading (its size is the contrast).
constexpr unsigned kShadingItem = 11;
// Modes of the view's shading as the model reports them. Zero or less counts as automatic, and
// FormatInfo treats anything other than kByClasses above zero as hill shading.
constexpr int kByClasses = 1;
constexpr int kHillShading = 2;
} // namespace kxshadingpage

KXW_REGISTER_RESOURCES(KxShadingPage)
{
    using P = KxShadingPage;
    using namespace kxw;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxshadingpage::kNote,
                QString::fromUtf8("Die Färbung der geneigten DGM-Dreiecke wird so vorgenommen, wie in der "
                                  "Ansichtssteuerung aktuell eingestellt (DGM-Neigungsschatten)."));
    // The bar splits each text into a heading and a body for FormatInfo; it is never shown. The
    // placeholder types must match the arguments there: a floating-point size for the contrast, an
    // int for the classes.
    r.AddString(module, kxshadingpage::kAutomatic, QString::fromUtf8("Automatisch: |Max. 999 Neigungen (Kontrast=%.1f)."));
    r.AddString(module, kxshadingpage::kClasses, QString::fromUtf8("Nach Klassen: |%d Neigungsklassen."));
    r.AddString(module, kxshadingpage::kHill,
                QString::fromUtf8("Schummerung: |Max. 999 Schattenstufen (Kontrast=%.1f)."));
    // The two labels start empty and are filled in OnInitDialog. The Group flag on the check box
    // ends the radio group, so DDX_Radio counts just the two radios.
    r.AddDialog(module, Dlg(P::kTemplateId, u"Schattierung")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(P::kNoteId, u"").at(7, 7, 200, 24)
                            .label(P::kInfoId, u"").at(7, 35, 200, 9)
                            .radio(P::kWholeId, u"&Dreiecke als Ganzes färben", tpl::Group | tpl::TabStop)
                            .at(7, 52, 200, 10)
                            .radio(P::kSmoothId, u"&Oberfläche (mit Parametern) glätten").at(7, 66, 200, 10)
                            .check(P::kFlowId, u"&Fließpfeile", tpl::Group | tpl::TabStop).at(7, 84, 100, 10)
                            .label(P::kSizeLabelId, u"&Textgröße (mm)").at(19, 100, 80, 8)
                            .edit(P::kSizeId).at(100, 98, 40, 12)
                            .button(P::kLayerId, u"&Layer...").at(7, 118, 55, 14));
}

KXW_MAP(KxShadingPage, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxShadingPage::kFlowId, &KxShadingPage::OnFlow)
    .onControl(kxm::BN_CLICKED, KxShadingPage::kLayerId, &KxShadingPage::OnLayer);

// The page keeps references, so project, parameters and feedback must outlive it. Edits go
// straight into the caller's parameters; there is no private copy to discard.
KxShadingPage::KxShadingPage(KxCoorBase& project, KxContourKindParams& params, KxFeedback& feedback)
    : KxPropertyPage(kTemplateId), m_project(project), m_params(params), m_feedback(feedback)
{}

void KxShadingPage::OnLayer()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!layers) return;
    // The layer is handed over by address, so a change made there lands in the parameters without
    // passing through DoDataExchange.
    layers->UpdateLayer(&m_params.shadingLayer, 1, m_feedback);
    Invalidate();
}

QString KxShadingPage::FormatInfo(KxCoorBase& project, bool prefix)
{
    using namespace kxshadingpage;
    const KxDtm* dtm = project.GetDtm(0);
    if (!dtm) return {};
    const int mode = dtm->GetViewShadingMode();
    const unsigned id = mode <= 0 ? kAutomatic : mode == kByClasses ? kClasses : kHill;
    const QString text = kxw::LoadString(id);
    // With the text "Nach Klassen: |%d Neigungsklassen." section 0 is "Nach Klassen: " and
    // everything after the first bar is the format. Formatting the body alone keeps the heading
    // out of the placeholder handling.
    const QString head = prefix ? text.section(u'|', 0, 0) : QString();
    const QString body = text.section(u'|', 1);
    if (mode == kByClasses) return head + kxw::Format(body, dtm->GetViewShadingClasses());
    return head + kxw::Format(body, project.GetSizeOfItem(kShadingItem));
}

bool KxShadingPage::OnInitDialog()
{
    using namespace kxshadingpage;
    const KxDtm* dtm = m_project.GetDtm(0);
    const int mode = dtm ? dtm->GetViewShadingMode() : 0;
    // Cleared before the base initialisation, so that any transfer to the controls it makes
    // already sees permitted values. Mode 1 loses smoothing but keeps flow arrows, mode 2 the
    // reverse; mode 0 keeps both, and without a model both go.
    if (!dtm || mode == kByClasses) m_params.shade = 0;
    if (!dtm || mode >= kHillShading) m_params.flow = 0;
    const bool result = KxPropertyPage::OnInitDialog();
    if (kxw::Wnd* note = GetDlgItem(kNoteId)) note->SetWindowText(kxw::LoadString(kNote));
    if (kxw::Wnd* info = GetDlgItem(kInfoId)) info->SetWindowText(FormatInfo(m_project, true));
    if (kxw::Wnd* smooth = GetDlgItem(kSmoothId)) smooth->EnableWindow(dtm && mode != kByClasses);
    if (kxw::Wnd* flow = GetDlgItem(kFlowId)) flow->EnableWindow(dtm && mode < kHillShading);
    ShowFlowState();
    return result;
}

void KxShadingPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // The radio index runs from kWholeId: 0 is whole triangles, 1 the smoothed surface. Going
    // through a local int turns any nonzero shade into index 1 and stores an empty selection as 0.
    int smooth = m_params.shade ? 1 : 0;
    kxw::DDX_Radio(dx, kWholeId, smooth);
    m_params.shade = smooth == 1 ? 1 : 0;
    kxw::DDX_Check(dx, kFlowId, m_params.flow);
    kxw::DDX_Text(dx, kSizeId, m_params.arrowTextSize);
}

void KxShadingPage::OnFlow()
{
    // Reads just this box instead of calling UpdateData, so a half-typed text size is not
    // transferred by the click. The parameter must be set before ShowFlowState, which looks at it
    // and not at the box.
    m_params.flow = IsDlgButtonChecked(kFlowId) == 1 ? 1 : 0;
    ShowFlowState();
}

void KxShadingPage::ShowFlowState()
{
    // Hiding does not take the field out of the data exchange, so the text size is kept while the
    // arrows are off.
    for (int id : {kSizeLabelId, kSizeId})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(m_params.flow ? kxm::SW_SHOW : kxm::SW_HIDE);
}
