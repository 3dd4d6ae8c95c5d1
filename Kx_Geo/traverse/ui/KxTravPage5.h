#pragma once
// KxTravPage4 and KxTravPage5 close the position traverse wizard. KxTravPage4 (template 23970 "&Grenzwerte") shows
// the permitted angular, longitudinal and lateral misclosures of the traverse at hand and chooses how the coordinate
// misclosure is shared (by leg length or equally). KxTravPage5 (template 23980 "&Berechnung") computes when entered,
// optionally reducing the distances into the projection, shows the traverse type and the misclosures, and
// "&Übernehmen" stores the points and the traverse observations and ends the wizard.

#include "wizard/ui/KxStepPage.h"

class KxTraverseDialog;

class KxTravPage4 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 23970,
        kProportional = 23971,
        kEqual = 23972,
        kAngularRule = 23973,
        kAngular = 23974,
        kLongitudinalRule = 23975,
        kLongitudinal = 23976,
        kLateralRule = 23977,
        kLateral = 23978,
        kHeightRule = 24001,
        kHeight = 24002,
    };

    explicit KxTravPage4(KxTraverseDialog* wizard);
    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void OnMethod();
    /// The rule dialogs: the limit shown again after OK.
    void OnAngularRule();
    void OnLongitudinalRule();
    void OnLateralRule();
    void OnHeightRule();

    KXW_DECLARE_MAP();

private:
    void ShowLimits();
    /// Runs the rule dialog and shows the limits again when it was confirmed.
    void RunRule(kxw::Dialog& dialog);

    KxTraverseDialog* m_wizard;
};

class KxTravPage5 : public KxStepPage
{
public:
    enum : unsigned
    {
        kTemplate = 23980,
        kReduce = 23982,
        kDefinition = 23981,
        kCalculate = 23941,
        kShowList = 23983,
        kResult = 23984,
        kPointType = 23985,
        kPointTypeText = 23986,
    };

    explicit KxTravPage5(KxTraverseDialog* wizard);
    bool OnInitDialog() override;
    bool OnSetActive() override;
    /// "&Übernehmen".
    void OnOK() override;
    void OnCalculate();
    void OnReduce();
    /// "&Definition...": the reference system; the reduce option follows whether it can reduce.
    void OnDefinition();
    void OnPointType();
    void OnShowList();
    int IsComputed() const { return m_computed; }

    KXW_DECLARE_MAP();

private:
    void EnableResult();

    KxTraverseDialog* m_wizard;
    int m_computed = 0;
};
