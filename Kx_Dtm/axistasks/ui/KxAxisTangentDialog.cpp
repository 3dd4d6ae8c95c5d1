/*
 * Builds an alignment from a list of points whose second column holds a typed radius. ImportedRow
 * gives a fetched point an empty radius cell, and Build later carries the typed radii over to the
 * vertices before the construction runs. Both rely on the row layout set in the constructor: point
 * first, radius second.
 */
#include "axistasks/ui/KxAxisTangentDialog.h"

#include "axis/KxAxis.h"
#include "list/ui/KxListCtrl.h"
#include "platform/KxDialogTemplate.h"
#include "platform/KxIds.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxNumbers.h"

namespace kxaxistangentdialog
{
constexpr int kRadiusColumn = 1;
} // namespace kxaxistangentdialog

KXW_REGISTER_RESOURCES(KxAxisTangentDialog)
{
    using D = KxAxisTangentDialog;
    kxw::Dlg d(D::kTemplateId, u"Achse durch Tangentenpolygon");
    d.font(u"Microsoft Sans Serif", 8).size(200, 186);
    d.style(kxw::ws::DsModalFrame | kxw::ws::DsSetFont | kxw::ws::ThickFrame);
    d.label(D::kToolBar, u"Bar").at(4, 4, 16, 120);
    d.placeholder(D::kList, kxw::Kind::ListView).at(24, 4, 172, 120);
    d.label(-1, u"&Achsname").at(4, 132, 50, 8).edit(D::kName).at(60, 130, 80, 12);
    d.label(-1, u"Anfangs&station").at(4, 148, 54, 8).edit(D::kStart).at(60, 146, 80, 12);
    d.button(D::kCompute, u"&Berechnen").at(4, 166, 60, 14);
    d.defButton(IDOK, u"OK").at(136, 166, 60, 14);
    r.AddDialog(QStringLiteral(KXW_MODULE_NAME), d);
}

KxAxisTangentDialog::KxAxisTangentDialog(KxCoorBase* project, KxAxesFacade& axes, kxw::Wnd* parent)
    : KxAxisPointSeqDialog(Kind{kTemplateId, QStringLiteral("AxisTangentDialog"),
                                QStringLiteral("TS-Punkte      |Radius  "),
                                QStringLiteral("Name des TS-Punktes|Radius (m)"), 2, kWantPoint},
                           project, axes, parent)
{
    SetHelpID(kTemplateId);
    Create(kTemplateId, parent);
}

KxAxisTangentDialog::~KxAxisTangentDialog() = default;

QString KxAxisTangentDialog::ImportedRow(std::int64_t point) const
{
    // The trailing bar opens the radius cell and leaves it empty, which Build reads as 0.0.
    return KxAxisPointSeqDialog::ImportedRow(point) + u'|';
}

std::unique_ptr<KxAxis> KxAxisTangentDialog::Build(const KxAxisFromPoints& construction,
                                                   std::vector<KxAxisFromPoints::Vertex>& vertices, double startStation)
{
    // The rows of the vertices in order (rows without a point, and a repeated point the line did not take, give
    // none).
    std::size_t vertex = 0;
    // Rows and vertices are walked together, and a vertex is passed only once its row is found.
    // Rows 5, 5, 7 with vertices 5, 7: the second 5 is compared with 7 and skipped, so its radius
    // is unused and 7 still gets its own.
    for (int row = 0; row < EntryRow() && vertex < vertices.size(); ++row) {
        if (GetPtIndex(row, 0) != vertices[vertex].point) continue;
        const QString text = Cell(row, kxaxistangentdialog::kRadiusColumn).trimmed();
        vertices[vertex++].radius = text.isEmpty() ? 0.0 : GetDouble(text, 0, 0, 1);
    }
    return construction.Tangent(m_name, vertices, startStation);
}
