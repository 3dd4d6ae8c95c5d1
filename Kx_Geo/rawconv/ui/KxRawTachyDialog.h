#pragma once
// KxRawTachyDialog: the base of the option sheets of the device raw formats. It owns the file page, the station
// and target pages, the attribute page (the code and attributes 1 to 8, slots 21 to 29), the line page (its coding
// is slot 6, its link method goes to the object types), the project and the extras page; the device sheet adds the
// pages it shows in its order,
// sets captions, availability and format options, fills the rows from its settings (LoadParameters, before
// the pages are made) and stores them (SaveParameters); the sheet is titled with the raw type's description.
// OK refuses a Z-file that is one of the input files (5711) and a station or target without its name's where
// text (5750, 5751), and asks about a condition without a where text of the instrument height, instrument
// number, target height and prism number (5752 to 5755).

#include "rawconv/ui/KxRawTachy1.h"
#include "rawconv/ui/KxRawTachy2.h"
#include "rawconv/ui/KxRawTachy3.h"
#include "rawconv/ui/KxRawTachy4.h"
#include "rawconv/ui/KxRawTachy5.h"
#include "rawconv/ui/KxSheetRowKeys.h"
#include "rawconv/ui/KxZFileSheet.h"

#include "stdfile/ui/KxTachyPage3.h"
#include "stdfile/ui/KxTachyPageL.h"

#include <array>
#include <functional>
#include <span>
#include <vector>

class KxRawTachyDialog : public KxZFileSheet
{
public:
    explicit KxRawTachyDialog(const QStringList& files, kxw::Wnd* parent);
    ~KxRawTachyDialog() override;

    /// 1 when the station and target names have their where texts and every question was ignored.
    int CheckStationTarget();

    /// The pages of value rows: station, target, project, extras.
    std::array<KxRawTachyRowPage*, 4> RowPages() { return {&m_page2, &m_page3, &m_page4, &m_page5}; }
    std::array<const KxRawTachyRowPage*, 4> RowPages() const { return {&m_page2, &m_page3, &m_page4, &m_page5}; }

    /// The slots of the option table.
    static constexpr int kSlots = 39;
    /// The where and condition texts (trimmed) by slot; an attribute row whose use box is off gives none.
    struct SlotTexts
    {
        std::array<QString, kSlots> where;
        std::array<QString, kSlots> condition;
    };
    SlotTexts GetSlotTexts() const;

    /// Every row of the pages in their order (station, target, attributes, line coding, project, extras).
    std::vector<KxSheetRowKeys::Field> Fields();

    /// The column code of a where text "first-last" (1-based, the end included) as first x 1000 + last; a
    /// single column stands for both; 0 for anything else.
    static int ColumnCode(const QString& where);

    KxRawTachy1 m_page1;
    KxRawTachy2 m_page2;
    KxRawTachy3 m_page3;
    KxTachyPage3 m_pageAttributes;
    KxTachyPageL m_pageLines;
    KxRawTachy4 m_page4;
    KxRawTachy5 m_page5;

protected:
    /// The checks of OK after the Z-file's; the station and target rows here.
    int CheckPages() override { return CheckStationTarget(); }
    /// Adds the pages file, station, target, attributes, lines, project and extras, shows `description` as the
    /// type and the column captions "Wo (von-bis)?" and "Bedingung?".
    void AddDevicePages(const QString& description);
    /// Clears the condition captions of every page of rows: their conditions cannot be edited.
    void ClearConditionCaptions();
    /// Presets every row from its slot's preset; rows without one are emptied.
    void PresetRows(std::span<const KxSheetRowKeys::RowPreset> presets);
    /// Loads the rows from `section` (settings scope 2), one key per row, `prefix` and the row's slot counted
    /// from 1 in two digits, its value "where|condition|description"; the attribute rows with a where text are
    /// used. Then registers for the next section loaded (the device's own) the line link method, its flags
    /// "LMETHOD", "LDIVIDE", "LEQUAL" (the object types' as defaults) and the target-height remark "THREM".
    void LoadRows(const QString& prefix, const QString& section);
    /// Puts the rows back into their keys (the description kept) for SaveINI and hands the line link method,
    /// its flags and the line codes to the object types.
    void StoreRows();
    /// Registers the line link method and its flags for the next section loaded, the object types' as defaults.
    void RegisterLineKeys();
    /// Hands the line link method, its flags and the line codes to the object types.
    void StoreLineSettings();
    /// 1 when `check` passes every condition text of the rows in page order; else that page to the front, 0.
    int CheckConditions(const std::function<int(const QString& condition)>& check);
    /// 1 when `check` passes the where and condition texts (trimmed) of every row in page order; `check` is
    /// handed the row's page to bring it to the front before it tells why a row fails.
    int CheckRows(
        const std::function<int(kxw::PropertyPage& page, const QString& where, const QString& condition)>& check);

private:
    /// A row with its page and, for an attribute row, its use box (null for the others).
    struct PageField
    {
        kxw::PropertyPage* page;
        KxSheetRowKeys::Field field;
        const int* use;
    };
    std::vector<PageField> PageFields();

    /// The page to the front and the focus into the row's where field.
    void ShowRow(KxRawTachyRowPage& page, int row);

    KxSheetRowKeys m_rowKeys;
};
