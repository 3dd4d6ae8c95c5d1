/*
 * Runs the prognosis from one action button and lists the weak points it finds. OnStart acts by
 * state: at rest it checks the input, computes and fills the list; during a run the same button
 * asks whether to break off; after a completed run it leads to the next step. Whether the page is
 * calculated is kept in the wizard's step validity, not here, so a change on an earlier page
 * brings back the start layout when this page is next activated. Each state shows and hides its
 * own controls, as some of them share the same place.
 */
#include "wizard/ui/KxPrognosPage2.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsDialog.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxAdjustControls.h"
#include "wizard/ui/KxAdjustFeedback.h"
#include "wizard/ui/KxAdjustPage1.h"
#include "wizard/ui/KxPrognosDialog.h"

namespace kxprognospage2
{
const QString kModule = QStringLiteral("Prognos");

/// The value of a text, false when it is no number.
bool ValueOf(const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    return ok;
}

// Asked for plan and spatial networks only; OnInitDialog leaves the vertical network's row at its
// default.
QString ConfidenceKey(unsigned kind)
{
    return kind == KxNetwork::kPlan ? QStringLiteral("NL07") : QStringLiteral("NR07");
}
} // namespace kxprognospage2

KXW_REGISTER_RESOURCES(KxPrognosPage2)
{
    using Page = KxPrognosPage2;
    kxw::Dlg d(Page::kTemplate, u"&Berechnung");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.group(Page::kInversionGroup, u"Inversion der N-Matrix").at(7, 3, 203, 34);
    d.radio(Page::kMemorySaving, u"&Speichersparend", kxw::tpl::Group).at(15, 13, 120, 10);
    d.radio(Page::kPivoting, u"&Mit Pivotsuche").at(15, 24, 120, 10);
    d.end();
    d.group(Page::kEllipseGroup, u"Fehlerellipsen").at(7, 40, 203, 70);
    d.radio(Page::kStandardEllipse, u"&Standardellipse", kxw::tpl::Group).at(15, 50, 110, 10);
    d.radio(Page::kConfidenceEllipse, u"&Konfidenzellipse mit Niveau (%)").at(15, 61, 120, 10);
    d.end();
    d.edit(Page::kLevel).at(140, 60, 30, 12);
    d.label(Page::kReliability, u"Äußere &Zuverlässigkeit").at(15, 78, 90, 8);
    d.label(Page::kAlphaLabel, u"Alpha (%)").at(15, 92, 40, 8).edit(Page::kAlpha).at(55, 90, 30, 12);
    d.label(Page::kBetaLabel, u"Beta (%)").at(95, 92, 40, 8).edit(Page::kBeta).at(135, 90, 30, 12);
    d.end();
    // The bar and the status text lie where the ellipse choices are (y 51 and 62 against 50 and
    // 61), so the two sets must not be visible together.
    d.progress(Page::kProgress).at(15, 51, 187, 10);
    d.label(Page::kStatus, u"").at(15, 62, 187, 16);
    d.label(Page::kWeakLabel, u"Die folgenden Netzpunkte sind weniger zuverlässig bestimmt").at(7, 111, 203, 16);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 128, 203, 35);
    d.button(Page::kResult, u"&Ergebnis...").at(7, 167, 60, 14);
    d.button(Page::kAction, u"Start").at(150, 167, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxPrognosPage2, KxStepPage)
    .onControl(kxm::BN_CLICKED, KxPrognosPage2::kStandardEllipse, &KxPrognosPage2::OnEllipseKind)
    .onControl(kxm::BN_CLICKED, KxPrognosPage2::kConfidenceEllipse, &KxPrognosPage2::OnEllipseKind)
    .onControl(kxm::BN_CLICKED, KxPrognosPage2::kAction, &KxPrognosPage2::OnStart)
    .onControl(kxm::BN_CLICKED, KxPrognosPage2::kResult, &KxPrognosPage2::OnResult)
    .on(kxm::ListClick, &KxPrognosPage2::OnListClick);

