/*
 * Gathers what an export to VIS-All should contain and runs it from a modeless dialog. On opening,
 * OnInitDialog loads the mapping and builds each row's summary from settings dialogs that are
 * constructed but not shown; later the same classes are opened modally and hand back selections,
 * flags and texts. The results collect in the members, which DoDataExchange moves to and from the
 * controls, so the row handlers read the controls before they change anything. OnOK copies the
 * members into one KxVisAllRunSettings for the run, whose progress comes back through
 * DialogFeedback.
 */
#include "visall/ui/KxVISAllDialog.h"

#include "api/KxProject.h"
#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "facade/KxDtmFacade.h"
#include "files/KxFolders.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxServices.h"
#include "visall/KxVisAllDtmTerrain.h"
#include "visall/KxVisAllProvider.h"
#include "visall/KxVisAllRun.h"
#include "visall/ui/KxVISAllBuildingsDlg.h"
#include "visall/ui/KxVISAllDTMDlg.h"
#include "visall/ui/KxVISAllLinesDlg.h"
#include "visall/ui/KxVISAllOptionsDlg.h"
#include "visall/ui/KxVISAllPointsDlg.h"

#include <climits>
#include <cmath>

namespace kxvisalldialog
{
// The run's feedback: status texts and progress go to the dialog, questions and error lines on to the caller's.
class DialogFeedback : public KxFeedback
{
public:
    // Holds two references and owns neither object; OnOK makes it on the stack for the length of
    // one run.
    DialogFeedback(KxVISAllDialog& dialog, KxFeedback& outer) : m_dialog(dialog), m_outer(outer) {}
    // Only this Progress can report a stop to the run; the text version below answers true
    // whatever happens.
    bool Progress(double percent) override { return m_dialog.ShowProcess(percent) != 0; }
    bool Progress(const QString& text) override
    {
        m_dialog.SetStatus(text);
        return true;
    }
    // Overriding this one Ask hides the base class's other overloads by name, so the using
    // declaration below brings them back.
    std::int64_t Ask(const KxQuestion& question) override { return m_outer.Ask(question); }
    void Note(const QString& module, const QString& text) override { m_outer.Note(module, text); }
    bool Decide(KxDecision& decision) override { return m_outer.Decide(decision); }
    using KxFeedback::Ask;

private:
    KxVISAllDialog& m_dialog;
    KxFeedback& m_outer;
};
} // namespace kxvisalldialog

KXW_REGISTER_RESOURCES(KxVISAllDialog)
{
    using namespace kxw::tpl;
    using D = KxVISAllDialog;
    kxw::Dlg d(D::kTemplateId, u"Export nach VIS-All");
    d.font(u"Microsoft Sans Serif", 8).size(250, 164);
    d.label(-1, u"Export in:").at(7, 9, 50, 8);
    d.dropList(D::kTarget, TabStop).at(60, 7, 183, 60);
    const struct
    {
        int check, button, label;
        const char16_t* text;
    } rows[] = {{D::kPointsCheck, D::kPointsButton, D::kPointsLabel, u"&Punkte..."},
                {D::kLinesCheck, D::kLinesButton, D::kLinesLabel, u"&Linien..."},
                {D::kBuildingsCheck, D::kBuildingsButton, D::kBuildingsLabel, u"&Gebäude..."},
                {D::kDtmCheck, D::kDtmButton, D::kDtmLabel, u"&DGM..."}};
    // Each row moves y down by 18, so the four rows start at 26, 44, 62 and 80 and the loop leaves
    // y at 98. The options button, status line, progress bar and OK buttons hang on that value
    // (98, 118, 129, 142); a fifth row would push the buttons past the dialog height of 164.
    int y = 26;
    for (const auto& row : rows)
    {
        d.check(row.check, QString(), TabStop).at(7, y + 2, 10, 10);
        d.button(row.button, row.text, TabStop).at(20, y, 60, 14);
        d.label(row.label, QString()).at(85, y + 3, 158, 8);
        y += 18;
    }
    d.button(D::kOptionsButton, u"&Optionen...", TabStop).at(20, y, 60, 14);
    d.label(D::kStatus, u"Status: Bereit.").at(7, y + 20, 236, 8);
    d.progress(D::kProgress).at(7, y + 31, 236, 8);
    d.defButton(IDOK, u"OK", Group).at(133, y + 44, 50, 14).button(IDCANCEL, u"Abbrechen").at(193, y + 44, 50, 14);
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddDialog(module, d);
    r.AddString(module, static_cast<int>(D::kNewDocument), QStringLiteral("Neues Dokument"));
    r.AddString(module, static_cast<int>(D::kOpenDocument), QStringLiteral("Bestehendes Dokument"));
    // Format fills the placeholders in order, all lines first and then the areas, so LoadSummaries
    // and OnLinesOptions must pass their counts that way round.
    r.AddString(module, static_cast<int>(D::kLinesSummary), QStringLiteral("  %Id Linien, davon %Id Flächen"));
    r.AddString(module, static_cast<int>(D::kPointsSummary), QStringLiteral("  %Id Punkte"));
    r.AddString(module, static_cast<int>(D::kBuildingsSummary), QStringLiteral("  Code: %s, Gebäudeanzahl: %Id"));
}

