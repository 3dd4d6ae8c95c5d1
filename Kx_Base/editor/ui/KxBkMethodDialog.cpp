#include "editor/ui/KxBkMethodDialog.h"

#include "editor/KxBkColorMethod.h"
#include "editor/ui/KxColorSwatch.h"
#include "framework/ui/KxQueryBox.h"
#include "framework/ui/KxToolTipCtrl.h"
#include "framework/ui/KxWinApp.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxCtrl.h"
#include "platform/KxIds.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFrameworkText.h"
#include "utilities/KxNumbers.h"

#include <QStringList>
#include <vector>

using namespace kxw;
using namespace kxw::tpl;

namespace KxBkMethodDialogParts
{
using BMD = KxBkMethodDialog;
const QString kBkMethodModule = QStringLiteral("BkColor");
const QString kBkMethodSection = QStringLiteral("BkMethodDialog");
/// The cells of a row.
enum BkCell { kStartCell, kEndCell, kColorCell, kPeriodicCell, kColouredCell, kFreeCell, kCellCount };
/// The fields that show the cells of the selected row, and the controls disabled without any row.
constexpr int kBkRowFields[] = {BMD::kStart, BMD::kEnd, BMD::kColoured, BMD::kFree};

QString BkPart(unsigned id, const QString& text, qsizetype index)
{
    return kxframework::Text(id, text).split(QLatin1Char('|')).value(index);
}

QString BkTypeName(int type)
{
    return BkPart(3092, QStringLiteral("Spaltenfärbung|Zeilenfärbung"), type);
}

QString BkRowOf(const KxBkHighlight& stripe)
{
    const bool periodic = stripe.free >= 0;
    return QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6")
        .arg(stripe.start)
        .arg(stripe.end)
        .arg(int(stripe.colour))
        .arg(periodic ? QStringLiteral("x") : QString())
        .arg(periodic ? QString::number(stripe.coloured) : QString())
        .arg(periodic ? QString::number(stripe.free) : QString());
}

/// The run of a cell: its value when the row is periodic ("x") and the cell holds a value above 0, else -1.
std::int64_t BkRunOf(const QString& periodic, const QString& cell)
{
    if (periodic.isEmpty() || cell.isEmpty()) return -1;
    const std::int64_t value = GetInt(cell);
    return value > 0 ? value : -1;
}

/// The message of the first rule the stripe breaks (empty when none), with the list's name for %s.
QString BkStripeFault(const KxBkHighlight& s, const QString& list)
{
    const auto named = [&list](unsigned id, const QString& text) {
        return kxframework::Text(id, text).replace(QStringLiteral("%s"), list);
    };
    if (s.start < 1) return named(3094, QStringLiteral("%s\nDer Anfangswert muss grösser Null sein."));
    if (s.end < 0) return named(3095, QStringLiteral("%s\nDer Endwert muss grösser oder gleich Null sein."));
    if (s.end > 0 && s.end < s.start)
        return named(3096, QStringLiteral("%s\nDer Anfangswert muss kleiner als der Endwert sein."));
    if ((s.free > 0 && s.coloured < 1) || (s.free < 1 && s.coloured > 0))
        return named(3097, QStringLiteral("%s\nDie Anzahl der farbigen und freien Spalten / Zeilen muss grösser "
                                          "Null sein."));
    const std::int64_t period = s.coloured + s.free;
    if (s.end > 0 && period >= s.end - s.start + 1)
        return QString::fromUtf16(u"Die Summe der Bereiche 'Farbig' (=%1) und 'Frei' (=%2) ist die Periodenlänge "
                                  u"(=%3), die kleiner sein muss als der Gesamtbereich zwischen 'Anfang' (=%4) und "
                                  u"'Ende' (=%5).")
            .arg(s.coloured)
            .arg(s.free)
            .arg(period)
            .arg(s.start)
            .arg(s.end);
    return QString();
}
} // namespace KxBkMethodDialogParts
using namespace KxBkMethodDialogParts;

