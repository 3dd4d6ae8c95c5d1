#pragma once
// KxNivThreeWireEditor: dialog 22200 "3-Faden-Nivellement", a levelling line measured with the three stadia wires.
// The user enters the upper, middle and lower reading of the selected row as back, side or fore sight; the row
// stores their mean as the reading and the stadia distance (|upper − lower| × 100 / staff factor) as the sight
// distance, shown beside "&Oben". A middle wire more than 2 mm × factor off the mean of the outer ones leaves the
// row without a reading and ">>" asks 22215. A stored row shows its reading as the middle wire and, from its
// distance, the upper and lower wire. A side sight with "S&tation" is a profile sight (axis, station, offset,
// middle wire only). The grid model, ">>", "X", "P.art..." and OK are those of KxNivSightGrid. Settings section
// "KxNivEditDialog3".
//
// UI thread only.

#include "niv/ui/KxNivSightGrid.h"

class KxNivThreeWireEditor : public KxNivSightGrid
{
public:
    static constexpr unsigned kTemplateId = 22200;
    enum : int
    {
        kBackRadioId = 22203,
        kSideRadioId = 22205,
        kForeRadioId = 22204,
        kOffsetLabelId = 22201,
        kOffsetId = 22202,
        kComputedId = 22206,
        kUpperLabelId = 22149,
        kUpperId = 22207,
        kMiddleLabelId = 22211,
        kMiddleId = 22208,
        kLowerLabelId = 22210,
        kLowerId = 22209,
    };

    KxNivThreeWireEditor(kxw::Wnd* parent, int dateFormat, int timeFormat, KxNivLine* line);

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
    void OnInitFields() override;
    /// A selected row is shown only when it holds a reading and the middle wire is not being typed.
    void OnRowSelected(int row) override;

    /// With "S&tation" the middle wire is needed; otherwise three wires off by more than the tolerance ask 22215.
    bool CheckThreeWire();

private:
    void OnStation();
    KxNivSightRules::ThreeWire Compute();
    double Factor();
    /// The middle wire := reading; the outer wires from the distance of the offset field (emptied for a profile
    /// sight).
    void SetWireReadings(const QString& reading);
    int KindRadio() const;
    void SetKindRadio(int index);

    bool m_stationFlag = false;
};
