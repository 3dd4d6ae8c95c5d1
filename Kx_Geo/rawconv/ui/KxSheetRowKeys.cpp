/*
 * Moves row texts between the pages and their settings keys. FieldsOf collects pointers to the
 * page texts, Preset and Load write through them, and Store gathers them into m_keys, whose
 * strings the sheet reads and saves. Store must therefore run before each SaveINI, and the pages
 * must outlive the fields.
 */
#include "rawconv/ui/KxSheetRowKeys.h"

#include "rawconv/ui/KxRawTachyRowPage.h"

#include "framework/ui/KxPropertySheet.h"

std::vector<KxSheetRowKeys::Field> KxSheetRowKeys::FieldsOf(std::span<KxRawTachyRowPage* const> pages)
{
    std::vector<Field> fields;
    for (KxRawTachyRowPage* page : pages)
        for (int row = 0; row < page->RowCount(); ++row) {
            const size_t index = static_cast<size_t>(row);
            // Points into the page's own containers, so they must not be resized while the fields
            // are in use.
            fields.push_back({page->RowAt(row).slot, &page->where[index], &page->condition[index]});
        }
    return fields;
}

void KxSheetRowKeys::Preset(std::span<const Field> fields, std::span<const RowPreset> presets)
{
    for (const Field& field : fields) {
        // Starts empty for each field, which is what clears a row without a preset. "23-30|[09-10]
        // = 10" splits into "23-30" and "[09-10] = 10".
        QString text;
        for (const RowPreset& preset : presets)
            if (preset.slot == field.slot)
                text = QString::fromLatin1(preset.text);
        *field.where = text.section(u'|', 0, 0);
        *field.condition = text.section(u'|', 1);
    }
}

void KxSheetRowKeys::Load(KxPropertySheet& sheet, std::span<const Field> fields, const QString& prefix,
                          const QString& section)
{
    // Puts the present row texts into the keys first, so that a key missing from the section hands
    // them back unchanged below.
    Store(fields);
    for (const Field& field : fields)
        sheet.LoadINI(prefix + QStringLiteral("%1").arg(field.slot + 1, 2, 10, QLatin1Char('0')),
                      &m_keys[field.slot]);
    sheet.LoadINI(2, section);
    for (const Field& field : fields) {
        const QString& key = m_keys[field.slot];
        *field.where = key.section(u'|', 0, 0);
        *field.condition = key.section(u'|', 1, 1);
    }
}

void KxSheetRowKeys::Store(std::span<const Field> fields)
{
    for (const Field& field : fields) {
        QString& key = m_keys[field.slot];
        // Only the first two parts are replaced: "05-20|A|Name" with the range changed to "05-18"
        // becomes "05-18|A|Name". A key without a description ends in an empty third part.
        key = *field.where + u'|' + *field.condition + u'|' + key.section(u'|', 2);
    }
}
