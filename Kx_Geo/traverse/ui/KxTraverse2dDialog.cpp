/*
 * Builds the position wizard and, for kind 3, the spatial wizard with its extra height page, and
 * draws the preview of the traverse. Draw chooses by the current page: nothing on the point
 * sequence, the page's own directions on an orientation page, and on later pages the orientation
 * rays followed by the traverse. DrawTraverse takes its geometry from KxTraversePreview and maps
 * each point to the view through the function that Draw passes in.
 */
#include "traverse/ui/KxTraverse2dDialog.h"

#include "api/KxProject.h"
#include "app/KxCoreServices.h"
#include "list/ui/KxListCtrl.h"
#include "objects/KxLayers.h"
#include "traverse/KxTraversePreview.h"
#include "platform/KxDC.h"
#include "platform/KxResourceRegistry.h"
#include "traverse/KxTraverseTexts.h"
#include "ptcalc/KxPtCalcTexts.h"
#include "traverse/ui/KxTravPage1.h"
#include "traverse/ui/KxTravPage2.h"
#include "traverse/ui/KxTravPage3.h"
#include "traverse/ui/KxTravPage5.h"
#include "traverse/ui/KxTravPage6.h"

#include <QPainter>
#include <QPen>
#include <cmath>

KXW_REGISTER_RESOURCES(KxTraverse2dDialog)
{
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 23906, QStringLiteral("Polygonzug in Lage"));
    r.AddString(QStringLiteral(KXW_MODULE_NAME), 23907, QStringLiteral("Polygonzug in Lage und Höhe"));
}

// The number given to a page is its place in the full order below, counted from 0: start 1, end 2,
// heights 4. For kind 2 m_heights stays null.
KxTraverse2dDialog::KxTraverse2dDialog(kxw::Wnd* parent, KxCoorBase* base, KxGeoFacade* geo, int kind)
    : KxTraverseDialog(parent, base, geo), m_sequence(std::make_unique<KxTravPage1>(this)),
      m_start(std::make_unique<KxTravPage2>(this, 1)), m_end(std::make_unique<KxTravPage2>(this, 2)),
      m_values(std::make_unique<KxTravPage3>(this)),
      m_heights(kind == 3 ? std::make_unique<KxTravPage6>(this, 4) : nullptr),
      m_limits(std::make_unique<KxTravPage4>(this)), m_computation(std::make_unique<KxTravPage5>(this))
{
    m_model->SetKind(kind);
    SetTitle(kxptcalc::Text(kind == 3 ? 23907 : 23906));
    // The null height page is skipped, which moves limits and computation from places 5 and 6 to 4
    // and 5.
    for (KxStepPage* page : std::initializer_list<KxStepPage*>{m_sequence.get(), m_start.get(), m_end.get(),
                                                              m_values.get(), m_heights.get(), m_limits.get(),
                                                              m_computation.get()})
        if (page)
            AddPage(page);
    CreateStepDlg(parent);
}

KxTraverse2dDialog::~KxTraverse2dDialog()
{
    // The pages live in the wizard's window: it goes before them.
    DestroyBeforePages();
}

void KxTraverse2dDialog::SetComputed(int pointsChanged)
{
    // Changed points refer to the measured values, page 3; otherwise the last page is meant, 6
    // with the height page and 5 without it.
    SetValid(pointsChanged ? 3 : (m_heights ? 6 : 5), 0, 1);
    KxTraverseDialog::SetComputed(pointsChanged);
}

int KxTraverse2dDialog::CatchPoint(std::int64_t index)
{
    // Both orientation pages are of type KxTravPage2, so the cast holds; on other pages the base
    // handles the point.
    KxStepPage* page = GetPage(GetPageIndex());
    if (page == m_start.get() || page == m_end.get())
        return static_cast<KxTravPage2*>(page)->CatchPoint(index);
    return KxTraverseDialog::CatchPoint(index);
}

