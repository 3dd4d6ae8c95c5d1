/*
 * Adjusts both networks, tests them for equal accuracy and congruence and then analyses the
 * displacements, all within one call of OnOK. The wizard's valid mark at kIndex separates a
 * finished analysis from an outstanding one: Reset withdraws it and clears the results when an
 * input of the analysis changes, and OnOK passes straight on while it is set. During a run the
 * same button reads Cancel, and pressing it enters OnOK a second time, which asks whether to
 * abort. The two probability fields are complements, and m_writing keeps their change
 * notifications from triggering each other. The reference point dialog stays open beside the page
 * and holds back a run until it ends.
 */
#include "deformation/ui/KxDeformaPage2.h"

#include "api/KxProject.h"
#include "deformation/KxDeformation.h"
#include "deformation/KxEpochSet.h"
#include "deformation/ui/KxDeformaDialog.h"
#include "wizard/ui/KxPageFeedback.h"
#include "deformation/ui/KxDeformaPage1.h"
#include "list/ui/KxListCtrl.h"
#include "network/KxNetwork.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxNumbers.h"
#include "wizard/ui/KxRefPointDialog.h"

#include <cmath>

KXW_REGISTER_RESOURCES(KxDeformaPage2)
{
    using Page = KxDeformaPage2;
    kxw::Dlg d(Page::kTemplate, u"&Analysis");
    d.font(u"Microsoft Sans Serif", 8).size(217, 186);
    d.placeholder(Page::kList, kxw::Kind::ListView).at(7, 7, 203, 40);
    d.label(-1, u"&Probability (%)").at(7, 54, 80, 8);
    d.edit(Page::kProbability).at(90, 52, 40, 12);
    d.label(-1, u"Error probability (%)").at(7, 68, 80, 8);
    d.edit(Page::kErrorProbability).at(90, 66, 40, 12);
    d.label(-1, u"&Standard error of unit weight (m)?").at(7, 82, 120, 8);
    d.edit(Page::kSigma).at(130, 80, 40, 12);
    d.check(Page::kDiscriminate, u"&Discriminate reference and object points").at(7, 95, 150, 10);
    d.button(Page::kReferencePoints, u"&Reference points...").at(150, 52, 60, 14);
    d.check(Page::kCheckScale, u"&Check scale").at(7, 105, 150, 10);
    d.check(Page::kRetain, u"Retain displacements in the second project").at(7, 115, 203, 10);
    d.label(Page::kAccuracyText, u"").at(7, 126, 203, 16);
    // Three lines: the ready text and the congruence test's result need them.
    d.label(Page::kCongruenceText, u"").at(7, 142, 203, 26);
    // The status line and the bar lie inside the area of the congruence label, which reaches from
    // 142 to 168, so ShowRunning shows them only during a run.
    d.label(Page::kStatus, u"").at(7, 152, 140, 8);
    d.progress(Page::kProgress).at(7, 161, 140, 8);
    d.defButton(IDOK, u"&Next").at(150, 168, 60, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, Page::kColumns, QStringLiteral("Network type  |Title                    |Std.dev.    "));
    r.AddString(module, Page::kNext, QStringLiteral("&Next"));
    r.AddString(module, Page::kCancel, QStringLiteral("Cancel"));
    r.AddString(module, Page::kReady,
                QStringLiteral("Upon pressing 'Next' both participating networks will be adjusted unconstrained and "
                               "then analyzed for significant displacements."));
    r.AddString(module, Page::kAdjustmentI, QStringLiteral("Adjustment I"));
    r.AddString(module, Page::kAdjustmentII, QStringLiteral("Adjustment II"));
    r.AddString(module, Page::kAnalysing, QStringLiteral("Deformation analysis"));
    r.AddString(module, Page::kTitleEdit, QStringLiteral("|Network Title|"));
    r.AddString(module, Page::kProbabilityRange,
                QStringLiteral("Please enter a probability greater than 50% and less than 100%."));
    r.AddString(module, Page::kNoDeformation,
                QStringLiteral("With the given probability of error no point with significant deformations could be "
                               "detected."));
    r.AddString(module, Page::kSigmaTooSmall,
                QStringLiteral("Please provide Sigma Null (a priori) with a sufficient value (e.g. 0.001 m)."));
    r.AddDialog(module, d);
}

