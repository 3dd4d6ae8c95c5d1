// KxAreaFreeDialog: collecting the free polygon and handing it to the view.

#include "clicktools/ui/KxAreaFreeDialog.h"

#include "clicktools/ui/KxClickToolTexts.h"
#include "platform/KxDC.h"

#include <QPolygon>

namespace kxareafreedialog
{
/// The vertices reserved at the start.
constexpr std::size_t kReserved = 100;
/// The distance limit (m) of the closing vertex added by ENTER.
constexpr double kCloseLimit = 0.1;
} // namespace kxareafreedialog

// Asks for neither points nor lines: the vertices come as coordinates through CatchCoords and are
// kept in m_vertices, not in the inherited point array.
KxAreaFreeDialog::KxAreaFreeDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback)
    : KxAreaDialog(owner, project, feedback)
{
    m_vertices.reserve(kxareafreedialog::kReserved);
    m_strResult = kxclicktext::Text(kxclicktext::kBoundaryPrompt);
    m_nWanted = 0;
    m_bPointSnap = 1;
    CreateHidden(owner);
}

int KxAreaFreeDialog::AddVertex(const KxPoint& v, double limit)
{
    // With a limit of 0.3, a click less than 0.1 m from the last vertex is dropped, which absorbs
    // double clicks.
    if (!m_vertices.empty() && v.DistTo(m_vertices.back()) < limit / 3.0) return 1;
    // v may be an element of m_vertices itself, as in OnOK; push_back handles that even when it
    // reallocates.
    m_vertices.push_back(v);
    return 1;
}

int KxAreaFreeDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) {
        if (!m_vertices.empty()) {
            m_ptCursor = KxPoint(x, y);
            NotifyChanged(0, nullptr);
        }
        return 0;
    }
    m_ptCursor.Invalidate();
    const KxPoint click(x, y);
    AddVertex(click, tolerance);
    // The click was added just before, so three corners and the closing click make the four. The
    // closing vertex keeps its clicked position, which may differ from the first by up to the
    // tolerance.
    if (m_vertices.size() >= 4 && click.DistTo(m_vertices.front()) <= tolerance) {
        NotifyChanged(0, nullptr);
        // Ends the tool, so the notification goes out first and no member is used afterwards.
        PostNcDestroy();
        return 1;
    }
    m_strResult = kxclicktext::Text(kxclicktext::kClosePrompt);
    NotifyChanged(0, nullptr);
    return 1;
}

void KxAreaFreeDialog::OnOK()
{
    // With fewer than three vertices ENTER is ignored and the tool keeps collecting.
    if (m_vertices.size() < 3) return;
    AddVertex(m_vertices.front(), kxareafreedialog::kCloseLimit);
    NotifyChanged(0, nullptr);
    PostNcDestroy();
}

void KxAreaFreeDialog::OnCancel()
{
    // Cleared before the tool ends, so both polygon getters return nothing after a cancel.
    m_vertices.clear();
    KxAreaDialog::OnCancel();
}

void KxAreaFreeDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double)
{
    if (!dc || m_vertices.empty()) return;
    QPolygon polygon;
    for (const KxPoint& v : m_vertices)
        polygon << GetDrawPoint(v, pixelX, orgX, pixelY, orgY);
    if (polygon.size() > 1) dc->Polyline(polygon);
    if (m_ptCursor.Valid()) DrawDotted(dc, m_vertices.back(), m_ptCursor, pixelX, orgX, pixelY, orgY, colour);
}

std::vector<KxPoint> KxAreaFreeDialog::GetPolygonVertices() const
{
    return m_vertices.size() < 3 ? std::vector<KxPoint>() : m_vertices;
}

std::int64_t KxAreaFreeDialog::GetPolygon(std::vector<KxPoint>& polygon) const
{
    if (m_vertices.size() < 3) return 0;
    // Existing entries stay: two entries plus four vertices make six, and the result is 4.
    polygon.insert(polygon.end(), m_vertices.begin(), m_vertices.end());
    return static_cast<std::int64_t>(m_vertices.size());
}
