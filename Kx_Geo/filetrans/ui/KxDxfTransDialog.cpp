/*
 * Lets the user choose DXF files or a batch file together with a transformation, checks the choice
 * and runs it. The transformation itself is set in the embedded panel, which the dialog asks for
 * systems, parameters and height mode. OnOK leads the way: panel check, check of the files, set-up
 * of the file transformation, RunFiles over the entries, then list and result message. The batch
 * switch decides throughout which file name is shown, picked and checked. Each change in the
 * panel's height settings has to pass through UpdateHeightsBox, since the run takes its height
 * mode from that box.
 */
#include "filetrans/ui/KxDxfTransDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "filetrans/KxDxfFileDecision.h"
#include "filetrans/KxDxfFileTrans.h"
#include "filetrans/ui/KxProcessBarFeedback.h"
#include "filetrans/ui/KxTransPanel.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <QFileInfo>

namespace kxdxftransdialog
{
const QString kModule = QStringLiteral("AllTran");
const QString kSection = QStringLiteral("DxfTransDialog");
const QString kFilter = QStringLiteral("DXF-Datei (*.DXF)|*.DXF||");
const QString kBatchFilter = QStringLiteral("BAT-Datei|*.BAT||");

// Gives -1 for a path that is no file, so a test for more than 0 covers missing and empty files
// together.
qint64 SizeOf(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() ? info.size() : -1;
}
} // namespace kxdxftransdialog

KXW_REGISTER_RESOURCES(KxDxfTransDialog)
{
    using D = KxDxfTransDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    kxw::Dlg d(D::kTemplate, u"Transformation von DXF Dateien");
    d.font(u"Microsoft Sans Serif", 8);
    KxTransPanel::AddControls(d);
    d.radio(D::kSingle, u"&Einzeldatei", kxw::tpl::Group | kxw::tpl::TabStop).radio(D::kBatch, u"&Stapel");
    d.edit(D::kInput, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).button(D::kInputButton, u">>");
    d.edit(D::kOutput, QString(), kxw::tpl::Style(kxw::ws::EsReadOnly)).button(D::kOutputButton, u">>");
    d.check(D::kChangeHeights, u"Z-Werte in DXF-Dateien ändern außer").edit(D::kExcept);
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(module, d);
    // Parts behind a "|" are the buttons, and the checks below take answer 1 as the first of them:
    // reordering the buttons would turn a refusal into a consent. The placeholders have to match
    // the arguments given to Format in number and order.
    const std::pair<int, const char*> strings[] = {
        {23502, "DXF-Datei laden"},
        {23503, "DXF-Datei speichern"},
        {23507, "Die Ausgabedatei %s existiert bereits.|&Überschreiben|&Abbrechen"},
        {23508, "Es wurden %d DXF-Dateien mit insgesamt %Id Punkten und %Id Höhen transformiert."},
        {23509, "Bei %Id Elementen wurde der Hochzugsrichtungsvektor auf 0/0/1 gesetzt."},
        {23510, "Die folgenden Zieldateien existieren bereits:\n\n%s\nDürfen diese Dateien im Stapelbetrieb "
                "überschrieben werden?|&Ja|&Nein"},
        {23511, "Die DXF-Transformation ist mit einer Maßstabsänderung in der XY-Ebene verbunden (Faktor = %.6f). "
                "Zeichenelemente wie Kreise, Bögen usw. werden jedoch nicht skaliert. Wollen Sie die Transformation "
                "trotzdem durchführen?|&Ja|&Nein"},
        {23513, "Der DXF-Punkt mit der Position %.3f %.3f kann nicht transformiert werden. Möglicherweise ist die "
                "Definition des Koordinatensystems falsch.\n\nDie DXF-Transformation wird daher abgebrochen."},
        {23514, "Es wurde ein Ansichtsfenster im Layout transformiert. Bitte überprüfen Sie den neuen Ausschnitt und "
                "eventuell vorhandene Koordinatenbeschriftungen und Gitterkreuze."},
        {23538, "Die Eingabedatei und die Ausgabedatei müssen verschieden sein."},
        {23540, "Stapeldatei"},
    };
    // The literals are narrow strings with umlauts, hence the conversion from UTF-8.
    for (const auto& [id, text] : strings)
        r.AddString(module, id, QString::fromUtf8(text));
    // The dialog answers the file transformation asked through a feedback from now on.
    KxDecisionDialogs::Install<KxDxfFileDecision>([](KxDxfFileDecision& decision) {
        // A new dialog is built for each decision; ending it with anything but OK answers false.
        KxDxfTransDialog dialog(decision.GetMode(), decision.GetFeedback());
        return dialog.DoModal() == IDOK;
    });
}

