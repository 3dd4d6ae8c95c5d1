/*
 * Runs the dialog that transforms point files, either one input and output pair or the entries of
 * a batch file. The two kind indexes select the registry category for each side; a chosen file
 * type then sets that side's form, and both forms feed the transformation panel and the run. OK
 * goes through preparation, which fills the job list, then the transformation checks, which read
 * that list, and last the run itself; a refusal at any step leaves the dialog open. The panel
 * holds the systems or parameters, while the dialog holds files, types, kinds and open mode.
 * Without a type registry no file can be chosen and no batch checked.
 */
#include "filetrans/ui/KxPointTransDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "files/KxFolders.h"
#include "files/ui/KxFileDialog.h"
#include "filetrans/KxPointTransBatch.h"
#include "filetrans/KxPointTransDecision.h"
#include "filetrans/KxPointTransRun.h"
#include "filetrans/ui/KxTransPanel.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "stdfile/KxStdType.h"
#include "transform/KxTransformation.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxServices.h"

#include <QDir>
#include <QFileInfo>

namespace kxpointtransdialog
{
const QString kSection = QStringLiteral("PointTransDialog");
const QString kModule = QStringLiteral("AllTran");
// The order matters: the position in this list is the kind index kept in m_kind, so 0 is
// geographic and 1 is grid coordinates. FillKinds splits it at the bar.
const QString kKinds = QStringLiteral("Geographische (XYZ / LBh)|Landeskoordinaten (RHH)");

QString Text(unsigned id, const char* fallback)
{
    return kxframework::Text(id, QString::fromUtf8(fallback));
}

/// Forwards the progress of a run to the dialog's progress bar and everything else to the program's feedback.
class PanelProgress : public KxFeedback
{
public:
    // Both references are only borrowed, so the panel and the feedback must outlive this object.
    PanelProgress(KxTransPanel& panel, KxFeedback& feedback) : m_panel(panel), m_feedback(feedback) {}
    // The panel's integer answer becomes the continue flag: zero turns into false, any other value
    // into true.
    bool Progress(double percent) override { return m_panel.ShowProcess(percent) != 0; }
    bool Progress(const QString& text) override { return m_feedback.Progress(text); }
    // Overriding one Ask would hide the base class's other overloads; the using declaration below
    // brings them back.
    std::int64_t Ask(const KxQuestion& question) override { return m_feedback.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_feedback.Note(module, text); }
    using KxFeedback::Ask;

private:
    KxTransPanel& m_panel;
    KxFeedback& m_feedback;
};
} // namespace kxpointtransdialog

// Builds the dialog template and installs the handler that answers a KxPointTransDecision by
// showing this dialog modally.
KXW_REGISTER_RESOURCES(KxPointTransDialog)
{
    using D = KxPointTransDialog;
    using namespace kxw::tpl;
    kxw::Dlg d(D::kTemplate, u"Transformation von Punktdateien");
    d.font(u"Microsoft Sans Serif", 8);
    // The panel has fixed rectangles at the top; the file controls follow below it, in the same order for Tab.
    KxTransPanel::AddControls(d);
    // The two radio buttons must stay adjacent and in this order, because DoDataExchange reads the
    // group as one index starting at kSingle: 0 is single file, 1 is batch.
    d.radio(D::kSingle, u"&Einzeldatei", Group | TabStop).radio(D::kBatch, u"&Stapel");
    d.group(-1, u"Eingabe")
        .combo(D::kInputKind, Style(kxw::ws::CbsDropDownList))
        .edit(D::kInputFile, QString(), Style(kxw::ws::EsReadOnly))
        .button(D::kChooseInput, u">>")
        .label(D::kInputType, QString())
        .end();
    // The file fields are read-only, so a path can only come from the file chooser, the settings
    // or a batch entry, and the type is set along with it.
    d.group(-1, u"Ausgabe")
        .combo(D::kOutputKind, Style(kxw::ws::CbsDropDownList))
        .edit(D::kOutputFile, QString(), Style(kxw::ws::EsReadOnly))
        .button(D::kChooseOutput, u">>")
        .label(D::kOutputType, QString())
        .end();
    d.edit(D::kBatchFile, QString(), Style(kxw::ws::EsReadOnly))
        .label(D::kBatchHint, u"Bitte wählen Sie die Stapeldatei mit den zu transformierenden Punktdateien");
    d.defButton(IDOK, u"OK").button(IDCANCEL, u"Abbrechen");
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
    // The dialog answers the point file transformation the facade starts.
    KxDecisionDialogs::Install<KxPointTransDecision>([](KxPointTransDecision& decision) {
        // With no core services the registry is null. The dialog still opens, but ChooseFile,
        // ApplyType and PrepareBatch then refuse.
        KxStdType* registry = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetStdType() : nullptr;
        KxPointTransDialog dialog(decision.mode, registry, nullptr, &KxFeedback::Default());
        return dialog.DoModal() == IDOK;
    });
}

