#pragma once
// KxNivLeicaDialog: the levelling option sheet of Leica GSI-16 (3) and GSI-8 (4) files, all six pages. The where
// text of a row is the word code "WI.ss-ee" (word index, first and last column of the word; "WI.ssee" is taken
// too), the condition a term over the line's words; the readings are the sheet's own words. The rows are kept in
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

    /// The word code of a where text: "WI.ss-ee" as WI + ss/100 + ee/10000, else the text read as a number;
    /// 0 for none.
    static double ParseWordCode(const QString& where);

private:
    unsigned m_kind;
};
