#pragma once
// KxPlanRectDialog ("Planausschnitt", dialog 10850): the child task of the plan dialog in which the user types the
// section of a plan - the lower-left corner (east, north, m), the rotation counter-clockwise (gon), width and
// height (m) - and its scale number. A new plan's scale and rotation are free; an extended plan keeps its own, so
// that both fields are read-only then. While it runs it draws the section as typed over the project view. When it
// ends (OK or Cancel) its owner, the plan dialog, gets message 1045 and takes the result (GetResult, after OK
// only) and always the plan-area file with its index back; the owner deletes it later.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "geometry/KxPoint.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>
#include <array>

class KxPlanRectDialog : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 10850;
    enum : int
    {
        kEastId = 10841,
        kNorthId = 10842,
        kRotationId = 10843,
        kWidthId = 10844,
        kHeightId = 10845,
        kScaleId = 10851,
    };

    /// The section as origin x, y, width, height (m) and rotation (gon).
    using Extent = std::array<double, 5>;

    /// Over the view, owned by `owner` (which gets 1045), its top-left corner at `position` (screen pixels); the
    /// section, scale number (1 : n), the plan-area file and its index to hand back, and whether the plan is new
    /// (scale and rotation free). Creates the window.
    KxPlanRectDialog(kxw::Wnd* view, kxw::Wnd* owner, const QPoint& position, KxCoorBase* project, const Extent& extent,
                     double scaleNumber, const QString& areaFile, int areaIndex, int newPlan);
    ~KxPlanRectDialog() override;

    /// After OK: the section and the scale number; 0 (nothing written) when the task was cancelled.
    int GetResult(Extent* extent, double* scaleNumber) const;
    /// The plan-area file handed in, and its index.
    QString GetAreaFile(int* index) const;
    /// The four corners of the section (world, m) in the order of KxPlanGeometry::Corners.
    std::array<KxPoint, 4> Corners() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnFieldChange();
    void ShowValues();

    QPoint m_position;
    Extent m_extent;
    double m_scaleNumber;
    QString m_areaFile;
    int m_areaIndex;
    int m_newPlan;
    int m_result = 0;
    bool m_ready = false;
};
