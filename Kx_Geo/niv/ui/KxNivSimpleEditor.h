#pragma once
// KxNivSimpleEditor: dialog 22170 "Einfaches Nivellement", the sights of one levelling line measured with one reading
// per sight. The fields under the grid edit the selected row: point name (or the axis of a profile sight),
// distance (or the offset from the axis), back, side or fore reading, and with "S&tation" the station of a profile
// sight. The grid model, ">>", "X", "P.art..." and OK are those of KxNivSightGrid. Settings section
// "KxNivEditDialog1".
//
// UI thread only.

#include "niv/ui/KxNivSightGrid.h"

class KxNivSimpleEditor : public KxNivSightGrid
{
public:
    static constexpr unsigned kTemplateId = 22170;
    enum : int
    {
        kBackId = 22173,
        kSideId = 22174,
        kForeId = 22175,
        kBackLabelId = 22211,
        kSideLabelId = 22212,
        kForeLabelId = 22213,
    };

    KxNivSimpleEditor(kxw::Wnd* parent, int dateFormat, int timeFormat, KxNivLine* line);

    KXW_DECLARE_MAP();

protected:
    int RowKindOf(const QString& row) const override { return KxNivSightRules::RowKind(row); }
    QString RowFromSight(const NIVSIGHT& sight) const override { return Rules().RowFromSight(sight); }
    NIVSIGHT SightFromRow(const QString& row) const override { return Rules().SightFromRow(row); }
    QString NewRowText() override;
    void FieldsFromRow(int row) override;
    QString RowFromFields() override;
    void UpdateControls() override;
    bool CheckNext(int row) override;
    bool CheckRow(int row) override;
    QString Headings() const override;
    QStringList Prompts() const override;
    std::vector<int> Lengths() const override;
    int TipColumns() const override { return 11; }
    std::vector<std::pair<int, int>> FieldLimits() const override;
    std::vector<std::vector<int>> Bands() const override;

private:
    void OnStation();
    void SetLabels(bool station);

    bool m_stationFlag = false;
};
