/*
 * Lets the user choose filter options for sonar points and runs the filter from inside the modal
 * dialog. Settings are loaded into members, moved to and from the controls by the data exchange,
 * and turned into filter options when OK is pressed. The limits stay text until then, so
 * unreadable input is reported here and the dialog stays open. During the run, progress returns
 * through the nested feedback class to the dialog's bar, and a stop travels back as a false
 * result. Settings are saved only after all passes have succeeded.
 */
#include "sonar/ui/KxSonarFilterDialog.h"

#include "app/KxCoreServices.h"
#include "facade/KxDtmSonarFilterDecision.h"
#include "platform/KxCmdUI.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"

#include <cmath>

namespace kxsonarfilterdialog
{
const QString kModule = QStringLiteral("Sonar");
constexpr unsigned kWarning = 1085;
const QString kSection = QStringLiteral("SonarFilterDialog");

QString Text(unsigned id)
{
    // Only the number message has a built-in fallback, so a refused entry is still explained when
    // the string table gives nothing; other ids return what was loaded, even if empty.
    const QString loaded = kxw::LoadString(id);
    return loaded.isEmpty() && id == KxSonarFilterDialog::kNotANumber
               ? QString::fromUtf8("Der Wert „%s“ ist keine Zahl.")
               : loaded;
}
} // namespace kxsonarfilterdialog

/// The feedback of the passes: progress through the dialog's process state (its bar and stop question) and then
/// the dialog's own feedback, which also asks every question.
class KxSonarFilterDialog::Feedback : public KxFeedback
{
public:
    Feedback(KxSonarFilterDialog& dialog, KxFeedback& outer) : m_dialog(dialog), m_outer(outer) {}
    // The dialog is asked first, and a 0 from it ends the expression: the outer feedback is then
    // not told of this percentage and the pass receives false.
    bool Progress(double percent) override { return m_dialog.ShowProcess(percent) != 0 && m_outer.Progress(percent); }
    bool Progress(const QString& text) override { return m_outer.Progress(text); }
    // This override would hide the other Ask overloads of the base, hence the using declaration at
    // the end of the public part.
    std::int64_t Ask(const KxQuestion& question) override { return m_outer.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_outer.Note(module, text); }
    void EndProgress() override { m_outer.EndProgress(); }
    bool Decide(KxDecision& decision) override { return m_outer.Decide(decision); }
    using KxFeedback::Ask;

private:
    KxSonarFilterDialog& m_dialog;
    KxFeedback& m_outer;
};

