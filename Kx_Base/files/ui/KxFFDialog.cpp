// KxFFDialog: the form, the criteria list, the search with its cancel question and the results.

#include "files/ui/KxFFDialog.h"

#include "files/KxFileAPI.h"
#include "files/KxFileFilter.h"
#include "files/KxPathName.h"
#include "framework/ui/KxEditBox.h"
#include "framework/ui/KxQueryBox.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxWaitCursor.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QDateTime>

#include <cmath>

using namespace kxw;
using namespace kxw::tpl;

namespace
{
const QString kTagFFDialog = QStringLiteral("FileAPI");
constexpr int kStartLabel = 1171;
constexpr int kSizeLabel = 1172;
constexpr int kTimeLabel = 1175;
constexpr int kRangeGroup = 1181;
constexpr int kCriteriaGroup = 1188;

/// The search text history while the program runs.
QString& TextHistory()
{
    static QString history;
    return history;
}

QString Text(unsigned id, const char* fallback)
{
    return kxframework::Text(id, QString::fromUtf8(fallback));
}
} // namespace

KXW_REGISTER_RESOURCES(KxFFDialog)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                Dlg(KxFFDialog::kTemplateId, u"Suche Datei(en)").font(u"Microsoft Sans Serif", 8).size(226, 195)
                    .group(kRangeGroup, u"Suchbereich").at(6, 6, 214, 90).end()
                    .label(1180, u"Verzeichnis").at(12, 17, 50, 8)
                    .label(kStartLabel, u"").at(64, 17, 150, 8)
                    .label(1182, u"&Wo suchen?").at(12, 33, 50, 8)
                    .dropList(KxFFDialog::kRangeList, TabStop).at(64, 31, 150, 140)
                    .label(1184, u"&Dateifilter").at(12, 50, 50, 8)
                    .combo(KxFFDialog::kFilterBox, TabStop).at(64, 48, 150, 14)
                    .check(KxFFDialog::kArchivesCheck, u"&Archive durchsuchen").at(12, 65, 199, 10)
                    .check(KxFFDialog::kFolderNamesCheck, u"Auch &Verzeichnisnamen suchen").at(12, 79, 199, 10)
                    .group(kCriteriaGroup, u"").at(6, 97, 214, 74).end()
                    .placeholder(KxFFDialog::kCriteria, Kind::ListView).at(12, 108, 78, 58)
                    .combo(KxFFDialog::kTextBox, TabStop).at(95, 108, 120, 14)
                    .check(KxFFDialog::kCaseCheck, u"&Groß- / Kleinschreibung beachten").at(95, 128, 120, 10)
                    .check(KxFFDialog::kCodesCheck, u"&Interpretiere Zeichen-Eingabe <#Nr>").at(95, 142, 120, 10)
                    .check(KxFFDialog::kDosCheck, u"DOS-Text").at(95, 156, 120, 10)
                    .label(kSizeLabel, u"Dateigröße (Bytes)").at(95, 109, 118, 8)
                    .edit(KxFFDialog::kLowerSize).at(95, 122, 118, 14)
                    .edit(KxFFDialog::kUpperSize).at(95, 122, 118, 14)
                    .label(kTimeLabel, u"Datum und Uhrzeit").at(95, 109, 118, 8)
                    .placeholder(KxFFDialog::kLaterDate, Kind::DateTime).at(95, 122, 80, 14)
                    .placeholder(KxFFDialog::kEarlierDate, Kind::DateTime).at(95, 122, 80, 14)
                    .placeholder(KxFFDialog::kLaterTime, Kind::DateTime).at(95, 139, 60, 14)
                    .placeholder(KxFFDialog::kEarlierTime, Kind::DateTime).at(95, 139, 60, 14)
                    .placeholder(KxFFDialog::kResults, Kind::ListView).at(6, 6, 214, 163)
                    .label(KxFFDialog::kStatus, u"Suche....").at(6, 179, 84, 8)
                    .button(KxFFDialog::kFindButton, u"Neu").at(129, 176, 18, 14)
                    .defButton(IDOK, u"Start Suche").at(151, 176, 69, 14));
}

KxFFDialog::KxFFDialog(const QString& startFolder, const QString& caption, int fileSystem, int selectionMode,
                       Wnd* parent)
    : KxDialog(kTemplateId, parent), m_strStart(startFolder),
      m_strCaption(caption.isEmpty() ? Text(1181, "Suche Datei(en)") : caption), m_bFileSystem(fileSystem),
      m_nSelectionMode(selectionMode)
{
}

