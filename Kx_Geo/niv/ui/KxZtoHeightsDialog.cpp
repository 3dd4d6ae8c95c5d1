/*
 * Runs the evaluation of a levelling file from a modal dialog and hands the outcome to the code
 * that asked. Ask builds the dialog around the decision's data, OnInitDialog fills the sheet's
 * pages from the settings, and OnOK turns the pages into m_run, checks it and starts the run.
 * Whether a process is running decides what the OK button does: start an evaluation or ask whether
 * to stop it. The data and staff objects must outlive the dialog, which keeps bare pointers to
 * them.
 */
#include "niv/ui/KxZtoHeightsDialog.h"

#include "app/KxCoreServices.h"
#include "framework/ui/KxDecisionDialogs.h"
#include "framework/ui/KxPropertySheet.h"
#include "niv/KxNivData.h"
#include "niv/ui/KxZtoHeightsSheet.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "settings/ui/KxSettingsDialog.h"

#include <algorithm>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxZtoHeightsDialog)
{
    using D = KxZtoHeightsDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The idle text stands before the bar and the running text after it; ShowState picks one by
    // position, so their order matters here and in the next string.
    r.AddString(module, 22101, QStringLiteral("Z-Datei:|Niv-Linie:"));
    r.AddString(module, 22102, QStringLiteral("OK|Abbrechen"));
    r.AddString(module, int(D::kWarningsText),
                QStringLiteral("Bei der Nivellementauswertung wurden Warnungen ausgegeben.\n\nPrüfen Sie bitte die "
                               "ERR-Datei sowie das LST-Protokoll (letzte Spalte = Abweichungen)."));
    r.AddString(module, int(D::kNoWarningsText),
                QStringLiteral("Die Nivellementauswertung erfolgte ohne erkenntliche Fehler.\n\nDennoch sollte das "
                               "LST-Protokoll angesehen werden (letzte Spalte = Abweichungen)."));
    r.AddString(module, int(D::kNoPrecisionText),
                QStringLiteral("Bitte geben Sie die Messgenauigkeit des Nivellements (z.B. 2 mm / Wurzel Strecke in "
                               "km) an."));
    r.AddString(module, int(D::kNothingChosenText),
                QStringLiteral("Es müssen entweder Höhenunterschiede oder Profile importiert werden."));
    Dlg d(D::kTemplateId, u"Nivellement importieren");
    d.font(u"Microsoft Sans Serif", 8).size(300, 250);
    d.label(D::kFrameId, u"").at(4, 4, 292, 196);
    d.label(D::kLabelId, u"Z-Datei:").at(6, 207, 44, 10);
    d.edit(D::kFileId, u"", Style(ws::EsReadOnly)).at(52, 205, 244, 12);
    d.placeholder(D::kProgressId, Kind::Progress).at(6, 223, 290, 8);
    d.defButton(IDOK, u"OK").at(236, 234, 60, 14);
    // Shares the rectangle of OK: OnInitDialog hides this button, and OK takes over its label
    // during a run.
    d.button(IDCANCEL, u"Abbrechen").at(236, 234, 60, 14);
    r.AddDialog(module, d);
}

namespace kxztoheightsdialog
{
QString Module()
{
    return QStringLiteral("NivDlgs");
}
constexpr unsigned kRefusePicture = 1090;
constexpr unsigned kFinePicture = 1055;
} // namespace kxztoheightsdialog

