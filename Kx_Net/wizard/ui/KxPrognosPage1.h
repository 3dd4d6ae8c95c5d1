#pragma once
// KxPrognosPage1: the settings page of the prognosis wizard of a planned network (vertical, plan, spatial): the
// network's title and the a-priori standard error of unit weight; the vertical page takes the height shift of the
// datum, the plan page the addition constant and the scale of the distances as additional unknowns, the spatial
// page shows the project's coordinate reference system with its definition. The values are kept in the settings
// section of the network kind when Next takes them, and then handed to the network.

#include "adjust/KxNetDatum.h"
#include "wizard/ui/KxAdjustUnknownPair.h"
#include "wizard/ui/KxStepPage.h"

#include <QString>
#include <vector>

class KxPrognosDialog;

class KxPrognosPage1 : public KxStepPage
{
public:
    enum : unsigned
    {
        kVerticalTemplate = 28601,
        kPlanTemplate = 28602,
        kSpatialTemplate = 28603,
        kTitle = 28605,
        kSigma = 28606,
        kConstant = 28607,
        kConstantGlobal = 28608,
        kConstantGroups = 28609,
        kScale = 28610,
        kScaleGlobal = 28611,
        kScaleGroups = 28612,
        kDefinition = 28613,
        kDatumInfo = 28629,
        kHeightShift = 28630,
        kSigmaMessage = 28608,
    };

    explicit KxPrognosPage1(KxPrognosDialog& wizard);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Refuses a standard error below 1e-6 (message 28608); else title and sigma0 go to the network and the later
    /// steps become not valid.
    void OnOK() override;

    void OnUnknownCheck();
    /// The definition of the project's reference system; its description renewed when one was confirmed.
    void OnDefinition();
    /// The datum conditions of the vertical page: those the network needs, the height shift as ticked.
    KxNetDatumDefects GetDatumDefects();

    KXW_DECLARE_MAP();

private:
    /// A spatial network with more than two GNSS baselines whose project has no valid reference system.
    bool NeedsReferenceSystem() const;
    void ShowDatumInfo();

    KxPrognosDialog& m_wizard;
    unsigned m_kind;
    QString m_title;
    QString m_sigmaText;
    QString m_sigmaRow = QStringLiteral("| 0.0010  |Standardabw. der Gewichtseinheit (a priori)                    ");
    KxNetDatumDefects m_defects;
    int m_heightShift = 0;
    std::vector<KxAdjustUnknownPair> m_pairs; // the plan page's constant and scale
};
