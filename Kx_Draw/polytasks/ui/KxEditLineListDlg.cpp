// KxEditLineListDlg: the line directory's window, its list, actions, preview and commit.

#include "polytasks/ui/KxEditLineListDlg.h"

#include "api/KxTaskCall.h"
#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "framework/ui/KxDialogFeedback.h"
#include "framework/ui/KxMiniDialog.h"
#include "framework/ui/KxQueryBox.h"
#include "objects/KxLayers.h"
#include "platform/KxBeep.h"
#include "platform/KxCtrl.h"
#include "platform/KxDC.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxImageStrip.h"
#include "platform/KxKeyState.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "points/KxPointArray.h"
#include "utilities/KxArrays.h"
#include "polytasks/ui/KxLineListCtrl.h"
#include "project/ui/KxProjectDialogFamily.h"

#include <QDir>
#include <QPen>

namespace kxeditlinelist
{
const QString kModule = QStringLiteral("PolyDlg");
const QString kSection = QStringLiteral("EditLineListDlg");
const QString kTitles = QStringLiteral(
    "Name der Linie|Code|Bedeutung|Anzahl|Bögen|Startpunkt|Geschl.|Uhrz.|Länge 2D|Länge 3D|Fläche");
const QString kEditTitles = QStringLiteral("Name der Linie (max 16)|Code|||||||||");
const QString kActions = QStringLiteral("Protokoll kurz|Protokoll ausführlich|Löschen|Umbenennen|Umkehren|Schließen|"
                                        "Auf Zwischenablage|Bögen entfernen");
constexpr unsigned kInfo = 1050;
constexpr unsigned kWarning = 1085;
} // namespace kxeditlinelist

KXW_REGISTER_RESOURCES(KxEditLineListDlg)
{
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME),
                kxw::Dlg(KxEditLineListDlg::kTemplateId, u"Linien-Verzeichnis")
                    .font(u"Microsoft Sans Serif", 8)
                    .size(224, 226)
                    .style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame)
                    .placeholder(KxEditLineListDlg::kListId, kxw::Kind::ListView)
                    .at(7, 7, 210, 138)
                    .check(KxEditLineListDlg::kReduceId, u"&Korrektion")
                    .at(7, 151, 70, 10)
                    .button(KxEditLineListDlg::kDefinitionId, u"&Definition...")
                    .at(80, 149, 60, 14)
                    .group(KxEditLineListDlg::kGroupId, u"Selektierte Linien")
                    .at(7, 166, 210, 28)
                    .dropList(KxEditLineListDlg::kActionId)
                    .at(14, 176, 130, 100)
                    .button(KxEditLineListDlg::kRunId, u"Ausführen")
                    .at(150, 175, 60, 14)
                    .end()
                    .label(KxEditLineListDlg::kTotalId, u"")
                    .at(7, 198, 210, 9)
                    .button(KxEditLineListDlg::kObjectTypesId, u"&Objektarten...")
                    .at(7, 208, 60, 14)
                    .defButton(IDOK, u"OK")
                    .at(167, 208, 50, 14));
}

KXW_MAP(KxEditLineListDlg, KxTaskDialog)
    .onCommand(KxEditLineListDlg::kRunId, &KxEditLineListDlg::OnRun)
    .onCommand(KxEditLineListDlg::kReduceId, &KxEditLineListDlg::OnReduce)
    .onCommand(KxEditLineListDlg::kDefinitionId, &KxEditLineListDlg::OnDefinition)
    .on(kxm::ListClick, &KxEditLineListDlg::OnListClick)
    .on(kxm::ListCheck, &KxEditLineListDlg::OnListCheck)
    .on(kxm::ListChanged, &KxEditLineListDlg::OnListChanged);

KxEditLineListDlg::KxEditLineListDlg(kxw::Wnd* parent, KxCoorBase* project)
    : KxTaskDialog(kTemplateId, parent), m_pDirectory(std::make_unique<KxLineDirectory>(*project))
{
    m_pBase = project;
    m_nWanted = kWantLine;
    m_strExchangeFile = QDir::currentPath() + QStringLiteral("/LineSel.ldx");
    Create(kTemplateId, parent);
}

KxEditLineListDlg::~KxEditLineListDlg()
{
    if (m_pList) m_pList->DeleteAllItems();
}

