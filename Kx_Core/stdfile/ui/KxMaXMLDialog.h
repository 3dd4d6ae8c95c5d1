#pragma once
// KxMaXMLDialog: the option sheet of the MAXML coordinate file ("MaXML Import"), the answer of KxMaXMLDecision:
// General (the point-code conversion), Attributes (the file's code attributes, ticked rows with their slot) and,
// for a file read with lines, Lines with the attribute whose value carries the line code in place of the coding
// word. OK requires the slots within the point attributes and writes section "MaXMLParameters" (scope 2), which
// the raw sheet shares.
//
// UI thread only.

#include "stdfile/ui/KxTachyDialog.h"
#include "stdfile/ui/KxTachyPage3AttList.h"

class KxMaXMLDecision;

class KxMaXMLDialog : public KxTachyDialog
{
public:
    explicit KxMaXMLDialog(KxMaXMLDecision& decision, kxw::Wnd* parent = nullptr);
    ~KxMaXMLDialog() override;

    bool OnInitDialog() override;
    /// The pages' values into the decision and the section written; false keeps the sheet open.
    bool SaveParameters() override;

    /// Runs the sheet for the decision; true after OK.
    static bool Decide(KxMaXMLDecision& decision);

    KxTachyPage3AttList m_pageAttributes;

private:
    void OfferLineAttributes();

    KxMaXMLDecision& m_decision;
    QString m_storedAttributes;
};
