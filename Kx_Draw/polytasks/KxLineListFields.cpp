// LineListFields: the row texts of a project line in the line-set lists.

#include "polytasks/KxLineListFields.h"

#include "coorbase/KxCoorBase.h"
#include "coorbase/KxCoorLine.h"
#include "objects/KxObjectType.h"
#include "stdfile/KxStdFile.h"

namespace kxlinelistfields
{
QString Distance(double metres)
{
    return KxStdFile::FormatDist(metres, 0, u'.', 0);
}
} // namespace kxlinelistfields

QStringList LineListFields(KxCoorBase& project, KxCoorLine& line, bool reduce)
{
    const tag_OBJINFO& info = *line.GetCode();
    QStringList fields;
    fields << line.GetName(0) << (info.pObjType ? info.pObjType->GetCode() : QString())
           << (info.pObjType ? info.pObjType->GetDescription() : QString()) << QString::number(line.GetVertexCount())
           << QString::number(line.GetArcCount());
    // A line without vertices gets -1 here and so an empty point name, which still fills its
    // column and keeps the later texts in place.
    const std::int64_t first = line.GetVertexCount() > 0 ? line.GetIndexOfVertex(0) : -1;
    fields << (first >= 0 ? project.GetPointName(first, 0).trimmed() : QString());
    const double plane = line.GetLength();
    double lengths[2] = {plane, 0.0};
    int is3D = 0;
    // Without a datum nothing is reduced. When the calculation fails, the 2D column shows the
    // line's own plane length instead.
    if (!line.CalculateLengthStation(plane, lengths, &is3D, reduce ? project.GetDatum() : nullptr, -1, 0))
        lengths[0] = plane;
    fields << kxlinelistfields::Distance(lengths[0]);
    // The 3D length comes last because it is the optional one: a row has seven texts without it
    // and eight with it, and the first seven keep their places.
    if (is3D) fields << kxlinelistfields::Distance(lengths[1]);
    return fields;
}
