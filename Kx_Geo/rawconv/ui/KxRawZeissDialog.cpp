/*
 * Serves four Zeiss recorder models with one option sheet. The raw type picks a Model, which
 * supplies the presets, the settings names and the fixed value columns, and both LoadParameters
 * and GetFieldSpecs look it up, so a change to a model takes effect in both. Rows go from presets
 * through stored settings to the pages, and GetFieldSpecs finally parses them into the converter's
 * options.
 */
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

/// The presets, key prefix and section of a model, and the columns of the fixed entries 30 to 34: the number parts
/// of the three value fields of an observation line, then the first and the third again.
struct Model
{
    // Views one of the constant tables above, which have static storage, so a Model can be
    // returned by value without the span dangling.
    std::span<const KxSheetRowKeys::RowPreset> presets;
    const char* prefix;
    const char* name;
    // Each entry is first column * 1000 + last column: 39050 is columns 39 to 50, 99113 is columns
    // 99 to 113.
    int fixed[5];
};

Model ModelOf(unsigned rawType)
{
    switch (rawType) {
    case 8:
        return {kRec500, "DZ", "Rec500", {39050, 54066, 70078, 39050, 70078}};
    case 9:
        return {kRecE, "DE", "Rec-E", {52066, 75089, 99113, 52066, 99113}};
    case 10:
        return {kR4, "D4", "R4", {21037, 41057, 61077, 21037, 61077}};
    // Takes raw type 11 and also every value not listed, so a new type needs its own case or it
    // gets the R5 columns.
    default:
        return {kR5, "D5", "R5", {30046, 50066, 70086, 30046, 70086}};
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
    // Prefix and slot + 1 make the key: slot 7 of REC 500 is "DZ08" in section "ZEISS-Tachy
    // (Rec500)". The presets set just before remain where no key is stored.
    LoadRows(QLatin1String(model.prefix), QStringLiteral("ZEISS-Tachy (%1)").arg(QLatin1String(model.name)));
    // Both switches get their default before the read, since a missing key leaves the value as it
    // is.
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

// For REC 500 and REC-E the names are checked first, and a failure there ends the check before any
// condition is tested.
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
    for (size_t slot = 0; slot < 30; ++slot) {
        // The raw type is needed because the name columns to which a range is clipped differ by
        // type.
        options.columns[slot] = ParseZeissColumns(m_rawType, texts.where[slot]);
        options.conditions[slot] = texts.condition[slot];
    }
    // The measured values stand at fixed columns of the target's line, under the target name's condition.
    const kxrawzeissdialog::Model model = kxrawzeissdialog::ModelOf(m_rawType);
    for (size_t k = 0; k < 5; ++k) {
        options.columns[30 + k] = model.fixed[k];
        // Uses the condition as it stands in the target row, so editing that row moves the values
        // with it. With the REC 500 preset, entry 30 reads columns 39 to 50 where [09-09] = 2.
        options.conditions[30 + k] = texts.condition[11];
    }
    options.allLines = m_page1.optionStates[0];
    options.dropLeadingZeros = m_page1.optionStates[1];
    options.checkTargetHeight = m_page3.checkTargetHeight;
    return options;
}