// m_title is declared before m_sheet, so it exists when the sheet is built on it and is destroyed
// after the sheet. With the two members swapped, the title pages would refer to rows not yet built
// or already gone.
KxZtoHeightsDialog::KxZtoHeightsDialog(KxNivData* levellingData, int hasProjectHeights, int hasProfile,
                                       int backForeOnly, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_data(levellingData), m_feedback(this),
      m_sheet(std::make_unique<KxZtoHeightsSheet>(m_title, this))
{
    m_sheet->m_page2.m_hasProjectHeights = hasProjectHeights;
    m_sheet->m_page2.m_backForeOnly = backForeOnly;
    m_sheet->m_page3.m_hasProjectHeights = hasProjectHeights;
    m_sheet->m_page3.m_hasProfile = hasProfile;
}

// Defined here, where KxZtoHeightsSheet is a complete type, which the unique_ptr needs to delete
// it.
KxZtoHeightsDialog::~KxZtoHeightsDialog() = default;

void KxZtoHeightsDialog::SetStaves(KxStaves* staves, KxIntArray* usedStaves)
{
    m_staves = staves;
    m_usedStaves = usedStaves;
    m_sheet->m_page1.SetStaves(staves, usedStaves);
}

bool KxZtoHeightsDialog::Ask(KxNivZtoHeightsDecision& decision)
{
    KxZtoHeightsDialog dialog(&decision.data, decision.hasProjectHeights, decision.hasProfile, decision.backForeOnly);
    dialog.SetStaves(decision.staves, decision.usedStaves);
    // Finish closes with IDOK after a stopped or failed run as well, so the run result has to be
    // checked too. On false the three fields set below stay as they were, but the data was passed
    // by address and a run may already have worked on it.
    if (dialog.DoModal() != IDOK || dialog.GetRunResult() != 1) return false;
    decision.accepted = true;
    decision.compare = dialog.GetCompareOption() != 0;
    decision.addIdentical = dialog.GetAddIdentical() != 0;
    return true;
}

/// Installs the conversion dialog for KxNivZtoHeightsDecision.
void KxGeoInstallZtoHeightsDialog()
{
    KxDecisionDialogs::Install<KxNivZtoHeightsDecision>(KxZtoHeightsDialog::Ask);
}

// Each value gets its default before LoadINI receives its address. The calls with a key name no
// section; that comes with the closing call for the keys above it, so a new key belongs above that
// call. Height differences, protocol, compare and profiles have no key here and start at 1, 1, 1
// and 0 each time.
void KxZtoHeightsDialog::LoadSettings()
{
    for (int i = 0; i < KxNivZtoHeights::kLineCount; ++i) {
        m_lines[std::size_t(i)] = KxNivZtoHeights::DefaultLine(i);
        LoadINI(KxNivZtoHeights::LineKey(i), &m_lines[std::size_t(i)]);
    }
    LoadINI(2, KxNivZtoHeights::LimitsSection());

    KxZtoHeights1& p1 = m_sheet->m_page1;
    KxZtoHeights2& p2 = m_sheet->m_page2;
    KxZtoHeights3& p3 = m_sheet->m_page3;
    p1.m_precisionText = QStringLiteral("2.0");
    p2.m_heightDiffs = 1;
    p2.m_protocol = 1;
    p2.m_longLines = 1;
    p2.m_sortLines = 1;
    p2.m_compare = 1;
    p2.m_calcHeights = 0;
    p2.m_takeHeights = 0;
    p2.m_addIdentical = 0;
    p3.m_profiles = 0;
    p3.m_axisTolerance = 0.1;
    LoadINI(QStringLiteral("PRECI"), &p1.m_precisionText);
    LoadINI(QStringLiteral("LONGLINES"), &p2.m_longLines);
    LoadINI(QStringLiteral("SORT"), &p2.m_sortLines);
    LoadINI(QStringLiteral("HCALC"), &p2.m_calcHeights);
    LoadINI(QStringLiteral("HTAKE"), &p2.m_takeHeights);
    LoadINI(QStringLiteral("ADDIDSTATS"), &p2.m_addIdentical);
    LoadINI(QStringLiteral("AXTOL"), &p3.m_axisTolerance);
    LoadINI(2, QStringLiteral("ZtoHeightsDialog"));

    // The limit texts are cut out of the setting lines, so this has to follow the loading of those
    // lines. OnOK writes the texts back to the same entries.
    p1.m_setupDiffText = KxSettingsDialog::GetKeyEntry(m_lines[KxNivZtoHeights::kSetupDiffLine], 1, 1);
    p2.m_sumDiffText1 = KxSettingsDialog::GetKeyEntry(m_lines[KxNivZtoHeights::kSumDiffLine1], 1, 1);
    p2.m_sumDiffText2 = KxSettingsDialog::GetKeyEntry(m_lines[KxNivZtoHeights::kSumDiffLine2], 1, 1);
}

void KxZtoHeightsDialog::LoadTitleSettings()
{
    for (int page = 1; page <= KxNivTitle::kPageCount; ++page) {
        for (int row = 1; row <= KxNivTitle::kRowCount; ++row) {
            KxNivTitleRow& r = m_title.GetRow(page, row);
            LoadINI(KxNivTitle::LabelKey(page, row), &r.description);
            LoadINI(KxNivTitle::EntryKey(page, row), &r.history);
        }
        // Pages 1 and 2 share their section: it is loaded after the second.
        if (page != KxNivTitle::kProjectPage) LoadINI(2, KxNivTitle::Section(page));
    }
    // Works on the histories requested in the loop, so it stays behind the last page.
    m_title.EntriesFromHistories();
}

bool KxZtoHeightsDialog::OnInitDialog()
{
    // The settings come before the sheet is created because pages read their members while they
    // initialise: KxZtoHeights3 derives its check box and text from m_axisTolerance at that point.
    LoadSettings();
    LoadTitleSettings();
    KxDialog::OnInitDialog();
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_sheet.get(), ws::Child | ws::Visible, 0))
        KxPropertySheet::PositionEmbeddedSheet(this, m_sheet.get(), unsigned(kFrameId));
    if (Wnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(kxm::SW_HIDE);
    ShowState(0);
    GotoDlgCtrl(GetDlgItem(IDOK));
    // By the Win32 convention false says that the focus has already been set, here to OK; true
    // would let the dialog manager choose the control.
    return false;
}