// Both radio buttons share one handler, since it reads the new state from the controls. The combo
// boxes react to an accepted selection, so a list closed without a choice changes nothing.
KXW_MAP(KxPointTransDialog, KxDialog)
    .onControl(kxm::BN_CLICKED, KxTransPanel::kDefinition, &KxPointTransDialog::OnDefinition)
    .onControl(kxm::BN_CLICKED, KxTransPanel::kParameters, &KxPointTransDialog::OnParameters)
    .onControl(kxm::BN_CLICKED, KxPointTransDialog::kChooseInput, &KxPointTransDialog::OnChooseInput)
    .onControl(kxm::BN_CLICKED, KxPointTransDialog::kChooseOutput, &KxPointTransDialog::OnChooseOutput)
    .onControl(kxm::BN_CLICKED, KxPointTransDialog::kSingle, &KxPointTransDialog::OnViewChanged)
    .onControl(kxm::BN_CLICKED, KxPointTransDialog::kBatch, &KxPointTransDialog::OnViewChanged)
    .onControl(kxm::CBN_SELENDOK, KxPointTransDialog::kInputKind, &KxPointTransDialog::OnInputKind)
    .onControl(kxm::CBN_SELENDOK, KxPointTransDialog::kOutputKind, &KxPointTransDialog::OnOutputKind);

KxPointTransDialog::KxPointTransDialog(int mode, KxStdType* registry, kxw::Wnd* parent, KxFeedback* feedback)
    : KxDialog(kTemplate, parent), m_mode(mode), m_registry(registry),
      m_feedback(feedback ? feedback : &KxFeedback::Default())
{
    // The panel works on this dialog's controls and feedback, so it is created in the body, once
    // the base class and m_feedback are set.
    m_panel = std::make_unique<KxTransPanel>(*this, mode, kxpointtransdialog::kSection, *m_feedback);
}

KxPointTransDialog::~KxPointTransDialog() = default;

KxFeedback& KxPointTransDialog::Feedback() const
{
    return *m_feedback;
}

