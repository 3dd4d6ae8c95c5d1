#pragma once
// KxRawLeicaDialog: the option sheet of Leica GSI-16 and GSI-8 files. The where text of a row is a word position
// "WI.ff-ll" (word index, first and last column inside the word), the condition a term over the line's words;
// the measurement words are the sheet's own. A fresh sheet starts with the rows of the usual code-block layout
// (KxRawLeicaOptions::DefaultRow). The rows are kept in section "Leica-Tachy 24" (GSI-16, keys "DX01" to
// "DX30") or "Leica-Tachy 16" (GSI-8, "DW01" to "DW30"), the switches "Add.konstante / ppm anzeigen" ("CHECK"),
// "&Codeblock nach Messdatensatz registriert" ("AFTEROBS") and the reset of the attributes on a new point type
// ("INFORESET") in section "RawLeicaDialog". OK refuses a row that is no word position or term (5811, 5806).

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

protected:
    /// The station and target names first, then every row in page order.
    int CheckPages() override;

private:
    unsigned m_rawType;
};
