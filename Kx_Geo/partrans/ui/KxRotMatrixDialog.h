#pragma once
// KxRotMatrixDialog: "Einzelrotation" (template 23070), the small modal dialog in which the spatial transformation
// by given parameters edits one of its three single rotations: the angle (typed in the user's angle unit, taken in
// gon) and the axis, with the rotation matrix shown read-only row by row ("%.13f"). It opens with its top-left corner
// at the placement point (screen pixels).
//
// UI thread only.

#include "controls/ui/KxHexEdit.h"
#include "framework/ui/KxDialog.h"
#include "platform/KxMessageMap.h"

#include <QPoint>
#include <QString>

class KxRotMatrixDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23070,
        kAngle = 23026,
        kAxisX = 23071,
        kAxisY = 23072,
        kAxisZ = 23073,
    };
    /// The nine read-only matrix fields, row by row.
    static const unsigned kMatrixIds[9];

    /// angle in gon, axis 1 X, 2 Y, 3 Z.
    KxRotMatrixDialog(kxw::Wnd* parent, double angle, int axis, const QPoint& placement);

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    /// After OK: the angle (gon) and the axis (1..3).
    double Angle() const { return m_angleGon; }
    int Axis() const { return m_axis + 1; }

    void OnRotationChange();

    KXW_DECLARE_MAP();

private:
    void ShowMatrix();

    KxHexEdit m_angle;
    QString m_strAngle;
    double m_angleGon = 0.0;
    int m_axis = 2; ///< radio index: 0 X, 1 Y, 2 Z
    QPoint m_placement;
    bool m_ready = false;
};