bool KxEditLineListDlg::OnInitDialog()
{
    const QSize initial = GetDialogSizeForSave();
    m_nWidth = initial.width();
    m_nHeight = initial.height();
    LoadINI(QStringLiteral("WIDTH"), &m_nWidth);
    LoadINI(QStringLiteral("HEIGHT"), &m_nHeight);
    LoadINI(QStringLiteral("FACTOR"), &m_dFactor);
    LoadINI(QStringLiteral("COLWIDTHS"), &m_strColumnWidths);
    LoadINI(QStringLiteral("EXCFILE"), &m_strExchangeFile);
    LoadINI(QStringLiteral("LNAMESTART"), &m_strRenameStart);
    LoadINI(QStringLiteral("TASK"), &m_nAction);
    LoadINI(1, kxeditlinelist::kSection);
    const int listBand = AddResizingBand(2);
    AddResizingCtrl(listBand, kListId, 2);
    const int bottom = AddResizingBand(0);
    for (const int id : {kReduceId, kDefinitionId, kGroupId, kActionId, kRunId, kTotalId, kObjectTypesId, int(IDOK)})
        AddResizingCtrl(bottom, unsigned(id), 1);
    KxTaskDialog::OnInitDialog();
    SetSize(m_nWidth, m_nHeight);
    CreateList();
    if (!m_pList) return true;
    const int canReduce = m_pDirectory->CanReduce();
    m_bReduce = m_pDirectory->Reduction() ? 1 : 0;
    if (kxw::Wnd* box = GetDlgItem(kReduceId)) box->EnableWindow(canReduce != 0);
    CheckDlgButton(kReduceId, m_bReduce);
    Fill();
    if (auto* actions = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kActionId))) {
        for (const QString& text : kxeditlinelist::kActions.split(u'|'))
            actions->AddString(text);
        actions->SetCurSel(std::clamp(m_nAction, 0, actions->GetCount() - 1));
    }
    UpdateTotal();
    m_bStarted = true;
    InitDraw(1);
    return true;
}

void KxEditLineListDlg::CreateList()
{
    auto list = std::make_unique<KxLineListCtrl>(*this);
    if (!list->Create(kListId, this, nullptr)) return;
    m_pList = std::move(list);
    const QString fixed = kxeditlinelist::kTitles;
    const QString titles = m_pDirectory->Titles(fixed);
    // The fixed columns keep their share of the width when attribute columns are added.
    const double factor = m_dFactor * double(titles.size()) / double(fixed.size());
    m_pList->SetTitle(titles, factor);
    if (!m_strColumnWidths.isEmpty()) m_pList->SetColumnWidths(m_strColumnWidths);
    for (int column = 0; column < m_pList->GetColumnCount(); ++column) {
        const bool numeric = column == KxLineDirectory::kCountColumn || column == KxLineDirectory::kArcColumn ||
                             (column >= KxLineDirectory::kLength2DColumn && column <= KxLineDirectory::kAreaColumn);
        m_pList->SetSortModus(column, numeric ? 3 : 2, 1);
    }
    m_pList->SetDisplayStyle(1);
    m_pList->SetListMode(3, 1);
    std::vector<int> maxLengths(size_t(m_pList->GetColumnCount()), 0);
    maxLengths[0] = KxPointArray::GetNameMaxLen();
    m_pList->EnableEdit(m_pDirectory->EditTitles(kxeditlinelist::kEditTitles), maxLengths.data(), 2, 1, 0);
    m_pList->AllowSelMenu(1, nullptr);
    // The check marks can be stored and restored by line: name, code and start point are the key.
    KxUIntArray keys, values;
    for (const int column : {KxLineDirectory::kNameColumn, KxLineDirectory::kCodeColumn, KxLineDirectory::kStartColumn})
        keys.Add(std::uint64_t(column));
    values.Add(100);
    m_pList->EnableExchange(keys, values, kxeditlinelist::kSection, &m_strExchangeFile, KxListCore::ExchangeFile);
}

void KxEditLineListDlg::Fill()
{
    m_pList->DeleteAllItems();
    const char16_t separator = m_pList->GetSeparator();
    int row = 0;
    for (const std::int64_t index : m_pDirectory->Indices()) {
        KxCoorLine* copy = m_pDirectory->Copy(index);
        m_pList->InsertItem(row++, m_pDirectory->Cells(index).join(QChar(separator)), std::uint64_t(index),
                            copy->IsSelected() ? 1 : 0, m_pBase->GetObjTypeVisibility(copy->GetObjType()) ? 1 : 0);
    }
    int current = RowOf(m_pDirectory->GetCurrent());
    if (current < 0 && row > 0) current = 0;
    if (current >= 0) MakeCurrent(current, m_pDirectory->GetCurrent() < 0);
}

