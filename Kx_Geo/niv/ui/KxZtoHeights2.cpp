/*
 * Holds the choices for computing height differences and keeps dependent controls enabled or
 * disabled to match. One edit field serves two limits: m_sumDiffText is what the field shows,
 * m_sumDiffText1 and m_sumDiffText2 are the stored values, and m_shownProtocol records whose value
 * is on display. Activating the page loads the field from the stored value, changing the report
 * swaps it, and leaving the page stores it. The click handlers read the controls into the members
 * before deciding what to enable.
 */
#include "niv/ui/KxZtoHeights2.h"

#include "niv/KxNivTitle.h"
#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxResourceRegistry.h"

using namespace kxw;

KXW_REGISTER_RESOURCES(KxZtoHeights2)
{
    using P = KxZtoHeights2;
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    // The position of a name is the value of m_protocol, and the two-scale report must stay last
    // because OnInitDialog drops it by shortening the list.
    r.AddString(module, int(P::kProtocolNamesId),
                QStringLiteral("Kein Protokoll|Einfaches Protokoll (I)|2-Skalen-Protokoll (II)"));
    r.AddDialog(module, Dlg(P::kTemplateId, u"Höhenunterschiede")
                            .font(u"Microsoft Sans Serif", 8)
                            .check(P::kHeightDiffsId, u"&Höhenunterschiede berechnen und übernehmen")
                            .label(-1, u"&Protokoll")
                            .dropList(P::kProtocolId)
                            .check(P::kLongLinesId, u"&Möglichst lange Linien bilden")
                            .check(P::kSortLinesId, u"&Linien aufsteigend sortieren")
                            .label(-1, u"Maximale &Zielweitendifferenz (m)")
                            .edit(P::kSumDiffId)
                            .check(P::kCompareId, u"Hin- &Rück-Vergleich")
                            .check(P::kCalcHeightsId, u"Höhen &berechnen")
                            .check(P::kTakeHeightsId, u"Höhen &übernehmen")
                            .check(P::kAddIdenticalId, u"Mehrfache &identische Messungen übernehmen"));
}

KXW_MAP(KxZtoHeights2, KxPropertyPage)
    .onControl(kxm::BN_CLICKED, KxZtoHeights2::kHeightDiffsId, &KxZtoHeights2::OnHeightDiffs)
    .onControl(kxm::BN_CLICKED, KxZtoHeights2::kCalcHeightsId, &KxZtoHeights2::OnCalcHeights)
    .onControl(kxm::CBN_SELENDOK, KxZtoHeights2::kProtocolId, &KxZtoHeights2::OnProtocol);

KxZtoHeights2::KxZtoHeights2() : KxPropertyPage(kTemplateId) {}

bool KxZtoHeights2::IsCalcHeights() const
{
    // The tick alone is not enough: with m_calcHeights at 1 and report 2 the result is still
    // false. Callers should ask this method rather than the member.
    return m_calcHeights && m_hasProjectHeights && m_protocol <= 1;
}

bool KxZtoHeights2::IsTakeHeights() const
{
    return m_takeHeights && IsCalcHeights();
}

bool KxZtoHeights2::OnInitDialog()
{
    if (auto* combo = dynamic_cast<ComboBox*>(GetDlgItem(kProtocolId))) {
        const QString names = KxNivTitle::Text(kProtocolNamesId);
        // The flag is used as a number: 1 gives three entries, 0 gives two and so hides the
        // two-scale report. A preset report 2 would then point past the list and falls back to 0.
        const int count = m_backForeOnly + 2;
        for (int i = 0; i < count; ++i)
            combo->AddString(names.section(u'|', i, i));
        if (m_protocol >= count) m_protocol = 0;
    }
    m_shownProtocol = m_protocol;
    m_sumDiffText = SumDiffOf(m_protocol);
    const bool result = KxPropertyPage::OnInitDialog();
    // The handlers are called once by hand to bring the controls into their starting state.
    // OnCalcHeights comes last because it reads the enabled state of the box that the other two
    // set.
    OnProtocol();
    OnHeightDiffs();
    OnCalcHeights();
    return result;
}

