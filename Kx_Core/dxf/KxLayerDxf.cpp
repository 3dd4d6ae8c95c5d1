// KxLayer: the LAYER record of a layer, beside the DXF writer.

#include "objects/KxLayer.h"

#include "dxf/KxDXFWriter.h"
#include "objects/KxLineType.h"

int KxLayer::WriteToDxf(KxDXFWriter* writer, int* handle) const
{
    if (!writer || !writer->IsOpen()) return 0;
    if (!m_pStyle && m_styleName.trimmed().isEmpty()) return 0;
    const int written = writer->WriteLayerRecord(*this, m_pStyle ? m_pStyle->GetName() : m_styleName);
    if (handle) *handle = written;
    return 1;
}
