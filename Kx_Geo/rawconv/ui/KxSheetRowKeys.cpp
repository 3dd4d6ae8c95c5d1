#include "rawconv/ui/KxSheetRowKeys.h"

#include "rawconv/ui/KxRawTachyRowPage.h"

#include "framework/ui/KxPropertySheet.h"

void KxSheetRowKeys::Preset(std::span<KxRawTachyRowPage* const> pages, std::span<const RowPreset> presets)
{
    for (KxRawTachyRowPage* page : pages)
        for (int row = 0; row < page->RowCount(); ++row) {
            QString text;
            for (const RowPreset& preset : presets)
                if (preset.slot == page->RowAt(row).slot)
                    text = QString::fromLatin1(preset.text);
            page->where[static_cast<size_t>(row)] = text.section(u'|', 0, 0);
            page->condition[static_cast<size_t>(row)] = text.section(u'|', 1);
        }
}

void KxSheetRowKeys::Load(KxPropertySheet& sheet, std::span<KxRawTachyRowPage* const> pages, const QString& prefix,
                          const QString& section)
{
    Store(pages);
    for (KxRawTachyRowPage* page : pages)
        for (int row = 0; row < page->RowCount(); ++row) {
            const int slot = page->RowAt(row).slot;
            sheet.LoadINI(prefix + QStringLiteral("%1").arg(slot + 1, 2, 10, QLatin1Char('0')), &m_keys[slot]);
        }
    sheet.LoadINI(2, section);
    for (KxRawTachyRowPage* page : pages)
        for (int row = 0; row < page->RowCount(); ++row) {
            const QString& key = m_keys[page->RowAt(row).slot];
            page->where[static_cast<size_t>(row)] = key.section(u'|', 0, 0);
            page->condition[static_cast<size_t>(row)] = key.section(u'|', 1, 1);
        }
}

void KxSheetRowKeys::Store(std::span<KxRawTachyRowPage* const> pages)
{
    for (KxRawTachyRowPage* page : pages)
        for (int row = 0; row < page->RowCount(); ++row) {
            QString& key = m_keys[page->RowAt(row).slot];
            const size_t index = static_cast<size_t>(row);
            key = page->where[index] + u'|' + page->condition[index] + u'|' + key.section(u'|', 2);
        }
}