bool KxPointTransDialog::OnInitDialog()
{
    KxFolders* folders = KxServices::Get().GetFolders();
    const QString folder = folders ? folders->GetCurFolder(0, 1) : QDir::currentPath() + u'/';
    // These defaults come before the LoadINI calls on the same members; assigned afterwards, they
    // would replace the stored names.
    m_file[0] = m_file[1] = folder + QStringLiteral("*.*");
    m_batchFile = folder + QStringLiteral("*.BAT");
    LoadINI(QStringLiteral("CORTYPE1"), &m_kind[0]);
    LoadINI(QStringLiteral("CORTYPE2"), &m_kind[1]);
    LoadINI(QStringLiteral("FILENAME1"), &m_file[0]);
    LoadINI(QStringLiteral("FILENAME2"), &m_file[1]);
    LoadINI(QStringLiteral("FILTER1"), &m_filter1);
    LoadINI(QStringLiteral("FILETYPE1"), &m_type[0]);
    LoadINI(QStringLiteral("FILETYPE2"), &m_type[1]);
    LoadINI(QStringLiteral("BATCHFILE"), &m_batchFile);
    m_panel->LoadSettings();
    LoadINI(1, kxpointtransdialog::kSection);
    KxDialog::OnInitDialog();
    // The lists need their strings before the final UpdateData(false) can select the stored kind
    // in them.
    FillKinds();
    m_panel->Init();
    // When no input type is stored but a filter row is, the type is looked up from that row in the
    // category of the loaded kind.
    int inputType = m_type[0];
    if (inputType < 0 && m_filter1 >= 0 && m_registry) inputType = int(m_registry->GetType(m_filter1, Category(0), 1));
    const int outputType = m_type[1];
    // Both types are cleared before being applied again, so a stored type that ApplyType refuses
    // stays at -1 and PrepareSingle asks for the file.
    m_type[0] = m_type[1] = -1;
    if (inputType >= 0) ApplyType(0, inputType);
    if (outputType >= 0) ApplyType(1, outputType);
    ShowView();
    UpdateData(false);
    return true;
}

void KxPointTransDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    kxw::DDX_Radio(dx, kSingle, m_bBatch);
    // The list position is the kind itself, with no translation between them.
    kxw::DDX_CBIndex(dx, kInputKind, m_kind[0]);
    kxw::DDX_CBIndex(dx, kOutputKind, m_kind[1]);
}

void KxPointTransDialog::FillKinds()
{
    // ResetContent makes a repeated call harmless: the entries are replaced, not doubled.
    for (unsigned id : {unsigned(kInputKind), unsigned(kOutputKind)}) {
        auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(id)));
        if (!combo) continue;
        combo->ResetContent();
        for (const QString& item : kxpointtransdialog::kKinds.split(u'|'))
            combo->AddString(item);
    }
}

unsigned KxPointTransDialog::Category(int side) const
{
    return m_kind[side] == 0 ? KxStdType::kGeographic : KxStdType::kPoints;
}

// Checks a type for one side and, if accepted, stores it with its form and shows its description.
// On refusal the previous type, form and label stay as they were.
bool KxPointTransDialog::ApplyType(int side, int type)
{
    if (type < 0) {
        Feedback().Ask(kxpointtransdialog::kModule, kTemplate, 1085, 0,
                       kxpointtransdialog::Text(23532, "Der Filter *.* beschreibt keinen Dateityp und kann daher nicht "
                                                       "ausgewählt werden."));
        return false;
    }
    if (!m_registry) return false;
    const unsigned category = Category(side);
    // The third argument gives the direction: 1 for the input side, 0 for the output side.
    const int index = m_registry->GetIndex(unsigned(type), category, side == 0 ? 1 : 0, 1);
    if (m_kind[side] == 0) {
        const int count = m_registry->GetTypeCount(category, 1);
        // User-defined types occupy the last rows of the geographic list. With 10 types of which 2
        // are user-defined, rows 8 and 9 count as user types; together with rows 0 and 1 they are
        // the only ones accepted.
        const bool user = index >= count - m_registry->GetUserGeoCount() && index < count;
        if (index != 0 && index != 1 && !user) {
            Feedback().Ask(kxpointtransdialog::kModule, 0, 1065, 0, 1003u);
            return false;
        }
    }
    m_type[side] = type;
    m_form[side] = KxPointFileTrans::FormOf(*m_registry, m_kind[side], unsigned(type));
    if (kxw::Wnd* label = GetDlgItem(int(side == 0 ? kInputType : kOutputType)))
        label->SetWindowText(m_registry->GetFilterDesc(index, category, 1));
    return true;
}

