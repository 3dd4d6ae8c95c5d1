#pragma once
// KxSheetRowKeys: the settings keys of the value rows of an option sheet: one key per row, a prefix and the row's
// slot counted from 1 in two digits, its value "where|condition|description". A row without its key keeps what
// the device sheet set; the description of a key stays as it was.

#include <QString>
#include <map>
#include <span>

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
    /// Presets every row of `pages` from its slot's preset; rows without one are emptied.
    static void Preset(std::span<KxRawTachyRowPage* const> pages, std::span<const RowPreset> presets);

    /// Loads the rows of `pages` from `section` (settings scope 2) of `sheet`.
    void Load(KxPropertySheet& sheet, std::span<KxRawTachyRowPage* const> pages, const QString& prefix,
              const QString& section);
    /// Puts the rows back into their keys for the sheet's SaveINI.
    void Store(std::span<KxRawTachyRowPage* const> pages);

private:
    /// By slot; a map, so that the texts registered with the sheet stay where they are.
    std::map<int, QString> m_keys;
};
