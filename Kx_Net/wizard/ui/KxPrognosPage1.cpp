/*
 * Collects the settings a prognosis starts from and hands them on when Next is pressed. One class
 * serves three templates, so m_kind decides which controls are exchanged and which checks apply.
 * OnInitDialog loads the stored rows and derives the shown values from them before the controls
 * are filled; OnOK goes the other way, from the controls to the rows, the wizard's session and the
 * network. A successful Next also withdraws the validity of the later steps, which makes the
 * calculation page start afresh.
 */
#include "wizard/ui/KxPrognosPage1.h"

#include "api/KxDatum.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "network/KxNetwork.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustPage1.h"
#include "wizard/ui/KxPrognosDialog.h"

#include <QPoint>
#include <QWidget>

namespace kxprognospage1
{
using Page = KxPrognosPage1;

unsigned TemplateOf(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return Page::kVerticalTemplate;
    return kind == KxNetwork::kPlan ? Page::kPlanTemplate : Page::kSpatialTemplate;
}

// Title, sigma and the Next button are common to the three templates. The controls inside the id
// branches exist in that one template only, so code that touches them has to ask for the kind
// first, as DoDataExchange does for kHeightShift.
kxw::Dlg Template(unsigned id)
{
    kxw::Dlg d(id, u"&Einstellungen");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.label(-1, u"&Titel").edit(Page::kTitle);
    d.group(-1, u"Parameter");
    d.label(-1, u"&Standardabweichung der Gewichtseinheit (m)").edit(Page::kSigma);
    d.end();
    if (id == Page::kVerticalTemplate) {
        d.group(-1, u"Datum");
        d.check(Page::kHeightShift, u"&Höhe");
        d.end();
    }
    if (id == Page::kPlanTemplate) {
        d.check(Page::kConstant, u"&Unbekannte: Additionskonstante der Strecken");
        d.radio(Page::kConstantGlobal, u"&Global bestimmen", kxw::tpl::Group)
            .radio(Page::kConstantGroups, u"&Abfragen...")
            .end();
        d.check(Page::kScale, u"Unbekannte: &Maßstab der Strecken");
        d.radio(Page::kScaleGlobal, u"Global bestimmen", kxw::tpl::Group)
            .radio(Page::kScaleGroups, u"Abfragen...")
            .end();
    }
    if (id == Page::kSpatialTemplate) {
        d.group(-1, u"Koordinatensystem");
        d.button(Page::kDefinition, u"&Definition...");
        d.label(Page::kDatumInfo, u"");
        d.end();
    }
    d.defButton(IDOK, u"&Weiter >>");
    return d;
}
} // namespace kxprognospage1

KXW_REGISTER_RESOURCES(KxPrognosPage1)
{
    using namespace kxprognospage1;
    for (const unsigned id : {Page::kVerticalTemplate, Page::kPlanTemplate, Page::kSpatialTemplate})
        r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Template(id));
}

KXW_MAP(KxPrognosPage1, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxPrognosPage1::kConstant, &KxPrognosPage1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, KxPrognosPage1::kScale, &KxPrognosPage1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, KxPrognosPage1::kDefinition, &KxPrognosPage1::OnDefinition);

KxPrognosPage1::KxPrognosPage1(KxPrognosDialog& wizard)
    : KxStepPage(kxprognospage1::TemplateOf(wizard.Kind())), m_wizard(wizard), m_kind(wizard.Kind())
{
    // For the other kinds m_pairs stays empty, and the loops over it in the methods below do
    // nothing.
    if (m_kind != KxNetwork::kPlan) return;
    // The row text serves as default and as storage format: its value field 0.0000 means "nein",
    // so without a stored row the constant is not an additional unknown.
    m_pairs.emplace_back(7, "NL08",
                         QStringLiteral("| 0.0000  |Additionskonstante (0=nein, 1=global, 2=in Gruppen)            "),
                         kConstant, kConstantGlobal);
    m_pairs.emplace_back(8, "NL09",
                         QStringLiteral("| 0.0000  |Massstabskorrektur (0=nein, 1=global, 2=in Gruppen)            "),
                         kScale, kScaleGlobal);
}

