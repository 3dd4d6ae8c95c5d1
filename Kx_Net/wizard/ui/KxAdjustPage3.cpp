/*
 * Collects the options for error ellipses and external reliability, runs the adjustment with its
 * tests and lists the deweighted observations. The redundancy of the adjusted network steers the
 * page: with none the a-priori sigma applies, with few redundant observations the user may choose,
 * and otherwise the empirical one is taken. CheckStart settles m_confidence and m_sigmaChoice,
 * which Compute then reads, so it has to pass before a run. ResetPage, ShowComputing and
 * ShowCompleted swap controls that share the same area of the template.
 */
#include "wizard/ui/KxAdjustPage3.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "framework/ui/KxNumberField.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsDialog.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustDialog.h"
#include "wizard/ui/KxAdjustPage1.h"

namespace kxadjustpage3
{
/// Fewest redundant observations for which the empirical standard error of unit weight is trusted without asking.
constexpr std::int64_t kTrustedRedundancy = 20;

// The range is half open: for limits 50 and 100, the text "50" passes and "100" does not. The
// value is overwritten even when the check fails, with 0 for text that is no number, so the result
// has to be tested before the value is used.
bool InRange(const QString& text, double lower, double upper, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok && value >= lower && value < upper;
}
} // namespace kxadjustpage3

KXW_REGISTER_RESOURCES(KxAdjustPage3)
{
    using Page = KxAdjustPage3;
    kxw::Dlg d(Page::kTemplate, u"&Beobachtungen");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 203, 68);
    d.group(Page::kQuestionGroup, u"").at(7, 77, 203, 40);
    d.label(Page::kQuestion, u"").at(12, 85, 140, 30);
    d.label(Page::kSigmaLabel, u"Sigma Null").at(155, 85, 50, 8);
    d.dropList(Page::kSigmaChoice).at(155, 95, 50, 40);
    d.end();
    d.group(Page::kStage, u"Fehlerellipsen").at(7, 119, 203, 45);
    d.radio(Page::kStandardEllipse, u"&Standardellipse", kxw::tpl::Group).at(12, 128, 110, 10);
    d.radio(Page::kConfidenceEllipse, u"&Konfidenzellipse mit Niveau (%)").at(12, 139, 120, 10);
    d.end();
    d.edit(Page::kConfidence).at(135, 138, 30, 12);
    d.check(Page::kReliability, u"Äußere &Zuverlässigkeit berechnen").at(12, 151, 105, 10);
    d.label(Page::kAlphaLabel, u"Alpha (%)").at(120, 152, 30, 8).edit(Page::kAlpha).at(150, 150, 18, 12);
    d.label(Page::kBetaLabel, u"Beta (%)").at(170, 152, 20, 8).edit(Page::kBeta).at(190, 150, 18, 12);
    d.end();
    // Lies over the ellipse and reliability options, and the diagram box below has the same
    // position as the reliability box. A control added to this area needs its place in the three
    // methods that switch visibility.
    d.progress(Page::kProgress).at(12, 130, 190, 10);
    d.label(Page::kProgressText, u"").at(12, 142, 190, 16);
    d.button(Page::kResultButton, u"&Ergebnis...").at(7, 167, 60, 14);
    d.check(Page::kSRDiagrams, u"&Diagramme der normierten Verbesserungen (NV)").at(12, 151, 198, 10);
    d.button(Page::kAction, u"Start").at(150, 167, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxAdjustPage3, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxAdjustPage3::kStandardEllipse, &KxAdjustPage3::OnEllipseKind)
    .onControl(kxm::BN_CLICKED, KxAdjustPage3::kConfidenceEllipse, &KxAdjustPage3::OnEllipseKind)
    .onControl(kxm::BN_CLICKED, KxAdjustPage3::kReliability, &KxAdjustPage3::OnExternalReliability)
    .onControl(kxm::BN_CLICKED, KxAdjustRunPage::kAction, &KxAdjustPage3::OnStart)
    .onControl(kxm::BN_CLICKED, KxAdjustPage3::kResultButton, &KxAdjustPage3::OnResult)
    .onControl(kxm::CBN_SELENDOK, KxAdjustPage3::kSigmaChoice, &KxAdjustPage3::OnSelectSigma0);

