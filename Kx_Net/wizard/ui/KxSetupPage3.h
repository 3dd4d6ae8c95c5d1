#pragma once
// KxSetupPage3: "&Observations", the observation page of the set-up wizard, with the rows its network kind offers
// (vertical: levelled and other height differences and the orthometric reduction; plan: distances, directions and
// the reduction; spatial: all six kinds and the reduction). A row holds the kind's tick, the button of its weighting
// dialog and the rule's one-line text; kinds the project lacks are locked. "&Next >>" refuses a page without any
// observation kind (28158).
//
// UI thread only.

#include "wizard/ui/KxStepPage.h"

#include <array>
#include <cstdint>
#include <vector>

class KxSetupDialog;
struct KxSetupChoice;

class KxSetupPage3 : public KxStepPage
{
public:
    enum : unsigned
    {
        kPlanTemplate = 28130,
        kVerticalTemplate = 28140,
        kSpatialTemplate = 28150,
        kReduce = 28137,
        kDefinition = 28138,
        kOrtho = 28147,
        kNoObservations = 28158,
        kOrthoText = 28224,    ///< vertical page: the text of the reduction row
        kReduceMarker = 28224, ///< hidden (plan, spatial): keeps "&Definition..." at the right edge
        kGrowMarker = 28225,   ///< hidden: takes the change of height above "&Weiter >>"
        kButtonMarker = 28226, ///< hidden: keeps "&Weiter >>" at the right edge
    };
    /// One row: the kind, its tick box, button and rule text.
    struct Row
    {
        int kind;
        unsigned check;
        unsigned button;
        unsigned text;
    };

    explicit KxSetupPage3(KxSetupDialog& wizard);
    ~KxSetupPage3() override;

    /// The rows of the network kind.
    static std::vector<Row> RowsOf(unsigned networkKind);
    static unsigned TemplateOf(unsigned networkKind);

    bool IsOn(int kind) const { return m_on[static_cast<std::size_t>(kind)] != 0; }
    int GetReduction() const { return m_reduction; }
    /// Writes the ticks, the reduction and its parameters into the choice.
    void FillChoice(KxSetupChoice& choice) const;

    bool OnInitDialog() override;
    bool OnSetActive() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnRuleButton(unsigned id);
    void OnTick(unsigned id);
    void OnDefinition();
    void OnOrtho();

    KXW_DECLARE_MAP();

private:
    const Row* RowOfControl(unsigned id) const;
    void ShowRuleText(const Row& row);
    void EnableRow(const Row& row, bool available);
    void EnableReduction();
    void AddBands();
    bool CanReduce() const;
    bool ProjectHas(int kind) const;
    /// The weighting dialog of the kind at the position; true after OK.
    bool RunRuleDialog(int kind, const QPoint& position);

    KxSetupDialog& m_wizard;
    std::vector<Row> m_rows;
    std::array<int, 10> m_on{};
    int m_reduction = 0;
    int m_orthoMode = -1;
    std::int64_t m_orthoValue = 0;
    double m_orthoParams[4] = {};
};
