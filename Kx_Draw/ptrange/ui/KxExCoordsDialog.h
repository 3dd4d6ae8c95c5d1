#pragma once
// KxExCoordsDialog ("Tausche Koordinaten", dialog 10950): exchanges x with y, x with z or y with z of the points of
// the range (KxRangeEdits::ExchangeCoords): the parts that cannot follow are deleted after question 10950, arcs an
// exchange breaks are removed after question 10959, x with y mirrors the arcs whose ends both move. The exchanges
// with the height need a height on every point: with the range of all points they can only be chosen when every
// point has one. Run modally by the project frame (command 34020).

#include "ptselect/ui/KxEditRangeDialog.h"

namespace kxw
{
class CmdUI;
}

class KxExCoordsDialog : public KxEditRangeDialog
{
public:
    static constexpr unsigned kTemplateId = 10950;
    enum : int
    {
        kExchangeXY = 10951,
        kExchangeXZ = 10952,
        kExchangeYZ = 10953,
    };

    KxExCoordsDialog(KxCoorBase* project, kxw::Wnd* parent);
    ~KxExCoordsDialog() override;

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    /// The exchanges with the height: enabled unless the range is all points and a point lacks a height.
    void OnUpdateHeightExchange(kxw::CmdUI* ui);
    void EnableHeightExchanges();
    KXW_DECLARE_MAP();

    int m_exchange = 0;
    std::int64_t m_points = 0;
    std::int64_t m_heightPoints = 0;
};
