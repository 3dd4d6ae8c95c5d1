// KxCoorBase: the polylines as the geodetic part's line tasks see them through the project's face.

#include "coorbase/KxCoorBase.h"

#include "api/KxDatum.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"

std::int64_t KxCoorBase::GetActiveLineIndex() const
{
    const KxCoorLine* line = GetActiveLine();
    // GetLineIndex searches the line table by address, so -1 comes back both without an active
    // line and for a line that is not in the table.
    return line ? GetLineIndex(line) : -1;
}

void KxCoorBase::ActivateLineAt(std::int64_t line)
{
    // An index out of range leaves the active line as it is; passing the -1 of GetActiveLineIndex
    // therefore does not deactivate anything.
    if (line < 0 || line >= GetLineCount()) return;
    ActivateLine(GetLine(line));
}

std::int64_t KxCoorBase::FindNearestLine(double x, double y, double tolerance)
{
    return GetNearestLine(x, y, tolerance, -1);
}

QString KxCoorBase::GetLineCode(std::int64_t line) const
{
    // The range is tested before GetLine is called. An empty code can mean a bad index as well as
    // a line without an object type.
    const KxCoorLine* polyline = line >= 0 && line < GetLineCount() ? GetLine(line) : nullptr;
    if (!polyline) return QString();
    tag_OBJINFO info;
    polyline->GetCode(&info);
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

int KxCoorBase::CalculateLineLength(std::int64_t line, double lengths[2], int* is3D, int reduce, int list,
                                    int stationed, double start)
{
    // The outputs are cleared before the index is tested, so they are defined even when 0 is
    // returned. lengths must point to two doubles, whereas is3D may be null.
    lengths[0] = lengths[1] = 0.0;
    if (is3D) *is3D = 0;
    KxCoorLine* polyline = line >= 0 && line < GetLineCount() ? GetLine(line) : nullptr;
    if (!polyline) return 0;
    // The datum is handed over just when the caller asks for a reduction and the datum can do it;
    // otherwise the line gets null, and the caller is not told that its wish was dropped.
    KxDatum* datum = reduce && CanReduceObs() ? GetDatum() : nullptr;
    return polyline->CalculateLength(lengths, is3D, list, stationed, start, nullptr, datum);
}

void KxCoorBase::DrawLine(kxw::DC* dc, std::int64_t line, double sx, double x0, double sy, double ytop)
{
    KxCoorLine* polyline = line >= 0 && line < GetLineCount() ? GetLine(line) : nullptr;
    if (!dc || !polyline) return;
    polyline->Draw(dc, sx, x0, sy, ytop, nullptr, 0.0, nullptr, nullptr, nullptr, 1, 0, nullptr);
}

int KxCoorBase::CanReduceObs() const
{
    const KxDatum* datum = GetDatum();
    return datum && datum->CanReduce() ? 1 : 0;
}

int KxCoorBase::QueryDatumPages(const QPoint* position, unsigned pages, unsigned first, KxFeedback& feedback)
{
    return QueryDatum(QString(), position, pages, first, feedback);
}