// kRetain has no entry here: ticking it leaves a finished analysis valid, and OnOK passes its
// state on without a new run.
KXW_MAP(KxDeformaPage2, KxStepPage)
    .onControl(kxm::EN_CHANGE, KxDeformaPage2::kProbability, &KxDeformaPage2::OnProbabilityChanged)
    .onControl(kxm::EN_CHANGE, KxDeformaPage2::kErrorProbability, &KxDeformaPage2::OnErrorProbabilityChanged)
    .onControl(kxm::EN_CHANGE, KxDeformaPage2::kSigma, &KxDeformaPage2::OnSettingChanged)
    .onControl(kxm::BN_CLICKED, KxDeformaPage2::kDiscriminate, &KxDeformaPage2::OnSettingChanged)
    .onControl(kxm::BN_CLICKED, KxDeformaPage2::kCheckScale, &KxDeformaPage2::OnSettingChanged)
    .onControl(kxm::BN_CLICKED, KxDeformaPage2::kReferencePoints, &KxDeformaPage2::OnReferencePoints)
    .on(kxm::TaskEnded, &KxDeformaPage2::OnReferenceDialogEnded);

KxDeformaPage2::KxDeformaPage2(KxDeformaDialog& wizard) : KxStepPage(kTemplate), m_wizard(wizard) {}

KxDeformaPage2::~KxDeformaPage2()
{
    if (m_list) m_list->DestroyWindow();
}

QString KxDeformaPage2::Complement(double percent)
{
    // A probability of 95 gives an error probability of 5, and 5 gives 95 again, so one function
    // serves both directions. Trimming keeps any padding of the format out of the edit field.
    QString text = QStringLiteral("###.#***");
    SetDouble(100.0 - percent, text);
    return text.trimmed();
}

void KxDeformaPage2::DoDataExchange(kxw::DataExchange& dx)
{
    KxStepPage::DoDataExchange(dx);
    // Writing to an edit field raises EN_CHANGE just as typing does. Without the flag, filling the
    // fields would run the change handlers and Reset would discard a finished analysis.
    m_writing = true;
    kxw::DDX_Text(dx, kProbability, probability);
    kxw::DDX_Text(dx, kErrorProbability, errorProbability);
    kxw::DDX_Text(dx, kSigma, sigma0);
    m_writing = false;
    // The check boxes need no such guard, because setting a tick from code sends no BN_CLICKED.
    kxw::DDX_Check(dx, kDiscriminate, discriminate);
    kxw::DDX_Check(dx, kCheckScale, checkScale);
    kxw::DDX_Check(dx, kRetain, retainDisplacements);
}

bool KxDeformaPage2::OnInitDialog()
{
    LoadINI(QStringLiteral("PROBAB"), &probability);
    LoadINI(QStringLiteral("SIGMA0"), &sigma0);
    LoadINI(2, QStringLiteral("DeformaPage2"));
    // Derived from the loaded probability instead of being loaded itself, so the two fields start
    // as complements. The three ticks start cleared each time.
    errorProbability = Complement(GetDouble(probability));
    discriminate = checkScale = retainDisplacements = 0;
    const bool focus = KxStepPage::OnInitDialog();
    m_list = std::make_unique<KxListCtrl>();
    if (!m_list->Create(kList, this, nullptr)) {
        m_list.reset();
        return focus;
    }
    m_list->SetTitle(kColumns, 1.0);
    m_list->EnableEdit(kTitleEdit, nullptr, 2, 1, 0);
    return focus;
}

bool KxDeformaPage2::OnSetActive()
{
    const bool active = KxStepPage::OnSetActive();
    KxStepDialog* wizard = GetStepDialog();
    // A finished analysis stays on display when the user leaves the page and comes back; only
    // without the valid mark is the page filled anew.
    if (wizard && !wizard->GetValid(kIndex)) Reset();
    return active;
}

void KxDeformaPage2::SetText(unsigned id, const QString& text)
{
    SetDlgItemText(id, text);
}

void KxDeformaPage2::Reset()
{
    KxDeformation* analysis = m_wizard.Deformation();
    // Without the list or the analysis there is nothing to show, and the valid mark is left alone.
    if (!m_list || !analysis) return;
    m_list->DeleteAllItems();
    for (std::int64_t i = 0; i < analysis->GetNetworkCount(); ++i) {
        KxNetwork* network = analysis->GetNetwork(i);
        // Row i is network i of the analysis. Analyse writes its results by row number and OnOK
        // takes the titles back the same way, so the order must stay. The closing bar leaves the
        // third column empty until a run fills it.
        m_list->InsertItem(static_cast<int>(i),
                           KxDeformaPage1::NetworkTypeName(network->GetType()) + u'|' + network->GetTitle() + u'|',
                           reinterpret_cast<std::uintptr_t>(network));
    }
    if (m_list->GetItemCount() > 0) m_list->SetCurSel(0);
    SetText(kAccuracyText, QString());
    SetText(kCongruenceText, kxw::LoadString(kReady));
    if (kxw::Wnd* box = GetDlgItem(kDiscriminate)) box->EnableWindow(analysis->HasReferencePoints());
    // The scale check compares horizontal distances of the own network.
    if (const KxNetwork* own = analysis->GetOwnNetwork())
        if (kxw::Wnd* box = GetDlgItem(kCheckScale)) box->EnableWindow(own->HasObsType(3));
    ShowRunning(false);
    // From here on the next press of the button starts a new analysis instead of passing on.
    if (KxStepDialog* wizard = GetStepDialog()) wizard->SetValid(kIndex, 0, 1);
}

