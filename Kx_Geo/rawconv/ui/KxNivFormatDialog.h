#pragma once
// KxNivFormatDialog: the base of the levelling option sheets of the devices. It owns the file, measurement,
// staff, attribute, project and profile pages; the device sheet adds the pages it shows in its order, sets
// captions, availability and the format option, fills the rows from its settings (LoadParameters, before the
// pages are made) and stores them (SaveParameters). Each row of pages 2 to 6 is one entry of the levelling field
// table (its slot). OK refuses a Z-file that is one of the input files (6567); F3 and F4 are View and Edit.

#include "rawconv/ui/KxNivFormat1.h"
#include "rawconv/ui/KxNivFormat2.h"
#include "rawconv/ui/KxNivFormat3.h"
#include "rawconv/ui/KxNivFormat4.h"
#include "rawconv/ui/KxNivFormat5.h"
#include "rawconv/ui/KxNivFormat6.h"
#include "rawconv/ui/KxSheetRowKeys.h"
#include "rawconv/ui/KxZFileSheet.h"

#include <array>
#include <functional>
#include <span>

class KxNivFormatDialog : public KxZFileSheet
{
public:
    /// The entries of the field table that the pages' rows fill: 0 to 23.
    static constexpr int kRowEntries = 24;

    using RowPreset = KxSheetRowKeys::RowPreset;

    explicit KxNivFormatDialog(const QStringList& files, kxw::Wnd* parent);
    ~KxNivFormatDialog() override;

    /// The change-point mode 1 to 5 with its limit (modes 3 and 4) or mask (mode 5) in `text`.
    int GetChangePointMode(QString& text) const;
    QString GetDefaultCenterLine() const { return m_page6.defaultCenterLine; }
    int GetTemperatureDecimals() const { return m_page5.temperatureDecimals; }
    /// The where and condition texts of the entries 0 to 23 as the rows hold them.
    struct RowTexts
    {
        std::array<QString, kRowEntries> where;
        std::array<QString, kRowEntries> condition;
    };
    RowTexts GetRowTexts() const;

    /// The pages of value rows: measurement, staves, attributes, project, profiles.
    std::array<KxRawTachyRowPage*, 5> RowPages() { return {&m_page2, &m_page3, &m_page4, &m_page5, &m_page6}; }
    std::array<const KxRawTachyRowPage*, 5> RowPages() const
    {
        return {&m_page2, &m_page3, &m_page4, &m_page5, &m_page6};
    }

    KxNivFormat1 m_page1;
    KxNivFormat2 m_page2;
    KxNivFormat3 m_page3;
    KxNivFormat4 m_page4;
    KxNivFormat5 m_page5;
    KxNivFormat6 m_page6;

protected:
    /// Adds all six pages in their order, shows `description` as the type and the column captions given.
    void AddAllPages(const QString& description, const QString& whereCaption, const QString& conditionCaption);
    /// Sets the captions above the two columns of every row page.
    void SetCaptions(const QString& whereCaption, const QString& conditionCaption);
    /// Presets every row from its entry's preset; rows without one are emptied.
    void PresetRows(std::span<const RowPreset> presets);
    /// Loads the rows from `section` (settings scope 2, one key per entry: `prefix` and the entry counted from 1
    /// in two digits, the value "where|condition").
    void LoadRows(const QString& prefix, const QString& section);
    /// Registers the change-point choice, its limits and the mask (and with `centerLine` the default centre
    /// line) for the next section loaded.
    void RegisterModes(bool centerLine);
    /// Puts the rows back into their keys and saves every section.
    int StoreRowsAndModes();
    /// Runs `check` over the rows in the order of the pages' fields (project and team, line and instrument, date to
    /// temperature, the staves, the centre line, station on, offset, station off, the code and the attributes);
    /// 0 at the first row it refuses.
    int CheckRowsInOrder(const std::function<int(KxRawTachyRowPage& page, int row)>& check);

private:
    KxSheetRowKeys m_rowKeys;
};
