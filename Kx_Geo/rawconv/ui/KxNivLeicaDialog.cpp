#include "rawconv/ui/KxNivLeicaDialog.h"

#include "instruments/KxLeicaWords.h"
#include "rawconv/ui/KxLeicaRowCheck.h"

namespace kxnivleicadialog
{
constexpr KxNivFormatDialog::RowPreset kGsi8[] = {
    {0, "42.08-15|[41.08-15] = 4"}, {4, "43.10-15|[41.08-15] = 5"},  {5, "42.12-15|[41.08-15] = 5"},
    {6, "43.08-15|[41.08-15] = 6"}, {7, "42.07-15|[41.08-15] = 6"},  {8, "42.07-15|[41.08-15] = 7"},
    {10, "71.10-11|[71.07-07] = 0"}, {11, "|[71.09-09] = 1"},        {13, "42.08-15|[41.08-15] = 8"},
    {14, "|[41.08-15] = 9"},         {15, "71.12-15|[71.07-07] = 0"},
};
constexpr KxNivFormatDialog::RowPreset kGsi16[] = {
    {0, "42.08-23|[41.08-23] = 4"}, {4, "43.10-23|[41.08-23] = 5"},  {5, "42.12-23|[41.08-23] = 5"},
    {6, "43.08-23|[41.08-23] = 6"}, {7, "42.07-23|[41.08-23] = 6"},  {8, "42.07-23|[41.08-23] = 7"},
    {10, "71.10-11|[71.07-07] = 0"}, {11, "|[71.09-09] = 1"},        {13, "42.08-23|[41.08-23] = 8"},
    {14, "|[41.08-23] = 9"},         {15, "71.12-15|[71.07-07] = 0"},
};
} // namespace kxnivleicadialog

KxNivLeicaDialog::KxNivLeicaDialog(const QStringList& files, const QString& description, unsigned kind,
                                   kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent), m_kind(kind)
{
    AddAllPages(description, QStringLiteral("Wo im Wort?"), QStringLiteral("Bedingung?"));
    m_title = QStringLiteral("Leica Import");
    m_page2.SetOptionFlags(1, 1, 1, 1);
    m_page5.showDecimals = true;
}

void KxNivLeicaDialog::LoadParameters()
{
    if (m_kind == 3) {
        PresetRows(kxnivleicadialog::kGsi16);
        LoadRows(QStringLiteral("Dx"), QStringLiteral("Leica-Niv 24"));
    } else {
        PresetRows(kxnivleicadialog::kGsi8);
        LoadRows(QStringLiteral("Dw"), QStringLiteral("Leica-Niv 16"));
    }
    RegisterModes(true);
    m_page5.temperatureDecimals = 1;
    LoadINI(QStringLiteral("TEMPDEC"), &m_page5.temperatureDecimals);
    LoadINI(2, QStringLiteral("NivLeicaDialog"));
}

int KxNivLeicaDialog::SaveParameters()
{
    return StoreRowsAndModes();
}

int KxNivLeicaDialog::CheckRow(KxRawTachyRowPage& page, int row)
{
    const size_t index = static_cast<size_t>(row);
    return KxLeicaRowCheck::Check(page.where[index], page.condition[index], m_kind == 3,
                                  [this, &page] { SetActivePage(&page); });
}

int KxNivLeicaDialog::CheckPages()
{
    return CheckRowsInOrder([this](KxRawTachyRowPage& page, int row) { return CheckRow(page, row); });
}

KxNivLeicaOptions KxNivLeicaDialog::GetWordCodes() const
{
    KxNivLeicaOptions options;
    const RowTexts rows = GetRowTexts();
    for (size_t entry = 0; entry < rows.where.size(); ++entry) {
        options.wordCodes[entry] = ParseLeicaWordCode(rows.where[entry], nullptr);
        options.conditions[entry] = rows.condition[entry];
    }
    options.SetFixedWords(static_cast<int>(m_kind));
    return options;
}
