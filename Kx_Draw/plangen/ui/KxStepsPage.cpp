/*
 * Edits how the height steps of a contour plan are coloured and describes the steps the project's
 * first terrain model currently uses. The rule it keeps is that smoothing goes only with exactly
 * cut steps: initialisation and the two radio handlers clear or release the smoothing box
 * accordingly. All choices live in the caller's parameters, and UpdateData moves them to and from
 * the controls, so the order of transfer and correction matters in each handler. The description
 * depends on the model and project alone and needs no page.
 */
#include "plangen/ui/KxStepsPage.h"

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

namespace kxstepspage
{
constexpr unsigned kNote = 10691;
constexpr unsigned kAutomatic = 10692;
constexpr unsigned kIndividual = 10693;
/// The project's view item of the height steps (its size is the density factor).
constexpr unsigned kStepsItem = 10;
} // namespace kxstepspage

KXW_REGISTER_RESOURCES(KxStepsPage)
{
    using P = KxStepsPage;
    using namespace kxw;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, kxstepspage::kNote,
                QString::fromUtf8("Die Farbabstufung wird so vorgenommen, wie in der Ansichtssteuerung aktuell "
                                  "eingestellt (DGM-Höhenstufen)."));
    // The part before the bar is the heading FormatInfo drops when no prefix is wanted. The
    // automatic text takes two floating-point values, step then density factor; the individual one
    // takes an int.
    r.AddString(module, kxstepspage::kAutomatic,
                QString::fromUtf8("Automatisch: |Höhenstufe %.3f (Dichtefaktor=%.1f)."));
    r.AddString(module, kxstepspage::kIndividual, QString::fromUtf8("Individuell: |%d Höhen und Farbstufen."));
    r.AddDialog(module, Dlg(P::kTemplateId, u"Höhenstufen")
                            .font(u"Microsoft Sans Serif", 8)
                            .label(P::kNoteId, u"").at(7, 7, 200, 24)
                            .label(P::kInfoId, u"").at(7, 35, 200, 9)
                            .radio(P::kWholeId, u"&Dreiecke als Ganzes färben", tpl::Group | tpl::TabStop)
                            .at(7, 52, 200, 10)
                            .radio(P::kExactId, u"&Höhenstufen exakt abgrenzen").at(7, 66, 200, 10)
                            .check(P::kSmoothId, u"&DGM-Oberfläche glätten", tpl::Group | tpl::TabStop).at(19, 80, 188, 10)
                            .button(P::kLayerId, u"&Layer...").at(7, 98, 55, 14));
}

// Both radios need a handler because each changes whether smoothing is available. The smoothing
// box has none; its state is picked up by the next data exchange.
KXW_MAP(KxStepsPage, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxStepsPage::kWholeId, &KxStepsPage::OnWhole)
    .onControl(kxm::BN_CLICKED, KxStepsPage::kExactId, &KxStepsPage::OnExact)
    .onControl(kxm::BN_CLICKED, KxStepsPage::kLayerId, &KxStepsPage::OnLayer);

// Project, parameters and feedback are held by reference and must live as long as the page.
KxStepsPage::KxStepsPage(KxCoorBase& project, KxContourKindParams& params, KxFeedback& feedback)
    : KxPropertyPage(kTemplateId), m_project(project), m_params(params), m_feedback(feedback)
{}

void KxStepsPage::OnLayer()
{
    KxLayers* layers = KxCoreServices::Get().GetLayers();
    if (!layers) return;
    // Passes the address of the layer in the shared parameters, so a new choice needs no data
    // exchange to arrive there.
    layers->UpdateLayer(&m_params.stepsLayer, 1, m_feedback);
    Invalidate();
}

QString KxStepsPage::FormatInfo(KxCoorBase& project, bool prefix)
{
    const KxDtm* dtm = project.GetDtm(0);
    if (!dtm) return {};
    // A negative count stands for automatic steps. Zero is already an individual list and would
    // read "0 Höhen und Farbstufen."
    const std::int64_t steps = dtm->GetGradientStepCount();
    const QString text = kxw::LoadString(steps < 0 ? kxstepspage::kAutomatic : kxstepspage::kIndividual);
    const QString head = prefix ? text.section(u'|', 0, 0) : QString();
    const QString body = text.section(u'|', 1);
    if (steps < 0)
        return head + kxw::Format(body, dtm->GetGradientStep(), project.GetSizeOfItem(kxstepspage::kStepsItem));
    // The count is 64 bits wide but the text has %d, hence the narrowing to int.
    return head + kxw::Format(body, int(steps));
}

bool KxStepsPage::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    if (kxw::Wnd* note = GetDlgItem(kNoteId)) note->SetWindowText(kxw::LoadString(kxstepspage::kNote));
    if (kxw::Wnd* info = GetDlgItem(kInfoId)) info->SetWindowText(FormatInfo(m_project, true));
    // Stored parameters may hold smooth without exact. The correction comes after the base
    // initialisation, so it has to be pushed to the controls explicitly.
    if (!m_params.exact) {
        m_params.smooth = 0;
        UpdateData(false);
    }
    if (kxw::Wnd* smooth = GetDlgItem(kSmoothId)) smooth->EnableWindow(m_params.exact != 0);
    return result;
}

void KxStepsPage::DoDataExchange(kxw::DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    // The radio index is stored as it is: 0 for kWholeId, 1 for kExactId.
    kxw::DDX_Radio(dx, kWholeId, m_params.exact);
    kxw::DDX_Check(dx, kSmoothId, m_params.smooth);
}

void KxStepsPage::OnWhole()
{
    // The order matters: the first transfer stores exact = 0 but also reads the box, which may
    // still be ticked. Clearing smooth before it would be undone; the second transfer then unticks
    // the box.
    UpdateData(true);
    m_params.smooth = 0;
    UpdateData(false);
    if (kxw::Wnd* smooth = GetDlgItem(kSmoothId)) smooth->EnableWindow(false);
}

void KxStepsPage::OnExact()
{
    // Stores exact = 1. The box is released but stays unticked after a change from whole
    // triangles, since OnWhole discarded the earlier smoothing choice.
    UpdateData(true);
    if (kxw::Wnd* smooth = GetDlgItem(kSmoothId)) smooth->EnableWindow(true);
}