KXW_MAP(KxVISAllDialog, KxTaskDialog)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kDtmCheck, &KxVISAllDialog::OnDtmCheck)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kDtmButton, &KxVISAllDialog::OnDtmOptions)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kPointsCheck, &KxVISAllDialog::OnPointsCheck)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kPointsButton, &KxVISAllDialog::OnPointsOptions)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kLinesCheck, &KxVISAllDialog::OnLinesCheck)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kLinesButton, &KxVISAllDialog::OnLinesOptions)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kBuildingsCheck, &KxVISAllDialog::OnBuildingsCheck)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kBuildingsButton, &KxVISAllDialog::OnBuildingsOptions)
    .onControl(kxm::BN_CLICKED, KxVISAllDialog::kOptionsButton, &KxVISAllDialog::OnOptions);

KxVISAllDialog::KxVISAllDialog(kxw::Wnd* parent, KxProject& project, KxDtmFacade& dtm, KxVisAllProvider& provider,
                               KxFeedback* feedback)
    : KxTaskDialog(kTemplateId, parent), m_project(project), m_dtm(dtm), m_provider(provider), m_feedback(feedback)
{
    // Creation waits for the constructor body, when the references and m_feedback are already set,
    // because OnInitDialog works with them.
    Create(kTemplateId, parent);
}

KxVISAllDialog::~KxVISAllDialog() = default;

KxTaskDialog* KxVISAllDialog::Run(KxTaskCall& call, KxDtmFacade& dtm)
{
    KxVisAllProvider* provider = KxVisAllProvider::Registered();
    KxProject* project = dtm.GetProject();
    // Both are checked here because the constructor takes references and has no way to refuse. The
    // dialog made below is a plain new, so the caller receives the pointer and its ownership.
    if (!provider || !project)
    {
        call.available = false;
        return nullptr;
    }
    return new KxVISAllDialog(static_cast<kxw::Wnd*>(call.view), *project, dtm, *provider);
}

KxFeedback& KxVISAllDialog::Feedback() const
{
    return m_feedback ? *m_feedback : KxFeedback::Default();
}

bool KxVISAllDialog::OnInitDialog()
{
    KxTaskDialog::OnInitDialog();
    if (auto* target = GetDlgItemAs<kxw::ComboBox>(kTarget))
    {
        // The new document has to stay at index 0 and the open one at index 1, since OnOK tells
        // the targets apart by index and not by text. The second entry exists only if a document
        // was open at this moment; it is not added later.
        target->AddString(kxw::LoadString(kNewDocument));
        if (m_provider.HasOpenDocument())
            target->AddString(kxw::LoadString(kOpenDocument));
        target->SetCurSel(0);
    }
    // OnOptions and OnOK use m_mapping without testing it, so it must be loaded before the user
    // can reach them.
    LoadMapping();
    LoadSummaries();
    // The members have to be written to the controls before the check handlers run. Each handler
    // starts with UpdateData(true), which would otherwise read the template's empty labels back
    // over the summaries just built.
    UpdateData(false);
    OnDtmCheck();
    OnLinesCheck();
    OnPointsCheck();
    OnBuildingsCheck();
    return true;
}

