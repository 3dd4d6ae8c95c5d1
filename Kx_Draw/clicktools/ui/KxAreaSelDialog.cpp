// KxAreaSelDialog: collecting the point polygon and handing it to the view.

#include "clicktools/ui/KxAreaSelDialog.h"

#include "clicktools/ui/KxClickToolTexts.h"
#include "platform/KxBeep.h"

// Collects clicked points into a closed polygon and ends itself when the ring is complete.
// CatchPoint adds corners to the inherited list, CatchCoords moves the rubber band that Draw
// paints to the cursor, and OnOK closes the ring by adding the first point again. NotifyChanged
// follows each change of list, prompt or cursor that has to be shown, and comes before
// PostNcDestroy when the tool ends. The view then reads the corners through GetPolygonPoints or
// GetPolygon.
KxAreaSelDialog::KxAreaSelDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback)
    : KxAreaDialog(owner, project, feedback)
{
    m_strResult = kxclicktext::Text(kxclicktext::kBoundaryPrompt);
    m_nWanted = kWantPoint;
    CreateHidden(owner);
}

int KxAreaSelDialog::CatchPoint(std::int64_t index)
{
    m_ptCursor.Invalidate();
    // A second click on the last corner is ignored, so a double click leaves no edge of zero
    // length.
    if (GetSize() > 0 && GetAt(GetSize() - 1) == index) return 0;
    if (!PointPosition(index).Valid()) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return 0;
    }
    Add(index);
    // The size is tested after the click was added: 7, 9, 12, 7 has four entries and closes, while
    // 7, 9, 7 has three and goes on.
    if (GetSize() > 3 && index == GetAt(0)) {
        NotifyChanged(0, nullptr);
        PostNcDestroy();
        return 1;
    }
    m_strResult = kxclicktext::Text(kxclicktext::kClosePrompt);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxAreaSelDialog::CatchCoords(double x, double y, double, unsigned flags)
{
    if (flags == 1) return 1;
    if (GetSize() > 0) {
        m_ptCursor = KxPoint(x, y);
        NotifyChanged(0, nullptr);
    }
    return 0;
}

void KxAreaSelDialog::OnOK()
{
    // Fewer than three corners enclose no area, so ENTER does nothing and the tool goes on.
    if (GetSize() <= 2) return;
    Add(GetAt(0));
    NotifyChanged(0, nullptr);
    PostNcDestroy();
}

void KxAreaSelDialog::OnCancel()
{
    // Clearing is recorded as one undo step by the base; the window stays alive for a new polygon.
    RemoveAll();
    m_ptCursor.Invalidate();
    m_strResult = kxclicktext::Text(kxclicktext::kBoundaryPrompt);
    NotifyChanged(0, nullptr);
}

void KxAreaSelDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                           double size)
{
    if (!dc || GetSize() == 0) return;
    KxAreaDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    if (m_ptCursor.Valid())
        DrawDotted(dc, PointPosition(GetAt(GetSize() - 1)), m_ptCursor, pixelX, orgX, pixelY, orgY, colour);
}

std::vector<std::int64_t> KxAreaSelDialog::GetPolygonPoints() const
{
    std::vector<std::int64_t> points;
    if (GetSize() < 3) return points;
    for (std::int64_t i = 0; i < GetSize(); ++i)
        points.push_back(GetAt(i));
    return points;
}

std::int64_t KxAreaSelDialog::GetPolygon(std::vector<KxPoint>& polygon) const
{
    if (GetSize() < 3) return 0;
    std::int64_t corners = 0;
    for (std::int64_t i = 0; i < GetSize(); ++i) {
        // The returned number can be smaller than the list size because of skipped entries. A
        // closed ring counts its first corner twice.
        if (GetAt(i) < 0) continue;
        polygon.push_back(PointPosition(GetAt(i)));
        ++corners;
    }
    return corners;
}
