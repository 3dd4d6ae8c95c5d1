#pragma once
// KxLandXMLSaveDlg: "LandXML speichern" (dialog 7420): what an export to a LandXML document holds: points,
// lines (plan features), areas (parcels), and whether the ends of lines and areas carry coordinates besides the
// names of their points, a choice that is enabled only while lines or areas are chosen. The dialog opens at
// its template's size every time. It answers the file's save decision (KxLandXMLSaveDecision); in batch use
// only its stored settings are taken.
//
// UI thread only.

#include "stdfile/ui/KxLandXMLDialog.h"

class KxLandXMLSaveDecision;

class KxLandXMLSaveDlg : public KxLandXMLDialog
{
public:
    static constexpr unsigned kTemplateId = 7420;
    static constexpr int kCoordinatesId = 7420;

    explicit KxLandXMLSaveDlg(const KxLandXMLSaveDecision& decision);
    ~KxLandXMLSaveDlg() override;

    /// The defaults and the stored settings.
    void LoadSettings();
    /// The choices into the decision's answer.
    void TakeAnswer(KxLandXMLSaveDecision& decision) const;
    /// Shows the dialog (batch use: takes the stored settings unshown); false when it was not confirmed.
    static bool Decide(KxLandXMLSaveDecision& decision);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnCheckLines();
    /// The coordinates box is enabled exactly while lines or areas are chosen (a points-only file leaves it).
    void ApplyCoordinatesRule();

    int m_withCoordinates = 1;
};