void KxZtoHeightsDialog::ShowState(int running)
{
    // Any nonzero value counts as running. Part 1 of "Z-Datei:|Niv-Linie:" is "Niv-Linie:", part 0
    // is "Z-Datei:".
    const int part = running ? 1 : 0;
    SetTextOf(kLabelId, KxNivTitle::Text(22101).section(u'|', part, part));
    // Starts empty for a run; ShowProcess then writes its progress text into this same field.
    SetTextOf(kFileId, running || !m_data ? QString() : m_data->GetFileName());
    SetTextOf(IDOK, KxNivTitle::Text(22102).section(u'|', part, part));
    if (!running)
        if (auto* bar = dynamic_cast<ProgressCtrl*>(GetDlgItem(kProgressId))) bar->SetPos(0);
}

int KxZtoHeightsDialog::ShowProcess(const QString& text)
{
    SetTextOf(kFileId, text);
    return KxDialog::ShowProcess(text);
}

int KxZtoHeightsDialog::ShowProcess(double percent)
{
    // The percentage is rounded and held to 0 to 100: 41.6 sets 42, and 100.7 sets 100. If the
    // control is missing or not a progress bar, the cast gives null and only the base class is
    // told.
    if (auto* bar = dynamic_cast<ProgressCtrl*>(GetDlgItem(kProgressId)))
        bar->SetPos(std::clamp(static_cast<int>(std::lround(percent)), 0, 100));
    return KxDialog::ShowProcess(percent);
}

void KxZtoHeightsDialog::Refuse(int page)
{
    m_sheet->SetActivePage(page);
}

