#include "rawconv/ui/KxNivFormatDialog.h"

#include "rawfile/KxRawTexts.h"

#include "platform/KxAccelTable.h"
#include "platform/KxMessages.h"
#include "platform/KxResourceRegistry.h"

namespace kxnivformatdialog
{
constexpr unsigned kAccelerators = 6562;
} // namespace kxnivformatdialog

KXW_REGISTER_RESOURCES(KxNivFormatDialog)
{
    kxw::AccelTable table;
    table.Add(kxw::FVIRTKEY, kxm::VK_F3, 6565).Add(kxw::FVIRTKEY, kxm::VK_F4, 6566);
    r.Add(QStringLiteral(KXW_MODULE_NAME), kxw::ResourceType::Accelerator, int(kxnivformatdialog::kAccelerators),
          table);
}

KxNivFormatDialog::KxNivFormatDialog(const QStringList& files, kxw::Wnd* parent)
    : KxZFileSheet(m_page1, kxnivformatdialog::kAccelerators, {kxraw::NivModule(), 6560, 6567}, parent)
{
    m_page1.files = files;
}

KxNivFormatDialog::~KxNivFormatDialog() = default;

void KxNivFormatDialog::AddAllPages(const QString& description, const QString& whereCaption,
                                    const QString& conditionCaption)
{
    AddPage(&m_page1);
    for (KxRawTachyRowPage* page : RowPages())
        AddPage(page);
    SetCaptions(whereCaption, conditionCaption);
    m_page1.typeText = description;
}

void KxNivFormatDialog::SetCaptions(const QString& whereCaption, const QString& conditionCaption)
{
    for (KxRawTachyRowPage* page : RowPages()) {
        page->whereCaption = whereCaption;
        page->conditionCaption = conditionCaption;
    }
}

int KxNivFormatDialog::GetChangePointMode(QString& text) const
{
    const int mode = m_page2.changePoints + 1;
    text = mode == 3 ? m_page2.upperLimit : mode == 4 ? m_page2.lowerLimit : mode == 5 ? m_page2.mask : QString();
    return mode;
}

KxNivFormatDialog::RowTexts KxNivFormatDialog::GetRowTexts() const
{
    RowTexts texts;
    for (const KxRawTachyRowPage* page : RowPages())
        for (int row = 0; row < page->RowCount(); ++row) {
            const size_t entry = static_cast<size_t>(page->RowAt(row).slot);
            texts.where[entry] = page->where[static_cast<size_t>(row)].trimmed();
            texts.condition[entry] = page->condition[static_cast<size_t>(row)].trimmed();
        }
    return texts;
}

void KxNivFormatDialog::PresetRows(std::span<const RowPreset> presets)
{
    KxSheetRowKeys::Preset(KxSheetRowKeys::FieldsOf(RowPages()), presets);
}

void KxNivFormatDialog::LoadRows(const QString& prefix, const QString& section)
{
    m_rowKeys.Load(*this, KxSheetRowKeys::FieldsOf(RowPages()), prefix, section);
}

void KxNivFormatDialog::RegisterModes(bool centerLine)
{
    LoadINI(QStringLiteral("RADIO"), &m_page2.changePoints);
    LoadINI(QStringLiteral("CPNAMEBIG"), &m_page2.upperLimit);
    LoadINI(QStringLiteral("CPNAMELOW"), &m_page2.lowerLimit);
    LoadINI(QStringLiteral("CPNAMEMASK"), &m_page2.mask);
    if (centerLine)
        LoadINI(QStringLiteral("AXIS"), &m_page6.defaultCenterLine);
}

int KxNivFormatDialog::CheckRowsInOrder(const std::function<int(KxRawTachyRowPage& page, int row)>& check)
{
    static constexpr int kOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 8, 14,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23};
    for (int entry : kOrder)
        for (KxRawTachyRowPage* page : RowPages())
            for (int row = 0; row < page->RowCount(); ++row)
                if (page->RowAt(row).slot == entry && !check(*page, row))
                    return 0;
    return 1;
}

int KxNivFormatDialog::StoreRowsAndModes()
{
    m_rowKeys.Store(KxSheetRowKeys::FieldsOf(RowPages()));
    SaveINI(1);
    return 1;
}