void KxEditLineListDlg::RefreshRows()
{
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        const QStringList cells = m_pDirectory->Cells(std::int64_t(m_pList->GetKey(row)));
        for (int column = 0; column < cells.size() && column < m_pList->GetColumnCount(); ++column)
            m_pList->SetItemText(row, column, cells[column]);
    }
    UpdateTotal();
}

std::vector<KxLineDirectory::Row> KxEditLineListDlg::Rows() const
{
    std::vector<KxLineDirectory::Row> rows;
    if (!m_pList) return rows;
    for (int row = 0; row < m_pList->GetItemCount(); ++row)
        rows.push_back({std::int64_t(m_pList->GetKey(row)), m_pList->GetCheck(row) != 0});
    return rows;
}

int KxEditLineListDlg::RowOf(std::int64_t index) const
{
    return index < 0 || !m_pList ? -1 : m_pList->SeekIndexOfKey(std::uint64_t(index));
}

void KxEditLineListDlg::UpdateTotal()
{
    if (!m_bTotals || !m_pList) return;
    int count = 0;
    SetDlgItemText(kTotalId, m_pDirectory->TotalText(Rows(), &count));
    if (kxw::Wnd* run = GetDlgItem(kRunId)) run->EnableWindow(count > 0);
}

void KxEditLineListDlg::MakeCurrent(int row, bool activate)
{
    const std::int64_t index = std::int64_t(m_pList->GetKey(row));
    m_pList->SetCurSel(row);
    m_pDirectory->SetCurrent(index);
    KxCoorLine* line = m_pBase->GetLine(index);
    if (!activate || !line) return;
    m_pBase->ActivateLine(line);
    if (KxCoorLine* copy = m_pDirectory->Copy(index); copy && copy->GetVertexCount() > 0) {
        const KxPoint3D first = m_pBase->GetPoint3D(copy->GetIndexOfVertex(0));
        SetHotPlace(first.x, first.y, 1);
    }
}

void KxEditLineListDlg::OnListClick(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListClick click = kxw::ListClick::decode(wParam);
    if (click.row < 0 || !m_pList) return;
    if (m_pList->IsHyperlinkColumn(click.column)) {
        const QString link = m_pList->GetHyperlink(click.row, click.column);
        if (KxListCore::IsHyperlink(link)) m_pList->ExecuteHyperlink(link);
    }
    if (std::int64_t(m_pList->GetKey(click.row)) == m_pDirectory->GetCurrent()) return;
    MakeCurrent(click.row, true);
    NotifyChanged(0, nullptr);
}

void KxEditLineListDlg::OnListCheck(kxw::WPARAM wParam, kxw::LPARAM)
{
    const kxw::ListCheck check = kxw::ListCheck::decode(wParam);
    if (!check.rangeEnd && !check.single) return;
    UpdateTotal();
    NotifyChanged(0, nullptr);
}

void KxEditLineListDlg::OnListChanged(kxw::WPARAM, kxw::LPARAM)
{
    if (!m_bStarted || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    const std::int64_t index = std::int64_t(m_pList->GetKey(row));
    QStringList cells;
    for (int column = 0; column < m_pList->GetColumnCount(); ++column)
        cells << m_pList->GetItemText(row, column);
    bool changed = false;
    m_pDirectory->ApplyEdit(index, cells, &changed);
    if (!changed) return;
    const QStringList shown = m_pDirectory->Cells(index);
    m_pList->SetItemText(row, KxLineDirectory::kMeaningColumn, shown.value(KxLineDirectory::kMeaningColumn));
    m_pList->SetCheck(row, 1);
    UpdateTotal();
}

void KxEditLineListDlg::OnReduce()
{
    m_bReduce = IsDlgButtonChecked(kReduceId);
    m_pDirectory->SetReduction(m_bReduce != 0);
    RefreshRows();
}

void KxEditLineListDlg::OnDefinition()
{
    KxDialogFeedback feedback(this);
    if (!m_pBase->QueryDatum(QString(), nullptr, 7, 4, feedback)) return;
    const int canReduce = m_pDirectory->CanReduce();
    if (kxw::Wnd* box = GetDlgItem(kReduceId)) box->EnableWindow(canReduce != 0);
    if (!canReduce) CheckDlgButton(kReduceId, 0);
    OnReduce();
}

void KxEditLineListDlg::OnRun()
{
    if (auto* actions = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kActionId))) m_nAction = actions->GetCurSel();
    RunAction(m_nAction);
}

