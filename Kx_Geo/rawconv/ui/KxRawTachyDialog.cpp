#include "rawconv/ui/KxRawTachyDialog.h"

#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxAccelTable.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxrawtachydialog
{
constexpr unsigned kAccelerators = 5709;

const QString& TachyModule()
{
    static const QString module = QStringLiteral("Tachy");
    return module;
}
} // namespace kxrawtachydialog

KXW_REGISTER_RESOURCES(KxRawTachyDialog)
{
    kxw::AccelTable table;
    table.Add(kxw::FVIRTKEY, kxm::VK_F3, 5710).Add(kxw::FVIRTKEY, kxm::VK_F4, 5711);
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(kxrawtachydialog::kAccelerators),
          table);
}

KxRawTachyDialog::KxRawTachyDialog(const QStringList& files, kxw::Wnd* parent)
    : KxZFileSheet(m_page1, kxrawtachydialog::kAccelerators, {kxrawtachydialog::TachyModule(), 0, 5711}, parent)
{
    m_page1.files = files;
}

KxRawTachyDialog::~KxRawTachyDialog() = default;

void KxRawTachyDialog::AddDevicePages(const QString& description)
{
    AddPage(&m_page1);
    for (KxRawTachyRowPage* page : RowPages()) {
        AddPage(page);
        page->whereCaption = QStringLiteral("Wo (von-bis)?");
        page->conditionCaption = QStringLiteral("Bedingung?");
    }
    m_page1.typeText = description;
}

void KxRawTachyDialog::ShowRow(KxRawTachyRowPage& page, int row)
{
    SetActivePage(&page);
    if (kxw::Wnd* field = page.GetDlgItem(page.RowAt(row).whereId))
        field->SetFocus();
}

int KxRawTachyDialog::CheckStationTarget()
{
    const struct
    {
        KxRawTachyRowPage* page;
        unsigned text;
    } names[] = {{&m_page2, 5750}, {&m_page3, 5751}};
    for (const auto& name : names) {
        if (!name.page->where[0].trimmed().isEmpty())
            continue;
        ShowRow(*name.page, 0);
        QueryBox(kxrawtachydialog::TachyModule(), 0, 1090, 0, kxraw::Text(name.text));
        return 0;
    }
    const struct
    {
        KxRawTachyRowPage* page;
        int row;
        unsigned text;
    } rows[] = {{&m_page2, 1, 5752}, {&m_page2, 2, 5753}, {&m_page3, 1, 5754}, {&m_page3, 2, 5755}};
    for (const auto& row : rows) {
        const size_t index = static_cast<size_t>(row.row);
        if (row.page->condition[index].trimmed().isEmpty() || !row.page->where[index].trimmed().isEmpty())
            continue;
        ShowRow(*row.page, row.row);
        if (QueryBox(kxrawtachydialog::TachyModule(), 0, 1085, 0, kxraw::Text(row.text)) != 1)
            return 0;
    }
    return 1;
}

void KxRawTachyDialog::LoadRows(const QString& prefix, const QString& section)
{
    m_rowKeys.Load(*this, RowPages(), prefix, section);
}

void KxRawTachyDialog::StoreRows()
{
    m_rowKeys.Store(RowPages());
}

int KxRawTachyDialog::ColumnCode(const QString& where)
{
    const QStringList parts = where.trimmed().split(u'-');
    if (parts.size() > 2)
        return 0;
    bool firstOk = false;
    bool lastOk = false;
    const int first = parts.first().trimmed().toInt(&firstOk);
    const int last = parts.last().trimmed().toInt(&lastOk);
    return firstOk && lastOk && first > 0 && last >= first && last < 1000 ? first * 1000 + last : 0;
}