KXW_REGISTER_RESOURCES(KxBkMethodDialog)
{
    Dlg dialog(BMD::kTemplateId, u"Methode definieren");
    dialog.font(u"Microsoft Sans Serif", 8).size(330, 236);
    dialog.label(-1, u"&Name der Methode").at(7, 9, 90, 9).edit(BMD::kName).at(100, 7, 223, 13)
        .label(-1, u"&Dateinamen (*.A; *.B...)").at(7, 26, 90, 9).edit(BMD::kPatterns).at(100, 24, 223, 13)
        .dropList(BMD::kType, Group | TabStop).at(7, 44, 120, 60)
        .placeholder(BMD::kList, Kind::ListView).at(7, 62, 316, 100)
        .label(-1, u"&Anfang").at(7, 170, 40, 9).edit(BMD::kStart).at(50, 168, 50, 13)
        .label(-1, u"En&de").at(7, 187, 40, 9).edit(BMD::kEnd).at(50, 185, 50, 13)
        .button(BMD::kColor, u"&Farbe", TabStop).at(108, 168, 40, 30)
        .check(BMD::kPeriodic, u"&Zyklisch", TabStop).at(158, 170, 60, 10)
        .label(-1, u"Fa&rbig").at(158, 187, 30, 9).edit(BMD::kColoured).at(190, 185, 40, 13)
        .label(BMD::kFreeLabel, u"Frei").at(238, 187, 30, 9).edit(BMD::kFree).at(270, 185, 40, 13)
        .button(BMD::kNext, u">>", TabStop).at(270, 166, 24, 14)
        .button(BMD::kDelete, u"X", TabStop).at(299, 166, 24, 14)
        .defButton(IDOK, u"OK", Group | TabStop).at(212, 214, 50, 14)
        .button(IDCANCEL, u"Abbrechen", TabStop).at(273, 214, 50, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), dialog);
}

KXW_MAP(KxBkMethodDialog, KxDialog)
    .onControl(kxm::CBN_SELCHANGE, BMD::kType, &KxBkMethodDialog::OnTypeChange)
    .onControlRange(kxm::EN_CHANGE, BMD::kStart, BMD::kColoured, &KxBkMethodDialog::OnFieldChange)
    .onControl(kxm::BN_CLICKED, BMD::kPeriodic, &KxBkMethodDialog::OnFieldChange)
    .onControl(kxm::BN_CLICKED, BMD::kColor, &KxBkMethodDialog::OnColorButton)
    .onControl(kxm::BN_CLICKED, BMD::kNext, &KxBkMethodDialog::OnNext)
    .onControl(kxm::BN_CLICKED, BMD::kDelete, &KxBkMethodDialog::OnDelete)
    .on(kxm::ListClick, &KxBkMethodDialog::OnListNotify)
    .on(kxm::ListChanged, &KxBkMethodDialog::OnListNotify);

KxBkMethodDialog::KxBkMethodDialog(KxBkColorMethod& method, Wnd* parent)
    : KxDialog(kTemplateId, parent), m_Method(method), m_pBackup(method.Clone())
{
    LoadINI(QStringLiteral("TYPE"), &m_nType);
    LoadINI(1, kBkMethodSection);
    if (m_nType != 1) m_nType = 0;
}

KxBkMethodDialog::~KxBkMethodDialog() = default;

bool KxBkMethodDialog::OnInitDialog()
{
    KxDialog::OnInitDialog();
    SetTopLeft(20, 20, GetParent());
    SetTextOf(kName, m_Method.GetName());
    SetTextOf(kPatterns, m_Method.GetExtensions());
    if (auto* types = GetDlgItemAs<ComboBox>(kType)) {
        for (int type = 0; type < 2; ++type) types->AddString(BkTypeName(type));
        types->SetCurSel(m_nType);
    }
    SetUpList();
    ShowType(m_nType);
    m_bInitialized = 1;
    ShowRow();
    for (const auto& [id, tip] : {std::pair{kNext, 0}, std::pair{kDelete, 1}})
        if (Wnd* button = GetDlgItem(id))
            if (QWidget* widget = button->GetWidget())
                widget->setToolTip(BkPart(3102, QStringLiteral("Nächster Eintrag|Löschen"), tip));
    return true;
}

