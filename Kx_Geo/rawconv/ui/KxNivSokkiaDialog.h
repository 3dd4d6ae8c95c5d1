#pragma once
// KxNivSokkiaDialog: the levelling option sheet of Sokkia SDR files: the file, measurement, staff, project and
// profile pages. The where text of a row is a column range "first-last", the condition a column range and the
// integer it must hold ("1-2 = 63"). Change points named at or above a limit cannot be told in this format: OK
// refuses that choice (5871). The rows are kept in section "Dq:SOKKIA-Niv (SDR20)" (keys "Dq01" to "Dq24"), the
// change points and the centre line in "NivSokkiaDialog".

#include "rawconv/KxRawSokkiaOptions.h"
#include "rawconv/ui/KxNivFormatDialog.h"

class KxNivSokkiaDialog : public KxNivFormatDialog
{
public:
    KxNivSokkiaDialog(const QStringList& files, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The column codes, condition columns and values: -1 where none, entries 0 to 23 from the rows, the point
    /// name (entry 24) in columns 5-8 of the records "63".
    KxRawSokkiaOptions GetColumns() const;

protected:
    int CheckPages() override;
};
