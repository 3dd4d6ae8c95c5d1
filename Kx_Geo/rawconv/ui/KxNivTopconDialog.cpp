#include "rawconv/ui/KxNivTopconDialog.h"

#include "rawconv/KxSokkiaColumns.h"
#include "rawconv/KxTopconNivRecords.h"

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
            options.positions[entry] = KxTopconNivRecords::ParsePosition(rows.where[entry], nullptr);
        if (rows.condition[entry].isEmpty())
            continue;
        options.conditionPositions[entry] = KxTopconNivRecords::ParsePosition(rows.condition[entry], nullptr);
        options.conditionValues[entry] = GetConditionValue(rows.condition[entry]);
    }
    return options;
}
