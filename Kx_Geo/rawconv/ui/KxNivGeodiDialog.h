#pragma once
// KxNivGeodiDialog: the levelling option sheet of Geodimeter label files, all six pages without a condition column.
// The where text of a row is the label ("label=value" takes the label); the point code and the attributes count
// only when their box is ticked. The rows are kept in section "Dg:GEODIMETER-Niv" (keys "Dg01" to "Dg24"), the
// change points and the centre line in "NivGeodiDialog".

#include "rawconv/ui/KxNivFormatDialog.h"

#include <array>

class KxNivGeodiDialog : public KxNivFormatDialog
{
public:
    KxNivGeodiDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The label table of the converter: the rows' labels, -1 where none, the readings' labels fixed.
    std::array<int, 31> GetLabelCodes() const;
};
