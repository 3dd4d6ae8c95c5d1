#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "utilities/KxCodePages.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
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
/// Layer "0"; colour and line type by block for a pen with its highest bit set, else by layer.
DL_Attributes DxfWriterEntityAttributes(const tagDRAWDESC* e)
{
    if (e->dwPen & 0x80000000u) return DL_Attributes("0", 0, -1, "BYBLOCK", 1.0);
    return DL_Attributes("0", 256, -1, "BYLAYER", 1.0);
}

/// TEXT justification of an alignment code (tens digit 1 base line, 2 middle, 3 top; units digit 1 left,
/// 2 centre, 3 right): horizontal 0 left, 1 centre, 2 right; vertical 0 base line, 2 middle, 3 top.
void DxfWriterJustification(unsigned align, int* horizontal, int* vertical)
{
    const unsigned units = align % 10;
    const unsigned tens = align / 10;
    *horizontal = units == 2 ? 1 : units == 3 ? 2 : 0;
    *vertical = tens == 2 ? 2 : tens == 3 ? 3 : 0;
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
    dw.tableLayers(static_cast<int>(1 + m_layers.size()));
    dxf.writeLayer(dw, DL_LayerData("0", 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
    for (const std::string& layer : m_layers)
        dxf.writeLayer(dw, DL_LayerData(layer, 0), DL_Attributes("", DL_Codes::black, 100, "CONTINUOUS", 1.0));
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

void KxDXFWriter::AddLayer(const std::string& name)
{
    if (name == "0" || std::find(m_layers.begin(), m_layers.end(), name) != m_layers.end()) return;
    m_layers.push_back(name);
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
    // R12 has no HATCH entity: writing one would make the whole file unreadable.
    if (m_version == kR12) return 0;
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
    const DL_Attributes attributes = DxfWriterEntityAttributes(area);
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

QString KxDXFWriter::ConvertNameToR12(const QString& name)
{
    QString result;
    for (const QChar c : name.toUpper()) {
        if (c == u' ' || c == u'_')
            result += u'_';
        else if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'$' || c == u'-')
            result += c;
        else if (c == u'Ä')
            result += QStringLiteral("AE");
        else if (c == u'Ö')
            result += QStringLiteral("OE");
        else if (c == u'Ü')
            result += QStringLiteral("UE");
        else if (c == u'ß' || c == QChar(0x1E9E))
            result += QStringLiteral("SZ");
    }
    result.truncate(31);
    return result.isEmpty() ? QStringLiteral("L") : result;
}

std::string KxDXFWriter::BlockName(const QString& name) const
{
    return ToDxfText(m_version == kR12 ? ConvertNameToR12(name) : KxSymbol::MakeDxfName(name));
}

void KxDXFWriter::WriteBlockBegin(const std::string& name, int flags)
{
    if (!m_pWriter) return;
    DL_WriterA& dw = *m_pWriter;
    dw.sectionBlockEntry();
    if (m_version != kR2000) dw.dxfString(8, "0");
    dw.dxfString(2, name);
    dw.dxfInt(70, flags);
    dw.dxfReal(10, 0.0);
    dw.dxfReal(20, 0.0);
    dw.dxfReal(30, 0.0);
    dw.dxfString(3, name);
    dw.dxfString(1, "");
}

int KxDXFWriter::WritePolyline(const tagDRAWDESC* e)
{
    if (!m_pWriter || !e || !KxDrawDesc::IsLine(e->nType)) return 0;
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
    const bool closed = e->nType == kDrawArea;
    // An area may repeat its first vertex at the end: the closed polyline goes back to it without it.
    if (closed && vertices.size() > 2 && vertices.front().x == vertices.back().x &&
        vertices.front().y == vertices.back().y)
        vertices.pop_back();
    if (vertices.size() < 2) return 0;
    const auto count = static_cast<int>(vertices.size());
    m_pDxf->writePolyline(*m_pWriter, DL_PolylineData(count, 0, 0, closed ? 1 : 0), DxfWriterEntityAttributes(e));
    for (const tagPOLYVERTEX& v : vertices)
        m_pDxf->writeVertex(*m_pWriter, DL_VertexData(v.x, v.y, v.z, v.bulge));
    m_pDxf->writePolylineEnd(*m_pWriter);
    return 1;
}

int KxDXFWriter::WriteInsert(const tagDRAWDESC* e)
{
    if (!m_pWriter || !e || e->nType != kDrawSymbol || !e->pResource) return 0;
    const auto* symbol = static_cast<const KxSymbol*>(e->pResource);
    const double* d = KxDrawDesc::Slots(e);
    const double size = std::fabs(d[3]);
    const DL_InsertData data(BlockName(symbol->GetName()), d[0], d[1], d[2], size, size, size, d[4], 1, 1, 0.0,
                             0.0);
    m_pDxf->writeInsert(*m_pWriter, data, DxfWriterEntityAttributes(e));
    return 1;
}

int KxDXFWriter::WriteText(const tagDRAWDESC* e)
{
    if (!m_pWriter || !e || e->nType != kDrawText) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    const QString content = QString::fromUtf16(text, static_cast<qsizetype>(KxDrawDesc::TextLength(text)));
    int horizontal = 0;
    int vertical = 0;
    DxfWriterJustification(e->nInfo, &horizontal, &vertical);
    const double width = d[KxDrawDesc::kTextWidth] > 0.0 ? d[KxDrawDesc::kTextWidth] : 1.0;
    // The library takes the angle in radians.
    const DL_TextData data(d[0], d[1], d[2], d[0], d[1], d[2], d[KxDrawDesc::kTextHeight], width, 0, horizontal,
                           vertical, ToDxfText(content), "standard", d[KxDrawDesc::kTextAngle] / 57.2957795);
    m_pDxf->writeText(*m_pWriter, data, DxfWriterEntityAttributes(e));
    return 1;
}

void KxDXFWriter::WriteAttDefs(const QString* attDefs)
{
    if (!m_pWriter || !attDefs || !HasBlockAttributes()) return;
    DL_WriterA& dw = *m_pWriter;
    const bool subclasses = m_version == kR2000;
    const DL_Attributes attributes("0", 0, -1, "BYBLOCK", 1.0);
    for (const QString& part : attDefs->split(u'|')) {
        const std::string tag = ToDxfText(part.trimmed());
        if (tag.empty()) continue;
        dw.entity("ATTDEF");
        if (subclasses) dw.subClass("AcDbEntity");
        dw.entityAttributes(attributes);
        if (subclasses) dw.subClass("AcDbText");
        dw.dxfReal(10, 0.0);
        dw.dxfReal(20, 0.0);
        dw.dxfReal(30, 0.0);
        dw.dxfReal(40, 0.1);
        dw.dxfString(1, "");
        if (subclasses) dw.subClass("AcDbAttributeDefinition");
        dw.dxfString(3, tag);
        dw.dxfString(2, tag);
        // Invisible: the values show through the inserts' attributes only.
        dw.dxfInt(70, 1);
    }
}