// Brings the forms in line with the kinds. Kind 1 always means the grid form; a grid form left
// over after switching to kind 0 falls back to geographic, while another non-grid form set by
// ApplyType is kept.
void KxPointTransDialog::RefreshForms()
{
    for (int side = 0; side < 2; ++side) {
        if (m_kind[side] == 1)
            m_form[side] = KxPointFileTrans::kGrid;
        else if (m_form[side] == KxPointFileTrans::kGrid)
            m_form[side] = KxPointFileTrans::kGeographic;
    }
}

void KxPointTransDialog::OnDefinition()
{
    UpdateData(true);
    RefreshForms();
    // Packs both forms into one number, the input form in the hundreds and the output form in the
    // tens. Forms 1 and 2 give 220 - 100 - 20 = 100. CheckTransformation uses the same formula, so
    // the two must change together.
    m_panel->SetDefinitionNumber(220 - 100 * m_form[0] - 10 * m_form[1]);
    m_panel->OnDefinition();
}

void KxPointTransDialog::OnParameters()
{
    m_panel->OnParameters();
}

// Takes over a new kind for one side. The old type belonged to the other category, so it is
// dropped and its label cleared.
void KxPointTransDialog::ChangeKind(int side, unsigned comboId)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(comboId)));
    if (!combo || combo->GetCurSel() < 0) return;
    m_kind[side] = combo->GetCurSel();
    m_type[side] = -1;
    if (kxw::Wnd* label = GetDlgItem(int(side == 0 ? kInputType : kOutputType))) label->SetWindowText(QString());
    // The batch entries are checked against the kinds, so a new kind means reading the first entry
    // again.
    if (m_bBatch) LoadFirstBatchEntry();
    if (m_mode == 0) m_panel->Init(false); // the system lines; mode 1 would drop the loaded parameters
}

void KxPointTransDialog::OnInputKind()
{
    ChangeKind(0, kInputKind);
}

void KxPointTransDialog::OnOutputKind()
{
    ChangeKind(1, kOutputKind);
}

void KxPointTransDialog::OnViewChanged()
{
    UpdateData(true);
    ShowView();
}

// Switches between the single-file and batch controls. The input button stays visible in both
// views because OnChooseInput uses it for the batch file too.
void KxPointTransDialog::ShowView()
{
    const bool batch = m_bBatch != 0;
    for (unsigned id : {unsigned(kInputFile), unsigned(kOutputFile), unsigned(kChooseOutput)})
        if (kxw::Wnd* item = GetDlgItem(int(id))) item->ShowWindow(batch ? kxm::SW_HIDE : kxm::SW_SHOW);
    for (unsigned id : {unsigned(kBatchFile), unsigned(kBatchHint)})
        if (kxw::Wnd* item = GetDlgItem(int(id))) item->ShowWindow(batch ? kxm::SW_SHOW : kxm::SW_HIDE);
    ShowFiles();
}

void KxPointTransDialog::ShowFiles()
{
    if (kxw::Wnd* item = GetDlgItem(int(kInputFile))) item->SetWindowText(m_file[0]);
    if (kxw::Wnd* item = GetDlgItem(int(kOutputFile))) item->SetWindowText(m_file[1]);
    if (kxw::Wnd* item = GetDlgItem(int(kBatchFile))) item->SetWindowText(m_batchFile);
}

