/*
 * Carries the settings of the adjustment from their stored rows through the dialog to the network
 * and the session. The network kind, fixed at construction, selects one of three templates, so
 * code that exchanges controls of one kind has to branch on it just as the template does.
 * OnInitDialog loads the rows and derives the field texts before the base class initialises the
 * dialog. Next runs the other way: it takes the fields, rewrites the rows, checks the ranges and
 * then hands the values over. The two spatial flags take their own path and are handed over when
 * the page is left.
 */
#include "wizard/ui/KxAdjustPage1.h"

#include "adjust/ui/KxMatOutDialog.h"
#include "api/KxDatum.h"
#include "api/KxNetObs.h"
#include "api/KxProject.h"
#include "framework/ui/KxNumberField.h"
#include "network/KxNetwork.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsDialog.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"

#include <QPoint>
#include <QWidget>
#include <utility>

namespace kxadjustpage1
{
using Page = KxAdjustPage1;

// A free function of the kind because the constructor needs it for the base class, before m_kind
// is initialised. A kind that is neither vertical nor plan falls through to the spatial template;
// Section and SigmaKey fall through the same way and have to stay in step with it.
unsigned TemplateOf(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return Page::kVerticalTemplate;
    return kind == KxNetwork::kPlan ? Page::kPlanTemplate : Page::kSpatialTemplate;
}

/// The title and the three parameter edits that every settings page has.
void AddParameters(kxw::Dlg& d)
{
    d.label(-1, u"&Titel").edit(Page::kTitle);
    d.group(-1, u"Parameter");
    d.label(-1, u"&Standardabweichung der Gewichtseinheit (m)").edit(Page::kSigma);
    d.label(-1, u"Signifikanzniveau des Chi-Quadrat-Tests (%)").edit(Page::kChiLevel);
    // The critical value needs an id of its own since OnChangeErrorProbability rewrites it; the
    // 3.29 stands just until OnInitDialog makes that call.
    d.label(-1, u"&Irrtumswahrscheinlichkeit des Baarda-Tests (%)").edit(Page::kBaarda).label(Page::kCritical, u"3.29");
    d.end();
}

kxw::Dlg Template(unsigned id)
{
    kxw::Dlg d(id, u"&Einstellungen");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    AddParameters(d);
    if (id == Page::kPlanTemplate) {
        d.check(Page::kConstant, u"&Unbekannte: Additionskonstante der Strecken");
        // The Group flag on the first button of each pair keeps the two choices apart, so that
        // picking an option for the scale leaves the one for the constant alone.
        d.radio(Page::kConstantGlobal, u"&Global bestimmen", kxw::tpl::Group)
            .radio(Page::kConstantGroups, u"&Abfragen...")
            .end();
        d.check(Page::kScale, u"Unbekannte: &Maßstab der Strecken");
        d.radio(Page::kScaleGlobal, u"Global bestimmen", kxw::tpl::Group)
            .radio(Page::kScaleGroups, u"Abfragen...")
            .end();
    }
    // DoDataExchange exchanges this box under the same condition; a change here has to be made
    // there too.
    if (id != Page::kSpatialTemplate) d.check(Page::kEquationOutput, u"Netzgleichungen in &Datei ausgeben");
    if (id == Page::kSpatialTemplate) {
        d.group(-1, u"Koordinatensystem");
        d.button(Page::kDefinition, u"&Definition...");
        d.label(Page::kDatumInfo, u"");
        d.check(Page::kReportWgs, u"WGS-Koordinaten &protokollieren").check(Page::kUseGeoid, u"&Geoid anbringen");
        d.end();
    }
    d.defButton(IDOK, u"&Weiter >>");
    return d;
}
} // namespace kxadjustpage1

KXW_REGISTER_RESOURCES(KxAdjustPage1)
{
    using namespace kxadjustpage1;
    for (const unsigned id : {Page::kVerticalTemplate, Page::kPlanTemplate, Page::kSpatialTemplate}) {
        r.AddDialog(QStringLiteral(KXW_MODULE_NAME), Template(id));
    }
}

KXW_MAP(KxAdjustPage1, KxStepPage)
    .onControl(kxm::EN_CHANGE, KxAdjustPage1::kBaarda, &KxAdjustPage1::OnChangeErrorProbability)
    .onControl(kxm::BN_CLICKED, KxAdjustPage1::kConstant, &KxAdjustPage1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, KxAdjustPage1::kScale, &KxAdjustPage1::OnUnknownCheck)
    .onControl(kxm::BN_CLICKED, KxAdjustPage1::kDefinition, &KxAdjustPage1::OnDefinition);

KxAdjustPage1::KxAdjustPage1(KxAdjustDialog& wizard)
    : KxStepPage(kxadjustpage1::TemplateOf(wizard.Kind())), m_wizard(wizard), m_kind(wizard.Kind())
{
    // For the other kinds m_pairs stays empty, which turns the loops over it into no-ops, so those
    // loops need no test of the kind.
    if (m_kind != KxNetwork::kPlan) return;
    // The value field of both default rows is 0.0000, which by the row's own legend means that the
    // unknown is not determined.
    const QString constant =
        QStringLiteral("| 0.0000  |Additionskonstante (0=nein, 1=global, 2=in Gruppen)            ");
    const QString scale = QStringLiteral("| 0.0000  |Massstabskorrektur (0=nein, 1=global, 2=in Gruppen)            ");
    m_pairs.emplace_back(7, "NL08", constant, kConstant, kConstantGlobal);
    m_pairs.emplace_back(8, "NL09", scale, kScale, kScaleGlobal);
}