KxAdjustPage3::KxAdjustPage3(KxAdjustDialog& wizard) : KxAdjustRunPage(wizard, kTemplate)
{
    // OnInitDialog loads no stored row for the vertical network, so this one stands. Its 0.0000
    // makes DoDataExchange select the standard ellipse, and no confidence level is asked for.
    if (IsVertical()) m_confidenceRow = QStringLiteral("| 0.0000  |Vertrauensniveau fuer Konfidenzellipse                         ");
}

KxAdjustPage3::~KxAdjustPage3()
{
    // The list's window is destroyed while the list object still exists; the pointer is null when
    // the page was never initialised or the creation failed.
    if (m_list) m_list->DestroyWindow();
}

bool KxAdjustPage3::IsVertical() const
{
    return m_wizard.Kind() == KxNetwork::kVertical;
}

bool KxAdjustPage3::OnInitDialog()
{
    const unsigned kind = m_wizard.Kind();
    if (kind == KxNetwork::kPlan) LoadINI(QStringLiteral("NL07"), &m_confidenceRow);
    if (kind == KxNetwork::kSpatial) LoadINI(QStringLiteral("NR07"), &m_confidenceRow);
    LoadINI(QStringLiteral("EXTRELIA"), &m_reliability);
    // The plan network keeps its alpha under its own historical key.
    LoadINI(kind == KxNetwork::kPlan ? QStringLiteral("EXTAPLHA") : QStringLiteral("EXTALPHA"), &m_alphaText);
    LoadINI(QStringLiteral("EXTBETA"), &m_betaText);
    // The section name comes from the settings page, so both pages keep their rows in the same
    // place for a given network kind.
    LoadINI(2, KxAdjustPage1::Section(kind));
    KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    // Created after the base initialisation, since it takes the page as its parent. After a
    // failure the pointer is null again, and OnSetActive then refuses to activate the page.
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return false;
    }
    m_list->SetTitle(QStringLiteral("Beobachtung     |Standpunkt      |Zielpunkt       "), 1.0);
    // The order of the entries gives m_sigmaChoice its meaning: 0 is the a-priori value, 1 the
    // empirical one. Compute relies on it when it sets the posterior option.
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kSigmaChoice)) {
        combo->AddString(QStringLiteral("Wie a priori angegeben"));
        combo->AddString(QStringLiteral("Empirisch bestimmt"));
        combo->SetCurSel(m_sigmaChoice);
    }
    KxAdjustControls::Enable(*this, {kSRDiagrams}, false);
    OnEllipseKind();
    OnExternalReliability();
    return false;
}

void KxAdjustPage3::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate) {
        // One row holds both the kind and the level, as a fraction: 0.9500 selects the confidence
        // ellipse and shows "95.00", while 0.0000 selects the standard ellipse. In that case a
        // level already typed stays in the field, and an empty field gets 95.00.
        const double v = KxSettingsDialog::GetKeyEntry(m_confidenceRow, 1, 1).toDouble();
        m_ellipseKind = v > 0.01 ? 1 : 0;
        if (v > 0.01)
            m_confidenceText = QString::asprintf("%.2f", v * 100);
        else if (m_confidenceText.isEmpty())
            m_confidenceText = QStringLiteral("95.00");
    }
    kxw::DDX_Radio(dx, kStandardEllipse, m_ellipseKind);
    kxw::DDX_Text(dx, kConfidence, m_confidenceText);
    kxw::DDX_Check(dx, kReliability, m_reliability);
    kxw::DDX_Text(dx, kAlpha, m_alphaText);
    kxw::DDX_Text(dx, kBeta, m_betaText);
    // A level that is no number keeps the stored one; Start refuses it.
    if (!dx.m_bSaveAndValidate || !KxNumberField::IsNumber(m_confidenceText)) return;
    // The way back: 95 is stored as 0.9500, and the standard ellipse as 0.0000 whatever the field
    // says.
    const double level = m_ellipseKind == 1 ? m_confidenceText.trimmed().toDouble() : 0.0;
    KxSettingsDialog::SetKeyEntry(m_confidenceRow, QString::asprintf("%.4f", level * 0.01), 1, 1);
}

