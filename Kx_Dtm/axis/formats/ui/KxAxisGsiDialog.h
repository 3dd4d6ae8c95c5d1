#pragma once
// KxAxisGsiDialog (dialog 18050, "Achse von GSI laden" or "Achse als GSI speichern"): the addition constant of a
// Leica GSI8 road file (KxAxisGsiDecision). Row 1 shows the centre the decision gives (the file's coordinates when
// loading, the project's when saving), row 2 the constant in two edits, row 3 row 1 plus (loading) or minus
// (saving) the constant, recomputed whenever an edit changes. OK takes the two constants into the decision.
// The resource registration makes it the dialog of the decision.

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

class KxAxisGsiDecision;

class KxAxisGsiDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18050;
    /// Control ids.
    enum : int
    {
        kFirstLabel = 18051,
        kFirstX = 18052,
        kFirstY = 18053,
        kThirdLabel = 18054,
        kThirdX = 18055,
        kThirdY = 18056,
        kConstantX = 18057,
        kConstantY = 18058,
    };

    explicit KxAxisGsiDialog(KxAxisGsiDecision& decision, kxw::Wnd* parent = nullptr);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// Shows the dialog for the decision; true when confirmed (the constants then in the decision).
    static bool Decide(KxAxisGsiDecision& decision);

private:
    void OnConstantChanged();
    /// The number of an edit ("," read as "."), or false when it holds none.
    bool ReadNumber(int id, double& value) const;

    KxAxisGsiDecision& m_decision;
    bool m_initialised = false;
    KXW_DECLARE_MAP();
};
