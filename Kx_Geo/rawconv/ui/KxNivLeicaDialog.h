#pragma once
// KxNivLeicaDialog: the levelling option sheet of Leica GSI-16 (3) and GSI-8 (4) files, all six pages. The where
// text of a row is a word position "WI.ff-ll" (KxLeicaWordCode), the condition a term over the line's words; the readings are the sheet's own words. The rows are kept in
// section "Leica-Niv 24" (keys "Dx01" to "Dx24") or "Leica-Niv 16" ("Dw01" to "Dw24"), the change points, the
// centre line and the temperature decimals (shown on the project page) in "NivLeicaDialog".

#include "rawconv/KxNivLeicaConverter.h"
#include "rawconv/ui/KxNivFormatDialog.h"

class KxNivLeicaDialog : public KxNivFormatDialog
{
public:
    KxNivLeicaDialog(const QStringList& files, const QString& description, unsigned kind, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The word codes and conditions of the 32 entries: 0 to 23 from the rows, 24 to 31 the readings' words.
    KxNivLeicaOptions GetWordCodes() const;
    int GetSightOrderFlag() const { return m_page2.sightOrderRVRV; }

protected:
    /// Every where and condition text must be a word position and a term of word positions (5811, 5806); the
    /// first that is not brings its page to the front.
    int CheckPages() override;

private:
    /// 1 when the row's texts pass; else its page to the front, the message and 0.
    int CheckRow(KxRawTachyRowPage& page, int row);

    unsigned m_kind;
};
