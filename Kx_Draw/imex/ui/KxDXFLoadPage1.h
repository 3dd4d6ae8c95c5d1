#pragma once
// KxDXFLoadPage1: the page "Plan" of the DXF import of drawings: the file, whether the layer settings of the file's
// layer table are taken over and the priority of the layers, the coordinate range (all elements, the file's
// extents or its current view, times the factor for the DXF coordinates; locked until the lock button frees its four
// values for typing, which also ticks "only inside") and whether only elements inside it are read, and, for a new
// plan, its name and scale with the plan size they give. In back-scene mode the layer-table
// box and the group "Neuer Plan" are hidden and not checked.
//
// Units: the range in drawing units (DXF units times the factor); the plan size in cm. UI thread only.

#include "framework/ui/KxPropertyPage.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "geometry/KxRect.h"

#include <QString>

class KxDXFLoadPage1 : public KxPropertyPage
{
public:
    static constexpr unsigned kTemplateId = 10170;
    static constexpr unsigned kFileEdit = 10166;
    static constexpr unsigned kLayerTableCheck = 10167;
    static constexpr unsigned kPriorityEdit = 10168;
    static constexpr unsigned kPrioritySpin = 10169;
    static constexpr unsigned kRangeCombo = 10172;
    static constexpr unsigned kMinXEdit = 10173;
    static constexpr unsigned kMinYEdit = 10174;
    static constexpr unsigned kMaxXEdit = 10175;
    static constexpr unsigned kMaxYEdit = 10176;
    static constexpr unsigned kInsideCheck = 10177;
    static constexpr unsigned kPlanGroup = 10178;
    static constexpr unsigned kNameEdit = 10180;
    static constexpr unsigned kScaleEdit = 10182;
    static constexpr unsigned kSizeText = 10183;
    static constexpr unsigned kFactorEdit = 10185;
    /// The place of the tool bar with the lock button.
    static constexpr unsigned kLockPlace = 10186;
    static constexpr unsigned kLockButton = 10187;
    /// The messages of the checks.
    static constexpr unsigned kNoNameId = 10173;
    static constexpr unsigned kBadScaleId = 10174;

    KxDXFLoadPage1();

    /// The file, the scale factor of the plan (1 / scale number) and the pre-scan's extents of the elements, the
    /// file's extents (the range at the start) and its view (DXF units).
    void SetFileInfo(const QString& path, double scaleFactor, const KxRect& extents, const KxRect& headerExtents,
                     const KxRect& view);
    void SetLayerTableFlag(int has) { m_hasLayerTable = has; }
    void SetMode(int mode) { m_mode = mode; }

    /// The plan name is not blank and the scale number at least 0.001 (and confirmed where it is very small).
    bool CheckInput();
    /// x0, y0, a, b, c, d, width, height of the new plan (as KxDrawDoc::StartSheet takes them).
    void GetPlacement(double out[8]);
    const KxRect& GetRange() const { return m_range; }
    const QString& GetPlanName() const { return m_planName; }
    int GetLayerTable() const { return m_layerTable; }
    int GetOnlyInside() const { return m_onlyInside; }
    double GetFactor() const { return m_factor; }
    int& Priority() { return m_priority; }
    /// The range entry chosen (0 all elements, 1 DXF extents, 2 current view).
    int GetRangeChoice() const { return m_rangeChoice; }
    /// 1 while the four range values cannot be typed.
    int GetRangeLock() const { return m_lock; }
    KxToolBarCtrl& GetLockBar() { return m_lockBar; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void UpdateRange();
    void UpdatePlanSize();
    void OnRangeChosen();
    void OnFactorChanged();
    void OnScaleChanged();
    double ScaleNumber() const;
    void MakeLockBar();
    void OnLockRange();
    void ShowLock();

    QString m_path;
    QString m_planName;
    QString m_scaleText = QStringLiteral("100");
    KxRect m_range;
    KxRect m_extents;
    KxRect m_headerExtents;
    KxRect m_view;
    double m_factor = 1.0;
    QString m_factorText = QStringLiteral("1.0");
    int m_onlyInside = 0;
    int m_layerTable = 0;
    int m_hasLayerTable = 0;
    int m_priority = 1;
    int m_mode = 0;
    int m_rangeChoice = 1;
    bool m_userScale = false;
    bool m_guard = false;
    int m_lock = 1;
    KxToolBarCtrl m_lockBar;

    KXW_DECLARE_MAP();
};