KxPrognosPage2::KxPrognosPage2(KxPrognosDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard)
{
    // The vertical 0.0000 makes DoDataExchange choose ellipse kind 0, so CheckStart does not ask
    // for a level that this network has no field for; the other kinds begin with 95 %.
    m_confidenceRow =
        wizard.Kind() == KxNetwork::kVertical
            ? QStringLiteral("| 0.0000  |Vertrauensniveau fuer Konfidenzellipse                         ")
            : QStringLiteral("| 0.9500  |Vertrauensniveau fuer Konfidenzellipse                         ");
}

KxPrognosPage2::~KxPrognosPage2()
{
    // The window is destroyed while the list object still exists; the unique_ptr frees the object
    // afterwards.
    if (m_list) m_list->DestroyWindow();
}

bool KxPrognosPage2::OnInitDialog()
{
    const unsigned kind = m_wizard.Kind();
    if (kind != KxNetwork::kVertical) LoadINI(kxprognospage2::ConfidenceKey(kind), &m_confidenceRow);
    LoadINI(QStringLiteral("EXTALPHA"), &m_alpha);
    LoadINI(QStringLiteral("EXTBETA"), &m_beta);
    LoadINI(2, KxAdjustPage1::Section(kind));
    KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    // A list that cannot be created is dropped and the page goes on without it. The methods below
    // therefore test m_list, and the calculation itself does not depend on it.
    if (!m_list->Create(kList, this, nullptr, 1)) {
        m_list.reset();
        return false;
    }
    m_list->SetTitle(QStringLiteral("Punktname         |Bemerkung"), 1.0);
    m_list->SetSortModus(0, 2, 1);
    m_list->SetSortModus(1, 3, 1);
    // Called once by hand so that the level field is enabled or disabled to suit the row just
    // loaded.
    OnEllipseKind();
    return false;
}

void KxPrognosPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    if (!dx.m_bSaveAndValidate) {
        // On the way to the controls the row decides: 0.9500 selects the confidence ellipse and
        // shows 95.00, while 0.0000 selects the standard ellipse and keeps the level text, or
        // proposes 95.00 when there is none.
        const double v = GetDouble(KxSettingsDialog::GetKeyEntry(m_confidenceRow, 1, 1));
        m_ellipse = v > 0.01 ? 1 : 0;
        if (v > 0.01)
            m_levelText = QString::asprintf("%.2f", v * 100);
        else if (m_levelText.isEmpty())
            m_levelText = QStringLiteral("95.00");
    }
    kxw::DDX_Radio(dx, kMemorySaving, m_inversion);
    kxw::DDX_Radio(dx, kStandardEllipse, m_ellipse);
    kxw::DDX_Text(dx, kLevel, m_levelText);
    kxw::DDX_Text(dx, kAlpha, m_alpha);
    kxw::DDX_Text(dx, kBeta, m_beta);
    if (!dx.m_bSaveAndValidate) return;
    // One row carries both the choice and the level: a level of 95 is stored as 0.9500, the
    // standard ellipse as 0.0000. Writing anything above 0.01 for the standard ellipse would turn
    // it into a confidence ellipse at the next display.
    const double level = m_ellipse == 1 ? GetDouble(m_levelText) : 0;
    KxSettingsDialog::SetKeyEntry(m_confidenceRow, QString::asprintf("%.4f", level * 0.01), 1, 1);
}

void KxPrognosPage2::OnEllipseKind()
{
    // Until the controls are read, m_ellipse still holds the former choice.
    UpdateData(true);
    KxAdjustControls::Enable(*this, {kLevel}, m_ellipse == 1);
}

bool KxPrognosPage2::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    // A page that is still valid keeps showing its results when the user comes back to it.
    if (!IsCalculated()) ResetCalculation();
    return active;
}

// KxPrognosDialog::OnOK passes OK to the current page, and here it has no effect: the way forward
// is the action button, where OnStart calls the base class's OnOK itself.
void KxPrognosPage2::OnOK() {}

bool KxPrognosPage2::IsCalculated() const
{
    const int index = m_wizard.IndexOf(this);
    // A page that the wizard does not know counts as not calculated.
    return index >= 0 && m_wizard.GetValid(index);
}

void KxPrognosPage2::SetCalculated(bool valid)
{
    const int index = m_wizard.IndexOf(this);
    if (index >= 0) m_wizard.SetValid(index, valid ? 1 : 0, 0);
}

