/*
 * Converts between the tab-stop text the user types, counted from 1, and a caller's table of
 * columns counted from 0. OnSetActive writes the table into the box and OnKillActive parses the
 * box back into it. The tab width goes through the normal data exchange, with a line of text that
 * shows its stops while it is typed.
 */
#include "editor/ui/KxEdiSetDlg3.h"

#include "platform/KxCtrl.h"
#include "platform/KxDataExchange.h"
#include "platform/KxFormat.h"
#include "platform/KxMessages.h"
#include "utilities/KxFrameworkText.h"

#include <QRegularExpression>

using namespace kxw;

KXW_MAP(KxEdiSetDlg3, KxPropertyPage)
    .onControl(kxm::EN_CHANGE, KxEdiSetDlg3::kTabSizeId, &KxEdiSetDlg3::OnTabSizeChanged);

KxEdiSetDlg3::KxEdiSetDlg3() : KxPropertyPage(kTemplateId) {}

std::int64_t KxEdiSetDlg3::ParseTabStops(const QString& text, std::int64_t* stops, std::int64_t capacity)
{
    static const QRegularExpression separators(QStringLiteral("[,; ]"));
    std::int64_t count = 0;
    for (const QString& part : text.split(separators, Qt::SkipEmptyParts)) {
        bool whole = false;
        const qlonglong number = part.toLongLong(&whole);
        // Parts that are no number, too large for 64 bits or below 1 are skipped without using up
        // capacity: "5, x;0 9" stores 4 and 8 and returns 2.
        if (!whole || number < 1) continue;
        if (count >= capacity) break;
        stops[count++] = number - 1;
    }
    return count;
}

QString KxEdiSetDlg3::FormatTabStops(const std::int64_t* stops, std::int64_t count)
{
    QString text;
    for (std::int64_t i = 0; i < count; ++i)
        text += kxw::Format(i == 0 ? QStringLiteral("%Id") : QStringLiteral(", %Id"), stops[i] + 1);
    return text;
}

QString KxEdiSetDlg3::StopsText(int width)
{
    // Width 4 shows 5 and 9, the columns counted from 1 that follow one and two full tabs.
    return kxw::Format(kxframework::Text(1737, QStringLiteral("Stopps vor Spalten %d, %d ...")), width + 1,
                       2 * width + 1);
}

bool KxEdiSetDlg3::OnInitDialog()
{
    const bool result = KxPropertyPage::OnInitDialog();
    m_TabStopBox.Create(kTabStopsId, this);
    m_TabStopBox.SetAllLabels(m_strHistory, kHistoryEntries, 0);
    if (auto* spin = GetDlgItemAs<SpinCtrl>(kTabSizeSpinId)) spin->SetRange(1, 8);
    // Called by hand to fill the box, which exists only from the lines above on; an activation
    // before that finds no window and skips it.
    OnSetActive();
    return result;
}

bool KxEdiSetDlg3::OnSetActive()
{
    const bool result = KxPropertyPage::OnSetActive();
    if (m_TabStopBox.IsWindow())
        m_TabStopBox.SetWindowText(m_pTabStops ? FormatTabStops(m_pTabStops, m_nTabStopCount) : QString());
    SetTextOf(kStopsTextId, StopsText(m_nTabSize));
    return result;
}

bool KxEdiSetDlg3::OnKillActive()
{
    // A refused page change leaves table and history as they were.
    if (!KxPropertyPage::OnKillActive()) return false;
    if (!m_TabStopBox.IsWindow()) return true;
    m_strHistory = m_TabStopBox.GetAllLabels();
    if (m_pTabStops) m_nTabStopCount = ParseTabStops(m_TabStopBox.GetWindowText(), m_pTabStops, kMaxTabStops);
    return true;
}

void KxEdiSetDlg3::DoDataExchange(DataExchange& dx)
{
    KxPropertyPage::DoDataExchange(dx);
    DDX_Text(dx, kTabSizeId, m_nTabSize);
    DDV_MinMaxInt(dx, m_nTabSize, 1, 8);
    DDX_Check(dx, kAutoIndentId, m_nAutoIndent);
    DDX_Check(dx, kColAssistId, m_nColAssist);
}

void KxEdiSetDlg3::OnTabSizeChanged()
{
    bool ok = false;
    const int width = GetTextOf(kTabSizeId).trimmed().toInt(&ok);
    // Unreadable or out-of-range input keeps the last valid text on display.
    if (ok && width >= 1 && width <= 8) SetTextOf(kStopsTextId, StopsText(width));
}