QString KxAdjustPage1::Section(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return QStringLiteral("NH:NETZ-Höhe");
    return kind == KxNetwork::kPlan ? QStringLiteral("NL:NETZ-Lage") : QStringLiteral("NR:NETZ-Raum");
}

QString KxAdjustPage1::SigmaKey(unsigned kind)
{
    if (kind == KxNetwork::kVertical) return QStringLiteral("NH01");
    return kind == KxNetwork::kPlan ? QStringLiteral("NL01") : QStringLiteral("NR01");
}

bool KxAdjustPage1::HasDistances() const
{
    return m_wizard.GetNetwork().HasObsType(kxNetDistance);
}

bool KxAdjustPage1::OnInitDialog()
{
    KxNetwork& network = m_wizard.GetNetwork();
    m_title = network.GetTitle();
    m_equationOutput = 0;
    LoadINI(SigmaKey(m_kind), &m_sigmaRow);
    LoadINI(QStringLiteral("CHILEVEL"), &m_chiLevel);
    LoadINI(QStringLiteral("BAARDA"), &m_baarda);
    for (KxAdjustUnknownPair& pair : m_pairs)
        LoadINI(pair.Key(), pair.Row());
    if (m_kind == KxNetwork::kSpatial) {
        LoadINI(QStringLiteral("LISTWGS"), &m_reportWgs);
        LoadINI(QStringLiteral("USEGEOID"), &m_useGeoid);
    }
    LoadINI(2, Section(m_kind));
    // The field selected by 1, 1 is the one OnOK writes with SetKeyEntry, so a sigma entered there
    // comes back here. It has to be read after the section call above, which completes the
    // loading.
    m_sigmaText = KxSettingsDialog::GetKeyEntry(m_sigmaRow, 1, 1);
    if (m_kind == KxNetwork::kVertical) m_defects = m_wizard.Session().FindDatumDefects();
    const bool distances = HasDistances();
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.InitFromRow(distances);
    const bool baselines = network.HasObsType(kxNetBaseline);
    // Cleared before the base initialisation, so that the box, which is disabled further down,
    // does not stay checked and OnKillActive does not pass on a report that has no baselines.
    if (m_kind == KxNetwork::kSpatial && !baselines) m_reportWgs = 0;
    KxStepPage::OnInitDialog();
    OnChangeErrorProbability();
    for (const KxAdjustUnknownPair& pair : m_pairs)
        pair.UpdateControls(*this, distances);
    if (m_kind == KxNetwork::kSpatial) {
        KxAdjustControls::Enable(*this, {kReportWgs}, baselines);
        ShowDatumInfo();
    }
    return false;
}

void KxAdjustPage1::ShowDatumInfo()
{
    const KxDatum* datum = m_wizard.GetNetwork().GetProject().GetDatum();
    if (!datum || !datum->IsValid(1)) {
        SetDlgItemText(kDatumInfo, QString());
        return;
    }
    SetDlgItemText(kDatumInfo, datum->GetInfo(1) + u'\n' + datum->GetInfo(2) + u'\n' + datum->GetInfo(3));
    KxAdjustControls::Enable(*this, {kUseGeoid}, datum->IsValidGeoid());
}

// Serves the button and also OnOK, which calls it when the reference system is missing. The dialog
// is placed 10 pixels inside the page, or at (10, 10) when the page has no widget.
void KxAdjustPage1::OnDefinition()
{
    const QPoint at = GetWidget() ? GetWidget()->mapToGlobal(QPoint(10, 10)) : QPoint(10, 10);
    if (m_wizard.GetNetwork().GetProject().QueryReductions(&at, m_wizard.Feedback())) ShowDatumInfo();
}

// Three baseline records are the threshold: with 2 the answer is false even without a datum, with
// 3 it is true unless the project's datum passes IsValid(1).
bool KxAdjustPage1::NeedsReferenceSystem() const
{
    const KxNetwork& network = m_wizard.GetNetwork();
    std::int64_t baselines = 0;
    network.GetObsBlock(kxNetBaseline, &baselines);
    if (m_kind != KxNetwork::kSpatial || baselines < 3) return false;
    const KxDatum* datum = network.GetProject().GetDatum();
    return !datum || !datum->IsValid(1);
}

void KxAdjustPage1::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    kxw::DDX_Text(dx, kTitle, m_title);
    kxw::DDX_Text(dx, kSigma, m_sigmaText);
    kxw::DDX_Text(dx, kChiLevel, m_chiLevel);
    kxw::DDX_Text(dx, kBaarda, m_baarda);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.Exchange(dx);
    if (m_kind != KxNetwork::kSpatial) {
        kxw::DDX_Check(dx, kEquationOutput, m_equationOutput);
        return;
    }
    kxw::DDX_Check(dx, kReportWgs, m_reportWgs);
    kxw::DDX_Check(dx, kUseGeoid, m_useGeoid);
}

