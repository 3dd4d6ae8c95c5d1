// KxAreaDialog: the area polyline, the centre and the drawing of the polygon tools.

#include "clicktools/ui/KxAreaDialog.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxDC.h"
#include "utilities/KxFeedback.h"

#include <QPen>
#include <QPolygon>
#include <QRect>

// Draws the polygon shared by the area tools and supplies catch methods that take nothing until a
// tool overrides them. Draw prefers m_pAreaLine, which derived tools fill, and falls back to the
// picked points while it is null. The centre marker depends on m_centre, which also comes from the
// derived tool. The feedback is held by reference and must outlive the dialog.
KxAreaDialog::KxAreaDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback)
    : KxArrayDialog(kTemplateId, owner), m_feedback(feedback)
{
    m_pBase = project;
}

// Defined here because the header only declares KxCoorLine, and unique_ptr needs the complete type
// to delete it.
KxAreaDialog::~KxAreaDialog() = default;

bool KxAreaDialog::OnInitDialog()
{
    KxArrayDialog::OnInitDialog();
    InitDraw(0);
    return true;
}

int KxAreaDialog::CatchPoint(std::int64_t)
{
    return 0;
}

int KxAreaDialog::CatchCoords(double, double, double, unsigned)
{
    return 0;
}

QPolygon KxAreaDialog::PickedPolygon(double pixelX, double orgX, double pixelY, double orgY) const
{
    QPolygon polygon;
    for (std::int64_t i = 0; i < GetSize(); ++i) {
        const KxPoint p = PointPosition(GetAt(i));
        // A skipped point joins its neighbours directly, so the polygon can have fewer points than
        // the array.
        if (p.Valid()) polygon << GetDrawPoint(p, pixelX, orgX, pixelY, orgY);
    }
    return polygon;
}

void KxAreaDialog::DrawCentre(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY) const
{
    if (!m_centre.Valid()) return;
    const QPoint c = GetDrawPoint(m_centre, pixelX, orgX, pixelY, orgY);
    // Without a brush the circles stay hollow and the drawing beneath remains visible.
    const QBrush brush = dc->SelectBrush(Qt::NoBrush);
    for (const int r : {2, 5})
        dc->Ellipse(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r));
    dc->SelectBrush(brush);
}

void KxAreaDialog::DrawDotted(kxw::DC* dc, const KxPoint& from, const KxPoint& to, double pixelX, double orgX,
                              double pixelY, double orgY, std::uint32_t colour)
{
    // Callers can pass positions unchecked; a missing end draws nothing.
    if (!from.Valid() || !to.Valid()) return;
    const QPen pen = dc->GetPen();
    SelectDottedPen(dc, colour);
    dc->MoveTo(GetDrawPoint(from, pixelX, orgX, pixelY, orgY));
    dc->LineTo(GetDrawPoint(to, pixelX, orgX, pixelY, orgY));
    dc->SelectPen(pen);
}

void KxAreaDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                        double)
{
    if (!dc) return;
    if (m_pAreaLine) {
        m_pAreaLine->Draw(dc, pixelX, orgX, pixelY, orgY, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
        // An open polyline still bounds an area, so its missing leg from last to first vertex is
        // shown dotted.
        if (!m_pAreaLine->IsClosed()) {
            DrawDotted(dc, PointPosition(m_pAreaLine->GetIndexOfVertex(0)),
                       PointPosition(m_pAreaLine->GetIndexOfVertex(m_pAreaLine->GetVertexCount() - 1)), pixelX, orgX,
                       pixelY, orgY, colour);
        }
        DrawCentre(dc, pixelX, orgX, pixelY, orgY);
        return;
    }
    const QPolygon polygon = PickedPolygon(pixelX, orgX, pixelY, orgY);
    if (polygon.size() > 1) dc->Polyline(polygon);
    // Only a closed list of picks gets the marker, so the centre of an earlier area does not show
    // while new points are collected.
    if (GetSize() >= 4 && GetAt(GetSize() - 1) == GetAt(0)) DrawCentre(dc, pixelX, orgX, pixelY, orgY);
}
