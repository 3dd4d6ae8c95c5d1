#include "rawconv/ui/KxRawZeissDialog.h"

KxRawZeissDialog::KxRawZeissDialog(const QStringList& files, const QString& description, unsigned rawType,
                                   kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    AddDevicePages(description);
    m_page1.optionCaptions[0] = QStringLiteral("&Verwende alle Zeilen");
    m_page1.optionCaptions[1] = QStringLiteral("&Führende Nullen entfernen");
}

void KxRawZeissDialog::LoadParameters()
{
    const char* models[] = {"Rec500", "Rec-E", "R4", "R5"};
    const unsigned model = m_rawType >= 8 && m_rawType <= 11 ? m_rawType - 8 : 0;
    LoadRows(QStringLiteral("ZS"), QStringLiteral("ZEISS-Tachy (%1)").arg(QLatin1String(models[model])));
    LoadINI(QStringLiteral("ALLLINES"), &m_page1.optionStates[0]);
    LoadINI(QStringLiteral("NOZEROS"), &m_page1.optionStates[1]);
    LoadINI(2, QStringLiteral("RawZeissDialog"));
}

int KxRawZeissDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

KxRawZeissOptions KxRawZeissDialog::GetFieldSpecs() const
{
    KxRawZeissOptions options;
    for (const KxRawTachyRowPage* page : RowPages()) {
        for (int row = 0; row < page->RowCount(); ++row) {
            const size_t slot = static_cast<size_t>(page->RowAt(row).slot);
            options.columns[slot] = ColumnCode(page->where[static_cast<size_t>(row)]);
            options.conditions[slot] = page->condition[static_cast<size_t>(row)];
        }
    }
    options.allLines = m_page1.optionStates[0];
    options.dropLeadingZeros = m_page1.optionStates[1];
    options.checkTargetHeight = m_page3.checkTargetHeight;
    return options;
}
