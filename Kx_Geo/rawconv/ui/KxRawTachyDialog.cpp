#include "rawconv/ui/KxRawTachyDialog.h"

#include "rawconv/KxRawReformatDriver.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"
#include "platform/KxAccelTable.h"
#include "platform/KxIds.h"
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

KxRawTachyDialog::KxRawTachyDialog(const QStringList& files, kxw::Wnd* parent) : KxPropertySheet(parent)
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

bool KxRawTachyDialog::OnInitDialog()
{
    LoadParameters();
    KxPropertySheet::OnInitDialog();
    // The sheet is titled with the raw type it converts.
    if (!m_page1.typeText.isEmpty())
        SetWindowText(m_page1.typeText);
    ResizeSheet(0);
    ShowButtons(1, 1, 0, 2, 1);
    return true;
}

int KxRawTachyDialog::GetZFile(QString& zFile) const
{
    zFile = m_page1.zFile;
    return m_page1.writeMode;
}

int KxRawTachyDialog::CheckZFile()
{
    if (!KxRawReformatDriver::IsOneOfInputs(m_page1.zFile, m_page1.files))
        return 1;
    SetActivePage(&m_page1);
    QueryBox(kxrawtachydialog::TachyModule(), 0, 1090, 0, kxraw::Text(5711), m_page1.zFile);
    return 0;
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

bool KxRawTachyDialog::PreTranslateMessage(kxw::Msg& msg)
{
    // Both the dialog keys and the accelerators see every message.
    const bool dialogTook = KxPropertySheet::PreTranslateMessage(msg);
    const kxw::AccelTable* table = kxw::AccelTable::Load(kxrawtachydialog::kAccelerators);
    const bool acceleratorTook =
        table && msg.message == kxm::WM_KEYDOWN && table->TranslateAccelerator(&m_page1, msg);
    return dialogTook || acceleratorTook;
}

void KxRawTachyDialog::OnOK()
{
    kxw::PropertyPage* page = GetActivePage();
    if (page && !page->OnKillActive())
        return;
    if (!CheckZFile() || !CheckPages() || !SaveParameters())
        return;
    EndDialog(IDOK);
}

template <class F>
void KxRawTachyDialog::ForEachRow(F&& f)
{
    for (KxRawTachyRowPage* page : RowPages())
        for (int row = 0; row < page->RowCount(); ++row)
            f(*page, static_cast<size_t>(row), static_cast<size_t>(page->RowAt(row).slot));
}

void KxRawTachyDialog::LoadRows(const QString& prefix, const QString& section)
{
    // A row without its key keeps what the device sheet set.
    StoreRows();
    ForEachRow([&](KxRawTachyRowPage&, size_t, size_t slot) {
        LoadINI(prefix + QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0')), &m_rowKeys[slot]);
    });
    LoadINI(2, section);
    ForEachRow([this](KxRawTachyRowPage& page, size_t row, size_t slot) {
        page.where[row] = m_rowKeys[slot].section(u'|', 0, 0);
        page.condition[row] = m_rowKeys[slot].section(u'|', 1, 1);
    });
}

void KxRawTachyDialog::StoreRows()
{
    ForEachRow([this](KxRawTachyRowPage& page, size_t row, size_t slot) {
        QString& key = m_rowKeys[slot];
        key = page.where[row] + u'|' + page.condition[row] + u'|' + key.section(u'|', 2);
    });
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
