#pragma once
// KxPolyEnterCoordsDlg: "Relative Koordinaten", the small modeless child of the polyline dialog that makes a new
// project point relative to the last vertex (the base point) and hands it over to be appended to the line. The
// values are polar (angle and distance) or rectangular (two offsets), in the grid directions or relative to the
// direction of the last segment at the base point; the height comes from one of four modes ("Z", "DZ", "Verl.",
// "Neig."); with the reduction on, typed lengths are in the measurement horizon. Mouse moves in the view fill the
// values while the pick mode is on (a left click toggles it). ">>" checks the point and sends message 1058 to the
// owner, which asks GetNewPoint, creates the point and re-bases this dialog with SetBase; the next name is
// proposed. The end goes to the owner with message 1045; the project is not locked (the owner holds it).
//
// The computation lives in polytasks/KxRelativePoint. Settings: section "PolyEnterCoordsDlg" (scope 1: MODE,
// RELATIVE, ELEVMODE, DELTAZ, GRADI) and the section "EditPointDialog" shared with the point edit task (scope 2:
// NAME, ZVAL, INFO), so that new point names continue across both; all written when the dialog is destroyed.
//
// UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "framework/ui/KxToolBarCtrl.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"
#include "polytasks/KxRelativePoint.h"

#include <QString>
#include <cstdint>
#include <memory>

class KxDatum;
class KxHexEdit;

class KxPolyEnterCoordsDlg : public KxTaskDialog
{
public:
    static constexpr unsigned kTemplateId = 11573;
    enum : int
    {
        kToolBarId = 11513,
        kHeightId = 11533,
        kObjectTypeId = 11542,
        kNameId = 11563,
        kNameLabelId = 11564,
        kFirstGridLabelId = 11578,
        kFirstSegmentLabelId = 11579,
        kFirstId = 11580,
        kSecondGridLabelId = 11581,
        kSecondSegmentLabelId = 11582,
        kSecondId = 11583,
        kAngleId = 11584,
        kAngleLabelId = 11585,
        kDistanceId = 11586,
        kDistanceLabelId = 11587,
        kHeightModeId = 11588,
        kHeightDifferenceId = 11589,
        kSlopeId = 11590,
        kReductionMarkId = 11591,
    };
    /// Tool-bar commands.
    enum : unsigned
    {
        kPolarCommand = 11574,
        kRectangularCommand = 11575,
        kGridCommand = 11576,
        kSegmentCommand = 11577,
    };

    /// The child of `owner` (which receives 1045 and 1058) over the view: values relative to `base`; `previous`
    /// (unset when none) with the radius and arc type ("x" long) of the segment from it to the base gives the
    /// direction of the last segment. With `reduction` typed lengths are in the measurement horizon of `datum`.
    /// Creates the window.
    KxPolyEnterCoordsDlg(KxCoorBase* project, const KxPoint3D& base, const KxPoint3D& previous, double radius,
                         const QString& arcType, kxw::Wnd* owner, kxw::Wnd* view, int reduction, KxDatum* datum);
    ~KxPolyEnterCoordsDlg() override;

    /// The point the owner takes on message 1058: name (trimmed), x, y (m), height (1e100 for none) and object
    /// information; the validity (3 for a position, plus 4 for a height), 0 when no point was computed.
    std::uint32_t GetNewPoint(QString* name, double* x, double* y, double* z, tag_OBJINFO* info) const;
    /// Re-bases on a new last vertex; nothing when the base is unset or unchanged.
    void SetBase(const KxPoint3D& base, const KxPoint3D& previous, double radius, const QString& arcType);
    /// A new datum and reduction flag: the offsets are converted between the horizons and the point recomputed.
    void SetReduction(KxDatum* datum, int reduction);

    bool OnInitDialog() override;
    /// ">>": takes the point (the dialog stays open).
    void OnOK() override;
    void OnCancel() override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    int CatchPoint(std::int64_t index) override;
    using KxTaskDialog::CatchPoint;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// The tool tip of a tool-bar button or of ">>" (string 11573).
    virtual QString OnNeedTipText(unsigned id) const;

    int EntryMode() const { return m_nEntryMode; }
    int SegmentRelative() const { return m_point.SegmentRelative(); }
    int HeightMode() const { return m_nHeightMode; }
    int PickMode() const { return m_bPickMode; }
    const KxPoint& NewPoint() const { return m_newPoint; }
    double TangentBearing() const { return m_point.TangentBearing(); }
    KxToolBarCtrl& ToolBar() { return m_toolBar; }

    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void OnPolar() { SetEntryMode(KxRelativePoint::kPolar); }
    void OnRectangular() { SetEntryMode(KxRelativePoint::kRectangular); }
    void OnGrid() { SetRelative(0); }
    void OnSegment() { SetRelative(1); }
    void OnObjectType();
    void OnHeightMode();
    void OnValueChanged();
    void SetEntryMode(int mode);
    void SetRelative(int relative);
    void CreateToolBar();
    void FillHeightModes();
    /// The height rule of the current mode and its text into the computation.
    void TakeHeightRule();
    /// Reads the fields, computes the new point and shows the values of the other mode.
    void Recompute();
    /// The fields of the values without triggering a recompute.
    void ShowValues(const KxRelativePoint::Offsets& offsets, double angle, double distance, int decimals);
    void UpdateControls();
    void FocusFirstValue();
    void SaveSettings();
    /// Places the window at the bottom right of the view, 20 pixels inside.
    void PlaceInView();
    void DrawHeight(kxw::DC* dc, const QPoint& base, const QPoint& point, double size);

    KxRelativePoint m_point;
    KxPoint m_newPoint;
    double m_dNewHeight = KxRelativePoint::kNotSet;
    std::uint32_t m_nNewValidity = KxRelativePoint::kPositionValid;
    std::unique_ptr<KxHexEdit> m_pAngleEdit;
    KxToolBarCtrl m_toolBar;
    tag_OBJINFO m_info;
    KxDatum* m_pDatum = nullptr;
    int m_bReduction = 0;
    int m_nEntryMode = KxRelativePoint::kPolar;
    int m_nRelative = 1;
    int m_nHeightMode = KxRelativePoint::kHeight;
    int m_bPickMode = 0;
    bool m_bInitialised = false;
    bool m_bShowing = false;
    QString m_strFirst = QStringLiteral("0.0");
    QString m_strSecond = QStringLiteral("0.0");
    QString m_strAngle = QStringLiteral("0.0");
    QString m_strDistance = QStringLiteral("0.0");
    QString m_strName;
    QString m_strHeight;
    QString m_strHeightDifference = QStringLiteral("1.0");
    QString m_strSlope = QStringLiteral("2 : 3");
    QString m_strLastName = QStringLiteral("0");
    QString m_strInfo;
};