void KxBkMethodDialog::SetUpList()
{
    m_pList = std::make_unique<KxListCtrl>();
    if (!m_pList->Create(kList, this, nullptr)) {
        m_pList.reset();
        return;
    }
    m_pList->SetColorMode(kColorCell, 1);
    m_pList->SetSeparator(u'\t');
    m_pList->EnableEdit(kxframework::Text(3100, QStringLiteral("||Farbe|||")), nullptr, 1, 1, 1);
}

void KxBkMethodDialog::ShowType(int type)
{
    m_nType = type;
    SetTextOf(kFreeLabel, BkPart(3101, QStringLiteral("Frei|Frei|"), type));
    if (m_pList)
        m_pList->SetTitle(kxframework::Text(3090 + unsigned(type),
                                            QStringLiteral("Anfang    |Ende      |Farbe     |Zykl.|Farbig    |Frei      |")),
                          1.0);
    FillRows(type);
}

void KxBkMethodDialog::FillRows(int type)
{
    if (!m_pList) return;
    const int initialized = m_bInitialized;
    m_bInitialized = 0;
    m_pList->DeleteAllItems();
    int row = 0;
    for (const KxBkHighlight& stripe : m_Method.Stripes(type)) m_pList->InsertItem(row++, BkRowOf(stripe));
    m_pList->InsertItem(row, QStringLiteral("\t\t\t\t\t"));
    m_pList->SetCurSel(0);
    m_bInitialized = initialized;
}

void KxBkMethodDialog::CollectRows(int type)
{
    if (!m_pList) return;
    std::vector<KxBkHighlight> stripes;
    for (int row = 0; row < m_pList->GetItemCount(); ++row) {
        QStringList cells;
        for (int cell = 0; cell < kCellCount; ++cell) cells << m_pList->GetItemText(row, cell);
        if (cells[kStartCell].isEmpty() && cells[kEndCell].isEmpty() && cells[kColouredCell].isEmpty() &&
            cells[kFreeCell].isEmpty())
            continue;
        KxBkHighlight stripe;
        stripe.start = GetInt(cells[kStartCell]);
        stripe.end = GetInt(cells[kEndCell]);
        stripe.colour = unsigned(GetInt(cells[kColorCell]));
        stripe.free = int(BkRunOf(cells[kPeriodicCell], cells[kFreeCell]));
        stripe.coloured = BkRunOf(cells[kPeriodicCell], cells[kColouredCell]);
        stripes.push_back(stripe);
    }
    m_Method.SetStripes(type, std::move(stripes));
}

void KxBkMethodDialog::ShowRow()
{
    if (!m_bInitialized) return;
    m_bInitialized = 0;
    const int row = m_pList ? m_pList->GetCurSel() : -1;
    const auto cell = [&](int column) { return row < 0 ? QString() : m_pList->GetItemText(row, column); };
    SetTextOf(kStart, cell(kStartCell));
    SetTextOf(kEnd, cell(kEndCell));
    SetTextOf(kColoured, cell(kColouredCell));
    SetTextOf(kFree, cell(kFreeCell));
    SetCheckOf(kPeriodic, cell(kPeriodicCell).isEmpty() ? 0 : 1);
    m_nColor = row < 0 ? 0u : unsigned(GetInt(cell(kColorCell)));
    EnableFields();
    m_bInitialized = 1;
}