void KxDeformaPage2::ShowRunning(bool running)
{
    for (unsigned id : {kStatus, kProgress})
        if (kxw::Wnd* control = GetDlgItem(id)) control->ShowWindow(running ? kxm::SW_SHOW : kxm::SW_HIDE);
    // The retain box is hidden during a run, so the value OnOK read before the start is still the
    // one that applies at the end.
    if (kxw::Wnd* box = GetDlgItem(kRetain)) box->ShowWindow(running ? kxm::SW_HIDE : kxm::SW_SHOW);
    SetText(IDOK, kxw::LoadString(running ? kCancel : kNext));
}

void KxDeformaPage2::OnProbabilityChanged()
{
    if (m_writing) return;
    const double p = GetDouble(GetDlgItemText(kProbability));
    // While 95 is being typed, the first digit 9 is out of range and leaves the other field alone;
    // 95 then writes 5 there. Reset runs in both cases, because the old results no longer fit the
    // input.
    if (p > 50 && p < 100) {
        m_writing = true;
        SetText(kErrorProbability, Complement(p));
        m_writing = false;
    }
    Reset();
}

void KxDeformaPage2::OnErrorProbabilityChanged()
{
    if (m_writing) return;
    const double e = GetDouble(GetDlgItemText(kErrorProbability));
    // The limits mirror those of the probability: an error probability of 0.5 gives 99.5, while 0
    // and 50 are not carried over.
    if (e > 0 && e < 50) {
        m_writing = true;
        SetText(kProbability, Complement(e));
        m_writing = false;
    }
    Reset();
}

void KxDeformaPage2::OnSettingChanged()
{
    if (!m_writing) Reset();
}

void KxDeformaPage2::OnReferencePoints()
{
    KxDeformation* analysis = m_wizard.Deformation();
    KxNetwork* own = analysis ? analysis->GetOwnNetwork() : nullptr;
    // Only one reference dialog can be open at a time; a further press is ignored.
    if (m_referenceDialog || !own) return;
    int ownEpoch = 0;
    QStringList names;
    std::vector<std::int64_t>& references = analysis->GetReferencePoints(&ownEpoch, &names);
    // A dialog that ended earlier is deleted here at the latest, since its handler has long
    // returned.
    m_endedDialog.reset();
    m_referenceDialog = std::make_unique<KxRefPointDialog>(*own, references, names, this, &m_wizard,
                                                           m_wizard.Feedback());
    m_referenceDialog->SetHelpID(KxRefPointDialog::kHelpId);
}

kxw::LRESULT KxDeformaPage2::OnReferenceDialogEnded()
{
    // A second notification for the same dialog finds the pointer empty and does nothing.
    if (!m_referenceDialog) return 0;
    // The dialog's handler is still on the stack: it is deleted later.
    m_endedDialog = std::move(m_referenceDialog);
    KxDeformation* analysis = m_wizard.Deformation();
    const bool references = analysis && analysis->HasReferencePoints();
    if (kxw::Wnd* box = GetDlgItem(kDiscriminate)) box->EnableWindow(references);
    // Choosing reference points switches the discrimination on. The tick set from code sends no
    // click, so Reset has to be called here for the old results to go.
    if (references) {
        discriminate = 1;
        CheckDlgButton(kDiscriminate, 1);
        Reset();
    }
    if (KxProject* current = m_wizard.Epochs().GetProject(0, 0)) current->LockEdit(1);
    return 0;
}

void KxDeformaPage2::CatchReferencePoint(std::int64_t index)
{
    // A point clicked while no reference dialog is open is ignored.
    if (m_referenceDialog) m_referenceDialog->CatchPoint(index);
}

int KxDeformaPage2::ShowProcess(double percent)
{
    // The bar takes whole steps, so 49.6 shows as 50.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxStepPage::ShowProcess(percent);
}

int KxDeformaPage2::ShowProcess(const QString& text)
{
    SetText(kStatus, text);
    return KxStepPage::ShowProcess(text);
}

