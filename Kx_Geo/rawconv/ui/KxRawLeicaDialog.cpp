#include "rawconv/ui/KxRawLeicaDialog.h"

KxRawLeicaDialog::KxRawLeicaDialog(const QStringList& files, const QString& description, unsigned rawType,
                                   kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    AddDevicePages(description);
    m_page1.optionCaptions[0] = QStringLiteral("Add.konstante / ppm anzeigen");
    m_page1.optionCaptions[1] = QStringLiteral("&Codeblock nach Messdatensatz registriert");
}

void KxRawLeicaDialog::LoadParameters()
{
    LoadRows(QStringLiteral("LE"),
             m_rawType == 3 ? QStringLiteral("Leica-Tachy (GSI16)") : QStringLiteral("Leica-Tachy (GSI8)"));
    LoadINI(QStringLiteral("ADDCONST"), &m_page1.optionStates[0]);
    LoadINI(QStringLiteral("CODEBLOCK"), &m_page1.optionStates[1]);
    LoadINI(QStringLiteral("RESETATTR"), &m_resetAttributes);
    LoadINI(2, QStringLiteral("RawLeicaDialog"));
}

int KxRawLeicaDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

KxRawLeicaOptions KxRawLeicaDialog::GetWordCodes() const
{
    KxRawLeicaOptions options;
    for (const KxRawTachyRowPage* page : RowPages()) {
        for (int row = 0; row < page->RowCount(); ++row) {
            const size_t slot = static_cast<size_t>(page->RowAt(row).slot);
            options.wordCodes[slot] = page->where[static_cast<size_t>(row)].trimmed().toDouble();
            options.conditions[slot] = page->condition[static_cast<size_t>(row)];
        }
    }
    options.SetMeasurementWords(static_cast<int>(m_rawType));
    options.showConstants = m_page1.optionStates[0];
    options.codeBlockAfter = m_page1.optionStates[1];
    options.resetAttributes = m_resetAttributes;
    return options;
}