KxFFDialog::~KxFFDialog() = default;

bool KxFFDialog::OnInitDialog()
{
    m_nState = kBuilt;
    const double now = KxFileFind::DaysOfFileTime(KxFileTime::FromUnixSeconds(QDateTime::currentSecsSinceEpoch()));
    m_dTime1 = m_dTime2 = now;
    LoadINI(QStringLiteral("RANGE"), &m_nRange);
    LoadINI(QStringLiteral("FILTER"), &m_strFilterHistory);
    LoadINI(QStringLiteral("UNZIP"), &m_bArchives);
    LoadINI(QStringLiteral("FFSIZE1"), &m_strSize1);
    LoadINI(QStringLiteral("FFSIZE2"), &m_strSize2);
    LoadINI(QStringLiteral("FFTIME1"), &m_dTime1);
    LoadINI(QStringLiteral("FFTIME2"), &m_dTime2);
    LoadINI(QStringLiteral("DIRALSO"), &m_bFolderNames);
    LoadINI(1, QStringLiteral("FileFindDlg"));
    if (!m_bFileSystem)
        m_nRange = 3;
    m_strSearchText = TextHistory().section(QChar(KxEditBox::kLabelEnd), 0, 0);

    KxDialog::OnInitDialog();
    SetWindowText(m_strCaption);

    if (auto* range = GetDlgItemAs<ComboBox>(kRangeList)) {
        const QStringList parts = Text(1189, "Suche nur im aktuellen Verzeichnis|Alle Unterverzeichnisse "
                                             "einschließen|Suche auf gesamtem Laufwerk|Durchsuche alle Laufwerke")
                                      .split(QLatin1Char('|'));
        for (int i = m_bFileSystem ? 0 : 3; i < 4; ++i)
            range->SetItemData(range->AddString(parts.value(i)), i);
        int selected = 0;
        for (int row = 0; row < range->GetCount(); ++row)
            if (quint64(range->GetItemData(row)) == m_nRange)
                selected = row;
        range->SetCurSel(selected);
    }
    SetTextOf(kStartLabel, KxPathName(m_strStart).GetName(-1, 1, 48));

    for (int i = 0; i < 4; ++i)
        m_dates[i].Create(this, unsigned(kLaterDate + i), i < 2 ? 1 : 0);
    m_dates[0].SetTime(m_dTime1);
    m_dates[2].SetTime(m_dTime1);
    m_dates[1].SetTime(m_dTime2);
    m_dates[3].SetTime(m_dTime2);

    m_pCriteria = std::make_unique<KxListCtrl>();
    if (m_pCriteria->Create(kCriteria, this, nullptr)) {
        m_pCriteria->SetTitle(Text(1191, "Suchkriterien"), 1.0);
        m_pCriteria->SetAutoCB(0);
        m_pCriteria->SendAllClicks(1);
        m_pCriteria->SetListMode(1, 1);
        const QStringList names = Text(1192, "Textsuche|Größer als|Kleiner als|Später als|Früher als").split('|');
        for (int i = 0; i < 5; ++i)
            m_pCriteria->InsertItem(i, names.value(i), std::uint64_t(i), i == 0 ? 1 : 0);
        m_pCriteria->SetCurSel(0);
    }
    m_pResults = std::make_unique<KxListCtrl>();
    if (m_pResults->Create(kResults, this, nullptr))
        m_pResults->SetTitle(QStringLiteral("Name|Größe|Geändert|Ort"), 1.0);

    m_pFilterBox = std::make_unique<KxEditBox>();
    if (m_pFilterBox->Create(kFilterBox, this)) {
        m_pFilterBox->SetLexicalSort();
        m_pFilterBox->SetAllLabels(m_strFilterHistory, KxEditBox::kMaxLabels, 0);
    }
    m_pTextBox = std::make_unique<KxEditBox>();
    if (m_pTextBox->Create(kTextBox, this))
        m_pTextBox->SetAllLabels(TextHistory(), KxEditBox::kMaxLabels, 1);

    ShowSearchForm();
    OnTextChanged();
    GotoDlgCtrl(GetDlgItem(kFilterBox));
    return false;
}

void KxFFDialog::DoDataExchange(DataExchange& dx)
{
    KxDialog::DoDataExchange(dx);
    DDX_Check(dx, kArchivesCheck, m_bArchives);
    DDX_Check(dx, kFolderNamesCheck, m_bFolderNames);
    DDX_Check(dx, kCaseCheck, m_bCase);
    DDX_Check(dx, kCodesCheck, m_bCodes);
    DDX_Check(dx, kDosCheck, m_bDos);
    DDX_Text(dx, kLowerSize, m_strSize1);
    DDX_Text(dx, kUpperSize, m_strSize2);
}

