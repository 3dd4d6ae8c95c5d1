#pragma once
// KxRawSokkiaDialog: the option sheet of Sokkia SDR 2x (5) and SDR 33 (6) files. The where text of a row is a
// column range "first-last", the condition a column range and the integer it must hold ("01-02 = 09"); the
// measured values of the observation records "09" and "11" stand in the columns of the variant. The rows are kept
// in section "DS:SOKKIA-Tachy (SDR33)" (keys "DS01" to "DS30") or "DQ:SOKKIA-Tachy (SDR2x)" ("DQnn"), the switch
// "&Alle Zeilen (sonst nur Lage F1/F2)" as "CHECK" in "RawSokkiaDialog".

#include "rawconv/KxRawSokkiaOptions.h"
#include "rawconv/ui/KxRawTachyDialog.h"

class KxRawSokkiaDialog : public KxRawTachyDialog
{
public:
    KxRawSokkiaDialog(const QStringList& files, unsigned rawType, const QString& description, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The column codes, condition columns and values of the 39 slots (-1 none) and the all-lines switch.
    KxRawSokkiaOptions GetColumns() const;

private:
    unsigned m_rawType;
};