// Lets the user pick a file and its type for one side. Returns false without changing the stored
// path when the choice is cancelled or the type refused.
bool KxPointTransDialog::ChooseFile(int side)
{
    if (!m_registry) return false;
    const unsigned category = Category(side);
    QList<QPair<QString, QString>> types;
    // The rows are added in registry order, so the row returned by the chooser can go straight to
    // GetType.
    for (int i = 0; i < m_registry->GetTypeCount(category, 1); ++i)
        types.append({m_registry->GetFilterDesc(i, category, 1), m_registry->GetFilter(i, category, 1)});
    // Preselects the row of the current type, or the first row when none is set.
    int row = m_type[side] >= 0 ? m_registry->GetIndex(unsigned(m_type[side]), category, side == 0 ? 1 : 0, 1) : 0;
    const QString title =
        kxw::Format(m_kind[side] == 0 ? kxpointtransdialog::Text(23533, "Punktdatei %d (XYZ, LBh)")
                                      : kxpointtransdialog::Text(23534, "Punktdatei %d (Landeskoordinaten)"),
                    side + 1);
    // The chooser works on a copy; m_file is set only after ApplyType has accepted the type.
    QString path = m_file[side];
    if (!KxFileDialog::ChooseTyped(side == 1, title, types, path, row)) return false;
    if (!ApplyType(side, int(m_registry->GetType(row, category, 1)))) return false;
    m_file[side] = path;
    if (side == 0) m_filter1 = row;
    // A newly chosen output file has no open mode yet; -1 makes PrepareSingle ask if the file
    // already exists.
    if (side == 1) m_openMode = -1;
    ShowFiles();
    return true;
}

void KxPointTransDialog::OnChooseInput()
{
    // Fetches the radio state first, since m_bBatch decides which kind of file is chosen.
    UpdateData(true);
    if (!m_bBatch) {
        ChooseFile(0);
        return;
    }
    QString path = m_batchFile;
    int row = 0;
    if (!KxFileDialog::ChooseTyped(false, kxpointtransdialog::Text(23540, "Stapeldatei"),
                                   {{QStringLiteral("BAT-Datei"), QStringLiteral("*.BAT")}}, path, row))
        return;
    m_batchFile = path;
    LoadFirstBatchEntry();
    ShowFiles();
}

void KxPointTransDialog::OnChooseOutput()
{
    UpdateData(true);
    ChooseFile(1);
}

// Checks the batch file and copies its first entry into the file, type and open mode fields, which
// also sets the forms through ApplyType. Returns false and leaves those fields alone when there is
// no entry.
bool KxPointTransDialog::LoadFirstBatchEntry()
{
    if (!m_registry) return false;
    KxPointTransBatch batch(m_registry, m_kind[0], m_kind[1]);
    batch.SetFeedback(m_feedback);
    const KxPointTransBatch::Result result = batch.Check(m_batchFile);
    if (result.entries.empty()) return false;
    const KxPointTransBatch::Entry& first = result.entries.front();
    m_file[0] = first.input;
    m_file[1] = first.output;
    m_openMode = first.openMode;
    ApplyType(0, int(first.inputType));
    ApplyType(1, int(first.outputType));
    ShowFiles();
    return true;
}

// Checks the single-file input and fills m_jobs with exactly one job. A side without a type opens
// its file chooser first, and cancelling that ends the attempt.
bool KxPointTransDialog::PrepareSingle()
{
    using namespace kxpointtransdialog;
    for (int side = 0; side < 2; ++side)
        if (m_type[side] < 0 && !ChooseFile(side)) return false;
    // The comparison is left to IsSameFile instead of comparing the two strings here.
    if (KxPointFileTrans::IsSameFile(m_file[0], m_file[1])) {
        Feedback().Ask(kModule, kTemplate, 1090, 0,
                       Text(23538, "Die Eingabedatei und die Ausgabedatei müssen verschieden sein."));
        return false;
    }
    int openMode = m_openMode;
    if (openMode < 0) openMode = KxPointFileTrans::kOpenNew;
    // The question appears only while the open mode is undecided and the output already exists as
    // a file.
    if (m_openMode < 0 && QFileInfo(m_file[1]).isFile()) {
        QString shown = m_file[1];
        // Shortens long paths for the message, keeping the end with the file name: a path of 60
        // characters becomes three dots plus its last 45, so 48 in all.
        if (shown.size() > 48) shown = QStringLiteral("...") + shown.right(45);
        const std::int64_t answer = Feedback().Ask(
            kModule, kTemplate, 1080, 0,
            Text(23539, "Die Ausgabedatei %s gibt es schon.|&Überschreiben|&Daten anhängen|&Abbrechen"), shown);
        // The answers follow the buttons: 1 overwrites, -2 appends, and anything else, including
        // closing the question, cancels.
        if (answer == 1)
            openMode = KxPointFileTrans::kOpenNew;
        else if (answer == -2)
            openMode = KxPointFileTrans::kOpenAppend;
        else
            return false;
    }
    KxPointFileTrans::Job job{m_file[0], unsigned(m_type[0]), m_file[1], unsigned(m_type[1]),
                              openMode,  m_form[0],           m_form[1]};
    m_jobs = {job};
    return true;
}