void KxFFDialog::Show(std::initializer_list<int> ids, bool show)
{
    for (const int id : ids)
        if (Wnd* control = GetDlgItem(id))
            control->ShowWindow(show ? kxm::SW_SHOW : kxm::SW_HIDE);
}

void KxFFDialog::Enable(std::initializer_list<int> ids, bool enable)
{
    for (const int id : ids)
        if (Wnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
}

int* KxFFDialog::CriterionFlag(int criterion)
{
    int* flags[] = {&m_bText, &m_bLarger, &m_bSmaller, &m_bLater, &m_bEarlier};
    return criterion >= 0 && criterion < 5 ? flags[criterion] : nullptr;
}

void KxFFDialog::ShowCriterionControls(int criterion)
{
    Show({kCaseCheck, kCodesCheck, kDosCheck, kTextBox, kSizeLabel, kLowerSize, kUpperSize, kTimeLabel, kLaterDate,
          kEarlierDate, kLaterTime, kEarlierTime},
         false);
    switch (criterion) {
    case 0: Show({kCaseCheck, kCodesCheck, kDosCheck, kTextBox}, true); break;
    case 1: Show({kSizeLabel, kLowerSize}, true); break;
    case 2: Show({kSizeLabel, kUpperSize}, true); break;
    case 3: Show({kTimeLabel, kLaterDate, kLaterTime}, true); break;
    case 4: Show({kTimeLabel, kEarlierDate, kEarlierTime}, true); break;
    default: break;
    }
}

void KxFFDialog::SelectCriterion(int criterion)
{
    if (m_pCriteria)
        m_pCriteria->SetCurSel(criterion);
    ShowCriterionControls(criterion);
}

void KxFFDialog::FolderNameRule()
{
    const bool blocked = m_bLarger || m_bSmaller || (m_bText && !m_strSearchText.isEmpty());
    if (blocked)
        SetCheckOf(kFolderNamesCheck, 0);
    Enable({kFolderNamesCheck}, !blocked);
}

void KxFFDialog::ShowSearchForm()
{
    m_nState = kForm;
    Show({kResults, kFindButton}, false);
    Show({kRangeGroup, 1180, kStartLabel, 1182, kRangeList, 1184, kCriteriaGroup, kCriteria, kArchivesCheck,
          kFolderNamesCheck, kFilterBox},
         true);
    ShowCriterionControls(m_pCriteria ? m_pCriteria->GetCurSel() : 0);
    SetTextOf(kStatus, QString());
    SetTextOf(IDOK, Text(1183, "&Suche starten"));
    Enable({IDOK}, true);
    if (m_strSearchText.isEmpty())
        Enable({kCaseCheck, kDosCheck, kCodesCheck}, false);
}

void KxFFDialog::ShowResultsView()
{
    Show({kResults}, true);
    Show({kRangeGroup, 1180, kStartLabel, 1182, kRangeList, 1184, kCriteriaGroup, kCriteria, kCaseCheck,
          kCodesCheck, kDosCheck, kFilterBox, kTextBox, kSizeLabel, kLowerSize, kUpperSize, kTimeLabel, kArchivesCheck,
          kFolderNamesCheck, kLaterDate, kEarlierDate, kLaterTime, kEarlierTime},
         false);
}

LRESULT KxFFDialog::OnListClick(WPARAM wParam, LPARAM lParam)
{
    const ListClick click = ListClick::decode(wParam);
    if (m_pResults && lParam == m_pResults->GetSafeHwnd().toLParam()) {
        if (click.kind == ListClick::DoubleClick && m_nState == kResultsShown)
            OnOK();  // a double click on a hit chooses it
        return 0;
    }
    if (click.row >= 0 && click.row < 5)
        ShowCriterionControls(click.row);
    return 0;
}

LRESULT KxFFDialog::OnCriteriaCheck(WPARAM wParam, LPARAM lParam)
{
    if (!m_pCriteria || lParam != m_pCriteria->GetSafeHwnd().toLParam())
        return 0;
    const ListCheck check = ListCheck::decode(wParam);
    int* flag = check.rangeEnd ? nullptr : CriterionFlag(check.row);
    if (!flag)
        return 0;
    SelectCriterion(check.row);
    *flag = m_pCriteria->GetCheck(check.row);
    switch (check.row) {
    case 0:
        Enable({kTextBox}, true);
        Enable({kCaseCheck, kDosCheck, kCodesCheck}, m_bText && !m_strSearchText.isEmpty());
        break;
    case 1: Enable({kLowerSize}, m_bLarger); break;
    case 2: Enable({kUpperSize}, m_bSmaller); break;
    case 3: Enable({kLaterDate, kLaterTime}, m_bLater); break;
    default: Enable({kEarlierDate, kEarlierTime}, m_bEarlier); break;
    }
    FolderNameRule();
    return 0;
}

void KxFFDialog::OnTextChanged()
{
    if (m_nState == kBuilt && !m_pTextBox)
        return;
    m_strSearchText = GetTextOf(kTextBox);
    bool options = false;
    if (!m_strSearchText.isEmpty()) {
        options = m_bText != 0;
    } else if (m_bText) {
        m_bText = 0;  // an empty text is no criterion
        if (m_pCriteria)
            m_pCriteria->SetCheck(0, 0);
    }
    Enable({kCaseCheck, kDosCheck}, options);
    const int encoding = GetCheckOf(kDosCheck) ? 4 : 1;
    const bool codes = options && CanConvert(m_strSearchText, encoding);
    SetCheckOf(kCodesCheck, codes ? 1 : 0);
    Enable({kCodesCheck}, codes);
    FolderNameRule();
}

void KxFFDialog::OnFilterChanged()
{
    const QString text = GetTextOf(kFilterBox);
    if (!text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) && !text.contains(QLatin1Char(':')))
        return;
    QueryBox(kTagFFDialog, GetHelpID(), 1085, 1,
             Text(1190, "Filter nur für Dateinamen eingeben. Mehrere Filter trennen Sie durch ;"));
    QString cleaned = text;
    cleaned.remove(QLatin1Char('/')).remove(QLatin1Char('\\')).remove(QLatin1Char(':'));
    SetTextOf(kFilterBox, KxFileFilter(cleaned).GetFilter(-1));
}

