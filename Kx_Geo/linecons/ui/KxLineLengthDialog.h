#pragma once
// KxLineLengthDialog: "Länge von Polylinien": every polyline of the project in a list with a tick, its code and a
// billing title (at first its name, edited in place). The current row's plane and space lengths are shown; the
// ticked lines go into the list "Geo.CalcLenOfLines" with their totals (corrected into the observation horizon
// and from coordinates side by side). A click in the plan makes the nearest line current (Ctrl also toggles its
// tick); the preview draws the ticked lines in the selection colour and the current one in the active colour,
// dotted when not ticked. Settings: "WIDTH", "HEIGHT", "FACTOR" of "LineLengthDialog".
//
// UI thread only.

#include "linecons/KxLineLengthList.h"
#include "linecons/ui/KxLineTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <memory>

class KxListCtrl;

// The drawing library has a dimensioning task of the same name; this library's lengths task lives in its namespace.
namespace kxgeo
{
class KxLineLengthDialog : public KxLineTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 22520;
    static constexpr int kList = 22501;

    KxLineLengthDialog(kxw::Wnd* parent, KxCoorBase* base);
    ~KxLineLengthDialog() override;

    bool OnInitDialog() override;
    void OnCancel() override;
    int CatchLine(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KxListCtrl* GetList() const { return m_pList.get(); }

    KXW_DECLARE_MAP();

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);
    void OnCorrection();
    void OnDefinitionClicked();
    void OnReportClicked();
    std::int64_t LineOf(int row) const;
    void ShowCurrent();
    /// Makes the row of the line current, toggling its tick with toggle; false when the line has no row.
    bool MakeCurrent(std::int64_t line, bool toggle);

    std::unique_ptr<KxListCtrl> m_pList;
    KxLineLengthList m_listWriter;
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.4;
    int m_nRemembered = -1;
};
} // namespace kxgeo