void KxVISAllDialog::LoadMapping()
{
    // This options dialog is never shown. The null mapping makes it build one of its own, which
    // TakeMapping then moves into m_mapping, so the mapping outlives the temporary dialog.
    KxVISAllOptionsDlg options(this, m_project, m_provider, nullptr);
    options.LoadSettings(0, Feedback());
    m_mapping = options.TakeMapping();
    m_question = m_mapping->GetReplacedMessage();
    // The request to go on is added only to a real message; an empty m_question stays empty.
    if (!m_question.isEmpty())
        m_question += kxw::LoadString(KxVisAllMapping::kGoOnQuestion);
}

void KxVISAllDialog::LoadSummaries()
{
    // The settings dialogs serve here as readers of stored choices and as counters. The line codes
    // for areas are not made at this point: m_areaCodes stays empty and m_hasAreaCodes false until
    // the lines dialog is closed with OK.
    KxVISAllLinesDlg lines(this, m_project);
    lines.LoadSettings();
    lines.InitCounts();
    m_lineSelection = lines.GetSelection();
    m_areas = lines.GetAreas();
    std::int64_t areas = 0;
    // CountSelected fills areas as a side effect, so it needs a statement of its own. Inside the
    // Format call the order of evaluation would be open, and areas could be passed while still 0.
    const std::int64_t lineCount = lines.CountSelected(&areas);
    m_linesSummary = kxw::Format(kxw::LoadString(kLinesSummary), lineCount, areas);

    KxVISAllPointsDlg points(this, m_project);
    points.InitCounts();
    m_pointSelection = points.GetSelection();
    m_pointsSummary = kxw::Format(kxw::LoadString(kPointsSummary), points.CountSelected());

    KxVISAllBuildingsDlg buildings(this, m_project);
    buildings.LoadSettings();
    m_buildingSettings = buildings.GetSettings();
    QString code;
    std::int64_t count = 0;
    buildings.CountBuildings(&code, &count);
    m_buildingsSummary = kxw::Format(kxw::LoadString(kBuildingsSummary), code, count);

    KxVISAllDTMDlg dtm(this, &m_dtm);
    dtm.LoadSettings();
    // One call yields both the label text and the three flags, which keeps the row's summary and
    // the later export settings in step.
    m_dtmSummary = dtm.GetSummary(&m_contours, &m_triangles, &m_breaklines);
}

void KxVISAllDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    kxw::DDX_Check(dx, kDtmCheck, m_dtmCheck);
    kxw::DDX_Check(dx, kPointsCheck, m_pointsCheck);
    kxw::DDX_Check(dx, kLinesCheck, m_linesCheck);
    kxw::DDX_Check(dx, kBuildingsCheck, m_buildingsCheck);
    kxw::DDX_Text(dx, kPointsLabel, m_pointsSummary);
    kxw::DDX_Text(dx, kLinesLabel, m_linesSummary);
    kxw::DDX_Text(dx, kDtmLabel, m_dtmSummary);
    kxw::DDX_Text(dx, kBuildingsLabel, m_buildingsSummary);
}

// Check box and button follow the availability of the data, while the summary also needs the tick.
// A row with data but no tick therefore shows a grey summary beside usable controls, so its
// settings can be opened before it is ticked.
void KxVISAllDialog::EnableRow(int check, int button, int label, bool enabled, int ticked)
{
    if (kxw::Wnd* box = GetDlgItem(check))
        box->EnableWindow(enabled);
    if (kxw::Wnd* settings = GetDlgItem(button))
        settings->EnableWindow(enabled);
    if (kxw::Wnd* summary = GetDlgItem(label))
        summary->EnableWindow(enabled && ticked);
}