// Zero has two meanings, a network that is not adjusted and one without redundancy. Callers that
// must tell them apart ask for the state as well.
std::int64_t KxAdjustPage3::AdjustedRedundancy() const
{
    if (m_wizard.GetNetwork().GetState() != KxNetwork::kAdjusted) return 0;
    return m_wizard.Session().GetRedundancy();
}

bool KxAdjustPage3::OnSetActive()
{
    if (!KxStepPage::OnSetActive() || !m_list) return false;
    if (!IsPageValid()) ResetPage();
    // Before an adjustment there is no redundancy to judge, so the choices stay as they are.
    if (m_wizard.GetNetwork().GetState() != KxNetwork::kAdjusted) return true;
    const std::int64_t r = AdjustedRedundancy();
    if (r == 0) {
        // Without redundancy there is no empirical variance, which leaves the a-priori sigma and
        // the standard ellipse. The radio button is set along with the member, because the next
        // UpdateData(true) would otherwise read the old kind back from the control.
        m_sigmaChoice = 0;
        m_ellipseKind = 0;
        CheckRadioButton(kStandardEllipse, kConfidenceEllipse, kStandardEllipse);
        KxAdjustControls::Show(*this, {kConfidenceEllipse, kConfidence}, false);
    } else if (r < kxadjustpage3::kTrustedRedundancy) {
        // Just the text is set for a redundancy of 1 to 19; whether the question is visible is
        // decided by UpdateSigma0Choice.
        SetDlgItemText(kQuestion,
                       kxw::Format(QStringLiteral("Wegen der geringen Redundanz des Netzes von %Id ist die empirisch "
                                                  "bestimmte Varianz wenig vertrauenswürdig. Welches Sigma "
                                                  "Null soll für die Konfidenzellipsen gelten?"),
                                   r));
        UpdateSigma0Choice();
    }
    return true;
}

void KxAdjustPage3::ShowQuestion(bool show)
{
    KxAdjustControls::Show(*this, {kQuestionGroup, kQuestion, kSigmaLabel, kSigmaChoice}, show);
}

void KxAdjustPage3::ResetPage()
{
    KxAdjustRunPage::ResetPage();
    if (m_list) m_list->ShowWindow(kxm::SW_HIDE);
    const bool vertical = IsVertical();
    SetDlgItemText(kStage, vertical ? QString() : QStringLiteral("Fehlerellipsen"));
    KxAdjustControls::Show(*this, {kStandardEllipse, kConfidenceEllipse, kConfidence}, !vertical);
    KxAdjustControls::Show(*this, {kReliability}, true);
    KxAdjustControls::Show(*this, {kProgressText}, vertical);
    if (vertical) SetDlgItemText(kProgressText, QStringLiteral("Analyse starten..."));
    // Has to follow the showing of the reliability box, since the alpha and beta fields appear or
    // vanish with its check mark.
    OnExternalReliability();
    m_sigmaChoice = 1;
    const std::int64_t r = AdjustedRedundancy();
    const bool adjusted = m_wizard.GetNetwork().GetState() == KxNetwork::kAdjusted;
    // The state is tested too, because an unadjusted network also reports 0 and is meant to keep
    // the preset 1.
    if (adjusted && r == 0) m_sigmaChoice = 0;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kSigmaChoice)) combo->SetCurSel(m_sigmaChoice);
    ShowQuestion(adjusted && r > 0 && r < kxadjustpage3::kTrustedRedundancy);
    KxAdjustControls::Show(*this, {kResultButton, kSRDiagrams}, false);
}

