// KxNASFileClassPage: the class list, its object types, settings and hand-over of the NAS class pages.

#include "nas/ui/KxNASFileClassPage.h"

#include "nas/ui/KxNASFileList.h"
#include "nas/ui/KxNASFileLoadDlg.h"
#include "nas/ui/KxNASFileLoadSheet.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace
{
// Shows the classes of one reference system with tick, count and object type code, and carries the
// user's choices between settings, list and dialog. LoadClassSettings has to run before the first
// FillClassList, because m_keys and m_values, two vectors sharing one index per class name, supply
// each row's tick and code. That index is also the row's key, so HandOver finds the right setting
// after sorting. HandOver runs on leaving the page and on Apply, writes the rows back to m_values
// and rebuilds m_out.
constexpr unsigned kNASClassTitlesText = 7503;
} // namespace

KXW_REGISTER_RESOURCES(KxNASFileClassPage)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), kNASClassTitlesText, QStringLiteral("NAS-Klasse |Anz|Objektart  "));
}

KXW_MAP(KxNASFileClassPage, KxPropertyPage)
    .on(kxm::ListClick, &KxNASFileClassPage::OnListClick)
    .onControl(kxm::CBN_SELENDOK, KxNASFileClassPage::kType, &KxNASFileClassPage::OnObjectTypeSelected);

KxNASFileClassPage::KxNASFileClassPage(KxNASFileLoadDlg& dialog, unsigned templateId, const QStringList& classes,
                                       QString emptyKey)
    : KxPropertyPage(templateId), m_dialog(dialog), m_copy(classes), m_emptyKey(std::move(emptyKey))
{
}

KxNASFileClassPage::~KxNASFileClassPage() = default;

QStringList KxNASFileClassPage::ClassNames() const
{
    // One class can occur under several systems: "A|X|3" and "B|X|5" yield X once and so share one
    // setting.
    QStringList names;
    for (const QString& entry : m_copy) {
        const QString name = entry.section(u'|', 1, 1);
        if (!names.contains(name)) names.append(name);
    }
    return names;
}

// Registration and lookup both go through here, so that a class without a name is found under the
// key it was registered with.
QString KxNASFileClassPage::KeyOf(const QString& className) const
{
    return className.isEmpty() ? m_emptyKey : className;
}

void KxNASFileClassPage::FillTypes(const QStringList& names)
{
    KxNASFileList::FillTypes(*this, m_dialog.Decision().objectTypes, names, m_typeCodes);
}

void KxNASFileClassPage::CreateClassList(unsigned countSort, unsigned codeSort, int minChecked)
{
    m_list = std::make_unique<KxNASFileList>();
    if (!m_list->Create(kList, this, nullptr)) return;
    m_list->SetTitle(kNASClassTitlesText, 1.0);
    m_list->SetListMode(1, minChecked);
    m_list->SetSortModus(0, 2, 1);
    m_list->SetSortModus(1, countSort, 1);
    m_list->SetSortModus(2, codeSort, 1);
    m_list->ShowTooltips(nullptr, 1);
    m_list->SetDisplayStyle(1);
    m_list->SetTypeColumn(kTypeColumn);
}

void KxNASFileClassPage::LoadClassSettings()
{
    const QStringList names = ClassNames();
    // Both vectors get their final size before the loop, since LoadINI is given the address of
    // each value and a later resize could move them.
    m_keys.assign(std::size_t(names.size()), QString());
    m_values.assign(std::size_t(names.size()), QString());
    for (qsizetype i = 0; i < names.size(); ++i) {
        m_keys[std::size_t(i)] = KeyOf(names[i]);
        m_dialog.LoadINI(m_keys[std::size_t(i)], &m_values[std::size_t(i)]);
    }
    RegisterMoreKeys();
    m_dialog.LoadINI(KxNASFileLoadDlg::kSettingsScope, QStringLiteral("NASFILE"));
}

void KxNASFileClassPage::FillClassList()
{
    const QString& crs = m_dialog.Sheet().m_page1.GetCurrentCrs();
    // While the system stays the same, the rows remain as the user left them; another system
    // rebuilds them from m_values, which HandOver updated when the page was left.
    if (!m_list || (!m_shownCrs.isEmpty() && m_shownCrs == crs)) return;
    m_shownCrs = crs;
    m_list->DeleteAllItems();
    for (const QString& entry : m_copy) {
        if (entry.section(u'|', 0, 0) != crs) continue;
        const QString name = entry.section(u'|', 1, 1);
        const auto found = std::find(m_keys.begin(), m_keys.end(), KeyOf(name));
        const auto k = std::size_t(found - m_keys.begin());
        const QString value = k < m_values.size() ? m_values[k] : QString();
        int check = 1;
        QString code = value;
        // "0|2110" gives an unticked row with code 2110; a value without exactly one bar, such as
        // "2110" or an empty one, is taken whole as the code and the row is ticked.
        if (value.count(u'|') == 1) {
            check = int(value.section(u'|', 0, 0).toInt());
            code = value.section(u'|', 1, 1);
        }
        m_list->InsertItem(m_list->GetItemCount(), name + u'|' + entry.section(u'|', 2, 2) + u'|' + code,
                           std::uint64_t(k), check);
    }
    m_list->Sort(0, 1);
    if (m_list->GetItemCount() > 0) m_list->SetCurSel(0);
}

void KxNASFileClassPage::OnListClick(kxw::WPARAM, kxw::LPARAM list)
{
    // The message carries the sender's handle, which separates the class list from another list on
    // a derived page.
    if (m_list && list == m_list->GetSafeHwnd().toLParam())
        OnClassSelChanged();
    else
        OnOtherListClick(list);
}

void KxNASFileClassPage::OnClassSelChanged()
{
    const int row = m_list ? m_list->GetCurSel() : -1;
    SetTextOf(kClass, row >= 0 ? m_list->GetItemText(row, 0) : QString());
    if (m_list) m_list->ShowType(*this, m_typeCodes);
}

void KxNASFileClassPage::OnObjectTypeSelected()
{
    if (m_list) m_list->TakeType(*this, m_typeCodes);
}

void KxNASFileClassPage::HandOver()
{
    if (!m_list) return;
    m_out.clear();
    for (int row = 0; row < m_list->GetItemCount(); ++row) {
        const auto k = std::size_t(m_list->GetKey(row));
        const int check = m_list->GetCheck(row) ? 1 : 0;
        const QString code = m_list->GetItemText(row, kTypeColumn);
        // The setting keeps the part before the first '-', so "2110 - Text" is stored as "1|2110",
        // while m_out below takes the cell's text unchanged. Classes of other systems have no row
        // here and keep their values.
        if (k < m_values.size()) m_values[k] = QString::number(check) + u'|' + code.section(u'-', 0, 0).trimmed();
        if (check) m_out.append(m_list->GetItemText(row, 0) + u'|' + code);
    }
    HandOverMore();
}

int KxNASFileClassPage::Apply()
{
    HandOver();
    return 1;
}

bool KxNASFileClassPage::OnSetActive()
{
    FillClassList();
    OnClassSelChanged();
    return KxPropertyPage::OnSetActive();
}

bool KxNASFileClassPage::OnKillActive()
{
    HandOver();
    return KxPropertyPage::OnKillActive();
}
