#pragma once
// KxRawTachyDialog: the base of the option sheets of the device raw formats. It owns the file page, the station
// and target pages, the project and the extras page; the device sheet adds the pages it shows in its order,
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


#include <array>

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

    /// The column code of a where text "first-last" (1-based, the end included) as first x 1000 + last; a
    /// single column stands for both; 0 for anything else.
    static int ColumnCode(const QString& where);

    KxRawTachy1 m_page1;
    KxRawTachy2 m_page2;
    KxRawTachy3 m_page3;
    KxRawTachy4 m_page4;
    KxRawTachy5 m_page5;

protected:
    /// The checks of OK after the Z-file's; the station and target rows here.
    int CheckPages() override { return CheckStationTarget(); }
    /// Adds the pages file, station, target, project and extras, shows `description` as the type and the
    /// column captions "Wo (von-bis)?" and "Bedingung?".
    void AddDevicePages(const QString& description);
    /// Loads the rows of the row pages from `section` (settings scope 2), one key per row, `prefix` and the
    /// row's slot counted from 1 in two digits, its value "where|condition|description".
    void LoadRows(const QString& prefix, const QString& section);
    /// Puts the rows back into their keys (the description kept) for SaveINI.
    void StoreRows();

private:
    /// The page to the front and the focus into the row's where field.
    void ShowRow(KxRawTachyRowPage& page, int row);

    KxSheetRowKeys m_rowKeys;
};