void KxZtoHeights2::DoDataExchange(DataExchange& dx)
{
    DDX_Check(dx, kHeightDiffsId, m_heightDiffs);
    DDX_CBIndex(dx, kProtocolId, m_protocol);
    DDX_Check(dx, kLongLinesId, m_longLines);
    DDX_Check(dx, kSortLinesId, m_sortLines);
    DDX_Text(dx, kSumDiffId, m_sumDiffText);
    DDX_Check(dx, kCompareId, m_compare);
    DDX_Check(dx, kCalcHeightsId, m_calcHeights);
    DDX_Check(dx, kTakeHeightsId, m_takeHeights);
    DDX_Check(dx, kAddIdenticalId, m_addIdentical);
}

// The limit field is deliberately not among these: its text belongs to the report shown before the
// change, and SwapSumDiff fetches it.
void KxZtoHeights2::ReadControls()
{
    m_heightDiffs = GetCheckOf(kHeightDiffsId);
    // A list without a selection reports -1, which is taken as report 0.
    m_protocol = std::max(GetIndexOf(kProtocolId), 0);
    m_calcHeights = GetCheckOf(kCalcHeightsId);
    m_takeHeights = GetCheckOf(kTakeHeightsId);
}

void KxZtoHeights2::Enable(int id, bool enable)
{
    if (Wnd* control = GetDlgItem(id)) control->EnableWindow(enable);
}

// Only the enabled state changes. Ticks and texts stay, so switching the height differences on
// again brings back the earlier choices.
void KxZtoHeights2::OnHeightDiffs()
{
    ReadControls();
    for (int id : {kProtocolId, kLongLinesId, kSortLinesId, kSumDiffId, kCompareId, kAddIdenticalId})
        Enable(id, m_heightDiffs != 0);
    Enable(kCalcHeightsId, m_heightDiffs && m_hasProjectHeights);
    Enable(kTakeHeightsId, m_heightDiffs && m_hasProjectHeights);
}

// The new report must be read before SwapSumDiff, which compares it with the one shown so far.
void KxZtoHeights2::OnProtocol()
{
    ReadControls();
    SwapSumDiff();
    Enable(kCalcHeightsId, m_hasProjectHeights && m_protocol < 2);
    OnCalcHeights();
}

void KxZtoHeights2::OnCalcHeights()
{
    ReadControls();
    const Wnd* calc = GetDlgItem(kCalcHeightsId);
    // The enabled state of the calculation box already carries the conditions on project heights
    // and report, so it has to be set before this runs.
    Enable(kTakeHeightsId, m_calcHeights && calc && calc->IsWindowEnabled());
}

// Returns a reference so that callers can store as well as read. Reports 0 and 1 share one value.
QString& KxZtoHeights2::SumDiffOf(int protocol)
{
    return protocol < 2 ? m_sumDiffText1 : m_sumDiffText2;
}

void KxZtoHeights2::SwapSumDiff()
{
    // The field holds the limit of the report it was filled for: a change between the reports 0/I and II keeps
    // the typed value in that report's line and shows the other one's.
    if ((m_shownProtocol < 2) == (m_protocol < 2)) return;
    // The typed text is saved under the old report before the field is overwritten. Going from
    // report 1 with "5" to report 2 puts "5" into m_sumDiffText1 and shows m_sumDiffText2.
    SumDiffOf(m_shownProtocol) = GetTextOf(kSumDiffId);
    m_shownProtocol = m_protocol;
    m_sumDiffText = SumDiffOf(m_protocol);
    SetTextOf(kSumDiffId, m_sumDiffText);
}

// The stored limits may have been set from outside since the last visit, so the field is loaded
// from them again.
bool KxZtoHeights2::OnSetActive()
{
    m_sumDiffText = SumDiffOf(m_protocol);
    m_shownProtocol = m_protocol;
    const bool result = KxPropertyPage::OnSetActive();
    UpdateData(false);
    return result;
}

bool KxZtoHeights2::OnKillActive()
{
    if (!KxPropertyPage::OnKillActive()) return false;
    // Relies on the base call having moved the fields into the members. If that call refuses, the
    // stored limits stay as they were.
    SumDiffOf(m_protocol) = m_sumDiffText;
    return true;
}
