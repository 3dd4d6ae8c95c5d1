// KxAreaCalcDialog: picking the boundary, the area with its reduction, and the hatched preview.

#include "clicktools/ui/KxAreaCalcDialog.h"

#include "api/KxDatum.h"
#include "app/KxCoreServices.h"
#include "clicktools/ui/KxClickToolTexts.h"
#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "platform/KxBeep.h"
#include "platform/KxDC.h"
#include "platform/KxFormat.h"
#include "platform/KxImageStrip.h"
#include "points/KxPointArray.h"
#include "stdfile/KxStdFile.h"

#include <QBrush>
#include <QPainter>
#include <cmath>

// Turns picked points or a picked polyline into an owned area polyline, computes its area and
// hatches it. Points gather in the inherited array until the first one is picked again or OnOK
// repeats it; MakeAreaLine then builds the polyline, while TakeLine copies a project line instead.
// Both paths end in ShowArea, which stores area, centre and text and sets m_bRestart so that the
// next point clears the array. Draw and OnOK tell a finished polygon from a growing one by whether
// m_pAreaLine is set.
KxAreaCalcDialog::KxAreaCalcDialog(kxw::Wnd* owner, KxCoorBase* project, KxFeedback& feedback)
    : KxAreaDialog(owner, project, feedback)
{
    m_strResult = kxclicktext::Text(kxclicktext::kBoundaryPrompt);
    m_nWanted = kWantPoint | kWantLine;
    CreateHidden(owner);
    KxCoorLine* active = m_pBase ? m_pBase->GetActiveLine() : nullptr;
    // Without a usable active line the tool stays at the boundary prompt and waits for picks.
    if (!active || !active->IsFull2D()) return;
    TakeLine(*active);
    NotifyChanged(0, nullptr);
}

void KxAreaCalcDialog::TakeLine(KxCoorLine& line)
{
    // The tool owns the copy, and reset releases the area line held before.
    m_pAreaLine.reset(line.CopyLine(0, 0, 1));
    m_strName = line.GetName(0);
    if (m_pAreaLine) ShowArea();
}

int KxAreaCalcDialog::CatchLine(std::int64_t index)
{
    m_ptCursor.Invalidate();
    if (!m_pBase || index < 0 || index >= m_pBase->GetLineCount(0)) return 0;
    KxCoorLine* line = m_pBase->GetLine(index);
    if (!line || !line->IsFull2D()) return 0;
    m_pBase->ActivateLine(line);
    TakeLine(*line);
    NotifyChanged(0, nullptr);
    return 1;
}

int KxAreaCalcDialog::CatchPoint(std::int64_t index)
{
    // Tested before anything changes, so a point without position leaves the current polygon as it
    // is.
    if (!PointPosition(index).Valid()) return 0;
    m_ptCursor.Invalidate();
    // ShowArea leaves m_bRestart unset when it rejects an area. The closed list itself then tells
    // that the next point starts anew.
    if (!m_bRestart && GetSize() >= 2 && GetAt(GetSize() - 1) == GetAt(0)) m_bRestart = 1;
    if (m_bRestart) {
        RemoveAll();
        m_bRestart = 0;
    }
    // Picking the last point again would add a leg of no length.
    if (GetSize() > 0 && GetAt(GetSize() - 1) == index) return 0;
    m_pAreaLine.reset();
    Add(index);
    // The smallest closed polygon has four entries, such as 7, 8, 9, 7.
    if (GetSize() > 3 && index == GetAt(0))
        MakeAreaLine();
    else
        m_strResult = kxclicktext::Text(kxclicktext::kClosePrompt);
    m_strName.clear();
    SetFocus();
    NotifyChanged(0, nullptr);
    return 1;
}