KXW_REGISTER_RESOURCES(KxSonarFilterDialog)
{
    using namespace kxw::tpl;
    using D = KxSonarFilterDialog;
    kxw::Dlg d(D::kTemplateId, u"Punkte filtern");
    d.font(u"Microsoft Sans Serif", 8).size(270, 150);
    d.check(D::kMinimum, u"&Eliminiere Punkte mit Höhe kleiner als (m)", Group | TabStop).at(7, 7, 190, 10);
    d.edit(D::kMinHeight, QString(), TabStop).at(200, 6, 60, 12);
    d.check(D::kMaximum, u"Eliminiere &Punkte mit Höhe größer als", TabStop).at(7, 22, 190, 10);
    d.edit(D::kMaxHeight, QString(), TabStop).at(200, 21, 60, 12);
    d.check(D::kDistance, u"Eliminiere Punkte bei Überschreitung des &Abstands", TabStop).at(7, 37, 190, 10);
    d.edit(D::kMaxDistance, QString(), TabStop).at(200, 36, 60, 12);
    d.check(D::kSlope, u"Eliminiere bei Überschreitung der &Steigung", TabStop).at(7, 52, 140, 10);
    d.edit(D::kMaxSlope, QString(), TabStop).at(150, 51, 30, 12);
    d.label(-1, u"% und H-Diff").at(183, 53, 45, 8);
    d.edit(D::kMaxHeightDifference, QString(), TabStop).at(230, 51, 30, 12);
    d.check(D::kAveraging, u"&Mittelung der Messpunkte innerhalb eines Abstandes von", TabStop).at(7, 67, 190, 10);
    d.edit(D::kAveragingDistance, QString(), TabStop).at(200, 66, 60, 12);
    d.check(D::kList, u"&Protokoll erstellen", Group | TabStop).at(7, 85, 120, 10);
    d.label(D::kPhase, QString()).at(7, 100, 253, 8);
    d.progress(D::kProgress).at(7, 111, 253, 10);
    // Both buttons share one rectangle. ShowWorking keeps just one of them visible, so a change of
    // position here must be made to both.
    d.defButton(IDOK, u"OK", Group).at(210, 129, 50, 14).button(IDCANCEL, u"Abbrechen").at(210, 129, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    r.AddString(QStringLiteral(KXW_MODULE_NAME), int(D::kNotANumber),
                QString::fromUtf8("Der Wert „%s“ ist keine Zahl."));
}

KXW_MAP(KxSonarFilterDialog, KxDialog)
    .onUpdateUI(KxSonarFilterDialog::kMinHeight, &KxSonarFilterDialog::OnUpdateMinHeight)
    .onUpdateUI(KxSonarFilterDialog::kMaxHeight, &KxSonarFilterDialog::OnUpdateMaxHeight)
    .onUpdateUI(KxSonarFilterDialog::kMaxDistance, &KxSonarFilterDialog::OnUpdateDistance)
    .onUpdateUI(KxSonarFilterDialog::kMaxSlope, &KxSonarFilterDialog::OnUpdateSlope)
    .onUpdateUI(KxSonarFilterDialog::kMaxHeightDifference, &KxSonarFilterDialog::OnUpdateSlope)
    .onUpdateUI(KxSonarFilterDialog::kAveragingDistance, &KxSonarFilterDialog::OnUpdateAveraging)
    .onUpdateUI(IDOK, &KxSonarFilterDialog::OnUpdateOk);

KxSonarFilterDialog::KxSonarFilterDialog(KxProject& project, int slot, KxFeedback& feedback, kxw::Wnd* parent)
    : KxDialog(kTemplateId, parent), m_project(project), m_slot(slot), m_feedback(feedback)
{}

bool KxSonarFilterDialog::OnInitDialog()
{
    // Each call ties a settings key to a member. SaveINI in OnOK names no members, so it depends
    // on these pairs; a new option needs its line here as well as in DoDataExchange.
    LoadINI(QStringLiteral("CHMIN"), &m_minimum);
    LoadINI(QStringLiteral("HMIN"), &m_minHeight);
    LoadINI(QStringLiteral("CHMAX"), &m_maximum);
    LoadINI(QStringLiteral("HMAX"), &m_maxHeight);
    LoadINI(QStringLiteral("CAMAX"), &m_distance);
    LoadINI(QStringLiteral("AMAX"), &m_maxDistance);
    LoadINI(QStringLiteral("CDIFF"), &m_slope);
    LoadINI(QStringLiteral("SMAX"), &m_maxSlope);
    LoadINI(QStringLiteral("HDIF"), &m_maxHeightDifference);
    LoadINI(QStringLiteral("CAMIN"), &m_averaging);
    LoadINI(QStringLiteral("AMIN"), &m_averagingDistance);
    LoadINI(QStringLiteral("LIST"), &m_list);
    LoadINI(2, kxsonarfilterdialog::kSection);
    // The members are loaded before the base initialises, so that an exchange made there shows the
    // stored values and not the defaults.
    KxDialog::OnInitDialog();
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetRange(0, 100);
    // The template creates OK and the cancel button together; this hides the latter and the phase
    // text until a run starts.
    ShowWorking(false);
    return true;
}

void KxSonarFilterDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kMinimum, m_minimum);
    // The limits are exchanged as plain text, which leaves the check of the number to TakeNumber
    // and its own message.
    kxw::DDX_Text(dx, kMinHeight, m_minHeight);
    kxw::DDX_Check(dx, kMaximum, m_maximum);
    kxw::DDX_Text(dx, kMaxHeight, m_maxHeight);
    kxw::DDX_Check(dx, kDistance, m_distance);
    kxw::DDX_Text(dx, kMaxDistance, m_maxDistance);
    kxw::DDX_Check(dx, kSlope, m_slope);
    kxw::DDX_Text(dx, kMaxSlope, m_maxSlope);
    kxw::DDX_Text(dx, kMaxHeightDifference, m_maxHeightDifference);
    kxw::DDX_Check(dx, kAveraging, m_averaging);
    kxw::DDX_Text(dx, kAveragingDistance, m_averagingDistance);
    kxw::DDX_Check(dx, kList, m_list);
}

// ---- Command update -------------------------------------------------------------------------------------------

void KxSonarFilterDialog::OnUpdateMinHeight(kxw::CmdUI* ui)
{
    // Asks the button itself, because m_minimum follows a click only at the next UpdateData. The
    // other update handlers do the same.
    ui->Enable(IsDlgButtonChecked(kMinimum) != 0);
}

void KxSonarFilterDialog::OnUpdateMaxHeight(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kMaximum) != 0);
}

void KxSonarFilterDialog::OnUpdateDistance(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kDistance) != 0);
}

void KxSonarFilterDialog::OnUpdateSlope(kxw::CmdUI* ui)
{
    // Serves two fields, the slope and the height difference, which belong to one tick.
    ui->Enable(IsDlgButtonChecked(kSlope) != 0);
}

void KxSonarFilterDialog::OnUpdateAveraging(kxw::CmdUI* ui)
{
    ui->Enable(IsDlgButtonChecked(kAveraging) != 0);
}

void KxSonarFilterDialog::OnUpdateOk(kxw::CmdUI* ui)
{
    // At least one filter must be ticked. The list option does not count, since it removes or
    // changes no points by itself.
    ui->Enable(IsDlgButtonChecked(kMinimum) || IsDlgButtonChecked(kMaximum) || IsDlgButtonChecked(kDistance) ||
               IsDlgButtonChecked(kSlope) || IsDlgButtonChecked(kAveraging));
}

