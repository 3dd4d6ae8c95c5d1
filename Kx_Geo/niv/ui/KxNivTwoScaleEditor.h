#pragma once
// KxNivTwoScaleEditor: dialog 22190 "2-Skalen-Nivellement", a levelling line measured on staves with two scales:
// every row is a back ("R") or fore ("V") sight with a left and a right reading, which are checked against the
// staff constant of the row's staff (22194 asks whether to measure again). "&Latte..." opens the staves dialog for
// the staff number, "&Paar..." gives a staff pair (eight digits) to every sight without a staff number, back and
// fore in leapfrog order. The grid model, ">>", "X", "P.art..." and OK are those of KxNivSightGrid. Settings
// section "KxNivEditDialog2".
//
// UI thread only.

#include "niv/ui/KxNivSightGrid.h"

class KxNivTwoScaleEditor : public KxNivSightGrid
{
public:
    static constexpr unsigned kTemplateId = 22190;
    enum : int
    {
        kBackRadioId = 22173,
        kForeRadioId = 22175,
        kLeftId = 22191,
        kRightId = 22192,
        kStaffId = 22193,
        kStaffButtonId = 22116,
        kPairId = 22183,
        kNameLabel2Id = 22211,
        kDistanceLabel2Id = 22212,
        kLeftLabelId = 22157,
        kRightLabelId = 22194,
    };
    /// The help id of the staff pair question.
    static constexpr unsigned kPairHelpId = 22140;

    KxNivTwoScaleEditor(kxw::Wnd* parent, int dateFormat, int timeFormat, KxNivLine* line);

    void OnStaff();
    void OnStaffPair();

    KXW_DECLARE_MAP();

protected:
    int RowKindOf(const QString& row) const override { return KxNivSightRules::TwoScaleRowKind(row); }
    bool IsEmptyText(const QString& row) const override { return KxNivSightRules::IsEmptyTwoScaleRow(row); }
    QString RowFromSight(const NIVSIGHT& sight) const override { return Rules().TwoScaleRowFromSight(sight); }
    NIVSIGHT SightFromRow(const QString& row) const override { return Rules().TwoScaleSightFromRow(row); }
    QString NewRowText() override;
    void FieldsFromRow(int row) override;
    QString RowFromFields() override;
    void UpdateControls() override;
    bool CheckNext(int row) override;
    bool CheckRow(int row) override;
    QString Headings() const override;
    QStringList Prompts() const override;
    std::vector<int> Lengths() const override;
    int TipColumns() const override { return 10; }
    int NameColumn() const override { return KxNivSightRules::k2Name; }
    int CodeColumn() const override { return KxNivSightRules::k2Code; }
    std::vector<std::pair<int, int>> FieldLimits() const override;
    std::vector<std::vector<int>> Bands() const override;

    /// Both readings of the row against the staff constant of its staff; without both readings false (no message);
    /// a deviation beyond the staff's test value passes only when the user answers "&Nein" to 22194.
    bool CheckStaffConstant(int row);

private:
    /// Asks for the staff pair until eight characters are given; false when cancelled.
    bool AskPair(QString& pair);

    QString m_lastPair;
};