int KxAreaCalcDialog::CatchCoords(double x, double y, double tolerance, unsigned flags)
{
    if (flags != 1) {
        m_ptCursor = KxPoint(x, y);
        NotifyChanged(0, nullptr);
        return 0;
    }
    if (!m_pBase) return 0;
    double distance = 1e20;
    // A project point within three tolerances keeps the click from picking a line: with tolerance
    // 0.5, a point 1.2 m away is enough. A near miss on a point thus does not switch to a
    // polyline.
    if (m_pBase->GetNearestPoint(x, y, &distance, -1, 1e20) >= 0 && distance <= 3.0 * tolerance) return 0;
    const std::int64_t line = m_pBase->GetNearestLine(x, y, tolerance, -1);
    return line >= 0 ? CatchLine(line) : 0;
}

void KxAreaCalcDialog::OnOK()
{
    // An existing area line means the polygon is already closed, so ENTER does nothing more.
    if (m_pAreaLine || GetSize() <= 2) return;
    // Repeating the first index closes the list: 4, 5, 6 becomes 4, 5, 6, 4, the four entries
    // MakeAreaLine asks for.
    Add(GetAt(0));
    MakeAreaLine();
    m_strName.clear();
    NotifyChanged(0, nullptr);
}

void KxAreaCalcDialog::MakeAreaLine()
{
    if (GetSize() < 4 || !m_pBase) return;
    m_pAreaLine = std::make_unique<KxCoorLine>(0, QString(), m_pBase->GetPointArray(), nullptr, 0, m_pBase->Services());
    for (std::int64_t i = 0; i < GetSize(); ++i)
        if (!m_pAreaLine->AddPoint(GetAt(i))) break;
    ShowArea();
}

// Needs m_pAreaLine; both callers set it first.
void KxAreaCalcDialog::ShowArea()
{
    double result[3] = {0.0, 0.0, 0.0};
    KxCoreServices& services = KxCoreServices::Get();
    KxReports* reports = services.GetReports(1);
    double area = m_pAreaLine->CalculateArea(result, nullptr, 0, reports, Feedback());
    QString suffix;
    KxDatum* datum = m_pBase ? m_pBase->GetDatum() : nullptr;
    // The mark is set together with the reduction, so the shown text tells which kind of area it
    // holds.
    if (area > 0.0 && datum && m_pBase->CanReduceObs() && KxDatum::PresetReduction()) {
        area = datum->ReduceArea(result, area, result[2], 2, m_pAreaLine->GetMeanElevation(), reports);
        suffix = kxclicktext::Text(kxclicktext::kReducedMark);
    }
    area = std::abs(area);
    // The negated comparison also rejects NaN, and the second test rejects 0 even with a tolerance
    // of 0.
    if (!(area >= services.GetTolerance(2, 0)) || area == 0.0) {
        kxw::Beep::Current().MessageBeep(kxw::MB_ICONEXCLAMATION);
        return;
    }
    m_centre = KxPoint(result[0], result[1]);
    m_dArea = area;
    m_strResult =
        kxw::Format(kxclicktext::Text(kxclicktext::kAreaFormat), KxStdFile::FormatDist(area, 2, u'.', 0), suffix);
    m_bRestart = 1;
}

void KxAreaCalcDialog::Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
                            double size)
{
    if (!dc) return;
    if (!m_pAreaLine) {
        KxAreaDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
        // The dotted leg to the pointer needs a picked point to start from.
        if (!m_ptCursor.Valid() || GetSize() == 0) return;
        DrawDotted(dc, PointPosition(GetAt(GetSize() - 1)), m_ptCursor, pixelX, orgX, pixelY, orgY, colour);
        return;
    }
    KxAreaDialog::Draw(dc, pixelX, orgX, pixelY, orgY, colour, size);
    QBrush hatch(kxw::ColorFromRef(colour), Qt::DiagCrossPattern);
    // The previous background mode is put back after the hatch, so later drawing on this dc finds
    // it unchanged.
    const int mode = dc->SetBkMode(kxw::TRANSPARENT);
    m_pAreaLine->DrawFill(dc, pixelX, orgX, pixelY, orgY, &hatch);
    dc->SetBkMode(mode);
}
