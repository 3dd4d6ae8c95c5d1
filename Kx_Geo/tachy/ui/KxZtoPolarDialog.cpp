/*
 * Drives the import of a raw Z-file: the caller pre-reads the file, runs the dialog and then takes
 * the stations over. Initialisation loads the settings into the members of the pages, the
 * tolerances by way of the text lines in m_entries. OK goes the opposite way, gathers the options
 * and hands them to the run object made by Preload, without which OK does nothing. Run, pages and
 * dialog work on the same raw data, which the dialog does not own.
 */
#include "tachy/ui/KxZtoPolarDialog.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "objects/KxObjectTypes.h"
#include "obs/KxEarthParams.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "settings/ui/KxSettingsDialog.h"
#include "tachy/KxRawData.h"
#include "tachy/KxRawStation.h"
#include "tachy/KxTachyTexts.h"
#include "tachy/KxZtoPolarRun.h"
#include "tachy/ui/KxZtoPolarSheet.h"
#include "utilities/KxNumbers.h"
#include "tachy/ui/KxTachyDialogReports.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

KXW_REGISTER_RESOURCES(KxZtoPolarDialog)
{
    using D = KxZtoPolarDialog;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // In both strings the part before the bar is the idle text and the part after it the running
    // one; SetRunMode picks them by position.
    r.AddString(module, 21871, QStringLiteral("Z-Datei:|Standpunkt:"));
    r.AddString(module, 21872, QStringLiteral("OK|Abbrechen"));
    Dlg d(D::kTemplateId, u"Tachymeter-Messwerte importieren");
    d.font(u"Microsoft Sans Serif", 8).size(300, 250);
    d.label(D::kFrameId, u"").at(4, 4, 292, 196);
    d.label(D::kLabelId, u"Z-Datei:").at(6, 207, 44, 10);
    d.edit(D::kFileId, u"", Style(ws::EsReadOnly)).at(52, 205, 244, 12);
    d.placeholder(D::kProgressId, Kind::Progress).at(6, 223, 290, 8);
    d.defButton(IDOK, u"OK").at(236, 234, 60, 14);
    // It shares its place with OK. OnInitDialog hides it, and OK shows its caption during a run.
    d.button(IDCANCEL, u"Abbrechen").at(236, 234, 60, 14);
    r.AddDialog(module, d);
}

namespace
{
/// The tolerance keys and their default lines (value in characters 2-10, then the description).
struct ZtoPolarEntry
{
    const char* key;
    const char* line;
};
// The position in this table is the link to kZtoPolarParamIndex, to the value(i) calls of
// EntriesToPages and to the array in PagesToEntries. A key added or moved here needs the same
// change in all three.
constexpr ZtoPolarEntry kZtoPolarEntries[KxZtoPolarDialog::kEntryCount] = {
    {"DA02", "| 0.0050  |Warning tolerance for directions"},
    {"DA03", "| 0.0500  |Warning tolerance for distances"},
    {"DA04", "| 0.1000  |Warning tolerance for level differences"},
    {"DA08", "| 0.0300  |Angular tolerance at 100m:"},
    {"DA09", "| 0.0100  |Tolerance is (08)+(09)/distance in km"},
    {"DA10", "| 0.0400  |Tolerance of distance equality"},
    {"DA11", "| 0.1000  |Tolerance of zenith angle equality"},
    {"DA12", "| 0.0000  |Direction to new target 0=continue face, 1=face I"},
    {"DA13", "| 0.0050  |Tolerance of equal direction with subtense bar"},
};
/// The parameter index of each entry.
constexpr int kZtoPolarParamIndex[KxZtoPolarDialog::kEntryCount] = {
    KxRawParams::kTolDirection, KxRawParams::kTolDistance,   KxRawParams::kTolHeight,
    KxRawParams::kTolAngle100,  KxRawParams::kTolAngleDist,  KxRawParams::kTolEqualDist,
    KxRawParams::kTolEqualZenith, KxRawParams::kNewTargetFaceI, KxRawParams::kTolSubtense,
};
constexpr int kZtoPolarEntryWidth = 74;
constexpr int kZtoPolarFaceOneEntry = 7;
/// Pages of the sheet that a refused run shows.
constexpr int kStationsPage = 0;
// Page indices count from 0 but the page members from 1: index 4 is m_page5, index 6 is m_page7.
constexpr int kHeightsPage = 4;
constexpr int kInstrumentsPage = 5;
constexpr int kLinesPage = 6;

QString ZtoPolarModule()
{
    return QStringLiteral("RawDlgs");
}
} // namespace