// Reads the tick first so that EnableRow sees the state after the click. The tick itself is kept
// even if the row is disabled.
void KxVISAllDialog::OnDtmCheck()
{
    UpdateData(true);
    EnableRow(kDtmCheck, kDtmButton, kDtmLabel, m_dtm.IsValid() != 0, m_dtmCheck);
    UpdateData(false);
}

void KxVISAllDialog::OnPointsCheck()
{
    UpdateData(true);
    EnableRow(kPointsCheck, kPointsButton, kPointsLabel, m_project.GetPointCount() > 0, m_pointsCheck);
    UpdateData(false);
}

void KxVISAllDialog::OnLinesCheck()
{
    UpdateData(true);
    EnableRow(kLinesCheck, kLinesButton, kLinesLabel, m_project.GetLineCount(0) > 0, m_linesCheck);
    UpdateData(false);
}

void KxVISAllDialog::OnBuildingsCheck()
{
    UpdateData(true);
    // Buildings are taken from polylines, so this row depends on the same line count as the lines
    // row, not on the number of buildings found.
    EnableRow(kBuildingsCheck, kBuildingsButton, kBuildingsLabel, m_project.GetLineCount(0) > 0, m_buildingsCheck);
    UpdateData(false);
}

void KxVISAllDialog::OnDtmOptions()
{
    // Takes over the current ticks of all rows. The UpdateData(false) further down writes every
    // member, and stale ones would undo clicks in other rows.
    UpdateData(true);
    if (!m_dtm.IsValid())
        return;
    KxVISAllDTMDlg dialog(this, &m_dtm);
    dialog.SetOptions(m_contours, m_triangles, m_breaklines);
    if (dialog.DoModal() != IDOK)
        return;
    // The choices change only after OK; a cancelled dialog leaves flags, summary and tick as they
    // were.
    m_dtmSummary = dialog.GetSummary(&m_contours, &m_triangles, &m_breaklines);
    m_dtmCheck = 1;
    // Confirming the settings also ticks the row. The tick must reach the control before
    // OnDtmCheck, which begins by reading the controls and would otherwise set m_dtmCheck back to
    // 0. The other rows' handlers follow the same order.
    UpdateData(false);
    OnDtmCheck();
}

void KxVISAllDialog::OnPointsOptions()
{
    UpdateData(true);
    KxVISAllPointsDlg dialog(this, m_project);
    dialog.SetSelection(m_pointSelection);
    if (dialog.DoModal() != IDOK)
        return;
    m_pointSelection = dialog.GetSelection();
    // The count has to come from this dialog object while it is alive, because the main dialog
    // keeps only the selected codes.
    m_pointsSummary = kxw::Format(kxw::LoadString(kPointsSummary), dialog.CountSelected());
    m_pointsCheck = 1;
    UpdateData(false);
    OnPointsCheck();
}

void KxVISAllDialog::OnLinesOptions()
{
    UpdateData(true);
    KxVISAllLinesDlg dialog(this, m_project);
    dialog.SetSelection(m_lineSelection, m_areas);
    if (dialog.DoModal() != IDOK)
        return;
    m_lineSelection = dialog.GetSelection();
    m_areas = dialog.GetAreas();
    // The area codes exist only after the dialog's OK. The separate flag tells an empty list made
    // with areas switched on from one that was never made.
    m_areaCodes = dialog.GetAreaCodes();
    m_hasAreaCodes = dialog.HasAreaCodes();
    std::int64_t areas = 0;
    const std::int64_t count = dialog.CountSelected(&areas);
    m_linesSummary = kxw::Format(kxw::LoadString(kLinesSummary), count, areas);
    m_linesCheck = 1;
    UpdateData(false);
    OnLinesCheck();
}

void KxVISAllDialog::OnBuildingsOptions()
{
    UpdateData(true);
    KxVISAllBuildingsDlg dialog(this, m_project);
    dialog.SetSettings(m_buildingSettings);
    if (dialog.DoModal() != IDOK)
        return;
    m_buildingSettings = dialog.GetSettings();
    QString code;
    std::int64_t count = 0;
    dialog.CountBuildings(&code, &count);
    m_buildingsSummary = kxw::Format(kxw::LoadString(kBuildingsSummary), code, count);
    m_buildingsCheck = 1;
    UpdateData(false);
    OnBuildingsCheck();
}

