#pragma once
// KxCylindOffsetDialog: "Lote Punkte auf Zylinder" (template 24770), the family of KxPlaneOffsetDialog for a
// cylinder: each point's position along the axis, its local u and v across it, its angle about the axis (gon, from
// v towards u) and its radial distance from the mantle (positive outside) are listed, and the foot points lie on
// the mantle at the point's angle (a point on the axis at local (r, 0, w)). Once computed, "&Projekt..." develops the
// mantle into a new project (KxCylindProjDlg, a child whose cut line this dialog draws); this dialog closes when the
// child made one.

#include "objects3d/ui/KxPlaneOffsetDialog.h"
#include "platform/KxMessageMap.h"

#include <memory>

class KxCylindProjDlg;

class KxCylindOffsetDialog : public KxPlaneOffsetDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24770,
    };

    /// The cylinder at the index of the container's objects.
    KxCylindOffsetDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    ~KxCylindOffsetDialog() override;

    /// The running development, null when none.
    KxCylindProjDlg* GetDevelopment() const { return m_pDevelopment.get(); }
    /// "&Projekt...": the development dialog, unless only selected points are asked for and none is.
    void OnDevelop();
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

protected:
    KxO3DSurfaceOffset OffsetOf(double x, double y, double z) const override;
    void SetRowValues(KxReports& reports, const KxO3DSurfaceOffset& offset) const override;
    void SetFootValues(KxReports& reports, const KxO3DSurfaceOffset& offset) const override;
    std::vector<double> ResultValues(const KxO3DSurfaceOffset& offset) const override;

private:
    /// Message 1045 of the development: this dialog closes when it made a project, else it redraws.
    kxw::LRESULT OnDevelopmentEnded();

    std::unique_ptr<KxCylindProjDlg> m_pDevelopment;
    /// The development that ended, kept until its end message has returned.
    std::unique_ptr<KxCylindProjDlg> m_pEnded;
};
