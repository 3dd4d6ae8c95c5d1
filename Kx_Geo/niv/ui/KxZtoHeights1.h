#pragma once
// KxZtoHeights1: page 22110 "Verfahren" of the conversion of a levelling file to heights: the precision of the
// levelling (mm per square root of km), the limit between back and fore sight of one set-up (the value field of
// the "NA11" line), the misclosure formula of the height-traverse tolerance ("&Abschlussfehler..." edits it) and
// the used staves with those not yet defined ("&Latten..." opens the staves table at the first undefined one).
//
// UI thread only.

#include "framework/ui/KxPropertyPage.h"

#include <QString>

class KxIntArray;
class KxStaves;

class KxZtoHeights1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 22110;
    static constexpr int kPrecisionId = 22112;
    static constexpr int kSetupDiffId = 22113;
    static constexpr int kToleranceId = 22114;
    static constexpr int kFormulaId = 22115;
    static constexpr int kStavesId = 22116;
    static constexpr int kUsedStavesId = 22117;
    static constexpr int kUndefinedStavesId = 22118;

    KxZtoHeights1();

    /// The staff table and the used staff numbers (not owned; either may be null).
    void SetStaves(KxStaves* staves, KxIntArray* usedStaves);

    QString m_precisionText; ///< mm per square root of km
    QString m_setupDiffText; ///< m, 0: no check

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnSetActive() override;
    void OnTolerance();
    void OnStaves();
    void ShowStaves();
    void ShowTolerance();

    KXW_DECLARE_MAP();

private:
    KxStaves* m_staves = nullptr;
    KxIntArray* m_usedStaves = nullptr;
};
