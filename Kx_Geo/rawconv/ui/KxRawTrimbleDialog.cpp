#include "rawconv/ui/KxRawTrimbleDialog.h"

namespace kxrawtrimbledialog
{
constexpr KxSheetRowKeys::RowPreset kVersion107[] = {
    {0, "05-20|[01-02] = '10'"},  {2, "25-33|[01-02] = '00'"},  {3, "35-39|[01-02] = '00'"},
    {7, "05-20|[01-02] = 'E0'"},  {8, "21-36|[01-02] = 'E0'"},  {11, "21-36|[01-02] = 'D9'"},
    {12, "05-20|[01-02] = '77'"},
};
constexpr KxSheetRowKeys::RowPreset kOther[] = {
    {0, "05-20|[01-02] = '10'"},  {2, "25-33|[01-02] = '00'"},  {3, "35-39|[01-02] = '00'"},
    {7, "05-20|[01-02] = '02'"},  {8, "21-36|[01-02] = '02'"},  {11, "21-36|[01-02] = '79'"},
    {12, "05-20|[01-02] = '77'"},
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
        KxSheetRowKeys::Preset(RowPages(), kxrawtrimbledialog::kVersion107);
    else
        KxSheetRowKeys::Preset(RowPages(), kxrawtrimbledialog::kOther);
    LoadRows(QStringLiteral("DT"), QStringLiteral("Trimble-Tachy"));
    LoadINI(QStringLiteral("CHECKPTS"), &m_page1.optionStates[0]);
    LoadINI(2, QStringLiteral("RawTrimbleDialog"));
}

int KxRawTrimbleDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

KxRawTrimbleOptions KxRawTrimbleDialog::GetFieldSpecs() const
{
    KxRawTrimbleOptions options;
    for (const KxRawTachyRowPage* page : RowPages())
        for (int row = 0; row < page->RowCount(); ++row) {
            const size_t slot = static_cast<size_t>(page->RowAt(row).slot);
            if (slot >= 14 && slot <= 17)
                continue;
            options.columns[slot] = ColumnCode(page->where[static_cast<size_t>(row)]);
            options.conditions[slot] = page->condition[static_cast<size_t>(row)].trimmed();
        }
    for (const auto& measured : kxrawtrimbledialog::kMeasured) {
        options.columns[static_cast<size_t>(measured[0])] = measured[1];
        options.conditions[static_cast<size_t>(measured[0])] = options.conditions[11];
    }
    options.checkPointsAsObservations = m_page1.optionStates[0];
    return options;
}
