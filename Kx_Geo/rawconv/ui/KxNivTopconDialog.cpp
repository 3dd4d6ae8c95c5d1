#include "rawconv/ui/KxNivTopconDialog.h"

#include "rawconv/KxTopconValues.h"

KxNivTopconDialog::KxNivTopconDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxNivFormatDialog(files, parent)
{
    AddAllPages(description, QStringLiteral("Wo (von-bis)?"), QStringLiteral("Bedingung?"));
    m_title = QStringLiteral("Topcon Import");
    m_page2.SetOptionFlags(1, 1, 1, 0);
}

void KxNivTopconDialog::LoadParameters()
{
    PresetRows({});
    LoadRows(QStringLiteral("Dt"), QStringLiteral("Do:Topcon-Niv"));
    RegisterModes(true);
    LoadINI(2, QStringLiteral("NivTopconDialog"));
}

int KxNivTopconDialog::SaveParameters()
{
    return StoreRowsAndModes();
}

KxNivTopconOptions KxNivTopconDialog::GetColumns() const
{
    KxNivTopconOptions options;
    const RowTexts rows = GetRowTexts();
    for (size_t entry = 0; entry < rows.where.size(); ++entry) {
        if (!rows.where[entry].isEmpty())
            options.positions[entry] = ParseTopconNivPosition(rows.where[entry], nullptr);
        if (rows.condition[entry].isEmpty())
            continue;
        options.conditionPositions[entry] = ParseTopconNivPosition(rows.condition[entry], nullptr);
        options.conditionValues[entry] = GetTopconNivCondition(rows.condition[entry]);
    }
    // The entries without a row: a position and a condition that no record has.
    for (size_t entry = 24; entry < options.positions.size(); ++entry) {
        options.positions[entry] = 5008.0;
        options.conditionPositions[entry] = 1002.0;
        options.conditionValues[entry] = 63;
    }
    return options;
}