void KxTraverse2dDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY,
                              std::uint32_t colour, double size)
{
    QPainter* painter = dc ? dc->GetPainter() : nullptr;
    const KxTraverseModel& model = *m_model;
    const qsizetype n = model.GetPointCount();
    KxStepPage* page = GetPage(GetPageIndex());
    if (!painter || page == m_sequence.get() || n < 2)
        return;
    // Red lies in the lowest byte: 0x0000FF becomes (255, 0, 0).
    const QColor colourOf(int(colour & 0xff), int((colour >> 8) & 0xff), int((colour >> 16) & 0xff));
    const KxTravPage2::ViewMap at = [&](double e, double no) {
        return GetDrawPoint(e, no, pixelX, orgX, pixelY, orgY);
    };
    if (page == m_start.get() || page == m_end.get())
        return static_cast<KxTravPage2*>(page)->DrawDirections(*painter, at, colourOf);
    const KxTraversePoints& p = model.Points();
    // End 1 is the first point of the traverse and end 2 the last; each ray is drawn only if its
    // orientation is known.
    for (int end : {1, 2}) {
        const qsizetype i = end == 1 ? 0 : n - 1;
        if (model.HasOrientation(end))
            KxTravPage2::DrawOrientationRay(*painter, at, colourOf, p.east[i], p.north[i], model.GetOrientation(end));
    }
    // The legs are laid out from the start orientation, so without it only the ray at the end can
    // appear.
    if (model.HasOrientation(1))
        DrawTraverse(*painter, at, colourOf, pixelX, size);
}

void KxTraverse2dDialog::DrawTraverse(QPainter& painter, const KxTravPage2::ViewMap& at, const QColor& colour,
                                      double pixelsPerMetre, double size)
{
    const KxTraverseModel& model = *m_model;
    const KxTraversePoints& p = model.Points();
    const KxTraverseObs& obs = model.Observations();
    const double minDistance = 10 * KxCoreServices::Get().GetTolerance(2, 0);
    const QList<KxTraversePreview::Leg> legs =
        KxTraversePreview::Walk(QPointF(p.east[0], p.north[0]), model.GetOrientation(1), obs.angles, obs.distances,
                                minDistance, model.HasOrientation(2) != 0);
    // This return also keeps distances[0] below from being read when there is no leg.
    if (legs.isEmpty())
        return;
    double shortest = obs.distances[0];
    // Legs whose ends coincide draw no line and do not count here. Drawn legs of 80, 45 and 60 m
    // give 45, and this one radius serves all the arcs.
    for (const KxTraversePreview::Leg& leg : legs)
        if (leg.from != leg.to)
            shortest = std::min(shortest, obs.distances[leg.index]);
    const double radius = KxTraversePreview::ArcRadius(shortest, pixelsPerMetre);
    // Without a list the selection is -1, and no leg is highlighted.
    const int selected = m_values && m_values->List() ? m_values->List()->GetCurSel() : -1;
    // Packed again with red lowest, the layout that is unpacked below. Without layers the selected
    // leg keeps the normal colour.
    std::uint32_t active = colour.red() | (colour.green() << 8) | (colour.blue() << 16);
    if (KxLayers* layers = KxCoreServices::Get().GetLayers())
        active = layers->GetActiveColor(active);
    const QColor activeColour(int(active & 0xff), int((active >> 8) & 0xff), int((active >> 16) & 0xff));
    painter.save();
    painter.setFont(PreviewFont(size));
    for (const KxTraversePreview::Leg& leg : legs) {
        painter.setPen(QPen(leg.index == selected ? activeColour : colour, 1));
        if (leg.from != leg.to)
            painter.drawLine(at(leg.from.x(), leg.from.y()), at(leg.to.x(), leg.to.y()));
        // Back to the normal colour, so that the selection marks only the line and not the arc or
        // the name.
        painter.setPen(QPen(colour, 1));
        QPolygon arc;
        for (const QPointF& point : KxTraversePreview::Arc(leg.from, radius, leg.arcFrom, leg.arcTo, pixelsPerMetre))
            arc.append(at(point.x(), point.y()));
        painter.drawPolyline(arc);
        // A leg names the point it starts from; the first point of the traverse is left without a
        // name.
        if (leg.index > 0)
            painter.drawText(at(leg.from.x(), leg.from.y()) + QPoint(4, 3), model.GetPointName(leg.index));
    }
    painter.restore();
}
