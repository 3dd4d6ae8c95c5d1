#include "rawconv/ui/KxRawLeicaDialog.h"

#include "rawconv/ui/KxLeicaRowCheck.h"

#include <vector>

KxRawLeicaDialog::KxRawLeicaDialog(const QStringList& files, const QString& description, unsigned rawType,
                                   kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent), m_rawType(rawType)
{
    AddDevicePages(description);
    const QString whereCaption = QStringLiteral("Wo im Wort?");
    for (KxRawTachyRowPage* page : RowPages())
        page->whereCaption = whereCaption;
    m_pageAttributes.m_strWordHeader = m_pageLines.m_strWordHeader = whereCaption;
    m_title = QStringLiteral("Leica Import");
    m_page1.optionCaptions[0] = QStringLiteral("Add.konstante / ppm anzeigen");
    m_page1.optionCaptions[1] = QStringLiteral("&Codeblock nach Messdatensatz registriert");
}

void KxRawLeicaDialog::LoadParameters()
{
    const int type = static_cast<int>(m_rawType);
    std::vector<KxSheetRowKeys::RowPreset> presets;
    for (int slot = 0; slot < 30; ++slot)
        presets.push_back({slot, KxRawLeicaOptions::DefaultRow(type, slot)});
    PresetRows(presets);
    if (m_rawType == 3)
        LoadRows(QStringLiteral("DX"), QStringLiteral("Leica-Tachy 24"));
    else
        LoadRows(QStringLiteral("DW"), QStringLiteral("Leica-Tachy 16"));
    LoadINI(QStringLiteral("CHECK"), &m_page1.optionStates[0]);
    LoadINI(QStringLiteral("AFTEROBS"), &m_page1.optionStates[1]);
    LoadINI(QStringLiteral("INFORESET"), &m_pageAttributes.m_nResetAttributes);
    LoadINI(2, QStringLiteral("RawLeicaDialog"));
}

int KxRawLeicaDialog::SaveParameters()
{
    StoreRows();
    SaveINI(1);
    return 1;
}

int KxRawLeicaDialog::CheckPages()
{
    if (!CheckStationTarget())
        return 0;
    const bool gsi16 = m_rawType == 3;
    return CheckRows([this, gsi16](kxw::PropertyPage& page, const QString& where, const QString& condition) {
        return KxLeicaRowCheck::Check(where, condition, gsi16, [this, &page] { SetActivePage(&page); });
    });
}

KxRawLeicaOptions KxRawLeicaDialog::GetWordCodes() const
{
    KxRawLeicaOptions options;
    const SlotTexts texts = GetSlotTexts();
    for (int slot = 0; slot < 30; ++slot) {
        const size_t index = static_cast<size_t>(slot);
        options.SetRow(slot, texts.where[index], texts.condition[index]);
    }
    options.SetMeasurementWords(static_cast<int>(m_rawType));
    options.showConstants = m_page1.optionStates[0];
    options.codeBlockAfter = m_page1.optionStates[1];
    options.resetAttributes = m_pageAttributes.m_nResetAttributes;
    return options;
}