// The panel's two buttons belong to this dialog's window, so their clicks arrive here and are
// passed on to m_panel.
KXW_MAP(KxDxfTransDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxTransPanel::kDefinition, &KxDxfTransDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxTransPanel::kParameters, &KxDxfTransDialog::OnParameters)
    .onControl(kxm::BN_CLICKED, KxDxfTransDialog::kInputButton, &KxDxfTransDialog::OnInputButton)
    .onControl(kxm::BN_CLICKED, KxDxfTransDialog::kOutputButton, &KxDxfTransDialog::OnOutputButton)
    .onControl(kxm::BN_CLICKED, KxDxfTransDialog::kSingle, &KxDxfTransDialog::OnSingle)
    .onControl(kxm::BN_CLICKED, KxDxfTransDialog::kBatch, &KxDxfTransDialog::OnBatch)
    .onControl(kxm::BN_CLICKED, KxDxfTransDialog::kChangeHeights, &KxDxfTransDialog::OnChangeHeights);

// The feedback is kept by reference and has to outlive the dialog. The panel receives the same
// one, and the dialog itself as its host.
KxDxfTransDialog::KxDxfTransDialog(int mode, KxFeedback& feedback, kxw::Wnd* parent)
    : KxDialog(kTemplate, parent), m_mode(mode), m_feedback(feedback),
      m_panel(std::make_unique<KxTransPanel>(*this, mode, kxdxftransdialog::kSection, feedback))
{}

// Defined here because deleting through the unique_ptr needs the complete type KxTransPanel.
KxDxfTransDialog::~KxDxfTransDialog() = default;

bool KxDxfTransDialog::OnInitDialog()
{
    LoadINI(QStringLiteral("EXCEPT"), &m_except);
    m_panel->LoadSettings();
    LoadINI(1, kxdxftransdialog::kSection);
    const bool result = KxDialog::OnInitDialog();
    // An input already set, for instance by SetFiles, is kept. The search for files starts only
    // without one, and a batch file already known is not replaced by the one found.
    if (m_input.isEmpty()) {
        KxFolders* folders = KxServices::IsInstalled() ? KxServices::Get().GetFolders() : nullptr;
        const QString found = folders ? folders->FindFile(QStringLiteral("*.DXF"), 4, 1) : QString();
        // Without a hit the pattern itself stands in the field as a starting value.
        SetInput(found.isEmpty() ? QStringLiteral("*.DXF") : found);
        const QString batch = folders ? folders->FindFile(QStringLiteral("*.BAT"), 4, 1) : QString();
        if (m_batchFile.isEmpty()) m_batchFile = batch;
    }
    m_panel->Init(m_mode == 0);
    SetCheckOf(kSingle, m_batch == 0);
    SetCheckOf(kBatch, m_batch == 1);
    if (kxw::Wnd* item = GetDlgItem(kExcept)) item->SetWindowText(m_except);
    ShowView();
    // Has to follow the panel's Init and the loading of its settings, because it reads systems,
    // parameters and height mode from the panel.
    UpdateHeightsBox();
    return result;
}

// May be called before the window exists: ShowView skips controls it does not find, and
// OnInitDialog shows the values later. The overwrite question is armed because nobody has
// confirmed this output yet.
void KxDxfTransDialog::SetFiles(const QString& input, const QString& output)
{
    m_input = input;
    m_output = output;
    m_batch = 0;
    m_askOverwrite = 1;
    ShowView();
}

void KxDxfTransDialog::SetBatchFile(const QString& batchFile)
{
    m_batchFile = batchFile;
    m_batch = 1;
    ShowView();
}

// The output follows the input through OutputName. If the derived name equals the input, the
// former output stays, as a file must not be written onto itself. The new output is unconfirmed,
// so the overwrite question is armed again.
void KxDxfTransDialog::SetInput(const QString& input)
{
    m_input = input;
    const QString output = KxDxfFileTrans::OutputName(input);
    if (output != input) m_output = output;
    m_askOverwrite = 1;
}

