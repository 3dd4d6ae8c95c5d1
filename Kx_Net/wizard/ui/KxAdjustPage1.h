#pragma once
// KxAdjustPage1: the settings page of the adjustment wizard (vertical, plan and spatial network): the network's
// title, the a-priori standard error of unit weight, the significance level of the global test and the error
// probability of the data snooping with its critical value; the plan page adds the addition constant and the scale
// of the distances, the spatial page the WGS report and the geoid. The values are kept in the settings section of
// the network kind ("NH:NETZ-Höhe", "NL:NETZ-Lage", "NR:NETZ-Raum") when they pass their checks on Next, and then
// handed to the network. A parameter field that holds letters is refused with the data exchange's message first.

#include "adjust/KxNetDatum.h"
#include "wizard/ui/KxAdjustUnknownPair.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <vector>

class KxAdjustDialog;

class KxAdjustPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kVerticalTemplate = 27950,
        kPlanTemplate = 27951,
        kSpatialTemplate = 27952,
        kTitle = 27954,
        kSigma = 27955,
        kChiLevel = 27956,
        kBaarda = 27957,
        kCritical = 27958,
        kEquationOutput = 27965,
        kConstant = 27959,
        kConstantGlobal = 27960,
        kConstantGroups = 27961,
        kScale = 27962,
        kScaleGlobal = 27963,
        kScaleGroups = 27964,
        kDefinition = 27966,
        kUseGeoid = 27967,
        kDatumInfo = 27991,
        kReportWgs = 28001,
    };

    explicit KxAdjustPage1(KxAdjustDialog& wizard);

    /// The settings section of the network kind.
    static QString Section(unsigned kind);
    /// The row key of the a-priori standard error ("NH01", "NL01", "NR01").
    static QString SigmaKey(unsigned kind);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    bool OnKillActive() override;

    /// The critical value of the typed error probability into the label ("%.2f"; empty when it has none).
    void OnChangeErrorProbability();
    void OnUnknownCheck();
    /// The definition of the project's reference system; its information shown when one was confirmed.
    void OnDefinition();

    /// The datum conditions found when the page was first shown (the vertical wizard without datum page).
    const KxNetDatumDefects& DatumDefects() const { return m_defects; }

    KXW_DECLARE_MAP();

private:
    bool HasDistances() const;
    /// A spatial network with GNSS baselines whose project has no valid reference system to convert them.
    bool NeedsReferenceSystem() const;
    void ShowDatumInfo();
    /// The three parameter fields hold numbers; else the data exchange's message, the focus on the first that does
    /// not, and false.
    bool TakeNumbers();
    /// The checks of Next; false (message shown) when a value is refused.
    bool CheckValues(double& sigma, double& level, double& k);
    /// The matrix output dialog when the equations are to be written; false when it was not confirmed.
    bool AskMatrixOutput();

    KxAdjustDialog& m_wizard;
    unsigned m_kind;
    QString m_title;
    QString m_sigmaText;
    QString m_sigmaRow = QStringLiteral("| 0.0010  |Standardabw. der Gewichtseinheit (a priori)                    ");
    QString m_chiLevel = QStringLiteral("5.00");
    QString m_baarda = QStringLiteral("0.1");
    int m_equationOutput = 0;
    int m_reportWgs = 1;
    int m_useGeoid = 0;
    KxNetDatumDefects m_defects;
    std::vector<KxAdjustUnknownPair> m_pairs; // the plan page's constant and scale
};
