#include "rawconv/ui/KxRawGeodiDialog.h"

#include "instruments/KxGeodiSettings.h"

namespace kxrawgeodidialog
{
// A fresh sheet: the labels of project, station, target and offsets and the code.
constexpr KxSheetRowKeys::RowPreset kPresets[] = {
    {0, "50=*"},  {1, "53=*"},  {2, "51=*"},  {3, "52=*"},  {4, "74=*"},  {5, "56=*"},
    {7, "2=*"},   {8, "3=*"},   {9, "55=*"},  {11, "5=*"},  {12, "6=*"},  {14, "91=*"},
    {15, "92=*"}, {16, "93=*"}, {17, "94=*"}, {21, "4=*"},
};
constexpr int kControlDirectionEntry = 18;
constexpr int kLineLinkEntry = 6;
} // namespace kxrawgeodidialog

KxRawGeodiDialog::KxRawGeodiDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent)
{
    AddDevicePages(description);
    m_page1.optionCaptions[0] = QStringLiteral("Lage I + II speichern");
    // The converter reads no conditions.
    ClearConditionCaptions();
    PresetRows(kxrawgeodidialog::kPresets);
}

void KxRawGeodiDialog::LoadParameters()
{
    LoadRows(QStringLiteral("DG"), QStringLiteral("DG:GEODIMETER-Tachy"));
    m_page1.optionStates[0] = 1;
    LoadINI(QStringLiteral("CHECK"), &m_page1.optionStates[0]);
    LoadINI(2, QStringLiteral("RawGeodiDialog"));
}

int KxRawGeodiDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

KxRawGeodiOptions KxRawGeodiDialog::GetLabelCodes() const
{
    KxRawGeodiOptions options;
    const SlotTexts texts = GetSlotTexts();
    for (size_t slot = 0; slot < 30; ++slot)
        options.labels[slot] = KxGeodiSettings::LabelOf(texts.where[slot]);
    if (m_pageLines.m_nMethod == 0)
        options.labels[kxrawgeodidialog::kLineLinkEntry] = -1;
    // Label 7 is the horizontal direction itself, not a control direction.
    if (options.labels[kxrawgeodidialog::kControlDirectionEntry] == 7)
        options.labels[kxrawgeodidialog::kControlDirectionEntry] = -1;
    options.secondSetFirst = m_page1.optionStates[0];
    return options;
}
