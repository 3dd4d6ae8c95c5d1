// KxLineType: the LTYPE record of a line type, beside the DXF writer.

#include "objects/KxLineType.h"

#include "dxf/KxDXFWriter.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

void KxLineType::WriteToDxf(KxDXFWriter* writer) const
{
    if (!writer || !writer->IsOpen()) return;
    const std::string name = writer->LineTypeName(m_name);
    writer->GetDxf().writeLinetype(writer->GetWriter(), DL_LinetypeData(name, KxDXFWriter::ToDxfText(m_name), 0, 0, 0.0));
}