// Checks the whole batch file before anything is transformed and fills m_jobs from its entries. A
// single warning is enough to stop the run.
bool KxPointTransDialog::PrepareBatch()
{
    using namespace kxpointtransdialog;
    if (!m_registry) return false;
    kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() Check BAT file"));
    KxReports* reports = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetReports(1) : nullptr;
    // Each started summary is closed by one EndSumReport call below, with the warning text or with
    // an empty one.
    if (reports) reports->StartSumReport();
    kxw::Trace(QStringLiteral("KxPointTransDialog.CheckBatch() Started"));
    KxPointTransBatch batch(m_registry, m_kind[0], m_kind[1]);
    batch.SetReports(reports);
    batch.SetFeedback(m_feedback);
    const KxPointTransBatch::Result result = batch.Check(m_batchFile);
    kxw::Trace(QStringLiteral("KxPointTransDialog.CheckBatch() finished"));
    if (result.warnings > 0) {
        const QString text =
            kxw::Format(Text(23551, "Bei der Prüfung der Stapeldatei %s wurden Warnungen ausgegeben."), m_batchFile);
        if (reports)
            reports->EndSumReport(text);
        else
            Feedback().Ask(kModule, kTemplate, 1090, 0, text);
        return false;
    }
    if (reports) reports->EndSumReport(QString());
    if (result.entries.empty()) {
        Feedback().Ask(kModule, 0, 1050, 0, 1004u);
        return false;
    }
    // Formats that normally ask for parameters run with their last settings in a batch, so the
    // user must confirm them once beforehand.
    if (!result.dialogTypes.isEmpty()) {
        QString list;
        for (const QString& type : result.dialogTypes)
            list += type + QStringLiteral("\r\n");
        const QString question =
            Text(23552, "Im Stapelbetrieb werden Dateiformate beim Laden oder Speichern benutzt, die einen Dialog zur "
                        "Parametereingabe erfordern:\n\n%s\nAnstelle der Dialogeingabe werden die Parameter im "
                        "Stapelbetrieb von den zuletzt eingestellten Werten übernommen.|&OK|&Abbrechen");
        if (Feedback().Ask(kModule, kTemplate, 1055, 0, question, list) != 1) return false;
    }
    m_jobs.clear();
    for (const KxPointTransBatch::Entry& entry : result.entries)
        m_jobs.push_back({entry.input, entry.inputType, entry.output, entry.outputType, entry.openMode, entry.inputForm,
                          entry.outputForm});
    // Puts the first entry's types and forms into the dialog, because CheckTransformation and
    // RunJobs read m_form as well as the jobs.
    LoadFirstBatchEntry();
    kxw::Trace(QStringLiteral("KxPointTransDialog.OnOK() BAT file checked"));
    return true;
}

