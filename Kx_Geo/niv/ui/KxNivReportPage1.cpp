// KxNivReportPage1: the page "Protokoll" of the levelling report sheet.

#include "niv/ui/KxNivReportPage1.h"

#include "list/ui/KxListCtrl.h"
#include "niv/KxNivData.h"
#include "niv/KxNivReportSheet.h"
#include "niv/KxNivTexts.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

#include <algorithm>

namespace kxnivreportpage1
{
/// A line is listed with the first 16 characters of its name.
constexpr int kNameLength = 16;
} // namespace kxnivreportpage1

KXW_REGISTER_RESOURCES(KxNivReportPage1)
{
    using P = KxNivReportPage1;
    using namespace kxw::tpl;
    kxw::Dlg d(P::kTemplate, u"Protokoll");
    d.font(u"Microsoft Sans Serif", 8).size(262, 160);
    d.placeholder(P::kLines, kxw::Kind::ListView).at(7, 7, 120, 146);
    d.dropList(P::kProtocol).at(134, 7, 121, 60);
    d.group(-1, u"Reihenfolge").at(134, 24, 121, 40);
    d.radio(P::kObserved, u"&Wie beobachtet", Group).at(140, 35, 110, 10);
    d.radio(P::kSorted, u"&Sortiert").at(140, 48, 110, 10).end();
    d.check(P::kLongLines, u"&Möglichst lange Linien bilden").at(134, 70, 121, 10);
    d.label(-1, u"In welchem Format sind Datum und Zeit auf Z-Datei registriert?").at(134, 88, 121, 20);
    d.dropList(P::kDateFormat).at(134, 112, 121, 60);
    d.dropList(P::kTimeFormat).at(134, 130, 121, 60);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KXW_MAP(KxNivReportPage1, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxNivReportPage1::kLongLines, &KxNivReportPage1::OnLongLines);

KxNivReportPage1::KxNivReportPage1() : KxPropertyPage(kTemplate) {}

KxNivReportPage1::~KxNivReportPage1()
{
    // The list exists only after OnInitDialog created it, so a sheet closed before this page was
    // shown has nothing to empty.
    if (m_lineList) m_lineList->DeleteAllItems();
}

// Adds the parts of a bar-separated text in order, so the index of an entry is the number kept in
// the member: in a text of the form "x|y|z", selected 1 shows y.
void KxNivReportPage1::FillCombo(unsigned id, unsigned stringId, int selected, bool enabled)
{
    auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(int(id)));
    if (!combo) return;
    for (const QString& part : kxniv::Text(stringId).split(u'|')) {
        // An empty part ends the filling, so a trailing bar adds no blank entry.
        if (part.isEmpty()) break;
        combo->AddString(part);
    }
    combo->SetCurSel(selected);
    combo->EnableWindow(enabled);
}

bool KxNivReportPage1::OnInitDialog()
{
    using S = KxNivReportSheet;
    const bool result = KxPropertyPage::OnInitDialog();
    FillCombo(kProtocol, S::kProtocols, m_protocol, true);
    FillCombo(kDateFormat, S::kDateFormats, m_dateFormat, m_hasTime != 0);
    FillCombo(kTimeFormat, S::kTimeFormats, m_timeFormat, m_hasTime != 0);
    auto list = std::make_unique<KxListCtrl>();
    // The member takes the list only once its window exists; ShowLines and TickedLines test it and
    // do without a list otherwise.
    if (list->Create(kLines, this, nullptr)) {
        m_lineList = std::move(list);
        m_lineList->SetTitle(kxniv::Text(S::kLineTitle), 1);
        m_lineList->SetListMode(1, 0);
        m_lineList->AllowSelMenu(1, nullptr);
        m_lineList->SetSortModus(0, 2, 1);
    }
    // OnLongLines copies the check box back into m_longLines, so the box must show the stored
    // setting by now. The call also reads the file and fills the list for the first time.
    OnLongLines();
    return result;
}

// The two format combos are not exchanged here; OnKillActive reads them.
void KxNivReportPage1::DoDataExchange(kxw::DataExchange& dx)
{
    kxw::DDX_Radio(dx, kObserved, m_order);
    kxw::DDX_Check(dx, kLongLines, m_longLines);
    kxw::DDX_CBIndex(dx, kProtocol, m_protocol);
}

bool KxNivReportPage1::OnKillActive()
{
    // GetCurSel gives -1 without a selection; the lower limit turns that into 0, the first format.
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kDateFormat)))
        m_dateFormat = std::max(0, combo->GetCurSel());
    if (auto* combo = dynamic_cast<kxw::ComboBox*>(GetDlgItem(kTimeFormat)))
        m_timeFormat = std::max(0, combo->GetCurSel());
    return KxPropertyPage::OnKillActive();
}

void KxNivReportPage1::OnLongLines()
{
    m_longLines = IsDlgButtonChecked(kLongLines) ? 1 : 0;
    // Forming lines differently changes their count and names, so the indices of the old list no
    // longer fit and ShowLines must follow each reading.
    if (m_levellingData)
        m_levellingData->Preload(m_levellingData->GetFileName(), m_longLines ? KxNivData::kLongLines : 0, nullptr,
                                 nullptr, nullptr);
    ShowLines();
}

void KxNivReportPage1::ShowLines()
{
    if (!m_lineList) return;
    m_lineList->DeleteAllItems();
    for (std::int64_t i = 0; m_levellingData && i < m_levellingData->GetLineCount(); ++i) {
        const QString name = m_levellingData->GetLineName(i).left(kxnivreportpage1::kNameLength).trimmed();
        // The key is the line's index in the file. It stays with the row when Sort moves it, and
        // it tells apart names that are equal in their first 16 characters.
        m_lineList->InsertItem(int(i), name, std::uint64_t(i), 1, -1, 1);
    }
    m_lineList->Sort(0, 1);
}

// Goes from rows back to file order by the key. With lines C, A, B in the file the rows read A, B,
// C with keys 1, 2, 0, so unticking the first row clears element 1. Without a list every line
// counts as unticked.
std::vector<bool> KxNivReportPage1::TickedLines() const
{
    std::vector<bool> ticked(m_levellingData ? std::size_t(m_levellingData->GetLineCount()) : 0, false);
    if (!m_lineList) return ticked;
    for (int row = 0; row < m_lineList->GetItemCount(); ++row) {
        const std::uint64_t line = m_lineList->GetKey(row);
        if (line < ticked.size()) ticked[line] = m_lineList->GetCheck(row) != 0;
    }
    return ticked;
}
