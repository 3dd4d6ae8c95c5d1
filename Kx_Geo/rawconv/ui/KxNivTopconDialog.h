#pragma once
// KxNivTopconDialog: the levelling option sheet of Topcon levelling files, all six pages. The where text of a row
// is a position "k.ff.ll" (field group, first and last column within the field), the condition a position, "="
// and the integer its columns must hold. The rows are kept in section "Do:Topcon-Niv" (keys "Dt01" to "Dt24"),
// the change points and the centre line in "NivTopconDialog".

#include "rawconv/KxNivTopconConverter.h"
#include "rawconv/ui/KxNivFormatDialog.h"

class KxNivTopconDialog : public KxNivFormatDialog
{
public:
    KxNivTopconDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The positions, condition positions and values: -1 where none, entries 0 to 23 from the rows.
    KxNivTopconOptions GetColumns() const;
};