void KxZtoHeightsDialog::OnOK()
{
    if (IsProcessRunning()) {
        ConfirmAbort(1);
        return;
    }
    if (!m_data) return;
    KxZtoHeightsSheet& s = *m_sheet;
    // Takes over the page still on show, which may refuse and so keep the dialog open. For the
    // profile page this is also the step that gives the axis distance its sign, so it has to come
    // before m_run is filled.
    if (PropertyPage* active = s.GetActivePage(); active && !active->OnKillActive()) return;

    m_run.heightDiffs = s.m_page2.m_heightDiffs != 0;
    m_run.profiles = s.m_page3.m_profiles != 0;
    const bool calcHeights = s.m_page2.IsCalcHeights();
    const bool takeHeights = s.m_page2.IsTakeHeights();
    if (!m_run.heightDiffs && !m_run.profiles) {
        m_feedback.Ask(kxztoheightsdialog::Module(), GetHelpID(), kxztoheightsdialog::kRefusePicture, 0,
                       kNothingChosenText);
        return Refuse(KxZtoHeightsSheet::kProfilesPage);
    }
    if (!m_data->CheckStaves()) return Refuse(KxZtoHeightsSheet::kMethodPage);

    // The texts return to the lines they were cut from in LoadSettings. A refusal for missing
    // precision further down leaves the lines changed in memory; this class saves only in Finish.
    KxSettingsDialog::SetKeyEntry(m_lines[KxNivZtoHeights::kSumDiffLine1], s.m_page2.m_sumDiffText1, 1, 1);
    KxSettingsDialog::SetKeyEntry(m_lines[KxNivZtoHeights::kSumDiffLine2], s.m_page2.m_sumDiffText2, 1, 1);
    KxSettingsDialog::SetKeyEntry(m_lines[KxNivZtoHeights::kSetupDiffLine], s.m_page1.m_setupDiffText, 1, 1);
    m_run.params = KxNivZtoHeights::BuildParams(s.m_page2.m_sumDiffText1, s.m_page2.m_sumDiffText2,
                                                s.m_page1.m_setupDiffText, s.m_page1.m_precisionText);
    if (!KxNivZtoHeights::HasPrecision(m_run.params, KxCoreServices::Get().GetTolerance(4, 0))) {
        m_feedback.Ask(kxztoheightsdialog::Module(), GetHelpID(), kxztoheightsdialog::kRefusePicture, 0,
                       kNoPrecisionText);
        return Refuse(KxZtoHeightsSheet::kMethodPage);
    }
    const KxNivLabelMap labels = m_title.GetLabelMap();
    m_run.protocol = s.m_page2.m_protocol;
    // Taking heights over counts only if they are calculated: with calculation off and taking on,
    // the mode is still kNoHeights.
    m_run.heightsMode = !calcHeights  ? KxNivZtoHeightsRun::kNoHeights
                        : takeHeights ? KxNivZtoHeightsRun::kStoreHeights
                                      : KxNivZtoHeightsRun::kComputeHeights;
    m_run.axisTolerance = s.m_page3.m_axisTolerance;
    m_run.longLines = s.m_page2.m_longLines != 0;
    m_run.sortLines = s.m_page2.m_sortLines != 0;

    ShowState(1);
    // From here until EndProcess in Finish, a click on OK means stop, so each way out after this
    // line has to pass through Finish.
    StartProcess(0u, 0);
    std::int64_t warnings = 0;
    m_runResult = KxNivZtoHeights::Run(*m_data, m_run, labels, m_feedback, warnings);
    if (m_runResult == 1) {
        if (warnings > 0)
            m_feedback.Ask(kxztoheightsdialog::Module(), GetHelpID(), kxztoheightsdialog::kRefusePicture, 0,
                           kWarningsText);
        else
            m_feedback.Ask(kxztoheightsdialog::Module(), GetHelpID(), kxztoheightsdialog::kFinePicture, 0,
                           kNoWarningsText);
    }
    // Copied whatever the run returned; Ask passes them on only for a completed run.
    m_compare = s.m_page2.m_compare;
    m_addIdentical = s.m_page2.m_addIdentical;
    Finish();
}

// Settings are saved after a stopped or failed run too, whereas an OK refused by a check never
// gets here.
void KxZtoHeightsDialog::Finish()
{
    EndProcess(0);
    SaveINI(1);
    EndDialog(IDOK);
}

bool KxZtoHeightsDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // In Win32 the high word is 0 for a button click and 1 for an accelerator, so both ask whether
    // to stop. Other notifications of the button go on to the base class.
    if (IsProcessRunning() && HiWord(wParam) <= 1 && int(LoWord(wParam)) == IDOK) {
        ConfirmAbort(1);
        return true;
    }
    return KxDialog::OnCommand(wParam, lParam);
}