bool KxPrognosPage1::OnInitDialog()
{
    KxNetwork& network = m_wizard.GetNetwork();
    m_title = network.GetTitle();
    // The keys are named first and the section is read by LoadINI(2, ...) below; only then do the
    // rows hold the stored values, so everything derived from them must follow that call.
    LoadINI(KxAdjustPage1::SigmaKey(m_kind), &m_sigmaRow);
    for (KxAdjustUnknownPair& pair : m_pairs)
        LoadINI(pair.Key(), pair.Row());
    LoadINI(2, KxAdjustPage1::Section(m_kind));
    // Takes the value field out of the row, which is 0.0010 in the default one.
    m_sigmaText = KxSettingsDialog::GetKeyEntry(m_sigmaRow, 1, 1);
    if (m_kind == KxNetwork::kVertical) {
        // Only the vertical page needs the defects found by the session; plan and spatial networks
        // get theirs from the wizard's datum page.
        m_defects = m_wizard.Session().FindDatumDefects();
        m_heightShift = m_defects.flags[KxNetDatumDefects::kHeightShift] ? 1 : 0;
    }
    // Both unknowns belong to the distances, so the pairs must know whether the network has any.
    const bool distances = network.HasObsType(kxNetDistance);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.InitFromRow(distances);
    // The members must be complete before this call brings them into the controls; UpdateControls
    // comes after it because it works on the finished window.
    KxStepPage::OnInitDialog();
    for (const KxAdjustUnknownPair& pair : m_pairs)
        pair.UpdateControls(*this, distances);
    if (m_kind == KxNetwork::kSpatial) ShowDatumInfo();
    return false;
}

void KxPrognosPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, m_title);
    kxw::DDX_Text(dx, kSigma, m_sigmaText);
    if (m_kind == KxNetwork::kVertical) kxw::DDX_Check(dx, kHeightShift, m_heightShift);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.Exchange(dx);
}

void KxPrognosPage1::OnUnknownCheck()
{
    // The two check boxes share this handler. Each pair reads its own box, so it does not matter
    // which one was clicked.
    const bool distances = m_wizard.GetNetwork().HasObsType(kxNetDistance);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.TakeCheck(*this, distances);
}

KxNetDatumDefects KxPrognosPage1::GetDatumDefects()
{
    // The calculation page asks through the wizard while another page is showing. With a window
    // the current tick is read first; without one the members answer as they stand.
    if (GetSafeHwnd()) UpdateData(true);
    KxNetDatumDefects defects = m_defects;
    // The tick overrides the defect found at the start in both directions.
    if (m_kind == KxNetwork::kVertical) defects.flags[KxNetDatumDefects::kHeightShift] = m_heightShift != 0;
    return defects;
}

void KxPrognosPage1::ShowDatumInfo()
{
    const KxDatum* datum = m_wizard.GetNetwork().GetProject().GetDatum();
    // A missing or invalid datum clears the text, so no earlier description stays on the page.
    if (!datum || !datum->IsValid(1)) {
        SetDlgItemText(kDatumInfo, QString());
        return;
    }
    SetDlgItemText(kDatumInfo, datum->GetInfo(1) + u'\n' + datum->GetInfo(2) + u'\n' + datum->GetInfo(3));
}

void KxPrognosPage1::OnDefinition()
{
    // The query opens 10 pixels inside the page, or at screen position (10, 10) when the page has
    // no widget.
    const QPoint at = GetWidget() ? GetWidget()->mapToGlobal(QPoint(10, 10)) : QPoint(10, 10);
    if (m_wizard.GetNetwork().GetProject().QueryReductions(&at, m_wizard.Feedback())) ShowDatumInfo();
}

bool KxPrognosPage1::NeedsReferenceSystem() const
{
    const KxNetwork& network = m_wizard.GetNetwork();
    std::int64_t baselines = 0;
    // Called for the count only: 2 baselines pass without a reference system, 3 need a valid one.
    network.GetObsBlock(kxNetBaseline, &baselines);
    if (m_kind != KxNetwork::kSpatial || baselines <= 2) return false;
    const KxDatum* datum = network.GetProject().GetDatum();
    return !datum || !datum->IsValid(1);
}

void KxPrognosPage1::OnOK()
{
    // Next stops here even when the definition is confirmed; the user presses it again and the
    // check is repeated with the new datum.
    if (NeedsReferenceSystem()) {
        OnDefinition();
        return;
    }
    if (!UpdateData(true)) return;
    KxSettingsDialog::SetKeyEntry(m_sigmaRow, m_sigmaText, 1, 1);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.Apply(m_wizard.Session());
    const double sigma = GetDouble(m_sigmaText);
    // 0.001 passes, while 0.0000005 is refused: the page stays open and the network keeps its
    // former title and sigma.
    if (sigma < 1e-6) {
        m_wizard.Feedback().Ask(
            QStringLiteral("Prognos"), GetTemplateId(), 1085, 0,
            QStringLiteral("Bitte Sigma Null (a priori) mit einem ausreichenden Wert angeben (z. B. "
                           "0.001 m)."));
        return;
    }
    KxNetwork& network = m_wizard.GetNetwork();
    network.SetTitle(m_title);
    network.SetSigma0(sigma);
    const int index = m_wizard.IndexOf(this);
    // Results computed with the former settings no longer hold, so the following steps lose their
    // validity before the wizard moves on; from page index 0 that begins with step 1.
    if (index >= 0) m_wizard.SetValid(index + 1, 0, 1);
    KxStepPage::OnOK();
}
