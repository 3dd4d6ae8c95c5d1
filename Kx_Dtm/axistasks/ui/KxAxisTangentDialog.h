#pragma once
// KxAxisTangentDialog (template 16820), "Achse durch Tangentenpolygon": the new alignment of straights and arcs along
// the tangent polygon of the collected points, each with the radius typed in its row ("Radius (m)"; empty: a kink).
// A closed polygon (its first point again at the end) takes the last row's radius at its start too. A radius whose
// tangents do not fit is refused with its value. Settings: section "AxisTangentDialog" (STAT; scope 1).
//
// UI thread only.

#include "axistasks/ui/KxAxisPointSeqDialog.h"

class KxAxisTangentDialog : public KxAxisPointSeqDialog
{
public:
    static constexpr unsigned kTemplateId = 16820;

    /// The task on the project and its alignment collection over the view `parent`. Creates the window.
    KxAxisTangentDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent);
    ~KxAxisTangentDialog() override;

protected:
    QString ImportedRow(std::int64_t point) const override;
    std::unique_ptr<KxAxis> Build(const KxAxisFromPoints& construction, std::vector<KxAxisFromPoints::Vertex>& vertices,
                                  double startStation) override;
};