void KxEditLineListDlg::Tell(const QString& format, std::int64_t count)
{
    QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kInfo, 0, format, count);
}

void KxEditLineListDlg::RunAction(int action)
{
    const std::vector<KxLineDirectory::Row> rows = Rows();
    switch (action) {
    case kShortList:
    case kDetailedList: {
        KxReports* reports = KxCoreServices::Get().GetReports(1);
        if (!reports) return;
        if (m_pDirectory->List(action == kDetailedList, rows, *reports)) {
            reports->ShowListReport();
            return;
        }
        const int current = m_pList->GetCurSel();
        if (current >= 0) m_pList->SetCheck(current, 1);
        UpdateTotal();
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    case kDelete: {
        m_bTotals = false;
        const std::int64_t deleted = m_pDirectory->Delete(rows);
        for (int row = m_pList->GetItemCount() - 1; row >= 0; --row)
            if (!m_pDirectory->Copy(std::int64_t(m_pList->GetKey(row)))) m_pList->DeleteItem(row);
        m_bTotals = true;
        UpdateTotal();
        NotifyChanged(0, nullptr);
        if (deleted > 0) Tell(QStringLiteral("%Id Linie(n) wurde(n) gelöscht."), deleted);
        return;
    }
    case kRename: {
        const QPoint at = GetDlgItem(kRunId) ? GetDlgItem(kRunId)->GetWindowRect().topLeft() : QPoint();
        KxMiniDialog box(at, QStringLiteral("Neuer Name (wird inkrementiert)"), m_strRenameStart, this, 16);
        if (box.DoModal() != IDOK) return;
        m_strRenameStart = box.GetText().isEmpty() ? QStringLiteral(" ") : box.GetText();
        const std::int64_t renamed = m_pDirectory->Rename(m_strRenameStart, rows);
        RefreshRows();
        if (renamed > 0) Tell(QStringLiteral("%Id Linie(n) wurde(n) umbenannt."), renamed);
        return;
    }
    case kReverse: {
        const std::int64_t reversed = m_pDirectory->Reverse(rows);
        RefreshRows();
        NotifyChanged(0, nullptr);
        if (reversed > 0) Tell(QStringLiteral("Für %Id Linie(n) wurde die Punktfolge umgekehrt."), reversed);
        return;
    }
    case kClose: {
        const std::int64_t closed = m_pDirectory->Close(rows);
        RefreshRows();
        NotifyChanged(0, nullptr);
        Tell(QStringLiteral("%Id Linie(n) wurde(n) geschlossen."), closed);
        return;
    }
    case kClipboard:
        Tell(QStringLiteral("%Id Linie(n) wurde(n) für die Zwischenablage vorbereitet.\n\nMit 'OK' im Hauptdialog "
                            "werden diese endgültig in die Zwischenablage kopiert."),
             m_pDirectory->ChooseForClipboard(rows));
        return;
    case kRemoveArcs: {
        const std::int64_t changed = m_pDirectory->RemoveArcs(rows);
        RefreshRows();
        NotifyChanged(0, nullptr);
        if (changed > 0) Tell(QStringLiteral("Bei %Id Linie(n) wurde(n) die Bögen entfernt."), changed);
        return;
    }
    default: return;
    }
}

void KxEditLineListDlg::SelectRedundant()
{
    const std::int64_t sameCode =
        QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kInfo, 0,
                 QStringLiteral("Möchten Sie, dass nur Linien mit der gleichen Objektart untersucht werden?|&Ja|&Nein"));
    const int rowCount = m_pList->GetItemCount();
    if (rowCount > KxLineDirectory::kRedundancyLimit &&
        QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kWarning, 0,
                 QStringLiteral("Das Projekt umfasst %Id Linien. Die Überprüfung der redundanten Linien wird eine "
                                "geraume Zeit in Anspruch nehmen.\n\nMöchten Sie fortfahren?|&Ja|&Nein"),
                 std::int64_t(rowCount)) != 1)
        return;
    KxDialogFeedback feedback(this);
    StartProcess(QString(), 0);
    const std::int64_t found = m_pDirectory->SelectRedundant(sameCode == 1 ? 1 : 0, &feedback);
    EndProcess(0);
    m_bTotals = false;
    for (int row = 0; row < rowCount; ++row) {
        KxCoorLine* copy = m_pDirectory->Copy(std::int64_t(m_pList->GetKey(row)));
        if (!copy) continue;
        if (found > 0) m_pList->SetCheck(row, copy->IsSelected());
        else copy->Select(m_pList->GetCheck(row));
    }
    m_bTotals = true;
    UpdateTotal();
    Tell(QStringLiteral("Es wurden %Id redundante Linien ausgewählt."), std::max<std::int64_t>(found, 0));
}

