#pragma once
// KxSheetRowKeys: the settings keys of the value rows of an option sheet: one key per row, a prefix and the row's
// slot counted from 1 in two digits, its value "where|condition|description". A row without its key keeps what
// the device sheet set; the description of a key stays as it was. A row is any pair of where and condition texts
// of a page (the row pages, the attribute page's fields, the line page's coding).

#include <QString>
#include <map>
#include <span>
#include <vector>

class KxPropertySheet;
class KxRawTachyRowPage;

class KxSheetRowKeys
{
public:
    /// The preset of a row: its slot and its text "where|condition".
    struct RowPreset
    {
        int slot;
        const char* text;
    };
    /// A row's slot and the page members that hold its texts (not owned).
    struct Field
    {
        int slot;
        QString* where;
        QString* condition;
    };
    /// The rows of `pages` in page order.
    static std::vector<Field> FieldsOf(std::span<KxRawTachyRowPage* const> pages);

    /// Presets every field from its slot's preset; fields without one are emptied.
    static void Preset(std::span<const Field> fields, std::span<const RowPreset> presets);

    /// Loads the fields from `section` (settings scope 2) of `sheet`.
    void Load(KxPropertySheet& sheet, std::span<const Field> fields, const QString& prefix, const QString& section);
    /// Puts the fields back into their keys for the sheet's SaveINI.
    void Store(std::span<const Field> fields);

private:
    /// By slot; a map, so that the texts registered with the sheet stay where they are.
    std::map<int, QString> m_keys;
};
