// KxPattern: the DXF output of a hatch pattern, beside the DXF writer.

#include "objects/KxPattern.h"

#include "dxf/KxDXFWriter.h"
#include "objects/KxPatternLine.h"

#include <dxflib/dl_writer_ascii.h>

int KxPattern::WriteToDxf(KxDXFWriter* writer, const KxPoint& origin, double angle, double factor) const
{
    if (HasSolidStyle() || !writer || !writer->IsOpen()) return 0;
    DL_WriterA& out = writer->GetWriter();
    out.dxfInt(78, static_cast<int>(m_lines.size()));
    for (const auto& line : m_lines)
        line->WriteToDxf(out, origin, angle, factor);
    return 1;
}
