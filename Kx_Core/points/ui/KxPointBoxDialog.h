#pragma once
// KxPointBoxDialog ("Projektgebiet", dialog 5410): asks for the area in which the check after loading
// places height points that came without position. The area is given by its east-west and north-south
// extent (metres, at least 10 m each) and its centre (east, north). When the store holds no point with
// a position (heightPoints below 1) the dialog starts from the user's last entries; otherwise from the
// given area. The dialog can only be ended with OK.

#include "framework/ui/KxDialog.h"
#include "geometry/KxRect.h"

#include <QString>
#include <cstdint>

class KxPointBoxDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 5410;
    /// Smallest extent (m) of the area in each direction.
    static constexpr double kMinExtent = 10.0;

    /// Keeps a copy of the area; heightPoints is the number of points with a position besides the
    /// height points.
    KxPointBoxDialog(const KxRect* area, std::int64_t heightPoints, kxw::Wnd* parent = nullptr);

    /// Copies the area out (metres, x east, y north).
    void GetRect(KxRect* area) const;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    /// Does nothing: the area is needed, the dialog ends with OK only.
    void OnCancel() override;

private:
    KxRect m_area;
    std::int64_t m_nHeightPoints;
    QString m_strWidth;
    QString m_strHeight;
    QString m_strCentreX;
    QString m_strCentreY;
};