void KxAdjustPage3::UpdateSigma0Choice()
{
    if (!UpdateData(true)) return;
    const std::int64_t r = AdjustedRedundancy();
    // The question depends on the ellipse kind as well: the member must be fresh from the
    // controls, hence the UpdateData above.
    const bool ask = r > 0 && r < kxadjustpage3::kTrustedRedundancy && m_ellipseKind == 1 && !IsVertical();
    ShowQuestion(ask);
    if (!ask)
        m_sigmaChoice = r > 0 ? 1 : 0;
    else if (!m_userChose)
        m_sigmaChoice = r > 9 ? 1 : 0;
    if (auto* combo = GetDlgItemAs<kxw::ComboBox>(kSigmaChoice)) combo->SetCurSel(m_sigmaChoice);
}

void KxAdjustPage3::OnEllipseKind()
{
    if (!UpdateData(true)) return;
    UpdateSigma0Choice();
    KxAdjustControls::Enable(*this, {kConfidence}, m_ellipseKind == 1);
}

void KxAdjustPage3::OnExternalReliability()
{
    // Asks the control itself, since a click on the box does not update m_reliability before the
    // next exchange.
    const bool on = IsDlgButtonChecked(kReliability) == 1;
    KxAdjustControls::Show(*this, {kAlphaLabel, kAlpha, kBetaLabel, kBeta}, on);
    KxAdjustControls::Enable(*this, {kAlpha, kBeta}, on);
}

void KxAdjustPage3::OnSelectSigma0()
{
    auto* combo = GetDlgItemAs<kxw::ComboBox>(kSigmaChoice);
    // Picking the entry that is already set does not count as a choice, so m_userChose stays unset
    // and the proposal may still follow the redundancy.
    if (!combo || combo->GetCurSel() < 0 || combo->GetCurSel() == m_sigmaChoice) return;
    m_sigmaChoice = combo->GetCurSel();
    m_userChose = 1;
}

void KxAdjustPage3::OnResult()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

// Checks just the fields that count for this run. Letters left in the confidence field under the
// standard ellipse, or in alpha and beta with the reliability switched off, do not hold up Start.
bool KxAdjustPage3::TakeNumbers()
{
    const auto take = [this](unsigned id, QString& text) {
        return KxNumberField::Take(*this, int(id), text, m_wizard.Feedback(), 0, GetTemplateId());
    };
    if (m_ellipseKind == 1 && !IsVertical() && !take(kConfidence, m_confidenceText)) return false;
    return !m_reliability || (take(kAlpha, m_alphaText) && take(kBeta, m_betaText));
}

bool KxAdjustPage3::CheckStart()
{
    if (!TakeNumbers()) return false;
    // Zero stands for the standard ellipse. Otherwise the level goes to the session in percent,
    // such as 95, unlike the stored row with its fraction.
    m_confidence = 0;
    if (m_ellipseKind == 1 && !IsVertical() &&
        !kxadjustpage3::InRange(m_confidenceText, 50, 100, m_confidence)) {
        KxAdjustControls::Refuse(m_wizard, *this, kConfidence,
                                 QStringLiteral("Bitte ein Konfidenzniveau zwischen 50 und 100% eingeben."));
        return false;
    }
    double alpha = 0, beta = 0;
    if (m_reliability && (!kxadjustpage3::InRange(m_alphaText, 0, 50, alpha) ||
                          !kxadjustpage3::InRange(m_betaText, 0, 50, beta))) {
        KxAdjustControls::Refuse(
            m_wizard, *this, kAlpha,
            QStringLiteral("Für die äußere Zuverlässigkeit bitte eine Irrtumswahrscheinlichkeit zwischen 0 "
                           "und 50% eingeben."));
        return false;
    }
    const std::int64_t r = AdjustedRedundancy();
    // The user's pick counts only where the question applies. With a redundancy of 12 and the
    // confidence ellipse a picked 0 is kept; with the standard ellipse the same pick gives way to
    // 1, and without redundancy the choice is 0.
    const int picked = m_sigmaChoice;
    m_sigmaChoice = r == 0 ? 0 : 1;
    if (r > 0 && r < kxadjustpage3::kTrustedRedundancy && m_ellipseKind == 1 && !IsVertical()) m_sigmaChoice = picked;
    return true;
}

