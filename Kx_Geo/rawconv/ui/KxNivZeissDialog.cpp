#include "rawconv/ui/KxNivZeissDialog.h"

#include "rawconv/KxZeissValue.h"
#include "rawfile/KxRawTexts.h"

#include "framework/ui/KxQueryBox.h"

namespace kxnivzeissdialog
{
constexpr KxNivFormatDialog::RowPreset kPresets[] = {
    {4, "12-17|[09-10] = 5"},
    {7, "12-15|[09-10] = 6"},
    {9, "12-19|[09-10] = 10"},
};
} // namespace kxnivzeissdialog

KxNivZeissDialog::KxNivZeissDialog(const QStringList& files, const QString& description, unsigned nivType,
                                   kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent), m_nivType(nivType)
{
    AddAllPages(description, QStringLiteral("Wo (von-bis)?"), QStringLiteral("Bedingung?"));
    m_title = QStringLiteral("Zeiss Import");
    m_page1.optionCaption = QStringLiteral("&Führende Nullen entfernen");
    m_page2.SetOptionFlags(1, 1, 1, 0);
}

void KxNivZeissDialog::LoadParameters()
{
    PresetRows(kxnivzeissdialog::kPresets);
    if (m_nivType == 7)
        LoadRows(QStringLiteral("Dz"), QStringLiteral("ZEISS-Niv (Rec500)"));
    else
        LoadRows(QStringLiteral("De"), QStringLiteral("ZEISS-Niv (Rec-E)"));
    m_page1.optionState = 1;
    LoadINI(QStringLiteral("REMZERO"), &m_page1.optionState);
    RegisterModes(true);
    LoadINI(2, QStringLiteral("NivZeissDialog"));
}

int KxNivZeissDialog::SaveParameters()
{
    return StoreRowsAndModes();
}

int KxNivZeissDialog::CheckPages()
{
    return CheckRowsInOrder([this](KxRawTachyRowPage& page, int row) {
        const QString& condition = page.condition[static_cast<size_t>(row)];
        if (CheckZeissCondition(condition))
            return 1;
        SetActivePage(&page);
        QueryBox(QStringLiteral("Zeiss"), 5830, 1090, 0, kxraw::Text(5836), condition);
        return 0;
    });
}

KxNivZeissOptions KxNivZeissDialog::GetFieldSpecs() const
{
    KxNivZeissOptions options;
    const RowTexts rows = GetRowTexts();
    // The columns are clipped to the text columns of the recorder's lines, as on the raw sheet (levelling 7 is REC 500,
    // 8 REC-E).
    const unsigned rawType = m_nivType == 7 ? 8 : 9;
    for (size_t entry = 0; entry < rows.where.size(); ++entry) {
        options.columns[entry] = ParseZeissColumns(rawType, rows.where[entry]);
        options.conditions[entry] = rows.condition[entry];
    }
    options.dropLeadingZeros = m_page1.optionState;
    return options;
}
