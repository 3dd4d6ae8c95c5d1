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
    LoadINI(QStringLiteral("RESETATTR"), &m_pageAttributes.m_nResetAttributes);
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
    const SlotTexts texts = GetSlotTexts();
    for (size_t slot = 0; slot < 30; ++slot) {
        options.wordCodes[slot] = texts.where[slot].toDouble();
        options.conditions[slot] = texts.condition[slot];
    }
    options.SetMeasurementWords(static_cast<int>(m_rawType));
    options.showConstants = m_page1.optionStates[0];
    options.codeBlockAfter = m_page1.optionStates[1];
    options.resetAttributes = m_pageAttributes.m_nResetAttributes;
    return options;
}
