#include "rawconv/ui/KxRawZeissDialog.h"

#include "rawconv/KxZeissValue.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"

namespace kxrawzeissdialog
{
constexpr KxSheetRowKeys::RowPreset kRec500[] = {
    {7, "23-30|[09-10] = 10"},  {8, "17-20|[09-10] = 10"},  {10, "32-35|[09-10] = 10"}, {11, "23-30|[09-09] = 2"},
    {12, "17-20|[09-10] = 20"}, {14, "17-20|[09-10] = 21"}, {15, "17-20|[09-10] = 22"}, {16, "17-20|[09-10] = 23"},
    {17, "17-20|[09-10] = 24"}, {21, "32-35|[09-09] = 2"},
};
constexpr KxSheetRowKeys::RowPreset kRecE[] = {{7, "22-30|[31-31] = 1"}, {11, "22-30|[31-31] = 2"}};
constexpr KxSheetRowKeys::RowPreset kR4[] = {
    {7, "14-17|[11-11] = 1"}, {10, "12-13|[11-11] = 1"}, {11, "14-17|[11-11] = 0"}, {21, "12-13|[11-11] = 0"}};
constexpr KxSheetRowKeys::RowPreset kR5[] = {
    {7, "23-26|[20-20] = 1"}, {10, "21-22|[20-20] = 1"}, {11, "23-26|[20-20] = 0"}, {21, "21-22|[20-20] = 0"}};

/// The presets, key prefix and section of a model.
struct Model
{
    std::span<const KxSheetRowKeys::RowPreset> presets;
    const char* prefix;
    const char* name;
};

Model ModelOf(unsigned rawType)
{
    switch (rawType) {
    case 8:
        return {kRec500, "DZ", "Rec500"};
    case 9:
        return {kRecE, "DE", "Rec-E"};
    case 10:
        return {kR4, "D4", "R4"};
    default:
        return {kR5, "D5", "R5"};
    }
}
} // namespace kxrawzeissdialog

KxRawZeissDialog::KxRawZeissDialog(const QStringList& files, const QString& description, unsigned rawType,
                                   kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    AddDevicePages(description);
    m_title = QStringLiteral("Zeiss Import");
    m_page1.optionCaptions[0] = QStringLiteral("&Verwende alle Zeilen");
    m_page1.optionCaptions[1] = QStringLiteral("&Führende Nullen entfernen");
}

void KxRawZeissDialog::LoadParameters()
{
    const kxrawzeissdialog::Model model = kxrawzeissdialog::ModelOf(m_rawType);
    PresetRows(model.presets);
    LoadRows(QLatin1String(model.prefix), QStringLiteral("ZEISS-Tachy (%1)").arg(QLatin1String(model.name)));
    m_page1.optionStates[0] = 1;
    m_page1.optionStates[1] = 1;
    LoadINI(QStringLiteral("CHECK"), &m_page1.optionStates[0]);
    LoadINI(QStringLiteral("REMZERO"), &m_page1.optionStates[1]);
    LoadINI(2, QStringLiteral("RawZeissDialog"));
}

int KxRawZeissDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

int KxRawZeissDialog::CheckPages()
{
    // R4 and R5 files carry stake-out results only: no station or target need be named.
    if ((m_rawType == 8 || m_rawType == 9) && !CheckStationTarget())
        return 0;
    return CheckConditions([this](const QString& condition) {
        if (CheckZeissCondition(condition))
            return 1;
        QueryBox(QStringLiteral("Zeiss"), 5830, 1090, 0, kxraw::Text(5836), condition);
        return 0;
    });
}

KxRawZeissOptions KxRawZeissDialog::GetFieldSpecs() const
{
    KxRawZeissOptions options;
    const SlotTexts texts = GetSlotTexts();
    for (size_t slot = 0; slot < texts.where.size(); ++slot) {
        options.columns[slot] = ParseZeissColumns(m_rawType, texts.where[slot]);
        options.conditions[slot] = texts.condition[slot];
    }
    options.allLines = m_page1.optionStates[0];
    options.dropLeadingZeros = m_page1.optionStates[1];
    options.checkTargetHeight = m_page3.checkTargetHeight;
    return options;
}
