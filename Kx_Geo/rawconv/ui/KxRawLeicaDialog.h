#pragma once
// KxRawLeicaDialog: the option sheet of Leica GSI-16 and GSI-8 files. The where text of a row is the word code
// WI.ssee (word index, first and last column of the word), the condition a term over the line's words; the
// measurement words are the sheet's own. The rows are kept in section "Leica-Tachy (GSI16)" or
// "Leica-Tachy (GSI8)" (one key "LEnn" per slot, "where|condition|description"), the switches
// "Add.konstante / ppm anzeigen", "&Codeblock nach Messdatensatz registriert" and the reset of the attributes on
// a new point type in section "RawLeicaDialog".

#include "rawconv/KxRawLeicaOptions.h"
#include "rawconv/ui/KxRawTachyDialog.h"

class KxRawLeicaDialog : public KxRawTachyDialog
{
public:
    /// The sheet of raw type 3 (GSI-16) or 4 (GSI-8) with the type's description.
    KxRawLeicaDialog(const QStringList& files, const QString& description, unsigned rawType, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The word codes, conditions and switches as the converter takes them.
    KxRawLeicaOptions GetWordCodes() const;

private:
    unsigned m_rawType;
};