void KxDxfTransDialog::ShowView()
{
    // One field serves both modes; m_input and m_batchFile are kept apart, so switching back and
    // forth loses neither. In batch mode the outputs come from the batch file, which is why the
    // output field and its button disappear.
    if (kxw::Wnd* item = GetDlgItem(kInput)) item->SetWindowText(m_batch ? m_batchFile : m_input);
    if (kxw::Wnd* item = GetDlgItem(kOutput)) {
        item->SetWindowText(m_batch ? QString() : m_output);
        item->ShowWindow(m_batch ? kxm::SW_HIDE : kxm::SW_SHOW);
    }
    if (kxw::Wnd* item = GetDlgItem(kOutputButton)) item->ShowWindow(m_batch ? kxm::SW_HIDE : kxm::SW_SHOW);
}

void KxDxfTransDialog::UpdateHeightsBox()
{
    // Heights can be changed only if the transformation touches them: by parameters when
    // HasEffect(4) gives 1, between systems when both are chosen and the height mode is above 0.
    bool enable = false;
    if (m_mode == 1)
        enable = m_panel->GetTransformation() && m_panel->GetTransformation()->HasEffect(4) == 1;
    else
        enable = m_panel->GetSource() && m_panel->GetTarget() && m_panel->GetHeightMode() > 0;
    // Clears the flag before the box is drawn. Otherwise a disabled box could stay ticked and OnOK
    // would still pass a height mode to the run.
    if (!enable) m_changeHeights = 0;
    if (kxw::Wnd* box = GetDlgItem(kChangeHeights)) box->EnableWindow(enable);
    SetCheckOf(kChangeHeights, m_changeHeights);
    if (kxw::Wnd* item = GetDlgItem(kExcept)) item->ShowWindow(m_changeHeights ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxDxfTransDialog::OnDefinition()
{
    if (!m_panel->OnDefinition()) return;
    // A definition with a height mode ticks the box by itself; UpdateHeightsBox takes the tick
    // back if the conditions are not met.
    if (m_panel->GetHeightMode() != 0) m_changeHeights = 1;
    UpdateHeightsBox();
}

void KxDxfTransDialog::OnParameters()
{
    if (m_panel->OnParameters()) UpdateHeightsBox();
}

void KxDxfTransDialog::OnChangeHeights()
{
    // The state is read back from the control first, because UpdateHeightsBox writes the member
    // into the control.
    m_changeHeights = GetCheckOf(kChangeHeights);
    UpdateHeightsBox();
}

void KxDxfTransDialog::OnSingle()
{
    m_batch = 0;
    ShowView();
}

void KxDxfTransDialog::OnBatch()
{
    m_batch = 1;
    ShowView();
}

void KxDxfTransDialog::OnInputButton()
{
    // The mode at the time of the click decides title, filter and target of the choice. A DXF file
    // goes through SetInput to get its output name, while a batch file is just stored.
    const bool batch = m_batch != 0;
    KxFileDialog dialog(1, QString(), batch ? m_batchFile : m_input, KxFileDialog::kFileMustExist,
                        batch ? kxdxftransdialog::kBatchFilter : kxdxftransdialog::kFilter, this);
    dialog.m_pTitle = batch ? kxframework::Text(23540, QStringLiteral("Stapeldatei"))
                            : kxframework::Text(23502, QStringLiteral("DXF-Datei laden"));
    if (dialog.DoModal() != IDOK) return;
    if (batch)
        m_batchFile = dialog.GetPathName();
    else
        SetInput(dialog.GetPathName());
    ShowView();
}

void KxDxfTransDialog::OnOutputButton()
{
    KxFileDialog dialog(0, QString(), m_output, KxFileDialog::kOverwritePrompt, kxdxftransdialog::kFilter, this);
    dialog.m_pTitle = kxframework::Text(23503, QStringLiteral("DXF-Datei speichern"));
    if (dialog.DoModal() != IDOK) return;
    m_output = dialog.GetPathName();
    // The file dialog was opened with kOverwritePrompt and has already asked, so CheckSingle need
    // not ask again. A later change of the input arms the question once more.
    m_askOverwrite = 0;
    ShowView();
}

std::int64_t KxDxfTransDialog::Ask(unsigned picture, unsigned textId, const QString& fallback, const QString& arg)
{
    const QString text = kxframework::Text(textId, fallback);
    // A null argument leaves the text as it is; otherwise it fills the %s of the message.
    return m_feedback.Ask(kxdxftransdialog::kModule, kTemplate, picture, 0,
                          arg.isNull() ? text : kxw::Format(text, arg));
}

int KxDxfTransDialog::ShowProcess(double percent)
{
    return m_panel->ShowProcess(percent);
}

bool KxDxfTransDialog::CheckSingle()
{
    // Comes before the overwrite question, as consent to overwriting could not make an output
    // equal to the input acceptable.
    if (KxDxfFileTrans::IsSameFile(m_input, m_output)) {
        Ask(1090, 23538, QStringLiteral("Die Eingabedatei und die Ausgabedatei müssen verschieden sein."));
        return false;
    }
    // The question appears only for an output with content that was not confirmed in the file
    // dialog; an answer other than 1 keeps the dialog open.
    if (m_askOverwrite && kxdxftransdialog::SizeOf(m_output) > 0 &&
        Ask(1080, 23507, QStringLiteral("Die Ausgabedatei %s existiert bereits.|&Überschreiben|&Abbrechen"),
            m_output) != 1)
        return false;
    return true;
}

bool KxDxfTransDialog::CheckBatch(KxReports* reports)
{
    // Opens a sum report so that GetSumCount(2) below counts the warnings of this check. Each way
    // out closes it again before the run opens its own.
    if (reports) reports->StartSumReport();
    // Filled by the check with the targets that exist, so names of an earlier attempt have to go
    // first.
    m_existing.clear();
    const auto entries = KxDxfFileTrans::CheckBatch(m_batchFile, reports, &m_existing);
    // A single warning refuses the whole batch; nothing has been transformed at this point.
    if (reports && reports->GetSumCount(2) > 0) {
        reports->EndSumReport(kxw::Format(
            kxframework::Text(23551, QStringLiteral("Bei der Prüfung der Stapeldatei %s wurden Warnungen ausgegeben.")),
            m_batchFile));
        return false;
    }
    if (reports) reports->EndSumReport(QString());
    // A batch file without warnings can still hold no entry, for which the user is told that there
    // is nothing to do.
    if (entries.empty()) {
        m_feedback.Ask(kxdxftransdialog::kModule, 0, 1050, 0, 1004u);
        return false;
    }
    // Without existing targets no question is asked. Otherwise one answer covers all of them, and
    // only 1 lets the run begin.
    return m_existing.isEmpty() ||
           Ask(1085, 23510,
               QStringLiteral("Die folgenden Zieldateien existieren bereits:\n\n%s\nDürfen diese Dateien im "
                              "Stapelbetrieb überschrieben werden?|&Ja|&Nein"),
               m_existing) == 1;
}

void KxDxfTransDialog::OnOK()
{
    // The returns up to the start of the run leave the dialog open with its entries, so the user
    // can correct them and press OK again.
    if (m_panel->CheckRun(true) != KxTransPanel::Check::Run) return;
    KxReports* reports = KxCoreServices::Get().GetReports(0);
    if (!m_batch && !CheckSingle()) return;
    if (m_batch && !CheckBatch(reports)) return;
    if (kxw::Wnd* item = GetDlgItem(kExcept)) m_except = item->GetWindowText();
    if (reports) m_panel->ReportTitle(*reports);
    // Rows and list output depend on the template being loaded, whereas the sum report needs only
    // the report object.
    const bool list = reports && reports->LoadTemplate(QStringLiteral("Trans.DxfFiles"), 0);
    // From here on the warnings of the run are gathered; the failure branch below or ShowResult
    // has to close this report.
    if (reports) reports->StartSumReport();
    KxProcessBarFeedback progress(*this, m_feedback);
    KxDxfFileTrans trans(progress, reports);
    if (m_mode == 0)
        trans.SetDatums(m_panel->GetSource(), m_panel->GetTarget());
    else
        trans.SetTransformation(m_panel->GetTransformation());
    // An unticked box gives 0 whatever the panel says. Ticked, the parameter path uses 1 and the
    // datum path the panel's mode: a panel mode of 2 passes 2 together with the shift.
    const int heightMode = m_changeHeights ? (m_mode == 1 ? 1 : m_panel->GetHeightMode()) : 0;
    trans.SetHeights(heightMode, m_panel->GetHeightShift(), m_changeHeights ? m_except : QString());
    trans.SetBatchMode(m_batch);
    // An unopened file ends the run without list and result message, and the dialog stays open.
    if (!RunFiles(trans, list ? reports : nullptr)) {
        if (reports) reports->EndSumReport(QString());
        return;
    }
    if (list) reports->OutputList(1);
    ShowResult(trans, reports);
    m_panel->Finish();
    EndDialog(IDOK);
}

bool KxDxfTransDialog::RunFiles(KxDxfFileTrans& trans, KxReports* list)
{
    std::vector<KxDxfFileTrans::BatchEntry> entries;
    // The batch file is read a second time, now without report objects, so its messages are not
    // written twice. A single file becomes a list of one entry and shares the loop.
    if (m_batch)
        entries = KxDxfFileTrans::CheckBatch(m_batchFile, nullptr, nullptr);
    else
        entries.push_back({0, m_input, m_output, false});
    for (const auto& entry : entries) {
        if (kxw::Wnd* item = GetDlgItem(kInput)) item->SetWindowText(entry.input);
        if (kxw::Wnd* item = GetDlgItem(kOutput)) item->SetWindowText(entry.output);
        // The counters of trans run on over all files, so the state before each file is kept for
        // its row: 500 points before and 820 after give 320.
        const std::int64_t points = trans.GetPointCount(), heights = trans.GetHeightCount();
        m_panel->StartProcess();
        const KxDxfFileTrans::Result result = trans.RunFile(entry.input, entry.output);
        // Stands before the result is examined, so the progress display is closed for failed and
        // stopped files too.
        m_panel->EndProcess();
        if (result == KxDxfFileTrans::Result::CannotOpen) return false;
        // Unlike a file that cannot be opened, a stop still returns true: the rows of the files
        // before it are printed and their totals shown. The stopped file itself gets no row.
        if (result == KxDxfFileTrans::Result::Stopped) break;
        if (list) {
            list->SetListValue(QStringLiteral("$FILE1"), entry.input);
            list->SetListValue(QStringLiteral("$FILE2"), entry.output);
            list->SetListValue(QStringLiteral("COUNT2D"), trans.GetPointCount() - points);
            list->SetListValue(QStringLiteral("COUNTVT"), trans.GetHeightCount() - heights);
        }
    }
    return true;
}

void KxDxfTransDialog::ShowResult(const KxDxfFileTrans& trans, KxReports* reports)
{
    // Without a finished file the user gets the general notice instead of a sentence full of
    // zeros.
    if (trans.GetFileCount() > 0) {
        QString text = kxw::Format(
            kxframework::Text(23508, QStringLiteral("Es wurden %d DXF-Dateien mit insgesamt %Id Punkten und %Id Höhen "
                                                    "transformiert.")),
            trans.GetFileCount(), trans.GetPointCount(), trans.GetHeightCount());
        // The second sentence joins the same message, so the user confirms one box.
        if (trans.GetExtrusionCount() > 0)
            text += QLatin1Char('\n') +
                    kxw::Format(kxframework::Text(23509, QStringLiteral("Bei %Id Elementen wurde der "
                                                                        "Hochzugsrichtungsvektor auf 0/0/1 gesetzt.")),
                                trans.GetExtrusionCount());
        m_feedback.Ask(kxdxftransdialog::kModule, kTemplate, 1055, 0, text);
    } else {
        m_feedback.Ask(kxdxftransdialog::kModule, 0, 1050, 0, 1004u);
    }
    if (!reports) return;
    // The count has to be read before EndSumReport closes the report it belongs to. The report is
    // closed in either case, with an empty text when there was no warning.
    const bool warned = reports->GetSumCount(2) > 0;
    reports->EndSumReport(warned ? kxframework::Text(23515, QStringLiteral("Im Rahmen der Transformation wurden "
                                                                           "Warnungen ausgegeben!"))
                                 : QString());
}
