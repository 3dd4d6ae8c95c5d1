#include "rawconv/ui/KxNivGeodiDialog.h"

#include "rawconv/KxNivGeodiConverter.h"

#include "instruments/KxGeodiSettings.h"

namespace kxnivgeodidialog
{
constexpr KxNivFormatDialog::RowPreset kPresets[] = {
    {0, "50=*"}, {1, "53=*"}, {4, "51=*"}, {5, "52=*"},     {6, "74=*"},
    {7, "56=*"}, {10, "3=*"}, {13, "2=*"}, {14, "2=-9999"}, {15, "4=*"},
};
} // namespace kxnivgeodidialog

KxNivGeodiDialog::KxNivGeodiDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent)
{
    AddAllPages(description, QStringLiteral("Label?"), QString());
    m_title = QStringLiteral("Geodimeter Import");
    m_page2.SetOptionFlags(1, 1, 0, 0);
}

void KxNivGeodiDialog::LoadParameters()
{
    PresetRows(kxnivgeodidialog::kPresets);
    LoadRows(QStringLiteral("Dg"), QStringLiteral("Dg:GEODIMETER-Niv"));
    RegisterModes(true);
    LoadINI(2, QStringLiteral("NivGeodiDialog"));
}

int KxNivGeodiDialog::SaveParameters()
{
    return StoreRowsAndModes();
}

std::array<int, 31> KxNivGeodiDialog::GetLabelCodes() const
{
    std::array<int, 31> labels = KxNivGeodiConverter::DefaultLabels();
    const RowTexts rows = GetRowTexts();
    for (size_t entry = 0; entry < rows.where.size(); ++entry) {
        const bool attribute = entry >= 15;
        const bool used = !attribute || m_page4.used[entry - 15] != 0;
        labels[entry] = used ? KxGeodiSettings::LabelOf(rows.where[entry]) : -1;
    }
    return labels;
}
