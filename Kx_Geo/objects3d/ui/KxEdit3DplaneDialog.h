#pragma once
// KxEdit3DplaneDialog: "Ebene" (template 24590) enters a new plane or edits a stored one by its local origin, the
// direction of its normal, the four corners of its outline in the plane's (u, v) system (24591 to 24598) and an
// optional horizontal trace (24599 on, at the value 24601 read as a v coordinate with "V=" or as a height with
// "H="). Clicks fill the origin (the focus stays) or the bearing. Settings of "Edit3DplaneDialog" (scope 1) for a
// new plane, which starts with its trace off at V = 0.
//
// UI thread only.

#include "objects3d/ui/KxO3Ddialog.h"

#include <array>

class KxEdit3DplaneDialog : public KxO3Ddialog
{
public:
    enum : unsigned
    {
        kTemplate = 24590,
        kFirstCorner = 24591, ///< U1, V1, U2, ... V4 in the ids 24591 to 24598
        kTrace = 24599,
        kTraceMode = 24600,
        kTraceValue = 24601,
    };

    /// The task of the project view: a new plane (index < 0) or the stored one at the index.
    KxEdit3DplaneDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    /// A child of the overview editing a copy of the object.
    KxEdit3DplaneDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);

    void DoDataExchange(kxw::DataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    /// 24599 clicked: the trace's mode and value only while it is on; the preview.
    void OnTraceSwitch();

    KXW_DECLARE_MAP();

protected:
    void ApplyOwnParameters() override;
    /// A size s taken makes the outline the square of half size s about the origin (the focus then on OK); else
    /// the focus goes to the first corner.
    void TakeFromObject(const QString& size, int code) override;
    void OnChanged() { UpdatePreview(); }
    void OnFocusField() { OnFocus(); }

private:
    void ShowPlaneParameters();

    std::array<QString, 8> m_corners;
    QString m_strTraceValue;
    int m_nTrace = 0;
    int m_nTraceMode = 0;
};