void KxFFDialog::OnFind()
{
    ShowSearchForm();
    GotoDlgCtrl(GetDlgItem(kFilterBox));
}

void KxFFDialog::StartSearch()
{
    if (!UpdateData(true))
        return;
    if (auto* range = GetDlgItemAs<ComboBox>(kRangeList))
        m_nRange = quint64(range->GetItemData(std::max(0, range->GetCurSel())));
    m_strFilter = GetTextOf(kFilterBox).trimmed();
    if (m_strFilter.isEmpty()) {
        SetTextOf(kFilterBox, QStringLiteral("*.*"));
        GotoDlgCtrl(GetDlgItem(kFilterBox));
        return;
    }
    if (m_pFilterBox)
        m_strFilterHistory = m_pFilterBox->GetAllLabels();
    OnTextChanged();
    if (m_pTextBox && !m_strSearchText.isEmpty()) {
        TextHistory() = m_pTextBox->GetAllLabels();
        m_pTextBox->SetAllLabels(TextHistory(), KxEditBox::kMaxLabels, 1);
    }
    const double laterDate = m_dates[0].GetTime(1, 0);
    const double earlierDate = m_dates[1].GetTime(1, 0);
    if (laterDate < -9e19 || earlierDate < -9e19)
        return;
    const double later = std::floor(laterDate) + m_dates[2].GetTime(0, 0);
    const double earlier = std::floor(earlierDate) + m_dates[3].GetTime(0, 0);
    m_dTime1 = later;
    m_dTime2 = earlier;
    SaveINI(0);

    KxFindCriteria criteria;
    criteria.filter = m_strFilter;
    criteria.range = int(m_nRange);
    criteria.archives = m_bArchives;
    criteria.folderNames = m_bFolderNames;
    criteria.text = m_bText;
    criteria.searchText = m_strSearchText;
    criteria.caseSensitive = m_bCase;
    criteria.interpretCodes = m_bCodes;
    criteria.dosText = m_bDos;
    criteria.larger = m_bLarger;
    criteria.smaller = m_bSmaller;
    criteria.lowerSize = GetInt(m_strSize1);
    criteria.upperSize = GetInt(m_strSize2);
    criteria.later = m_bLater;
    criteria.earlier = m_bEarlier;
    criteria.laterThan = KxFileFind::FileTimeOfDays(later);
    criteria.earlierThan = KxFileFind::FileTimeOfDays(earlier);
    KxFileFind find(criteria);
    if (const int message = find.CheckCriteria()) {
        const int criterion = message == 1193 ? 1 : 3;
        SelectCriterion(criterion);
        GotoDlgCtrl(GetDlgItem(criterion == 1 ? kLowerSize : kLaterDate));
        QueryBox(kTagFFDialog, GetHelpID(), 1095, 0,
                 message == 1193 ? Text(1193, "Die erste Dateigröße muss kleiner sein als die zweite.")
                                 : Text(1194, "Der erste Zeitpunkt muss vor dem zweiten liegen."));
        return;
    }

    m_results.clear();
    m_nState = kSearching;
    StartProcess(Text(1185, "Den Such-Prozess abbrechen?|&Ja|&Fortsetzen"), 0);
    SetTextOf(IDOK, Text(1184, "Abbrechen"));
    find.SetProgress([this](const QString& folder) {
        if (!folder.isEmpty())
            SetTextOf(kStatus, KxPathName(folder).GetName(-1, 0, 40));
        return ContinueProcess();
    });
    find.SetSink([this](const KxFoundFile& found) { return AddFoundFile(found); });
    {
        WaitCursor wait;
        find.Run(m_strStart);
    }
    const bool cancelled = !GetContinueFlag();
    EndProcess(0);
    if (m_results.empty()) {
        ShowSearchForm();
        if (!cancelled)
            QueryBox(kTagFFDialog, GetHelpID(), 1050, 0, Text(1188, "Keine Datei gefunden"));
        return;
    }
    m_nState = kResultsShown;
    Show({kFindButton}, true);
    SetTextOf(kStatus, kxw::Format(Text(1186, "%d Dateien gefunden"), int(m_results.size())));
    SetTextOf(IDOK, m_nSelectionMode ? Text(1182, "&Öffnen") : Text(1187, "&Auswählen"));
    if (m_pResults) {
        m_pResults->SetCurSel(0);
        GotoDlgCtrl(m_pResults.get());
    }
}