bool KxDeformaPage2::Analyse(double percent, double sigma)
{
    KxDeformation& analysis = *m_wizard.Deformation();
    KxPageFeedback progress(m_wizard.Feedback(), *this);
    double ratio = 0;
    ShowProcess(kxw::LoadString(kAdjustmentI));
    // Percent becomes a fraction, 95 giving 0.95. Each stage builds on the one before, and the
    // first that fails ends the run.
    if (!analysis.AdjustFirstEpoch(sigma, percent / 100, &ratio, &progress)) return false;
    m_list->SetItemText(0, 2, FormatDouble(ratio, 3));
    m_list->SetCurSel(1);
    ShowProcess(kxw::LoadString(kAdjustmentII));
    ShowProcess(0.0);
    if (!analysis.AdjustSecondEpoch(sigma, percent / 100, &ratio, &progress)) return false;
    m_list->SetItemText(1, 2, FormatDouble(ratio, 3));
    // Mode 2 separates reference from object points, mode 1 does not. The point list, the
    // congruence test and the displacement analysis must all get the same mode.
    const int mode = discriminate ? 2 : 1;
    ShowProcess(QString());
    ShowProcess(0.0);
    if (!analysis.BuildPointList(mode)) return false;
    QString text;
    // This test takes the error probability, the complement of what the adjustments got: 95
    // percent gives 0.05. Its text is shown before the result is examined, so the finding stays
    // readable after a refusal.
    const int equal = analysis.TestEqualAccuracy(1 - percent / 100, text);
    SetText(kAccuracyText, text);
    if (!equal) return false;
    double total = 0;
    int deformed = 0;
    // total is filled here and passed on to AnalyseDisplacements, so the congruence test has to
    // come first.
    const int congruence = analysis.TestCongruence(&total, mode, text, &deformed, &progress, 0, 100);
    SetText(kCongruenceText, text);
    // The message alone does not end the run; whether it goes on depends on the result of the
    // congruence test.
    if (!deformed) m_wizard.Tell(kTemplate, kNoDeformation);
    if (!congruence) return false;
    ShowProcess(kxw::LoadString(kAnalysing));
    ShowProcess(0.0);
    return analysis.AnalyseDisplacements(total, mode, checkScale != 0, &progress) == 1;
}

void KxDeformaPage2::OnOK()
{
    KxStepDialog* wizard = GetStepDialog();
    // The analysis ran and nothing changed since: only whether to retain its displacements may have.
    if (wizard && wizard->GetValid(kIndex)) {
        UpdateData(true);
        // Retaining can still be switched after the analysis, so the choice is handed over again
        // before moving on.
        m_wizard.Deformation()->SetRetainDisplacements(retainDisplacements != 0);
        KxStepPage::OnOK();
        return;
    }
    // Reached when the button is pressed as Cancel, while the outer OnOK is still inside Analyse.
    // It comes before UpdateData so that the running analysis keeps the values it started with.
    if (IsProcessStarted()) {
        ConfirmAbort(0);
        return;
    }
    if (!m_list || !UpdateData(true)) return;
    // An open reference dialog may still change the points the analysis relies on, so the run
    // waits and the dialog gets the focus.
    if (m_referenceDialog) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        m_referenceDialog->SetFocus();
        return;
    }
    const double percent = GetDouble(probability);
    // Both limits are excluded: 50 and 100 are refused, 50.1 and 99.9 pass.
    if (percent <= 50 || percent >= 100) {
        m_wizard.Tell(kTemplate, kProbabilityRange);
        GotoDlgCtrl(GetDlgItem(kProbability));
        return;
    }
    const double sigma = GetDouble(sigma0);
    if (sigma < 1e-6) {
        m_wizard.Tell(kTemplate, kSigmaTooSmall);
        GotoDlgCtrl(GetDlgItem(kSigma));
        return;
    }
    KxDeformation& analysis = *m_wizard.Deformation();
    // Titles edited in the list reach the networks only here, before the run.
    for (int row = 0; row < 2 && row < m_list->GetItemCount(); ++row)
        analysis.GetNetwork(row)->SetTitle(m_list->GetItemText(row, 1));
    ShowRunning(true);
    SetText(kAccuracyText, QString());
    SetText(kCongruenceText, QString());
    StartProcess(0u);
    m_list->SetCurSel(0);
    // Analyse reports failure by its result, so the clean-up below runs after success, refusal and
    // abort alike.
    const bool done = Analyse(percent, sigma);
    ShowProcess(0.0);
    ShowProcess(QString());
    EndProcess();
    ShowRunning(false);
    // After a failure the texts of the tests stay on the page, and the next press starts a
    // complete new run.
    if (!done) return;
    // Handed to the analysis only after a full success; a failed run leaves the earlier setting in
    // place.
    analysis.SetRetainDisplacements(retainDisplacements != 0);
    m_wizard.NotifyChanged(1, nullptr);
    KxStepPage::OnOK();
}