void KxBkMethodDialog::StoreRow()
{
    if (!m_bInitialized || !m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    m_bInitialized = 0;
    const bool periodic = GetCheckOf(kPeriodic) != 0;
    m_pList->SetItemText(row, kStartCell, GetTextOf(kStart));
    m_pList->SetItemText(row, kEndCell, GetTextOf(kEnd));
    m_pList->SetItemText(row, kColorCell, QString::number(int(m_nColor)));
    m_pList->SetItemText(row, kPeriodicCell, periodic ? QStringLiteral("x") : QString());
    m_pList->SetItemText(row, kColouredCell, periodic ? GetTextOf(kColoured) : QString());
    m_pList->SetItemText(row, kFreeCell, periodic ? GetTextOf(kFree) : QString());
    m_bInitialized = 1;
}

void KxBkMethodDialog::EnableFields()
{
    const bool rows = m_pList && m_pList->GetItemCount() > 0;
    for (const int id : {kStart, kEnd, kColor, kPeriodic})
        if (Ctrl* ctrl = GetDlgItem(id)) ctrl->EnableWindow(rows);
    const bool periodic = rows && GetCheckOf(kPeriodic) != 0;
    for (const int id : {kColoured, kFree})
        if (Ctrl* ctrl = GetDlgItem(id)) ctrl->EnableWindow(periodic);
    bool filled = false;
    for (const int id : kBkRowFields) filled = filled || !GetTextOf(id).isEmpty();
    for (const int id : {kNext, kDelete})
        if (Ctrl* ctrl = GetDlgItem(id)) ctrl->EnableWindow(rows && filled);
    KxColorSwatch::Show(GetDlgItem(kColor), m_nColor);
}

void KxBkMethodDialog::OnFieldChange()
{
    StoreRow();
    EnableFields();
}

void KxBkMethodDialog::OnColorButton()
{
    KxWinApp* app = KxWinApp::Current();
    std::uint32_t chosen = m_nColor;
    if (!app || !app->QueryColor(&chosen, 0, nullptr, this)) return;
    m_nColor = chosen;
    StoreRow();
    EnableFields();
}

void KxBkMethodDialog::OnTypeChange()
{
    auto* types = GetDlgItemAs<ComboBox>(kType);
    const int type = types ? types->GetCurSel() : 0;
    if (type < 0 || type == m_nType) return;
    CollectRows(m_nType);
    ShowType(type);
    ShowRow();
}

void KxBkMethodDialog::OnNext()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row + 1 < m_pList->GetItemCount()) {
        m_pList->SetCurSel(row + 1);
        ShowRow();
        return;
    }
    const int added = m_pList->GetItemCount();
    m_pList->InsertItem(added, QStringLiteral("\t\t\t\t\t"));
    m_pList->SetCurSel(added);
    ShowRow();
    GotoDlgCtrl(kStart, 0);
}

void KxBkMethodDialog::OnDelete()
{
    if (!m_pList) return;
    const int row = m_pList->GetCurSel();
    if (row < 0) return;
    m_pList->DeleteItem(row);
    if (m_pList->GetItemCount() == 0) m_pList->InsertItem(0, QStringLiteral("\t\t\t\t\t"));
    m_pList->SetCurSel(std::max(row - 1, 0));
    ShowRow();
    m_pList->SetFocus(-1);
}

LRESULT KxBkMethodDialog::OnListNotify(WPARAM, LPARAM lParam)
{
    if (m_pList && lParam == m_pList->GetSafeHwnd().toLParam()) ShowRow();
    return 0;
}

bool KxBkMethodDialog::Validate()
{
    const QString heading =
        kxframework::Text(3093, QStringLiteral("Bei der Überprüfung der Methode sind Fehler aufgetreten:\n\n"));
    if (m_Method.GetExtensions().trimmed().isEmpty()) {
        QueryBox(kBkMethodModule, kTemplateId, 1090, 1,
                 heading + kxframework::Text(3099, QStringLiteral("Keine Dateierweiterung angegeben.")));
        return false;
    }
    for (int type = 0; type < 2; ++type) {
        const std::vector<KxBkHighlight>& stripes = m_Method.Stripes(type);
        for (size_t i = 0; i < stripes.size(); ++i) {
            const QString fault = BkStripeFault(stripes[i], BkTypeName(type));
            if (fault.isEmpty()) continue;
            if (auto* types = GetDlgItemAs<ComboBox>(kType)) types->SetCurSel(type);
            ShowType(type);
            if (m_pList) m_pList->SetCurSel(int(i));
            ShowRow();
            QueryBox(kBkMethodModule, kTemplateId, 1085, 1, fault);
            return false;
        }
    }
    return true;
}

void KxBkMethodDialog::OnOK()
{
    m_Method.SetName(GetTextOf(kName));
    m_Method.SetExtensions(GetTextOf(kPatterns));
    CollectRows(m_nType);
    if (!Validate()) return;
    m_bInitialized = 0;
    m_bChanged = m_Method.IsEqual(*m_pBackup) ? 0 : 1;
    SaveINI(1);
    EndDialog(IDOK);
}

void KxBkMethodDialog::OnCancel()
{
    m_Method = *m_pBackup;
    m_bInitialized = 0;
    EndDialog(IDCANCEL);
}
