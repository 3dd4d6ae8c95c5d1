#pragma once
// KxRawGeodiDialog: the option sheet of Geodimeter label files. The where text of a row is the label number
// whose value the slot takes; the measurement labels are fixed. The rows are kept in section
// "DG:GEODIMETER-Tachy" (one key "DGnn" per slot), "Lage I + II speichern" (on at first) under `CHECK` in section
// "RawGeodiDialog".

#include "rawconv/KxRawGeodiOptions.h"
#include "rawconv/ui/KxRawTachyDialog.h"

class KxRawGeodiDialog : public KxRawTachyDialog
{
public:
    KxRawGeodiDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The labels (-1 for a slot without one) and the face switch as the converter takes them.
    KxRawGeodiOptions GetLabelCodes() const;
};
