#include "rawconv/ui/KxRawTachyDialog.h"

#include "rawfile/KxRawTexts.h"

#include "app/KxCoreServices.h"
#include "objects/KxObjectTypes.h"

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

KxObjectTypes* ObjectTypes()
{
    // The converters read the link method from the same object types.
    return KxCoreServices::Get().GetObjectTypes();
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
    m_pageLines.SetAttributePage(&m_pageAttributes);
}

KxRawTachyDialog::~KxRawTachyDialog() = default;

void KxRawTachyDialog::AddDevicePages(const QString& description)
{
    const QString whereCaption = QStringLiteral("Wo (von-bis)?");
    const QString conditionCaption = QStringLiteral("Bedingung?");
    for (kxw::PropertyPage* page : std::initializer_list<kxw::PropertyPage*>{
             &m_page1, &m_page2, &m_page3, &m_pageAttributes, &m_pageLines, &m_page4, &m_page5})
        AddPage(page);
    for (KxRawTachyRowPage* page : RowPages()) {
        page->whereCaption = whereCaption;
        page->conditionCaption = conditionCaption;
    }
    m_pageAttributes.m_strWordHeader = m_pageLines.m_strWordHeader = whereCaption;
    m_pageAttributes.m_strConditionHeader = m_pageLines.m_strConditionHeader = conditionCaption;
    m_page1.typeText = description;
}

void KxRawTachyDialog::ClearConditionCaptions()
{
    for (KxRawTachyRowPage* page : RowPages())
        page->conditionCaption.clear();
    m_pageAttributes.m_strConditionHeader.clear();
    m_pageLines.m_strConditionHeader.clear();
}

std::vector<KxRawTachyDialog::PageField> KxRawTachyDialog::PageFields()
{
    std::vector<PageField> fields;
    const auto addRows = [&fields](KxRawTachyRowPage& page) {
        for (const KxSheetRowKeys::Field& field : KxSheetRowKeys::FieldsOf(std::array{&page}))
            fields.push_back({&page, field, nullptr});
    };
    addRows(m_page2);
    addRows(m_page3);
    for (int row = 0; row < KxTachyPage3::kRows; ++row)
        fields.push_back({&m_pageAttributes,
                          {21 + row, &m_pageAttributes.m_strWord[row], &m_pageAttributes.m_strCondition[row]},
                          &m_pageAttributes.m_nUse[row]});
    fields.push_back({&m_pageLines, {6, &m_pageLines.m_strCodingWord, &m_pageLines.m_strCodingCondition}, nullptr});
    addRows(m_page4);
    addRows(m_page5);
    return fields;
}

std::vector<KxSheetRowKeys::Field> KxRawTachyDialog::Fields()
{
    std::vector<KxSheetRowKeys::Field> fields;
    for (const PageField& row : PageFields())
        fields.push_back(row.field);
    return fields;
}

KxRawTachyDialog::SlotTexts KxRawTachyDialog::GetSlotTexts() const
{
    SlotTexts texts;
    // Reading only: the rows are collected by the same walk that the loading uses.
    for (const PageField& row : const_cast<KxRawTachyDialog*>(this)->PageFields()) {
        if (row.use && !*row.use)
            continue;
        const size_t slot = static_cast<size_t>(row.field.slot);
        texts.where[slot] = row.field.where->trimmed();
        texts.condition[slot] = row.field.condition->trimmed();
    }
    return texts;
}

int KxRawTachyDialog::CheckConditions(const std::function<int(const QString& condition)>& check)
{
    for (const PageField& row : PageFields()) {
        if (check(row.field.condition->trimmed()))
            continue;
        SetActivePage(row.page);
        return 0;
    }
    return 1;
}

int KxRawTachyDialog::CheckRows(
    const std::function<int(kxw::PropertyPage& page, const QString& where, const QString& condition)>& check)
{
    for (const PageField& row : PageFields())
        if (!check(*row.page, row.field.where->trimmed(), row.field.condition->trimmed()))
            return 0;
    return 1;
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

void KxRawTachyDialog::PresetRows(std::span<const KxSheetRowKeys::RowPreset> presets)
{
    KxSheetRowKeys::Preset(Fields(), presets);
}

void KxRawTachyDialog::LoadRows(const QString& prefix, const QString& section)
{
    m_rowKeys.Load(*this, Fields(), prefix, section);
    m_pageAttributes.UpdateUsedFlags();
    RegisterLineKeys();
    LoadINI(QStringLiteral("THREM"), &m_page3.checkTargetHeight);
}

void KxRawTachyDialog::RegisterLineKeys()
{
    if (const KxObjectTypes* types = kxrawtachydialog::ObjectTypes())
        m_pageLines.m_nMethod =
            types->GetLinkMethod(&m_pageLines.m_nDivide, &m_pageLines.m_nEqual, &m_pageLines.m_lineCodes);
    LoadINI(QStringLiteral("LMETHOD"), &m_pageLines.m_nMethod);
    LoadINI(QStringLiteral("LEQUAL"), &m_pageLines.m_nEqual);
    LoadINI(QStringLiteral("LDIVIDE"), &m_pageLines.m_nDivide);
}

void KxRawTachyDialog::StoreRows()
{
    m_rowKeys.Store(Fields());
    StoreLineSettings();
}

void KxRawTachyDialog::StoreLineSettings()
{
    if (KxObjectTypes* types = kxrawtachydialog::ObjectTypes())
        types->SetLinkMethod(m_pageLines.m_nMethod, m_pageLines.m_nDivide, m_pageLines.m_nEqual,
                             &m_pageLines.m_lineCodes);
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
