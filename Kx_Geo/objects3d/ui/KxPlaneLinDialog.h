#pragma once
// KxPlaneLinDialog: "Ebene mit Raumgeraden schneiden" (template 24680) meets one plane of the project, moved along
// its normal by the plane shift (m), with the project's spatial lines, each moved upwards in its own vertical plane by
// the line shift (m) and taken unbounded both ways. The ticked rows of the list are computed; a line parallel to the
// plane (determinant not above 1e-8) shows "?" as its point name, and their count is told (24682). "&Zum Projekt"
// stores one point per row with an intersection, named as column 1 says and of the point type chosen with
// "&Punktart..." (kept as "CODE"), as one undo step: a name the point store refuses (5422) stops it before any change. "&Ergebnis..." lists the shifts, the plane and each line with its
// intersection into the dialog's temporary list. Every change returns to "not computed". UI thread only.

#include "objects/KxObjectType.h"
#include "objects3d/ui/KxPlaneCutDialog.h"

#include <QString>

#include <cstdint>
#include <memory>

class KxO3Dline;
class KxObjectTypePreview;

class KxPlaneLinDialog : public KxPlaneCutDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24680,
        kLineShift = 24636,
        kPointType = 24714,
        kTypePreview = 24715,
    };

    /// The plane at the index of the container's objects; the temporary list 1 of the reports is opened.
    KxPlaneLinDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t index);
    ~KxPlaneLinDialog() override;

    bool OnInitDialog() override;
    int CatchObj3D(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;
    /// "&Berechnen": each ticked row's line with the shifted plane.
    void OnCompute() override;
    /// "&Punktart...": the type of the stored points, asked through the feedback and shown in the preview.
    void OnPointType();
    const tag_OBJINFO& GetPointType() const { return m_type; }

    KXW_DECLARE_MAP();

private:
    void OnLineShiftChanged();
    void FillList();
    const KxO3Dline* LineOfRow(int row) const;
    void WriteList() override;
    const tag_OBJINFO* PointType() const override { return &m_type; }
    void LoadPointType();
    void SetPointType(const tag_OBJINFO& type);
    void MakeCurrent(int row, bool toggle);

    double m_lineShift = 0.0;
    tag_OBJINFO m_type;
    QString m_code;
    std::unique_ptr<KxObjectTypePreview> m_preview;
};