void KxEditLineListDlg::SelectByPoints(int all)
{
    m_bTotals = false;
    const std::vector<bool> selected = m_pDirectory->SelectByPoints(all, Rows());
    for (int row = 0; row < int(selected.size()); ++row)
        if (selected[size_t(row)]) m_pList->SetCheck(row, 1);
    m_bTotals = true;
    UpdateTotal();
    NotifyChanged(0, nullptr);
}

int KxEditLineListDlg::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1 || !m_pList) return 0;
    const std::int64_t index = m_pBase->GetNearestLine(x, y, tolerance, -1);
    if (index < 0) return 0;
    m_pBase->ActivateLine(m_pBase->GetLine(index));
    const int row = RowOf(index);
    if (row < 0) return 0;
    if (kxw::KeyState::Instance().GetKeyState(kxm::VK_CONTROL) < 0)
        m_pList->SetCheck(row, m_pList->GetCheck(row) ? 0 : 1);
    m_bHotPlace = 0;
    MakeCurrent(row, false);
    UpdateTotal();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxEditLineListDlg::CatchLine(std::int64_t index)
{
    const int row = RowOf(index);
    if (row < 0) return 0;
    MakeCurrent(row, false);
    NotifyChanged(0, nullptr);
    return 1;
}

void KxEditLineListDlg::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                             std::uint32_t colour, double)
{
    if (!dc || !m_pList) return;
    std::uint32_t active = colour, selection = colour;
    if (KxLayers* layers = KxCoreServices::Get().GetLayers()) {
        active = layers->GetActiveColor(colour);
        selection = layers->GetSelColor();
    }
    const QPen previous = dc->GetPen();
    const auto draw = [&](KxCoorLine* line, const QPen& pen) {
        dc->SelectPen(pen);
        line->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
    };
    const QPen selected(kxw::ColorFromRef(selection), 1);
    int current = -1;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        KxCoorLine* copy = m_pDirectory->Copy(std::int64_t(m_pList->GetKey(row)));
        if (!copy) continue;
        if (std::int64_t(m_pList->GetKey(row)) == m_pDirectory->GetCurrent()) current = row;
        else if (m_pList->GetCheck(row)) draw(copy, selected);
    }
    if (current >= 0) {
        QPen pen(kxw::ColorFromRef(active), 1);
        if (!m_pList->GetCheck(current)) pen.setStyle(Qt::DotLine);
        draw(m_pDirectory->Copy(std::int64_t(m_pList->GetKey(current))), pen);
    }
    dc->SelectPen(previous);
}

void KxEditLineListDlg::SaveSettings()
{
    const QSize size = GetDialogSizeForSave();
    m_nWidth = size.width();
    m_nHeight = size.height();
    if (m_pList) {
        m_dFactor = m_pList->GetFactor() * double(kxeditlinelist::kTitles.size()) /
                    double(m_pDirectory->Titles(kxeditlinelist::kTitles).size());
        m_strColumnWidths = m_pList->GetColumnWidths();
    }
    if (auto* actions = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kActionId))) m_nAction = actions->GetCurSel();
    SaveINI(1);
}

void KxEditLineListDlg::OnOK()
{
    m_pDirectory->Commit(Rows(), KxCoreServices::Get().GetReports(1));
    EndTask();
    SaveSettings();
    KxTaskDialog::OnOK();
}

void KxEditLineListDlg::OnCancel()
{
    if (m_pDirectory->PendingChanges() > 0 &&
        QueryBox(kxeditlinelist::kModule, GetHelpID(), kxeditlinelist::kWarning, 2,
                 QStringLiteral("Möchten Sie Ihre Änderungen (auch die Linien in der Zwischenablage) "
                                "verwerfen?|&Verwerfen|&Zurück")) != 1)
        return;
    SaveSettings();
    KxTaskDialog::OnCancel();
}

/// Registers the line directory as the dialog of the main view's "Linien-Verzeichnis".
void KxDrawInstallLineDirectory()
{
    KxProjectDialogFamily::Register(QStringLiteral("KxEditLineListDlg"), [](KxTaskCall& call) -> KxTaskDialog* {
        if (!call.project || call.project->GetLineCount() < 1) return nullptr;
        return new KxEditLineListDlg(static_cast<kxw::Wnd*>(call.view), call.project);
    });
}
