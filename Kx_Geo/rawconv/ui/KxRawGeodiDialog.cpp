#include "rawconv/ui/KxRawGeodiDialog.h"

KxRawGeodiDialog::KxRawGeodiDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent)
{
    AddDevicePages(description);
    m_page1.optionCaptions[0] = QStringLiteral("Lage I + II speichern");
    // The converter reads no conditions.
    ClearConditionCaptions();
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
    for (size_t slot = 0; slot < 30; ++slot) {
        bool ok = false;
        const int label = texts.where[slot].toInt(&ok);
        options.labels[slot] = ok && label >= 0 ? label : -1;
    }
    options.secondSetFirst = m_page1.optionStates[0];
    return options;
}