void KxPrognosPage2::ResetCalculation()
{
    SetCalculated(false);
    KxAdjustControls::Show(*this, {kInversionGroup, kMemorySaving, kPivoting}, true);
    KxAdjustControls::Show(*this, {kStatus}, false);
    const bool vertical = m_wizard.Kind() == KxNetwork::kVertical;
    SetDlgItemText(kEllipseGroup, vertical ? QString() : QStringLiteral("Fehlerellipsen"));
    KxAdjustControls::Show(*this, {kStandardEllipse, kConfidenceEllipse, kLevel}, !vertical);
    // A vertical network has no ellipse choice, so the status line, hidden above, takes its place
    // with a prompt.
    if (vertical) {
        KxAdjustControls::Show(*this, {kStatus}, true);
        SetDlgItemText(kStatus, QStringLiteral("Prognose starten..."));
    }
    KxAdjustControls::Show(*this, {kReliability, kAlphaLabel, kAlpha, kBetaLabel, kBeta}, true);
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) {
        bar->SetRange(0, 100);
        bar->SetPos(0);
    }
    KxAdjustControls::Show(*this, {kProgress, kResult, kWeakLabel}, false);
    if (m_list) m_list->ShowWindow(kxm::SW_HIDE);
    SetDlgItemText(kAction, QStringLiteral("Start"));
}

int KxPrognosPage2::ShowProcess(double percent)
{
    // Rounds to the nearest whole step of the range 0 to 100 set by ResetCalculation: 49.5 moves
    // the bar to 50.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(percent + 0.5));
    return KxStepPage::ShowProcess(percent);
}

int KxPrognosPage2::ShowProcess(const QString& text)
{
    SetDlgItemText(kStatus, text);
    return KxStepPage::ShowProcess(text);
}

bool KxPrognosPage2::CheckStart(double& level, double& alpha, double& beta)
{
    using namespace kxprognospage2;
    level = 0;
    // With the standard ellipse the first test fails and level stays 0, which is what Predict then
    // receives. Otherwise ValueOf fills level before it is compared: 50 is accepted, 100 and text
    // that is no number are refused.
    if (m_ellipse == 1 && (!ValueOf(m_levelText, level) || level < 50 || level >= 100)) {
        m_wizard.Feedback().Ask(kModule, kTemplate, 1085, 0,
                                QStringLiteral("Bitte ein Konfidenzniveau zwischen 50 und 100% eingeben."));
        return false;
    }
    // Both values are parsed before the comparisons read them. 0 is accepted for either, 50 for
    // neither.
    if (!ValueOf(m_alpha, alpha) || !ValueOf(m_beta, beta) || alpha < 0 || alpha >= 50 || beta < 0 || beta >= 50) {
        m_wizard.Feedback().Ask(
            kModule, kTemplate, 1085, 0,
            QStringLiteral("Für die äußere Zuverlässigkeit bitte eine Irrtumswahrscheinlichkeit zwischen 0 "
                           "und 50% eingeben."));
        return false;
    }
    return true;
}

void KxPrognosPage2::ShowCalculating()
{
    KxAdjustControls::Show(*this,
                           {kInversionGroup, kMemorySaving, kPivoting, kStandardEllipse, kConfidenceEllipse, kLevel,
                            kReliability, kAlphaLabel, kAlpha, kBetaLabel, kBeta},
                           false);
    // The group box stays visible, because the bar and the status text appear inside it; its title
    // carries the waiting message.
    SetDlgItemText(kEllipseGroup, QStringLiteral("Bitte warten..."));
    KxAdjustControls::Show(*this, {kProgress, kStatus}, true);
    SetDlgItemText(kStatus, QString());
    SetDlgItemText(kAction, QStringLiteral("&Abbrechen"));
}