int KxFFDialog::AddFoundFile(const KxFoundFile& found)
{
    if (m_results.empty()) {
        m_nState = kFoundSome;
        if (m_pResults)
            m_pResults->DeleteAllItems();
        ShowResultsView();
    }
    m_results.push_back(found);
    if (!m_pResults)
        return 1;
    const int row = m_pResults->InsertItem(int(m_results.size()) - 1, found.entry.name,
                                           std::uint64_t(m_results.size() - 1));
    if (row < 0)
        return 0;
    const bool folder = found.entry.attributes & KX_ATTR_DIRECTORY;
    KxTime time;
    m_pResults->SetItemText(row, 1, folder ? QString() : KxFileAPI::FormatSize(found.entry.size));
    m_pResults->SetItemText(row, 2, time.FormatFileTime(found.entry.lastWriteTime).trimmed());
    m_pResults->SetItemText(row, 3, found.location);
    return 1;
}

void KxFFDialog::SaveState()
{
    if (auto* range = GetDlgItemAs<ComboBox>(kRangeList))
        m_nRange = quint64(range->GetItemData(std::max(0, range->GetCurSel())));
    if (m_pFilterBox)
        m_strFilterHistory = m_pFilterBox->GetAllLabels();
    SaveINI(1);
}

void KxFFDialog::OnOK()
{
    if (m_nState == kForm) {
        StartSearch();
        return;
    }
    if (m_nState == kSearching || m_nState == kFoundSome) {
        ConfirmAbort(0);
        return;
    }
    m_foundFiles.clear();
    const int row = m_pResults ? m_pResults->GetCurSel() : -1;
    if (row < 0 || row >= int(m_results.size()))
        return;
    m_foundFiles << m_results[size_t(m_pResults->GetKey(row))].path;
    SaveState();
    EndDialog(IDOK);
}

void KxFFDialog::OnCancel()
{
    if (!IsProcessRunning())
        SaveState();
    KxDialog::OnCancel();
}

KXW_MAP(KxFFDialog, KxDialog)
    .on(kxm::ListClick, &KxFFDialog::OnListClick)
    .on(kxm::ListCheck, &KxFFDialog::OnCriteriaCheck)
    .onControl(kxm::BN_CLICKED, KxFFDialog::kFindButton, &KxFFDialog::OnFind)
    .onControl(kxm::BN_CLICKED, KxFFDialog::kDosCheck, &KxFFDialog::OnTextChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxFFDialog::kTextBox, &KxFFDialog::OnTextChanged)
    .onControl(kxm::CBN_EDITCHANGE, KxFFDialog::kFilterBox, &KxFFDialog::OnFilterChanged);
