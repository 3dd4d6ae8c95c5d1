#pragma once
// KxEdit3DcylinderDialog: "Zylinder" (template 24610) enters a new cylinder or edits a stored one along its axis as
// the line dialog enters a line - start point, end point, bearing, zenith angle and length kept consistent, "["
// swapping start and end, clicks as for the line - and its radius (24601). The preview draws the cylinder and a
// filled arrow head at the end of its axis. Settings of "Edit3DcylinderDialog" (scope 1) for a new cylinder.
//
// UI thread only.

#include "objects3d/ui/KxEdit3DlineDialog.h"

class KxEdit3DcylinderDialog : public KxEdit3DlineDialog
{
public:
    static constexpr unsigned kTemplate = 24610;

    /// The task of the project view: a new cylinder (index < 0) or the stored one at the index.
    KxEdit3DcylinderDialog(kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    /// A child of the overview editing a copy of the object.
    KxEdit3DcylinderDialog(kxw::Wnd* parent, KxCoorBase* base, const KxObject3D& object);

    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    void ApplyOwnParameters() override;
    double AxisLength() const override;
    void SetAxisLength(double length) override;
    void ShowOwnParameters() override;
    /// A length taken (the focus then on the radius) or a radius taken (then on the length).
    void TakeFromObject(const QString& size, int code) override;
    void OnRadiusChanged() { UpdatePreview(); }

    QString m_strRadius;
};
