#pragma once
// KxStatShiftDialog (template 16630): the station or height shift of a gradient, modal. It shows the station
// (kind 0) or the height (kind 1) of one TS point of the gradient and couples two fields: the shift and the new
// value at that point; typing either recomputes the other from the current value (four decimals). The gradient
// editor adds GetShift to the stations or heights of all rows of its table.
//
// The window's top-left corner goes to the screen position the caller gives (beside its button).

#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>

#include <cstdint>

class KxAxis;

class KxStatShiftDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 16630;
    static constexpr int kPointLabel = 16631;
    static constexpr int kPoint = 16632;
    static constexpr int kSpin = 16633;
    static constexpr int kCurrent = 16634;
    static constexpr int kShiftLabel = 16635;
    static constexpr int kShift = 16636;
    static constexpr int kNewValue = 16637;
    static constexpr int kNewValueLabel = 16638;
    static constexpr int kNote = 16639;
    /// Kinds.
    static constexpr int kStations = 0;
    static constexpr int kHeights = 1;

    /// The shift of the alignment's gradient (borrowed) of the kind; the window placed at the screen position.
    KxStatShiftDialog(const KxAxis& axis, QPoint screenPosition, int kind, kxw::Wnd* parent = nullptr);

    /// The shift as typed (m).
    double GetShift() const;
    int GetKind() const { return m_kind; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void SetTexts();
    /// Shows TS point n (1 .. elements + 1); nothing for another number.
    void SelectPoint(std::int64_t n);
    void OnShiftChanged();
    void OnPointChanged();
    void OnNewValueChanged();
    /// Writes a field with the handlers held off.
    void WriteQuietly(int id, double value);

    int m_kind = kStations;
    QPoint m_position;
    const KxAxis& m_axis;
    QString m_shiftText = QStringLiteral("0.0000");
    std::int64_t m_point = 1;
    double m_current = 0.0;
};