void KxAdjustPage1::OnChangeErrorProbability()
{
    double k = 0;
    // Reads the control and not m_baarda, because while the user types the member still holds the
    // text of the last exchange.
    const bool valid = KxAdjustSession::CriticalValue(GetDlgItemText(kBaarda), k);
    SetDlgItemText(kCritical, valid ? QString::asprintf("%.2f", k) : QString());
}

void KxAdjustPage1::OnUnknownCheck()
{
    const bool distances = HasDistances();
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.TakeCheck(*this, distances);
}

bool KxAdjustPage1::TakeNumbers()
{
    for (const auto& [id, text] : {std::pair{kSigma, &m_sigmaText}, std::pair{kChiLevel, &m_chiLevel},
                                   std::pair{kBaarda, &m_baarda}})
        if (!KxNumberField::Take(*this, int(id), *text, m_wizard.Feedback(), 0, GetTemplateId())) return false;
    return true;
}

// The three outputs are filled one after the other, so after a false return they are incomplete
// and must not be used. Level stays in percent here, with both limits 0.01 and 49 accepted.
bool KxAdjustPage1::CheckValues(double& sigma, double& level, double& k)
{
    sigma = GetDouble(m_sigmaText);
    if (sigma < 1e-6) {
        KxAdjustControls::Refuse(m_wizard, *this, kSigma,
                                 QStringLiteral("Bitte Sigma Null (a priori) mit einem passenden Wert angeben (z. B. "
                                                "0.001 m)."));
        return false;
    }
    bool ok = false;
    level = m_chiLevel.trimmed().toDouble(&ok);
    if (!ok || level < 0.01 || level > 49) {
        KxAdjustControls::Refuse(m_wizard, *this, kChiLevel,
                                 QStringLiteral("Bitte ein Signifikanzniveau zwischen 0.01% und 49% angeben (z. B. "
                                                "5%)."));
        return false;
    }
    // The label's text comes from the same function, so a probability is accepted here exactly
    // when the label can show a critical value for it.
    if (!KxAdjustSession::CriticalValue(m_baarda, k)) {
        KxAdjustControls::Refuse(
            m_wizard, *this, kBaarda,
            QStringLiteral("Bitte eine Irrtumswahrscheinlichkeit über 0% und unter 200% angeben (z. B. "
                           "0.1%)."));
        return false;
    }
    return true;
}

void KxAdjustPage1::OnOK()
{
    if (NeedsReferenceSystem()) {
        // The definition does not continue to the next page by itself: the user presses Next
        // again, and the condition is then tested anew.
        OnDefinition();
        return;
    }
    // Letters are refused before anything is written into the rows or handed to the network.
    if (!TakeNumbers() || !UpdateData(true)) return;
    KxSettingsDialog::SetKeyEntry(m_sigmaRow, m_sigmaText, 1, 1);
    for (KxAdjustUnknownPair& pair : m_pairs)
        pair.Apply(m_wizard.Session());
    double sigma = 0, level = 0, k = 0;
    if (!CheckValues(sigma, level, k)) return;
    if (!AskMatrixOutput()) return;
    // From here on nothing can be refused any more by this page's checks. Title, sigma and both
    // test values wait until the ranges and the matrix dialog have passed, so a refusal or a
    // cancelled dialog leaves the earlier ones in force. The level changes from percent to a
    // fraction, 5.00 becoming 0.05, while k is already the critical value.
    KxNetwork& network = m_wizard.GetNetwork();
    network.SetTitle(m_title);
    network.SetSigma0(sigma);
    m_wizard.Session().SetGlobalTestLevel(level / 100);
    m_wizard.Session().SetSnoopingThreshold(k);
    KxStepPage::OnOK();
}

bool KxAdjustPage1::AskMatrixOutput()
{
    // Emptied first, so that the choice of an earlier pass does not survive when the box is now
    // unchecked or the dialog is cancelled.
    m_wizard.SetMatrixOutput(MATOUTPARAMS(), QString());
    if (!m_equationOutput) return true;
    const KxNetwork& network = m_wizard.GetNetwork();
    KxMatOutDialog dialog(network.GetCount(6), network.GetFileName(), this);
    if (dialog.DoModal() != IDOK) return false;
    MATOUTPARAMS choice;
    const QString file = dialog.GetOptions(choice);
    m_wizard.SetMatrixOutput(choice, file);
    return true;
}

bool KxAdjustPage1::OnKillActive()
{
    const bool left = KxStepPage::OnKillActive();
    // The flags follow the leaving of the page and not the checks of OnOK; when the base class
    // refuses to leave, the network and the wizard keep their former flags.
    if (left && m_kind == KxNetwork::kSpatial) {
        m_wizard.GetNetwork().SetUseGeoid(m_useGeoid != 0);
        m_wizard.SetReportWgs(m_reportWgs != 0);
    }
    return left;
}
