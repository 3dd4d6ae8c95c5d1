#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "objects/KxPattern.h"
#include "utilities/KxCodePages.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <QFile>
#include <algorithm>
#include <vector>

namespace
{
DL_Codes::version DxfWriterLibraryVersion(int version)
{
    switch (version) {
    case KxDXFWriter::kR12:
        return DL_Codes::AC1009;
    case KxDXFWriter::kR13:
        return DL_Codes::AC1012;
    case KxDXFWriter::kR14:
        return DL_Codes::AC1014;
    default:
        return DL_Codes::AC1015;
    }
}

/// The pattern slots of an area after its line factor: outline flag, pattern, factor, angle.
const double* DxfWriterAreaSlot(const tagDRAWDESC* e, int which)
{
    return KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 1 + which;
}
} // namespace

KxDXFWriter::KxDXFWriter(const QString& path, int version)
    : m_pDxf(std::make_unique<DL_Dxf>()), m_version(std::clamp(version, 0, static_cast<int>(kR2000)))
{
    const QByteArray name = QFile::encodeName(path);
    m_pWriter.reset(m_pDxf->out(name.constData(), DxfWriterLibraryVersion(m_version)));
}

KxDXFWriter::~KxDXFWriter() = default;

std::string KxDXFWriter::ToDxfText(const QString& text)
{
    if (text.isEmpty()) return {};
    std::vector<char> bytes(static_cast<std::size_t>(text.size()) * 4 + 1);
    int count = 0;
    if (Unicode2CodePage(reinterpret_cast<const char16_t*>(text.utf16()), bytes.data(), kAnsiCodePage,
                         static_cast<int>(text.size()), &count) != 0)
        return {};
    return std::string(bytes.data(), static_cast<std::size_t>(count));
}

int KxDXFWriter::HasBlockAttributes() const
{
    return std::find(m_blockAttributeKinds.begin(), m_blockAttributeKinds.end(), 1) != m_blockAttributeKinds.end()
               ? 1
               : 0;
}

int KxDXFWriter::WriteStart(const std::vector<std::string>& blockNames, const std::function<void()>& writeBlocks)
{
    if (!m_pWriter) return 0;
    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    dxf.writeHeader(dw);
    dw.sectionEnd();
    dw.sectionTables();
    dxf.writeVPort(dw);
    dw.tableLinetypes(3);
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    dw.tableEnd();
    dw.tableLayers(1);
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
    dw.tableEnd();
    dw.tableStyle(1);
    dxf.writeStyle(dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
    dw.tableEnd();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    dw.tableAppid(1);
    dxf.writeAppid(dw, "ACAD");
    dw.tableEnd();
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    dxf.writeBlockRecord(dw);
    for (const std::string& block : blockNames) dxf.writeBlockRecord(dw, block);
    dw.tableEnd();
    dw.sectionEnd();
    dw.sectionBlocks();
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    if (writeBlocks) writeBlocks();
    dw.sectionEnd();
    dw.sectionEntities();
    return 1;
}

int KxDXFWriter::WriteEnd()
{
    if (!m_pWriter) return 0;
    m_pWriter->sectionEnd();
    m_pDxf->writeObjects(*m_pWriter);
    m_pDxf->writeObjectsEnd(*m_pWriter);
    m_pWriter->dxfEOF();
    m_pWriter->close();
    m_pWriter.reset();
    return 1;
}

int KxDXFWriter::WriteHatch(const tagDRAWDESC* area)
{
    if (!m_pWriter || !area || area->nType != kDrawArea) return 0;
    const auto count = static_cast<int>(KxDrawDesc::VertexCount(area));
    if (count < 4) return 0;
    const double* d = KxDrawDesc::Slots(area);
    const KxPattern* pattern = KxDrawBase::GetAreaPattern(area);
    const bool solid = !pattern || pattern->HasSolidStyle();
    const double factor = *DxfWriterAreaSlot(area, 2);
    const double angle = *DxfWriterAreaSlot(area, 3);
    KxPoint origin(d[0], d[1]);
    for (int i = 1; i < count; ++i) {
        origin.x = std::min(origin.x, d[4 * i]);
        origin.y = std::min(origin.y, d[4 * i + 1]);
    }
    // The last vertex may repeat the first: the loop closes back to the first vertex without it.
    int corners = count;
    if (d[0] == d[4 * (count - 1)] && d[1] == d[4 * (count - 1) + 1]) --corners;

    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    const DL_Attributes attributes("0", 256, -1, "BYLAYER", 1.0);
    const std::string name = solid ? std::string("SOLID") : ToDxfText(KxPattern::MakeDxfName(pattern->GetName()));
    const DL_HatchData data(1, solid, factor, angle, name, origin.x, origin.y);
    dxf.writeHatch1(dw, data, attributes);
    const DL_HatchLoopData loop(corners);
    dxf.writeHatchLoop1(dw, loop);
    for (int i = 0; i < corners; ++i) {
        const int next = (i + 1) % corners;
        dxf.writeHatchEdge(dw, DL_HatchEdgeData(d[4 * i], d[4 * i + 1], d[4 * next], d[4 * next + 1]));
    }
    dxf.writeHatchLoop2(dw, loop);
    // The library writes a fixed pattern of its own after the loops; the area's pattern is written here.
    dw.dxfInt(75, 0);
    dw.dxfInt(76, 1);
    if (!solid) {
        dw.dxfReal(52, angle);
        dw.dxfReal(41, factor);
        dw.dxfInt(77, 0);
        pattern->WriteToDxf(this, origin, angle, factor);
    }
    dw.dxfInt(98, 0);
    return 1;
}