void KxVISAllDialog::OnOptions()
{
    UpdateData(true);
    // The dialog borrows the mapping by raw pointer and works on it in place; ownership stays with
    // m_mapping, so nothing has to be handed back after OK.
    KxVISAllOptionsDlg dialog(this, m_project, m_provider, m_mapping.get());
    if (dialog.DoModal() != IDOK)
        return;
    m_question = m_mapping->GetReplacedMessage();
    UpdateData(false);
}

int KxVISAllDialog::ShowProcess(double percent)
{
    // Rounds halves upwards: 41.4 gives 41 and 41.5 gives 42. The range is tested before the cast
    // because converting a double outside int is undefined; such values, and NaN, for which both
    // comparisons fail, become INT_MIN.
    const double rounded = percent + 0.5;
    const int position = rounded >= INT_MIN && rounded <= INT_MAX ? static_cast<int>(std::floor(rounded)) : INT_MIN;
    if (auto* bar = GetDlgItemAs<kxw::ProgressCtrl>(kProgress))
        bar->SetPos(position);
    return KxTaskDialog::ShowProcess(percent);
}

void KxVISAllDialog::SetStatus(const QString& text)
{
    SetDlgItemText(kStatus, text);
}

void KxVISAllDialog::OnOK()
{
    // The run handles messages, so OK can be clicked again while the first call is still inside
    // KxVisAllRun::Run. This test turns the second click into the question whether to stop instead
    // of starting a nested run.
    if (IsProcessRunning())
    {
        ConfirmAbort(0);
        return;
    }
    // Everything the run needs is copied into s, so it works on the state at this click even
    // though the dialog keeps handling messages.
    UpdateData(true);
    KxVisAllRunSettings s;
    s.dtm = m_dtmCheck;
    s.points = m_pointsCheck;
    s.lines = m_linesCheck;
    s.buildings = m_buildingsCheck;
    s.contours = m_contours;
    s.triangles = m_triangles;
    s.breaklines = m_breaklines;
    s.areas = m_areas;
    const auto* target = GetDlgItemAs<kxw::ComboBox>(kTarget);
    // A missing box or no selection (-1) counts as a new document, just like index 0; only index 1
    // gives 0.
    s.newDocument = !target || target->GetCurSel() <= 0 ? 1 : 0;
    s.question = m_question;
    s.buildingSettings = m_buildingSettings;
    s.mapping = m_mapping->GetMappingTable();
    s.symbols = m_mapping->GetSymbolList();
    s.profiles = m_mapping->GetProfileList();
    s.pointSelection = m_pointSelection;
    s.lineSelection = m_lineSelection;
    s.areaCodes = m_areaCodes;
    s.hasAreaCodes = m_hasAreaCodes;
    kxvisalldialog::DialogFeedback feedback(*this, Feedback());
    std::unique_ptr<KxVisAllDtmTerrain> terrain;
    // Without a valid model terrain stays null and the run receives a null pointer. The object
    // belongs to this function, so it lives until the run has returned.
    if (m_dtm.IsValid())
        terrain = std::make_unique<KxVisAllDtmTerrain>(m_dtm, m_project.GetSizeOfItem(9), m_project.GetSizeOfItem(10));
    // OK and the rows stay usable for nothing while the run dispatches messages: the process protocol answers OK
    // with the question whether to stop.
    StartProcess(QString(), 0);
    const int ran = KxVisAllRun::Run(s, m_project, terrain.get(), m_provider, feedback);
    EndProcess(0);
    // If the run reports 0 the dialog stays open with its choices intact and the user can start
    // again. The process has already been ended above, so the next OK is not mistaken for a stop
    // request.
    if (!ran)
        return;
    EndTask();
    KxTaskDialog::OnOK();
}