// Checks the chosen transformation against the prepared jobs, so it must run after PrepareSingle
// or PrepareBatch. On success copy tells whether the panel reports relation 0.
bool KxPointTransDialog::CheckTransformation(bool& copy)
{
    using namespace kxpointtransdialog;
    RefreshForms();
    m_panel->SetDefinitionNumber(220 - 100 * m_form[0] - 10 * m_form[1]);
    if (m_panel->CheckRun(false) != KxTransPanel::Check::Run) return false;
    copy = m_panel->Relation() == 0;
    // The remaining checks concern parameter transformations only; datum transformations and plain
    // copies skip them.
    if (m_mode != 1 || copy) return true;
    // One job with a geographic form on either side refuses the whole run, so a batch never starts
    // partly unsuitable.
    for (const KxPointFileTrans::Job& job : m_jobs) {
        if (job.inputForm == KxPointFileTrans::kGeographic || job.outputForm == KxPointFileTrans::kGeographic) {
            Feedback().Ask(kModule, kTemplate, 1090, 0,
                           Text(23535, "Geographische Koordinaten (Länge, Breite, Höhe) können nicht direkt mit "
                                       "Parametern transformiert werden. Wählen Sie entweder geozentrische "
                                       "Koordinaten (XYZ) oder Landeskoordinaten (RHH)."));
            return false;
        }
    }
    if (m_kind[0] != m_kind[1]) {
        const QString question = Text(
            23536, "Geozentrische Koordinaten und Landeskoordinaten sollten nie durch eine Parametertransformation "
                   "direkt ineinander überführt werden. Wollen Sie trotzdem fortfahren?|&Ja|&Nein");
        if (Feedback().Ask(kModule, kTemplate, 1090, 0, question) != 1) return false;
    }
    // With no transformation loaded the type counts as 0 and passes the test below.
    const unsigned type = m_panel->GetTransformation() ? m_panel->GetTransformation()->GetType() : 0;
    if ((m_kind[0] == 0 || m_kind[1] == 0) && (type == 3 || type == 6 || type == 8)) {
        Feedback().Ask(kModule, kTemplate, 1090, 0,
                       Text(23537, "Der Typ der gewählten Parametertransformation ist für die vorgesehene "
                                   "Koordinatentransformation nicht geeignet."));
        return false;
    }
    return true;
}

void KxPointTransDialog::RunJobs(bool copy)
{
    KxReports* reports = KxCoreServices::IsInstalled() ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (reports) m_panel->ReportTitle(*reports);
    // Declared before the transformation and the run, which both keep its address, so it is
    // destroyed after them.
    kxpointtransdialog::PanelProgress progress(*m_panel, *m_feedback);
    KxPointFileTrans transformation(m_registry);
    // Mode 0 hands over the source and target systems, any other mode the parameter
    // transformation.
    if (m_mode == 0)
        transformation.SetDatums(m_panel->GetSource(), m_panel->GetTarget());
    else
        transformation.SetTransformation(m_panel->GetTransformation());
    transformation.SetCopy(copy);
    transformation.SetForms(m_form[0], m_form[1]);
    transformation.SetHeightMode(m_panel->GetHeightMode(), m_panel->GetHeightShift());
    transformation.SetBatch(m_bBatch != 0);
    transformation.SetFeedback(&progress);
    KxPointTransRun run(m_registry, transformation);
    run.SetReports(reports);
    run.SetFeedback(&progress);
    run.SetBatch(m_bBatch != 0);
    m_panel->StartProcess();
    const KxPointTransRun::Result result = run.Run(m_jobs);
    m_panel->EndProcess();
    // An incomplete run leaves the dialog open with its settings; only a completed one calls
    // Finish and closes with IDOK.
    if (!result.completed) return;
    m_panel->Finish();
    EndDialog(IDOK);
}

void KxPointTransDialog::OnOK()
{
    // While a run is in progress, OK asks about aborting it instead of starting a second one.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!UpdateData(true)) return;
    // This order is required: preparation fills m_jobs and the forms, and CheckTransformation
    // reads both.
    if (!(m_bBatch ? PrepareBatch() : PrepareSingle())) return;
    bool copy = false;
    if (!CheckTransformation(copy)) return;
    RunJobs(copy);
}
