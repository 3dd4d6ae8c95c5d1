#include "rawconv/ui/KxRawGeodiDialog.h"

KxRawGeodiDialog::KxRawGeodiDialog(const QStringList& files, const QString& description, kxw::Wnd* parent)
    : KxRawTachyDialog(files, parent)
{
    AddDevicePages(description);
    m_page1.optionCaptions[0] = QStringLiteral("Lage I + II speichern");
    // The converter reads no conditions.
    for (KxRawTachyRowPage* page : RowPages())
        page->conditionCaption.clear();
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
    for (const KxRawTachyRowPage* page : RowPages()) {
        for (int row = 0; row < page->RowCount(); ++row) {
            bool ok = false;
            const int label = page->where[static_cast<size_t>(row)].trimmed().toInt(&ok);
            options.labels[static_cast<size_t>(page->RowAt(row).slot)] = ok && label >= 0 ? label : -1;
        }
    }
    options.secondSetFirst = m_page1.optionStates[0];
    return options;
}