KxZtoPolarDialog::KxZtoPolarDialog(KxReports* reports, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_reports(reports), m_feedback(this),
      m_sheet(std::make_unique<KxZtoPolarSheet>(this))
{
    // The default lines are in place before OnInitDialog loads the settings over them.
    for (int i = 0; i < kEntryCount; ++i)
        m_entries[i] = QString::fromLatin1(kZtoPolarEntries[i].line).leftJustified(kZtoPolarEntryWidth);
}

KxZtoPolarDialog::~KxZtoPolarDialog() = default;

bool KxZtoPolarDialog::Preload(KxRawData& data, const QString& path)
{
    m_pData = &data;
    m_path = path;
    m_run = std::make_unique<KxZtoPolarRun>(data, m_feedback, &kxtachy::DialogReports(m_reports));
    // After a failed pre-read m_run and m_pData are set, but the pages have not received the new
    // tables.
    if (!m_run->Preload(path))
        return false;
    m_sheet->SetRawData(&data);
    // The time records and the subtense bar are asked for after the pre-read, which is what looks
    // into the file.
    m_sheet->m_page5.SetRefraction(data.GetRefraction(), m_run->HasTimeRecords());
    m_sheet->m_page6.SetInstruments(data.GetInstruments(), data.GetUsedInstruments());
    m_sheet->m_page6.SetPrisms(data.GetPrisms(), data.GetUsedPrisms(), m_run->HasSubtenseBar());
    return true;
}

void KxZtoPolarDialog::SetEarthRadius(double metres)
{
    m_earthRadius = metres;
}

int KxZtoPolarDialog::GetResult(int* listHeights) const
{
    if (listHeights)
        *listHeights = m_listHeights;
    // Both flags are copied from the pages at the end of OnOK; until then they are 0.
    return m_compare;
}

int64_t KxZtoPolarDialog::TakeOver(KxObsData& store, KxObsUndoLog* undo)
{
    // Without a Preload there is no run, and the count is 0.
    return m_run ? m_run->TakeOver(store, undo) : 0;
}

bool KxZtoPolarDialog::OnInitDialog()
{
    KxZtoPolarSheet& s = *m_sheet;
    for (int i = 0; i < kEntryCount; ++i)
        LoadINI(QString::fromLatin1(kZtoPolarEntries[i].key), &m_entries[i]);
    LoadINI(2, QStringLiteral("DA:MELVOR"));
    // The pages take their numbers out of the loaded lines, so this must follow the loading of
    // "DA:MELVOR".
    EntriesToPages();
    LoadINI(QStringLiteral("LIST"), &s.m_page1.m_list);
    LoadINI(QStringLiteral("LISTH"), &s.m_page1.m_listHeights);
    LoadINI(QStringLiteral("SORT"), &s.m_page1.m_sort);
    LoadINI(QStringLiteral("AZNULL"), &s.m_page3.m_firstZero);
    LoadINI(QStringLiteral("RENAME"), &s.m_page3.m_rename);
    LoadINI(QStringLiteral("Z100DH"), &s.m_page5.m_zenith100);
    LoadINI(QStringLiteral("CREATEV"), &s.m_page7.m_createVertex);
    LoadINI(1, QStringLiteral("ZtoPolarDialog"));
    LoadINI(QStringLiteral("FMTDATE"), &s.m_page5.m_dateFormat);
    LoadINI(QStringLiteral("FMTTIME"), &s.m_page5.m_timeFormat);
    LoadINI(1, QStringLiteral("SelTimeDialog"));
    s.m_page5.SetEarthRadius(m_earthRadius);
    if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
        s.m_page7.m_method = types->GetLinkMethod(&s.m_page7.m_breakOnChange, &s.m_page7.m_equalTypes, nullptr);
    const QFileInfo zFile(m_path);
    // For /data/job.1.z this gives /data/job.1.V, as completeBaseName drops just the last suffix.
    // Without a Z-file the path stays empty, and OnOK makes no lines while it is empty.
    s.m_page7.m_vertexPath = m_path.isEmpty() ? QString() : zFile.path() + u'/' + zFile.completeBaseName() + QStringLiteral(".V");

    KxDialog::OnInitDialog();
    // The sheet is created after the members of its pages are filled, so a page finds the loaded
    // values when it initialises.
    if (KxPropertySheet::CreateEmbeddedSheet(this, m_sheet.get(), ws::Child | ws::Visible, 0))
        KxPropertySheet::PositionEmbeddedSheet(this, m_sheet.get(), unsigned(kFrameId));
    if (Wnd* cancel = GetDlgItem(IDCANCEL))
        cancel->ShowWindow(kxm::SW_HIDE);
    SetRunMode(0);
    GotoDlgCtrl(GetDlgItem(IDOK));
    // False because the focus has already been put on OK.
    return false;
}

void KxZtoPolarDialog::EntriesToPages()
{
    auto value = [this](int i) { return KxSettingsDialog::GetKeyEntry(m_entries[i], 1, 1); };
    KxZtoPolarSheet& s = *m_sheet;
    s.m_page2.m_directionWarn = value(0);
    s.m_page4.m_distanceWarn = value(1);
    s.m_page5.m_heightWarn = value(2);
    s.m_page3.m_constantTol = value(3);
    s.m_page3.m_distanceTol = value(4);
    s.m_page2.m_distanceEqual = value(5);
    s.m_page2.m_zenithEqual = value(6);
    // Any number other than 0 counts as face I, so the page field holds just 0 or 1.
    s.m_page3.m_faceOne = GetInt(value(kZtoPolarFaceOneEntry)) != 0 ? 1 : 0;
    s.m_page6.m_directionTol = value(8);
}

void KxZtoPolarDialog::PagesToEntries()
{
    const KxZtoPolarSheet& s = *m_sheet;
    // The values stand in the order of kZtoPolarEntries. The face flag is turned into number text,
    // 1 into "1.000", which EntriesToPages reads back as a number.
    const QString values[kEntryCount] = {
        s.m_page2.m_directionWarn, s.m_page4.m_distanceWarn,  s.m_page5.m_heightWarn,
        s.m_page3.m_constantTol,   s.m_page3.m_distanceTol,   s.m_page2.m_distanceEqual,
        s.m_page2.m_zenithEqual,   QString::asprintf("%d.000", s.m_page3.m_faceOne), s.m_page6.m_directionTol,
    };
    for (int i = 0; i < kEntryCount; ++i)
        KxSettingsDialog::SetKeyEntry(m_entries[i], values[i], 1, 1);
}

// Reads the tolerances from m_entries and not from the pages, so PagesToEntries has to run first.
// The two flags come straight from page 3.
KxRawParams KxZtoPolarDialog::ParamsFromEntries() const
{
    KxRawParams params;
    // Parameters that are not set below stay 0.
    params.value.fill(0.0);
    // The radius confirmed on the heights page is the one the reductions use.
    params[KxRawParams::kEarthRadius] = m_earthRadius;
    for (int i = 0; i < kEntryCount; ++i)
        params[kZtoPolarParamIndex[i]] = GetDouble(KxSettingsDialog::GetKeyEntry(m_entries[i], 1, 1), 0, 0, 1);
    params[KxRawParams::kRename] = m_sheet->m_page3.m_rename ? 1.0 : 0.0;
    params[KxRawParams::kAzNull] = m_sheet->m_page3.m_firstZero ? 1.0 : 0.0;
    return params;
}

void KxZtoPolarDialog::SetRunMode(int running)
{
    // With "OK|Abbrechen", part 0 gives "OK" and part 1 "Abbrechen".
    const int part = running ? 1 : 0;
    SetTextOf(kLabelId, kxtachy::Text(21871).section(u'|', part, part));
    // A run starts with an empty field, which ShowProcess then fills with its texts.
    SetTextOf(kFileId, running ? QString() : (m_pData ? m_pData->GetFileName() : m_path));
    SetTextOf(IDOK, kxtachy::Text(21872).section(u'|', part, part));
    if (!running)
        if (auto* bar = dynamic_cast<ProgressCtrl*>(GetDlgItem(kProgressId)))
            bar->SetPos(0);
}

int KxZtoPolarDialog::ShowProcess(const QString& text)
{
    SetTextOf(kFileId, text);
    return KxDialog::ShowProcess(text);
}

int KxZtoPolarDialog::ShowProcess(double percent)
{
    if (auto* bar = dynamic_cast<ProgressCtrl*>(GetDlgItem(kProgressId)))
        bar->SetPos(std::clamp(static_cast<int>(std::lround(percent)), 0, 100));
    return KxDialog::ShowProcess(percent);
}

void KxZtoPolarDialog::Refuse(int page)
{
    // This changes just the page. Refusals before the run find the dialog idle, and for later ones
    // OnOK has already called EndProcess and SetRunMode(0).
    m_sheet->SetActivePage(page);
}

void KxZtoPolarDialog::Reselect()
{
    // If the file can no longer be pre-read, the page and its list stay as they are.
    if (!m_run->Preload(m_path))
        return;
    // The refill ticks the stations again, so the user's earlier selection is lost.
    m_sheet->m_page1.FillStationList();
    Refuse(kStationsPage);
}

void KxZtoPolarDialog::OnOK()
{
    // During a run this button means stop, and a second run must not start inside the first.
    if (IsProcessRunning()) {
        ConfirmAbort(0);
        return;
    }
    if (!m_run || !m_pData)
        return;
    KxZtoPolarSheet& s = *m_sheet;
    // The active page may hold input that has not reached its members, and the code below reads
    // the members.
    if (PropertyPage* active = s.GetActivePage())
        active->UpdateData(true);
    const double radius = s.m_page5.GetEarthRadius();
    if (!KxEarthParams::CheckEarthRadius(radius, nullptr, m_feedback))
        return Refuse(kHeightsPage);
    // The radius is kept as soon as it passes its check, even when a later check sends the user
    // back to a page.
    m_earthRadius = radius;
    if (!m_pData->CheckInstruments())
        return Refuse(kInstrumentsPage);
    if (!s.m_page7.ConfirmVertexFile())
        return Refuse(kLinesPage);

    KxZtoPolarOptions options;
    // Entry i is the tick of list row i. The rows are filled through GetSortedIndex, so this order
    // can differ from the raw station index.
    for (int i = 0; i < m_pData->GetStationCount(); ++i)
        options.ticked.push_back(s.m_page1.GetCheck(i) != 0);
    options.unite = s.m_page1.m_unite != 0;
    options.sort = s.m_page1.m_sort != 0;
    options.list = s.m_page1.m_list;
    options.listHeights = s.m_page1.m_listHeights;
    options.z100dh = s.m_page5.m_zenith100;
    options.fDate = s.m_page5.m_dateFormat;
    options.fTime = s.m_page5.m_timeFormat;
    // The lines must be brought up to date before the parameters are read from them; SaveINI at
    // the end stores the same lines.
    PagesToEntries();
    options.params = ParamsFromEntries();
    options.tolerances = KxRawTolerances::Of(KxCoreServices::Get());

    SetRunMode(1);
    // From here until EndProcess a click on OK asks whether to stop.
    StartProcess(0u, 0);
    kxw::Trace(QStringLiteral("KxZtoPolarDialog.OnOK: Before m_pRawData->PostLoad()"));
    const KxZtoPolarRun::Status status = m_run->Run(options);
    if (status == KxZtoPolarRun::kChanged || status == KxZtoPolarRun::kNoStation) {
        // The process ends before the message, so the dialog is idle again when the user returns
        // to it. A changed file is pre-read again; with no station ticked the list is shown.
        EndProcess(0);
        SetRunMode(0);
        const bool changed = status == KxZtoPolarRun::kChanged;
        m_feedback.Ask(ZtoPolarModule(), kTemplateId, 1090, 0, changed ? 21876u : 21873u);
        return changed ? Reselect() : Refuse(kStationsPage);
    }
    // A stop while the readings load ends the loading too: the user's stop, not a loading failure.
    const bool stopped = status == KxZtoPolarRun::kNotLoaded && !GetContinueFlag();
    // These endings skip SaveINI, so the options of this run are not stored, and the result flags
    // keep their old values.
    if (status == KxZtoPolarRun::kCancelled || status == KxZtoPolarRun::kNoPreload || stopped)
        return Finish(IDCANCEL);
    if (status == KxZtoPolarRun::kDone) {
        if (KxObjectTypes* types = KxCoreServices::Get().GetObjectTypes())
            types->SetLinkMethod(s.m_page7.m_method, s.m_page7.m_breakOnChange, s.m_page7.m_equalTypes, nullptr);
        // Lines need a link method other than 0, the user's tick and a file path; the link choice
        // itself has been handed on above in any case.
        if (s.m_page7.m_method != 0 && s.m_page7.m_createVertex && !s.m_page7.m_vertexPath.isEmpty()) {
            kxw::Trace(QStringLiteral("KxZtoPolarDialog.OnOK: CreateVertexFile: LineLink=%d"), s.m_page7.m_method);
            std::vector<QString> codes;
            KxObjectTypes::GetLinecodes(codes);
            m_pData->MakeLines(s.m_page7.m_method, s.m_page7.m_equalTypes, s.m_page7.m_breakOnChange,
                               s.m_page7.m_vertexPath, s.m_page7.m_writeMode, codes, KxCoreServices::Get());
        }
        KxReports& reports = kxtachy::DialogReports(m_reports);
        // Warnings get their own message, followed by the error report.
        if (m_run->GetWarningCount() != 0) {
            m_feedback.Ask(ZtoPolarModule(), kTemplateId, 1090, 0, 21874u);
            reports.ShowErrorReport();
        } else {
            m_feedback.Ask(ZtoPolarModule(), kTemplateId, 1055, 0, 21875u);
        }
    }
    m_compare = s.m_page2.m_compare;
    m_listHeights = s.m_page1.m_listHeights;
    // Finish then finds no running process and just closes the dialog.
    EndProcess(0);
    SaveINI(1);
    Finish(IDOK);
}

bool KxZtoPolarDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word is 0 for a button click and 1 for an accelerator key. Both are caught before
    // the base class handles the command; higher notification codes pass through.
    if (IsProcessRunning() && HiWord(wParam) <= 1 && int(LoWord(wParam)) == IDOK) {
        ConfirmAbort(0);
        return true;
    }
    return KxDialog::OnCommand(wParam, lParam);
}

void KxZtoPolarDialog::Finish(int result)
{
    // The stopped run arrives here with its process still open, which has to end before the dialog
    // does.
    if (IsProcessRunning())
        EndProcess(0);
    EndDialog(result);
}
