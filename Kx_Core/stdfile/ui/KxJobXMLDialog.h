#pragma once
// KxJobXMLDialog: the option sheet of the JobXML coordinate file ("JobXML Import", "JobXML Export"), the answer
// of KxJobXMLDecision: General (on export only "&Nur Ziffern ausgeben"), Coordinates (the constants, "0.000"
// whenever the sheet opens), Attributes (the file's feature keys or "Attribut n") and, for a line file, Lines
// with the attribute that carries the line coding. OK requires the attribute numbers within the point
// attributes (7552) and writes section "JobXMLParameters" (scope 2); import and export keep their attribute
// choices under different keys.
//
// UI thread only.

#include "stdfile/ui/KxTachyDialog.h"
#include "stdfile/ui/KxTachyPage3AttList.h"

class KxJobXMLDecision;

class KxJobXMLDialog : public KxTachyDialog
{
public:
    explicit KxJobXMLDialog(KxJobXMLDecision& decision, kxw::Wnd* parent = nullptr);
    ~KxJobXMLDialog() override;

    bool OnInitDialog() override;
    void LoadParameters() override;
    /// The pages' values into the decision and the section written; false keeps the sheet open.
    bool SaveParameters() override;

    /// Runs the sheet for the decision; true after OK.
    static bool Decide(KxJobXMLDecision& decision);

    KxTachyPage3AttList m_pageAttributes;

private:
    void FillLineAttributes();

    KxJobXMLDecision& m_decision;
    QString m_storedAttributes;
};
