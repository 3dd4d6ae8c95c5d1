#pragma once
// KxRawZeissDialog: the option sheet of Zeiss REC 500, REC-E (M5), R4 and R5 files. The where text of a row is
// the column range "first-last" (1-based, the end included; clipped to the name columns of the type), the
// condition a term over the line. The rows start from the type's presets and are kept in section
// "ZEISS-Tachy (Rec500)", "ZEISS-Tachy (Rec-E)", "ZEISS-Tachy (R4)" or "ZEISS-Tachy (R5)" (one key per slot,
// "DZnn", "DEnn", "D4nn", "D5nn"), the switches "&Verwende alle Zeilen" ("CHECK") and "&Führende Nullen
// entfernen" ("REMZERO"), both on at first, in section "RawZeissDialog". OK asks REC 500 and REC-E sheets for the
// station and target names and refuses a condition that is no term over columns (5836).

#include "rawconv/KxRawZeissOptions.h"
#include "rawconv/ui/KxRawTachyDialog.h"

class KxRawZeissDialog : public KxRawTachyDialog
{
public:
    /// The sheet of raw type 8 to 11 with the type's description.
    KxRawZeissDialog(const QStringList& files, const QString& description, unsigned rawType, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The column codes, conditions and switches as the converters take them.
    KxRawZeissOptions GetFieldSpecs() const;

protected:
    int CheckPages() override;

private:
    unsigned m_rawType;
};
