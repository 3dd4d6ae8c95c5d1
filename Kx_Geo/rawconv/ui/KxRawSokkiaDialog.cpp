#include "rawconv/ui/KxRawSokkiaDialog.h"

#include "rawconv/KxSokkiaColumns.h"

namespace kxrawsokkiadialog
{
constexpr KxSheetRowKeys::RowPreset kSdr33[] = {
    {0, "05-20|01-02  = 10"},  {2, "25-33|01-02  = 00"}, {3, "35-39|01-02  = 00"},  {5, "21-36|01-02  = 05"},
    {7, "05-20|01-02  = 02"},  {8, "69-84|01-02  = 02"}, {10, "85-88|01-02  = 02"}, {11, "21-36|01-02  = 09"},
    {12, "05-20|01-02  = 03"}, {21, "85-88|01-02  = 09"},
};
constexpr KxSheetRowKeys::RowPreset kSdr2x[] = {
    {0, "05-20|01-02  = 10"},  {2, "25-33|01-02  = 00"}, {3, "35-39|01-02  = 00"},  {5, "15-24|01-02  = 05"},
    {7, "05-08|01-02  = 02"},  {8, "39-48|01-02  = 02"}, {10, "49-52|01-02  = 02"}, {11, "09-12|01-02  = 09"},
    {12, "05-14|01-02  = 03"}, {21, "43-46|01-02  = 09"},
};

/// The measured values: slope distance, direction and zenith angle of the records "09" (slots 30 to 32) and
/// "11" (33 to 35) as SDR 33 and SDR 2x columns.
struct Fixed
{
    int slot;
    int sdr33;
    int sdr2x;
    int record;
};
constexpr Fixed kFixed[] = {
    {30, 37052, 13022, 9},  {31, 69084, 33042, 9},  {32, 53068, 23032, 9},
    {33, 53068, 23032, 11}, {34, 69084, 33042, 11}, {35, 37052, 13022, 11},
};
} // namespace kxrawsokkiadialog

KxRawSokkiaDialog::KxRawSokkiaDialog(const QStringList& files, unsigned rawType, const QString& description,
                                     kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    AddDevicePages(description);
    m_title = QStringLiteral("Sokkia Import");
    m_page1.optionCaptions[0] = QStringLiteral("&Alle Zeilen (sonst nur Lage F1/F2)");
    m_page5.SetOptionFlags({0, 0, 0, 0, 1, 1});
}

void KxRawSokkiaDialog::LoadParameters()
{
    if (m_rawType == 6) {
        PresetRows(kxrawsokkiadialog::kSdr33);
        LoadRows(QStringLiteral("DS"), QStringLiteral("DS:SOKKIA-Tachy (SDR33)"));
    } else {
        PresetRows(kxrawsokkiadialog::kSdr2x);
        LoadRows(QStringLiteral("DQ"), QStringLiteral("DQ:SOKKIA-Tachy (SDR2x)"));
    }
    m_page1.optionStates[0] = 1;
    LoadINI(QStringLiteral("CHECK"), &m_page1.optionStates[0]);
    LoadINI(1, QStringLiteral("RawSokkiaDialog"));
}

int KxRawSokkiaDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

KxRawSokkiaOptions KxRawSokkiaDialog::GetColumns() const
{
    KxRawSokkiaOptions options = NoSokkiaColumns();
    const SlotTexts texts = GetSlotTexts();
    for (size_t slot = 0; slot < 30; ++slot) {
        // The eccentricities are not part of this format.
        if (slot >= 14 && slot <= 17)
            continue;
        SetSokkiaColumns(options, slot, texts.where[slot], texts.condition[slot]);
    }
    for (const auto& fixed : kxrawsokkiadialog::kFixed) {
        const size_t slot = static_cast<size_t>(fixed.slot);
        options.fields[slot] = m_rawType == 6 ? fixed.sdr33 : fixed.sdr2x;
        options.conditionColumns[slot] = 1002;
        options.conditionValues[slot] = fixed.record;
    }
    options.allLines = m_page1.optionStates[0];
    return options;
}