// ---- Running --------------------------------------------------------------------------------------------------

int KxSonarFilterDialog::ShowProcess(double percent)
{
    // The bar's range is 0 to 100, set in OnInitDialog; 49.6 percent shows as 50.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(static_cast<int>(std::lround(percent)));
    return KxDialog::ShowProcess(percent);
}

bool KxSonarFilterDialog::TakeNumber(int control, const QString& text, double& value)
{
    bool ok = false;
    value = text.trimmed().toDouble(&ok);
    // The text "inf" or "nan" converts without an error, so finiteness is tested separately to
    // keep such limits out of the filter's comparisons.
    if (ok && std::isfinite(value)) return true;
    m_feedback.Ask(kxsonarfilterdialog::kModule, kTemplateId, kxsonarfilterdialog::kWarning, 0,
                   kxw::Format(kxsonarfilterdialog::Text(kNotANumber), text.trimmed()));
    // The focus moves after the message, so the user lands on the field to be corrected.
    if (kxw::Wnd* field = GetDlgItem(control)) GotoDlgCtrl(field);
    return false;
}

bool KxSonarFilterDialog::TakeOptions(KxSonarFilter::Options& options)
{
    options.minimum = m_minimum != 0;
    options.maximum = m_maximum != 0;
    options.distance = m_distance != 0;
    options.slope = m_slope != 0;
    options.averaging = m_averaging != 0;
    options.list = m_list != 0;
    // Either height tick reads both limits. Evaluation stops at the first refused number, so one
    // press of OK brings one message. Limits of filters that are not ticked are not parsed and
    // keep the defaults of Options.
    if ((options.minimum || options.maximum) && (!TakeNumber(kMinHeight, m_minHeight, options.minHeight) ||
                                                 !TakeNumber(kMaxHeight, m_maxHeight, options.maxHeight)))
        return false;
    if (options.distance && !TakeNumber(kMaxDistance, m_maxDistance, options.maxDistance)) return false;
    if (options.slope && (!TakeNumber(kMaxSlope, m_maxSlope, options.maxSlope) ||
                          !TakeNumber(kMaxHeightDifference, m_maxHeightDifference, options.maxHeightDifference)))
        return false;
    return !options.averaging || TakeNumber(kAveragingDistance, m_averagingDistance, options.averagingDistance);
}

void KxSonarFilterDialog::ShowWorking(bool working)
{
    const auto show = [this](int id, bool visible) {
        if (kxw::Wnd* item = GetDlgItem(id)) item->ShowWindow(visible ? kxm::SW_SHOW : kxm::SW_HIDE);
    };
    show(IDOK, !working);
    show(kList, !working);
    show(IDCANCEL, working);
    show(kPhase, working);
    // The bar is cleared on both changes, so a new run starts at zero and a stopped one leaves no
    // partial bar.
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress)) bar->SetPos(0);
}

void KxSonarFilterDialog::ShowPhase(int part)
{
    SetDlgItemText(kPhase, KxSonarFilter::TextPart(KxSonarFilter::kPhases, part));
}

bool KxSonarFilterDialog::RunPasses(KxSonarFilter& filter, KxFeedback& feedback)
{
    // The phase text is set before each pass, as its number selects the part of kPhases to show. A
    // pass that returns false ends the sequence, so points are changed only after marking and
    // listing have both succeeded.
    ShowPhase(0);
    if (!filter.MarkPoints()) return false;
    ShowPhase(1);
    if (!filter.ListResults(KxCoreServices::Get().GetReports(1))) return false;
    ShowPhase(2);
    // A result of 0 counts as not done, and OnOK then keeps the dialog open.
    const bool changed = filter.ChangePoints() != 0;
    feedback.EndProgress();
    return changed;
}

void KxSonarFilterDialog::OnOK()
{
    if (!UpdateData(true)) return;
    KxSonarFilter::Options options;
    if (!TakeOptions(options)) return;
    // Declared before the filter that receives it, so it is destroyed after the filter.
    Feedback feedback(*this, m_feedback);
    KxSonarFilter filter(m_project, m_slot, feedback);
    filter.SetOptions(options);
    StartProcess(0u, 0);
    ShowWorking(true);
    const bool done = RunPasses(filter, feedback);
    // Process state and controls are restored before the result is looked at, so a stopped run
    // also returns to a dialog that can be used again.
    EndProcess(0);
    ShowWorking(false);
    if (!done) return;
    // Reached only after a full run; a refused or stopped one leaves the stored settings as they
    // were.
    SaveINI(1);
    EndDialog(IDOK);
}

bool KxSonarFilterAnswer(KxDtmSonarFilterDecision& decision)
{
    KxSonarFilterDialog dialog(decision.project, decision.slot, KxFeedback::Default());
    // Assigned in both cases, so an earlier value in the decision does not survive a cancelled
    // dialog.
    decision.accepted = dialog.DoModal() == IDOK;
    return decision.accepted;
}