void KxAdjustPage3::ShowComputing()
{
    // The options make room for the progress display, which uses the same area.
    KxAdjustControls::Show(*this, {kStandardEllipse, kConfidenceEllipse, kConfidence, kReliability, kAlphaLabel,
                                   kAlpha, kBetaLabel, kBeta},
                           false);
    ShowQuestion(false);
    KxAdjustRunPage::ShowComputing();
}

bool KxAdjustPage3::Compute(KxFeedback& feedback)
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    // The adjustment page writes to temporary list 1 and this run to list 2, so the two reports
    // stay separate.
    if (reports) reports->OpenTmpList(2, 0);
    KxNetwork& network = m_wizard.GetNetwork();
    // The levels are set before the run and regardless of the reliability box; whether the
    // reliability is requested is told by its own option.
    network.SetTestLevels(m_alphaText.trimmed().toDouble(), m_betaText.trimmed().toDouble());
    KxAdjustSession::TestOptions options;
    options.defects = m_wizard.GetDatumFlags();
    options.confidence = m_confidence;
    options.posterior = m_sigmaChoice == 1;
    options.reliability = m_reliability != 0;
    options.reports = reports;
    options.wgs = m_wizard.GetReportWgs();
    const bool done = m_wizard.Session().AdjustAndTest(options, feedback) == 1;
    // The wizard is redrawn whether or not the run succeeded, which is why the result is kept in a
    // variable first.
    m_wizard.Invalidate();
    m_wizard.UpdateWindow();
    return done;
}

void KxAdjustPage3::ShowCompleted()
{
    // Emptied first, or a repeated run would add its observations to those of the last one.
    m_list->DeleteAllItems();
    const KxNetwork& network = m_wizard.GetNetwork();
    if (const KxNetLoop* loop = m_wizard.Session().Loop()) {
        for (const std::int64_t record : loop->DeweightedRecords()) {
            const KxNetObs& obs = network.GetObs(record);
            // A kxNetFixed observation gets an empty target column. Point numbers in the
            // observations count from 1 and the names from 0, so point 1 is looked up at index 0.
            const QString target = obs.type == kxNetFixed ? QString() : network.GetNetPointName(obs.to - 1).trimmed();
            m_list->InsertItem(m_list->GetItemCount(),
                               network.GetObsTypeText(obs.type, false) + u'|' +
                                   network.GetNetPointName(obs.from - 1).trimmed() + u'|' + target,
                               static_cast<std::uint64_t>(record));
        }
    }
    // With the a-priori sigma the list is filled but stays hidden, as ResetPage left it.
    if (m_sigmaChoice == 1) m_list->ShowWindow(kxm::SW_SHOW);
    KxAdjustControls::Show(*this, {kProgress, kProgressText}, false);
    KxAdjustControls::Show(*this, {kResultButton, kSRDiagrams}, true);
    KxAdjustControls::Enable(*this, {kSRDiagrams}, network.CanShowSRDiagram());
    m_wizard.NotifyChanged(1, nullptr);
    // The notice comes last, when the page already shows its finished state.
    if (m_wizard.Session().GetRedundancy() < 1)
        KxAdjustControls::Refuse(m_wizard, *this, 0,
                                 QStringLiteral("Dieses Netz enthält keine überschüssigen Beobachtungen. Die Varianz "
                                                "kann daher nicht empirisch bestimmt werden."),
                                 1060);
}

// Returns 0 without drawing unless the box is checked and the network can show the diagrams; the
// network is asked again here, independently of the enabling in ShowCompleted.
int KxAdjustPage3::ShowSRDiagrams(KxNetSheetTarget& target)
{
    // The box is not kept: it counts only as it stands after the loop of this run.
    if (IsDlgButtonChecked(kSRDiagrams) != 1 || !m_wizard.GetNetwork().CanShowSRDiagram()) return 0;
    return m_wizard.GetNetwork().ShowSRDiagrams(target);
}
