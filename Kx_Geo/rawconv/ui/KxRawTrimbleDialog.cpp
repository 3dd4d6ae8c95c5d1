/*
 * Feeds the rows of the Trimble DC option sheet and turns them into converter options. Rows start
 * from the presets of the file's version, are overlaid with the stored settings, and are edited on
 * the pages; GetFieldSpecs then makes column codes and conditions of them. The slot number ties
 * this together, as it picks the preset, the settings key and the entry in the options. CheckPages
 * has to accept the conditions before SaveParameters stores them.
 */
#include "rawconv/ui/KxRawTrimbleDialog.h"

#include "rawconv/KxZeissValue.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"

namespace kxrawtrimbledialog
{
constexpr KxSheetRowKeys::RowPreset kVersion107[] = {
    {0, "05-20|[01-02] = '10'"},  {2, "25-33|[01-02] = '00'"},  {3, "35-39|[01-02] = '00'"},
    {7, "05-20|[01-02] = 'E0'"},  {8, "21-36|[01-02] = 'E0'"},  {11, "21-36|[01-02] = 'D9'"},
    {12, "05-20|[01-02] = '77'"},  {21, "85-100|[01-02] = 'D9'"},
};
constexpr KxSheetRowKeys::RowPreset kOther[] = {
    {0, "05-20|[01-02] = '10'"},  {2, "25-33|[01-02] = '00'"},  {3, "35-39|[01-02] = '00'"},
    {7, "05-20|[01-02] = '02'"},  {8, "21-36|[01-02] = '02'"},  {11, "21-36|[01-02] = '79'"},
    {12, "05-20|[01-02] = '77'"},  {21, "85-100|[01-02] = 'D9'"},
};

/// The slope distance, direction and zenith angle of an observation: slot and columns.
constexpr int kMeasured[][2] = {{30, 37052}, {31, 69084}, {32, 53068}};
} // namespace kxrawtrimbledialog

KxRawTrimbleDialog::KxRawTrimbleDialog(const QStringList& files, const QString& description, int versionFlag,
                                       kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_versionFlag(versionFlag)
{
    AddDevicePages(description);
    m_title = QStringLiteral("Trimble Import");
    m_page1.optionCaptions[0] = QStringLiteral("Kontrollpunkte als Beobachtungen laden");
    // Neither the instrument and prism numbers nor the weather or the eccentricities come from these rows.
    m_page2.SetOptionFlags({1, 1, 0, 1});
    m_page3.SetOptionFlags({1, 1, 0, 1});
    m_page4.SetOptionFlags({1, 1, 1, 1, 0, 0});
    m_page5.SetOptionFlags({0, 0, 0, 0, 1, 1});
}

void KxRawTrimbleDialog::LoadParameters()
{
    if (m_versionFlag == 1)
        PresetRows(kxrawtrimbledialog::kVersion107);
    else
        PresetRows(kxrawtrimbledialog::kOther);
    // The presets must be in the rows by now: a row without a stored key keeps its present text, a
    // stored key replaces it.
    LoadRows(QStringLiteral("DT"), QStringLiteral("Trimble-Tachy"));
    LoadINI(QStringLiteral("CHECKPTS"), &m_page1.optionStates[0]);
    // The switch has a section of its own, so it is registered after LoadRows and read by this
    // second pass.
    LoadINI(2, QStringLiteral("RawTrimbleDialog"));
}

int KxRawTrimbleDialog::SaveParameters()
{
    // SaveINI writes the registered key texts, so the edited rows have to be put into them first.
    StoreRows();
    SaveINI(1);
    return 1;
}

int KxRawTrimbleDialog::CheckPages()
{
    // DC conditions follow the same rule as the Zeiss recorders': a term over bracketed columns.
    const int conditions = CheckConditions([this](const QString& condition) {
        if (CheckZeissCondition(condition))
            return 1;
        QueryBox(QStringLiteral("Trimble"), 5880, 1090, 1, kxraw::Text(5894), condition);
        return 0;
    });
    // A refused condition gives 0 here without station and target being looked at.
    return conditions && CheckStationTarget();
}

KxRawTrimbleOptions KxRawTrimbleDialog::GetFieldSpecs() const
{
    KxRawTrimbleOptions options;
    const SlotTexts texts = GetSlotTexts();
    for (size_t slot = 0; slot < 30; ++slot) {
        // The eccentricities are not handed to the converter.
        if (slot >= 14 && slot <= 17)
            continue;
        options.columns[slot] = ColumnCode(texts.where[slot]);
        options.conditions[slot] = texts.condition[slot];
    }
    for (const auto& measured : kxrawtrimbledialog::kMeasured) {
        // A code is first column * 1000 + last column: 37052 is columns 37 to 52.
        options.columns[static_cast<size_t>(measured[0])] = measured[1];
        // Entry 11 was filled by the loop above, so the measured values follow the target row as
        // edited; under the V10-7 preset that is [01-02] = 'D9'.
        options.conditions[static_cast<size_t>(measured[0])] = options.conditions[11];
    }
    options.checkPointsAsObservations = m_page1.optionStates[0];
    return options;
}
