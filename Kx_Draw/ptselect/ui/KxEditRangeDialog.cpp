#include "ptselect/ui/KxEditRangeDialog.h"

#include "coorbase/KxCoorBase.h"
#include "platform/KxDataExchange.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

KXW_REGISTER_RESOURCES(KxEditRangeDialog)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    r.AddString(module, KxEditRangeDialog::kActiveText, QStringLiteral("Aktiver &Punkt "));
    r.AddString(module, KxEditRangeDialog::kSelectedText, QStringLiteral("&Selektierte Punkte"));
    r.AddString(module, KxEditRangeDialog::kNoSelection,
                QString::fromUtf8("Momentan sind keine Punkte ausgewählt.\n\nEine Auswahl in der Punktliste ist "
                                  "jederzeit möglich."));
    r.AddString(module, KxEditRangeDialog::kNoActivePoint,
                QStringLiteral("Momentan ist kein Punkt aktiviert.\n\nEin Punkt kann jederzeit in der Punktliste "
                               "aktiviert werden."));
}

KxEditRangeDialog::KxEditRangeDialog(unsigned templateId, kxw::Wnd* parent, KxCoorBase* base)
    : KxTaskDialog(templateId, parent), m_ownFeedback(this), m_pFeedback(&m_ownFeedback)
{
    if (base) m_pBase = base;
}

KxEditRangeDialog::~KxEditRangeDialog() = default;

void KxEditRangeDialog::AddRangeGroup(kxw::Dlg& d, int x, int y, int width, int groupId)
{
    using namespace kxw::tpl;
    const int inner = width - 16;
    d.group(groupId, u"Anwendungsbereich").at(x, y, width, 46);
    d.radio(kActiveRadio, u"Aktiver &Punkt ", Group | TabStop).at(x + 8, y + 11, inner, 10);
    d.radio(kSelectedRadio, u"&Selektierte Punkte").at(x + 8, y + 22, inner, 10);
    d.radio(kAllRadio, u"&Alle Punkte").at(x + 8, y + 33, inner, 10);
    d.end();
}

QString KxEditRangeDialog::ActiveLabel(KxCoorBase& base)
{
    QString label = kxw::LoadString(kActiveText);
    const std::int64_t active = base.GetActivePoint();
    if (active >= 0) label += base.GetPointName(active, 0).trimmed();
    return label;
}

QString KxEditRangeDialog::SelectedLabel(KxCoorBase& base)
{
    QString label = kxw::LoadString(kSelectedText);
    const std::int64_t selected = base.GetSelPointCount();
    if (selected > 0) label += kxw::Format(QStringLiteral(" (%Id)"), selected);
    return label;
}

void KxEditRangeDialog::ExchangeRange(kxw::DataExchange& dx)
{
    kxw::DDX_Radio(dx, kActiveRadio, m_nRange);
    kxw::DDX_Text(dx, kActiveRadio, m_strActiveLabel);
    kxw::DDX_Text(dx, kSelectedRadio, m_strSelectedLabel);
}

void KxEditRangeDialog::DoDataExchange(kxw::DataExchange& dx)
{
    KxTaskDialog::DoDataExchange(dx);
    ExchangeRange(dx);
}

void KxEditRangeDialog::UpdateRangeTexts()
{
    if (!GetSafeHwnd()) return;
    kxw::DataExchange read(this, true);
    ExchangeRange(read);
    if (m_pBase) {
        m_strActiveLabel = ActiveLabel(*m_pBase);
        m_strSelectedLabel = SelectedLabel(*m_pBase);
    }
    kxw::DataExchange write(this, false);
    ExchangeRange(write);
}

void KxEditRangeDialog::EnableRangeRadios(bool active, bool selected)
{
    if (kxw::Wnd* radio = GetDlgItem(kActiveRadio)) radio->EnableWindow(active);
    if (kxw::Wnd* radio = GetDlgItem(kSelectedRadio)) radio->EnableWindow(selected);
}

bool KxEditRangeDialog::OnInitDialog()
{
    m_bRangeReady = false;
    m_nRange = kSelectedPoints;
    KxTaskDialog::OnInitDialog();
    UpdateRangeTexts();
    const bool selected = m_pBase && m_pBase->GetSelPointCount() > 0;
    const bool active = m_pBase && m_pBase->GetActivePoint() >= 0;
    if (!selected) m_nRange = kAllPoints;
    UpdateData(false);
    EnableRangeRadios(active, selected);
    m_bRangeReady = true;
    return true;
}

int KxEditRangeDialog::CatchPoint(std::int64_t)
{
    if (!m_bRangeReady || !m_pBase) return 0;
    EnableRangeRadios(true, m_pBase->GetSelPointCount() > 0);
    UpdateRangeTexts();
    return 1;
}

int KxEditRangeDialog::CheckRange()
{
    UpdateRangeTexts();
    const QString module = QStringLiteral("CoorEdit");
    const unsigned help = GetTemplateId();
    if (m_nRange == kActivePoint && (!m_pBase || m_pBase->GetActivePoint() < 0)) {
        Feedback().Ask(module, help, 1095, 0, unsigned(kNoActivePoint));
        return 0;
    }
    if (m_nRange == kSelectedPoints && (!m_pBase || m_pBase->GetSelPointCount() <= 0)) {
        Feedback().Ask(module, help, 1095, 0, unsigned(kNoSelection));
        return 0;
    }
    return 1;
}

std::unique_ptr<std::int64_t[]> KxEditRangeDialog::GetRangeIndices(std::int64_t reserve, std::int64_t* count) const
{
    if (count) *count = 0;
    if (!m_pBase) return nullptr;
    return m_pBase->GetSelIndices(m_nRange, reserve, count, 0, 0);
}