bool KxPrognosPage2::Calculate(double level, double alpha, double beta, KxFeedback& feedback)
{
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    // The first temporary list is opened ahead of the adjustment and the second ahead of the
    // prediction. Without a report service both are left out and the calculation still runs.
    if (reports) reports->OpenTmpList(1, 0);
    KxNetwork& network = m_wizard.GetNetwork();
    // Only the result 1 counts as success; with any other the weak-point controls stay hidden and
    // nothing is predicted.
    if (m_wizard.Session().RunAdjustment(m_wizard.GetDatumDefects(), m_inversion == 1, nullptr, QString(), feedback) !=
        1)
        return false;
    KxAdjustControls::Show(*this, {kWeakLabel}, true);
    if (m_list) m_list->ShowWindow(kxm::SW_SHOW);
    if (reports) reports->OpenTmpList(2, 0);
    // Alpha and beta go to the network in percent ahead of Predict, whose options carry only the
    // ellipse level.
    network.SetTestLevels(alpha, beta);
    KxNetwork::PredictOptions options;
    options.reports = reports;
    options.level = level;
    options.weakPoints = &m_weak;
    return network.Predict(options, feedback) == 1;
}

void KxPrognosPage2::OnStart()
{
    // A click can arrive here while an earlier call of OnStart is still calculating, so this state
    // is tested first. The inner call only asks the question; the outer one learns the outcome
    // from IsProcessContinuing.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (IsCalculated()) {
        if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->CloseAllTmpLists(1);
        // The base class is called directly, since this page's own OnOK does nothing.
        KxStepPage::OnOK();
        return;
    }
    if (!UpdateData(true)) return;
    double level = 0, alpha = 0, beta = 0;
    if (!CheckStart(level, alpha, beta)) return;
    ShowCalculating();
    StartProcess(0u);
    // Predict is given this vector to fill, so the points of an earlier run have to go first.
    m_weak.clear();
    KxAdjustFeedback feedback(m_wizard, *this);
    // Calculate may succeed although the user broke off near its end, so both must hold, and the
    // question has to come before EndProcess.
    const bool done = Calculate(level, alpha, beta, feedback) && IsProcessContinuing();
    EndProcess();
    // Filled after a failure too, so no lines of an earlier run remain; ResetCalculation then
    // hides the list.
    FillList();
    if (!done) {
        ResetCalculation();
        return;
    }
    ShowCompleted();
}

void KxPrognosPage2::ShowCompleted()
{
    KxAdjustControls::Show(*this, {kProgress, kStatus, kStandardEllipse, kConfidenceEllipse, kLevel}, false);
    KxAdjustControls::Show(*this, {kResult}, true);
    SetDlgItemText(kEllipseGroup, QStringLiteral("Fertig"));
    SetDlgItemText(kAction, QStringLiteral("&Weiter"));
    // From here on the next click on the button leads to the following step, and activating the
    // page again no longer resets it.
    SetCalculated(true);
    m_wizard.NotifyChanged(1, nullptr);
}

void KxPrognosPage2::FillList()
{
    if (!m_list) return;
    m_list->DeleteAllItems();
    const KxNetwork& network = m_wizard.GetNetwork();
    // The key is the store index from GetPointIndex, not w.point itself, because MarkPoint and
    // SelectPoint work with store indexes. The bar character divides the text into the two columns
    // named in the list's title.
    for (const KxNetWeakPoint& w : m_weak)
        m_list->InsertItem(m_list->GetItemCount(),
                           network.GetNetPointName(w.point).trimmed() + u'|' + KxNetPrognosis::Remark(w.weakClass),
                           static_cast<std::uint64_t>(network.GetPointIndex(w.point)));
}

void KxPrognosPage2::OnResult()
{
    if (KxReports* reports = KxCoreServices::Get().GetReports(0)) reports->ShowListReport();
}

bool KxPrognosPage2::SelectPoint(std::int64_t index)
{
    if (!m_list || index < 0) return false;
    const int row = m_list->SeekIndexOfKey(static_cast<std::uint64_t>(index));
    // The view can offer a point that is not among the weak ones; it has no row, and the current
    // selection stays.
    if (row < 0) return false;
    m_list->SetCurSel(row);
    return true;
}

kxw::LRESULT KxPrognosPage2::OnListClick(kxw::ListClick click, kxw::LPARAM)
{
    // Clicks that hit no existing row are ignored, so GetKey is asked only for rows from 0 to the
    // count less one.
    if (!m_list || click.row < 0 || click.row >= m_list->GetItemCount()) return 0;
    m_wizard.MarkPoint(static_cast<std::int64_t>(m_list->GetKey(click.row)));
    return 0;
}
