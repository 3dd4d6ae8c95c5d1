/*
 * Reads a DXF file in one of three ways: into a drawing, into a point store, or, block by block,
 * into new symbols of a symbol table. The constructor fixes the way and Execute branches on it.
 * The drawing and point ways hand the file to a separate receiver through ReadWith and keep their
 * counts in a sum report. The symbol way collects the block contents in DxfReadAdapter first and
 * turns them into symbols only once the whole BLOCKS section is read. It does so in passes over
 * the same list, because a block may insert one that comes later in the file. Until a symbol takes
 * them, the collected elements belong to the adapter.
 */
#include "dxf/KxDXFReader.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfPointImport.h"
#include "dxf/KxDxfReceiver.h"
#include "objects/KxLayers.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPatterns.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"

#include <dxflib/dl_exception.h>

#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr unsigned kDxfReadMissingBlockId = 5307;
constexpr unsigned kDxfReadSelfReferenceId = 5308;
constexpr unsigned kDxfReadEmptyBlockId = 5309;
constexpr unsigned kDxfReadExistsId = 5310;
constexpr unsigned kDxfReadProgressId = 5356;
constexpr unsigned kDxfReadMLinesId = 5326;
constexpr double kDxfReadDegreesPerRadian = 57.2957795;

/// One block as read: its items (owned until a symbol takes them) and the block names its inserts refer to.
struct DxfReadBlock
{
    QString name;
    double baseX = 0.0;
    double baseY = 0.0;
    double baseZ = 0.0;
    std::vector<tagDRAWDESC*> items;
    // Keyed by the insert element. The name is the one in the file, without prefix; Execute
    // resolves it to a symbol when all blocks are known.
    std::map<tagDRAWDESC*, QString> references;
};

/// Collects the entities inside the BLOCK sections as drawing elements in symbol units.
class DxfReadAdapter : public KxDxfReceiver
{
public:
    DxfReadAdapter(KxCoreServices& core, double factor, int keepLayers, KxFeedback& feedback,
                   const QString& progressText)
        : m_core(core), m_factor(factor), m_keepLayers(keepLayers), m_feedback(feedback), m_progressText(progressText)
    {}
    ~DxfReadAdapter() override
    {
        // Frees what no symbol took: blocks that were not asked for or whose name was taken, and
        // everything after a failed or cancelled read. Execute empties the item list of each block
        // it hands over, so nothing is freed twice.
        for (DxfReadBlock& block : blocks)
            for (tagDRAWDESC* e : block.items)
                KxDrawBase::FreeElement(e);
    }
    // A copy would hold the same element pointers and free them a second time.
    DxfReadAdapter(const DxfReadAdapter&) = delete;
    DxfReadAdapter& operator=(const DxfReadAdapter&) = delete;

    void addBlock(const DL_BlockData& data) override
    {
        // Must run before the new block is appended, since a pending polyline or hatch goes to
        // blocks.back().
        Flush();
        if (cancelled) return;
        if (!m_feedback.Progress(m_progressText)) {
            // The parser is not stopped from here. The flag makes the later callbacks add nothing,
            // and Execute returns 0 on it.
            cancelled = true;
            return;
        }
        DxfReadBlock block;
        block.name = KxDXFReader::DecodeText(data.name);
        block.baseX = data.bpx * m_factor;
        block.baseY = data.bpy * m_factor;
        block.baseZ = data.bpz * m_factor;
        blocks.push_back(std::move(block));
        // An open block implies that blocks is not empty, which is what lets Take and addInsert
        // use blocks.back(). Entities that arrive while no block is open are dropped.
        m_open = true;
    }
    void endBlock() override
    {
        Flush();
        m_open = false;
    }
    void endSequence() override { Flush(); }

    void addLine(const DL_LineData& d) override
    {
        Flush();
        AddLine({Vertex(d.x1, d.y1, d.z1), Vertex(d.x2, d.y2, d.z2)}, kDrawPolyline);
    }
    void addPolyline(const DL_PolylineData& d) override
    {
        Flush();
        // Vertices arrive in later calls, so the polyline is only finished by the next Flush.
        // Outside an open block the flag stays false and addVertex ignores them.
        m_polyline = m_open && !cancelled;
        // Bit 1 of the DXF polyline flags marks a closed polyline.
        m_closed = (d.flags & 1) != 0;
        m_vertices.clear();
    }
    void addVertex(const DL_VertexData& d) override
    {
        if (!m_polyline) return;
        tagPOLYVERTEX v = Vertex(d.x, d.y, d.z);
        v.bulge = d.bulge;
        m_vertices.push_back(v);
    }
    void addCircle(const DL_CircleData& d) override
    {
        Flush();
        tagPOLYVERTEX right = Vertex(d.cx + d.radius, d.cy, d.cz);
        tagPOLYVERTEX left = Vertex(d.cx - d.radius, d.cy, d.cz);
        // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle (tan
        // 45°). Two halves, right to left and left to right, make the full circle; the third
        // vertex only closes it and keeps no bulge of its own from here.
        right.bulge = left.bulge = 1.0;
        AddLine({right, left, Vertex(d.cx + d.radius, d.cy, d.cz)}, kDrawPolyline);
    }
    void addArc(const DL_ArcData& d) override
    {
        Flush();
        // DXF arcs run counter-clockwise, so the sweep is brought to a positive angle. From 350 to
        // 10 degrees, fmod gives -340 and the correction 20; from 10 to 100 it stays 90.
        double sweep = std::fmod(d.angle2 - d.angle1, 360.0);
        if (sweep <= 0.0) sweep += 360.0;
        const double a1 = d.angle1 / kDxfReadDegreesPerRadian;
        const double a2 = a1 + sweep / kDxfReadDegreesPerRadian;
        tagPOLYVERTEX start = Vertex(d.cx + d.radius * std::cos(a1), d.cy + d.radius * std::sin(a1), d.cz);
        // The bulge of the one segment, tan(sweep / 4): a sweep of 90 degrees gives about 0.414.
        // It belongs to the start vertex, as a bulge describes the segment that follows its
        // vertex.
        start.bulge = std::tan(sweep / kDxfReadDegreesPerRadian / 4.0);
        AddLine({start, Vertex(d.cx + d.radius * std::cos(a2), d.cy + d.radius * std::sin(a2), d.cz)}, kDrawPolyline);
    }
    void addText(const DL_TextData& d) override
    {
        Flush();
        if (!m_open || cancelled) return;
        const QString text = KxDXFReader::DecodeText(d.text);
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawText, text.size());
        if (!e) return;
        // Justified texts are placed at their alignment point.
        const bool aligned = d.hJustification != 0 || d.vJustification != 0;
        double* s = KxDrawDesc::Slots(e);
        s[0] = (aligned ? d.apx : d.ipx) * m_factor;
        s[1] = (aligned ? d.apy : d.ipy) * m_factor;
        s[2] = (aligned ? d.apz : d.ipz) * m_factor;
        s[KxDrawDesc::kTextHeight] = d.height * m_factor;
        // dxflib delivers text angles in radians, the element takes degrees. Insert angles already
        // come in degrees and are copied unchanged in addInsert.
        s[KxDrawDesc::kTextAngle] = d.angle * kDxfReadDegreesPerRadian;
        // A missing or non-positive width factor counts as normal width.
        s[KxDrawDesc::kTextWidth] = d.xScaleFactor > 0.0 ? d.xScaleFactor : 1.0;
        s[KxDrawDesc::kTextSlant] = 90.0;
        // The alignment is one two-digit number: tens for the vertical position (1 baseline or
        // bottom, 2 middle, 3 top), units for the horizontal one (1 left, 2 centre, 3 right).
        // Centred text at middle height has vJustification 2 and hJustification 1 and gets 22;
        // plain text gets 11.
        const unsigned tens = d.vJustification == 2 ? 2 : d.vJustification == 3 ? 3 : 1;
        const unsigned units = d.hJustification == 1 ? 2 : d.hJustification == 2 ? 3 : 1;
        e->nInfo = 10 * tens + units;
        char16_t* target = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
        for (qsizetype i = 0; i < text.size(); ++i)
            target[i] = text[i].unicode();
        Take(e, 0);
    }
    void addInsert(const DL_InsertData& d) override
    {
        Flush();
        if (!m_open || cancelled) return;
        tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
        if (!e) return;
        double* s = KxDrawDesc::Slots(e);
        s[0] = d.ipx * m_factor;
        s[1] = d.ipy * m_factor;
        s[2] = d.ipz * m_factor;
        // The element has one scale for the whole insert: the size of the x factor, without its
        // sign.
        s[3] = std::fabs(d.sx);
        s[4] = d.angle;
        Take(e, 0);
        // Take leaves pResource alone for an insert, because the block it names may not have been
        // read yet. The name is noted here, and Execute sets the symbol.
        blocks.back().references[e] = KxDXFReader::DecodeText(d.name);
    }
    void addHatch(const DL_HatchData& d) override
    {
        Flush();
        m_hatch = m_open && !cancelled;
        m_hatchLoops = 0;
        m_hatchSolid = d.solid;
        m_hatchScale = d.scale;
        m_hatchAngle = d.angle;
        m_hatchPattern = KxDXFReader::DecodeText(d.pattern);
        // Polylines and hatches share this buffer. They cannot mix, since both start with Flush,
        // which ends whichever was collecting.
        m_vertices.clear();
    }
    void addHatchLoop(const DL_HatchLoopData&) override { ++m_hatchLoops; }
    void addHatchEdge(const DL_HatchEdgeData& d) override
    {
        // The outer loop of straight edges only: each edge's start is a corner.
        if (m_hatch && m_hatchLoops == 1 && d.type == 1) m_vertices.push_back(Vertex(d.x1, d.y1, 0.0));
    }

    std::vector<DxfReadBlock> blocks;
    bool cancelled = false;

private:
    tagPOLYVERTEX Vertex(double x, double y, double z) const
    {
        tagPOLYVERTEX v;
        v.x = x * m_factor;
        v.y = y * m_factor;
        v.z = z * m_factor;
        return v;
    }

    /// Ends a polyline or hatch still collecting its vertices.
    void Flush()
    {
        // The flags are cleared as soon as the pending entity is taken up, so each one is added
        // once, and a Flush with nothing pending does nothing.
        if (m_polyline) {
            m_polyline = false;
            if (m_closed && m_vertices.size() > 1) {
                // The closing point repeats the first position with bulge 0, since no segment
                // follows it. The bulge of the last real vertex stays and shapes the closing
                // segment. A closed square of 4 vertices becomes 5 entries.
                tagPOLYVERTEX first = m_vertices.front();
                first.bulge = 0.0;
                m_vertices.push_back(first);
            }
            AddLine(m_vertices, kDrawPolyline);
        }
        if (m_hatch) {
            m_hatch = false;
            // Fewer than three corners enclose no area. Otherwise the first corner is repeated to
            // close the outline, so a triangle is passed on with 4 entries.
            if (m_vertices.size() < 3) return;
            m_vertices.push_back(m_vertices.front());
            AddArea();
        }
    }

    void AddLine(const std::vector<tagPOLYVERTEX>& vertices, unsigned type)
    {
        // The common gate for lines, circles, arcs and polylines: nothing is created outside an
        // open block, after a cancel or from a single vertex, so the callers need not test it
        // themselves.
        if (!m_open || cancelled || vertices.size() < 2) return;
        if (tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(vertices, type, 0)) Take(e, 1);
    }

    void AddArea()
    {
        tagDRAWDESC* e = KxDrawBase::CreateItemFromVertices(m_vertices, kDrawArea, 0);
        if (!e) return;
        KxPatterns* patterns = m_core.GetPatterns();
        // A solid fill is looked up as the pattern named SOLID, whatever pattern name the hatch
        // carries.
        const QString name = m_hatchSolid ? QStringLiteral("SOLID") : m_hatchPattern;
        KxDrawBase::SetAreaPattern(e, patterns ? patterns->GetPattern(name, 1, -1) : nullptr, 0);
        KxDrawBase::SetPatternFactor(e, m_hatchScale);
        KxDrawDesc::Slots(e)[KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 4] = m_hatchAngle;
        Take(e, 1);
    }

    /// Gives the element the layer, pen and (lines) line type - those of the file with keep-layers, else
    /// the default layer, pen 0 and line type 1 - and adds it to the open block.
    void Take(tagDRAWDESC* e, int line)
    {
        const DL_Attributes attributes = getAttributes();
        // Without keep-layers the empty name asks for the default layer.
        const QString layer = m_keepLayers ? KxDXFReader::DecodeText(attributes.getLayer()) : QString();
        e->pLayer = m_core.GetLayers()->GetLayer(layer, 0);
        e->dwPen = m_keepLayers ? static_cast<std::uint32_t>(kPenInfo) : 0u;
        if (line) {
            const QString lineType = KxDXFReader::DecodeText(attributes.getLinetype()).toUpper();
            // BYLAYER and BYBLOCK are placeholders of the DXF format and not names of line types,
            // so they fall back to line type 1 like an empty name. The name was put in upper case
            // above so that any spelling of them matches.
            const bool own = m_keepLayers && !lineType.isEmpty() && lineType != QStringLiteral("BYLAYER") &&
                             lineType != QStringLiteral("BYBLOCK");
            KxLineTypes* lineTypes = m_core.GetLineTypes();
            e->pResource = own ? lineTypes->GetLineType(lineType, 1) : lineTypes->GetLineType(1, 0);
        }
        // From here on the block owns the element.
        blocks.back().items.push_back(e);
    }

    KxCoreServices& m_core;
    double m_factor;
    int m_keepLayers;
    KxFeedback& m_feedback;
    QString m_progressText;
    bool m_open = false;
    bool m_polyline = false;
    bool m_closed = false;
    bool m_hatch = false;
    int m_hatchLoops = 0;
    bool m_hatchSolid = false;
    double m_hatchScale = 1.0;
    double m_hatchAngle = 0.0;
    QString m_hatchPattern;
    std::vector<tagPOLYVERTEX> m_vertices;
};

/// The item of the symbol 99 that an empty block gets.
tagDRAWDESC* DxfReadPointItem(KxSymbols* table, KxLayers& layers)
{
    tagDRAWDESC* e = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!e) return nullptr;
    e->pResource = table->GetSymbol(KxSymbol::kPointNumber);
    // Slot 3 is the scale of a symbol element, the one that addInsert fills from the insert.
    KxDrawDesc::Slots(e)[3] = 1.0;
    e->pLayer = layers.GetLayer(QString(), 0);
    return e;
}
} // namespace

KxDXFReader::KxDXFReader(const QString& path, KxDrawBase* drawing, const QString& prefix, int keepLayers,
                         KxReports* reports)
    : m_path(path), m_pTable(nullptr), m_autoFit(0), m_unitFactor(1.0), m_prefix(prefix), m_scope(0),
      m_keepLayers(keepLayers), m_mode(kDrawingMode), m_pDrawing(drawing), m_pReports(reports)
{
    // The settings go to the drawing import as a whole, so they need their own copy of both
    // values.
    m_drawingSettings.keepLayers = keepLayers;
    m_drawingSettings.namePrefix = prefix;
}

KxDXFReader::KxDXFReader(const QString& path, KxDxfPointStore* points, int fromBlocks, KxReports* reports)
    : m_path(path), m_pTable(nullptr), m_autoFit(0), m_unitFactor(1.0), m_scope(0), m_keepLayers(0),
      m_mode(kPointMode), m_pPoints(points), m_fromBlocks(fromBlocks), m_pReports(reports)
{}

// With autoFit the given unit factor is ignored and coordinates are read with factor 1, because
// Execute calls Adjust on each finished symbol.
KxDXFReader::KxDXFReader(const QString& path, KxSymbols* table, int autoFit, double unitFactor, const QString& prefix,
                         int scope, int keepLayers)
    : m_path(path), m_pTable(table), m_autoFit(autoFit), m_unitFactor(autoFit ? 1.0 : unitFactor), m_prefix(prefix),
      m_scope(scope), m_keepLayers(keepLayers)
{}

QString KxDXFReader::DecodeText(const std::string& text)
{
    if (text.empty()) return {};
    std::u16string units(text.size(), u'\0');
    // The conversion has room for one UTF-16 unit per byte. A non-zero return means failure; the
    // bytes are then read as Latin-1, which has a character for every byte value.
    if (CodePage2Unicode(text.data(), units.data(), kAnsiCodePage, static_cast<int>(text.size())) != 0)
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
    return QString::fromStdU16String(units);
}

std::string KxDXFReader::EncodeText(const QString& text)
{
    if (text.isEmpty()) return {};
    // Reserves four bytes for each UTF-16 unit; the string is cut to the reported length after the
    // conversion. When the conversion fails, the result is the UTF-8 form of the text.
    std::string narrow(static_cast<std::size_t>(text.size()) * 4, '\0');
    int bytes = 0;
    if (Unicode2CodePage(reinterpret_cast<const char16_t*>(text.utf16()), narrow.data(), kAnsiCodePage,
                         static_cast<int>(text.size()), &bytes) != 0)
        return text.toStdString();
    narrow.resize(static_cast<std::size_t>(bytes));
    return narrow;
}

void KxDXFReader::Warn(unsigned id, const QString& a, const QString& b, const QString& c)
{
    const QString text = kxw::StringTable::Load(id);
    // An empty b selects the message form with one argument, and c is then ignored.
    WriteWarning(b.isEmpty() ? kxw::Format(text, a) : kxw::Format(text, a, b, c));
}

void KxDXFReader::WriteWarning(const QString& text)
{
    // Counted even when there is no report to write to.
    ++m_warnings;
    if (KxReports* reports = Services().GetReports(1)) reports->WriteError(2, QStringLiteral("DxfRead"), text);
}

KxCoreServices& KxDXFReader::Services() const
{
    // Only the drawing way has a drawing to ask; the others use the global services.
    return m_pDrawing ? m_pDrawing->Services() : KxCoreServices::Get();
}

void KxDXFReader::WriteErrorCount(std::int64_t errors)
{
    if (errors > 0) WriteWarning(QString::fromStdString(KxDxfParser::ErrorCountText(errors)).trimmed());
}

// Runs the parser for the drawing and point ways. Exceptions derived from std::exception and those
// of dxflib become a plain false, so the callers still reach Finish and EndReports and the sum
// report they started is ended after a failed read too. DL_Exception needs its own handler because
// it does not derive from std::exception.
bool KxDXFReader::ReadWith(KxDxfReceiver& receiver, KxFeedback& feedback, bool filters)
{
    // A file that the library or the receiver cannot read into memory is unreadable.
    try {
        KxDxfParser parser;
        if (filters) {
            // The filters are encoded to the ANSI code page, the one DecodeText assumes for text
            // from the file.
            for (const QString& layer : m_layerFilter)
                parser.AddLayerFilter(EncodeText(layer));
            for (int code : m_typeFilter)
                parser.AddTypeFilter(code);
        }
        const bool read = parser.Read(m_path, receiver, &feedback, std::string());
        if (m_pReports && parser.GetErrorCount() > 0)
            m_pReports->WriteError(2, QStringLiteral("DxfRead"),
                                   QString::fromStdString(KxDxfParser::ErrorCountText(parser.GetErrorCount()))
                                       .trimmed());
        return read;
    } catch (const std::exception&) {
        return false;
    } catch (const DL_Exception&) {
        return false;
    }
}

void KxDXFReader::EndReports(std::int64_t mlines)
{
    if (!m_pReports) return;
    if (mlines > 0)
        m_pReports->WriteError(1, QStringLiteral("DxfRead"),
                               kxw::Format(kxw::StringTable::Load(kDxfReadMLinesId), mlines));
    // The count is taken while the sum report is still open. Without reports the result count
    // stays at the 0 set by the caller.
    m_resultCount = m_pReports->GetSumCount(2);
    m_pReports->EndSumReport(QString());
}

int KxDXFReader::ExecuteDrawing(KxFeedback& feedback)
{
    m_resultCount = 0;
    m_extents.SetRectEmpty();
    // Returns before the sum report is started, so none is left open.
    if (!m_pDrawing || !QFile::exists(m_path)) return 0;
    if (m_pReports) m_pReports->StartSumReport();
    KxDxfDrawingImport receiver(*m_pDrawing, m_drawingSettings, m_pReports);
    receiver.SetFileFolder(QFileInfo(m_path).absolutePath());
    const bool read = ReadWith(receiver, feedback, true);
    // Runs after a failed read as well, and before the extents and the MLINE count are asked for.
    receiver.Finish();
    m_extents = receiver.GetExtents();
    EndReports(receiver.GetMLineCount());
    return read ? 1 : 0;
}

int KxDXFReader::ExecutePoints(KxFeedback& feedback)
{
    m_resultCount = 0;
    if (!m_pPoints || !QFile::exists(m_path)) return 0;
    if (m_pReports) m_pReports->StartSumReport();
    KxDxfPointImport receiver(*m_pPoints, m_drawingSettings.attributeNames, m_fromBlocks != 0, m_pReports);
    // The point way passes no layer or type filter to the parser.
    const bool read = ReadWith(receiver, feedback, false);
    receiver.Finish();
    EndReports(receiver.GetMLineCount());
    return read ? 1 : 0;
}

int KxDXFReader::Execute(KxFeedback& feedback)
{
    if (m_mode == kDrawingMode) return ExecuteDrawing(feedback);
    if (m_mode == kPointMode) return ExecutePoints(feedback);
    if (!m_pTable || !QFile::exists(m_path)) return 0;
    // The reading loop refuses a file whose item counts announce more than their entities hold (dxflib would
    // allocate for them at once); a file that the library or the adapter cannot read into memory is unreadable
    // too. Symbols come from the blocks only: reading ends with the BLOCKS section.
    DxfReadAdapter adapter(Services(), m_unitFactor, m_keepLayers, feedback,
                           kxw::StringTable::Load(kDxfReadProgressId));
    try {
        KxDxfParser parser;
        const bool read = parser.Read(m_path, adapter, &feedback, "BLOCKS");
        WriteErrorCount(parser.GetErrorCount());
        if (!read || adapter.cancelled) return 0;
    } catch (const std::exception&) {
        return 0;
    } catch (const DL_Exception&) {
        return 0;
    }

    // The blocks whose symbols are added: asked for, and the name free in the target scope.
    std::map<QString, KxSymbol*> imported;
    // Points into adapter.blocks, which must not grow or shrink from here on. The pairs keep file
    // order, and all later passes follow it.
    std::vector<std::pair<DxfReadBlock*, KxSymbol*>> made;
    for (DxfReadBlock& block : adapter.blocks) {
        // Names that start with an asterisk are those DXF gives to anonymous and layout blocks.
        // When no requested name matches, nothing is made, yet the call still returns 1.
        if (block.name.startsWith(u'*') || !m_blocks.contains(block.name, Qt::CaseInsensitive)) continue;
        const QString name = KxSymbol::MakeDxfName(m_prefix + block.name);
        bool taken =
            m_pTable->GetDataSet(name, KxSymbols::kBuiltIn) || m_pTable->GetDataSet(name, KxSymbols::kTemporary);
        for (int scope = m_scope + 1; scope <= KxSymbols::kLocal && !taken; ++scope)
            taken = m_pTable->GetDataSet(name, scope) != nullptr;
        if (taken) {
            Warn(kDxfReadExistsId, block.name);
            continue;
        }
        auto* symbol = new KxSymbol(name);
        // Filed under the file's name in upper case, without prefix, because inserts refer to
        // blocks by that name and DXF names ignore case.
        imported[block.name.toUpper()] = symbol;
        made.emplace_back(&block, symbol);
    }

    // A pass of its own: every symbol must exist before the inserts are resolved, so that a block
    // can refer to one further down the file.
    for (auto& [block, symbol] : made) {
        // References: to itself removed; to an imported block its symbol; else the table's symbol of the
        // name (with and without the prefix), else a placeholder.
        std::vector<tagDRAWDESC*> kept;
        for (tagDRAWDESC* e : block->items) {
            const auto reference = block->references.find(e);
            if (reference != block->references.end()) {
                const QString& target = reference->second;
                if (target.compare(block->name, Qt::CaseInsensitive) == 0) {
                    Warn(kDxfReadSelfReferenceId, block->name);
                    // The element is freed here and left out of kept. The old list still holds its
                    // pointer until the clear below, so nothing may leave the loop in between.
                    KxDrawBase::FreeElement(e);
                    continue;
                }
                // Imported blocks win over symbols of the same name in the table. With prefix "P_"
                // and target "Tree", the order is the imported TREE, then P_Tree and then Tree in
                // the table.
                const auto found = imported.find(target.toUpper());
                KxSymbol* referred = found != imported.end() ? found->second : nullptr;
                if (!referred && !m_prefix.isEmpty()) referred = m_pTable->GetSymbol(m_prefix + target, 0);
                if (!referred) referred = m_pTable->GetSymbol(target, 0);
                if (!referred) {
                    Warn(kDxfReadMissingBlockId, block->name, target, target);
                    referred = m_pTable->AddNewSymbol(target, 0);
                }
                e->pResource = referred;
            }
            kept.push_back(e);
        }
        // Ownership passes to the symbol. Without the clear, the adapter's destructor would free
        // elements the symbol still uses.
        block->items.clear();
        for (tagDRAWDESC* e : kept) {
            e->pNext = e->pPrev = nullptr;
            symbol->AddDrawItem(e, 0);
        }
    }

    // A reference that leads back to its own symbol through other imported blocks is removed as well.
    for (auto& [block, symbol] : made) {
        tagDRAWDESC* e = symbol->GetDrawItems();
        while (e) {
            // Taken before the element may be deleted.
            tagDRAWDESC* next = e->pNext;
            const auto* referred = e->nType == kDrawSymbol ? static_cast<const KxSymbol*>(e->pResource) : nullptr;
            // Each removal changes what the next check sees. If A inserts B and B inserts A, A
            // comes first and loses its insert; B no longer leads back to itself and keeps its
            // own. One link is removed, and the block order decides which.
            if (referred && !referred->IsInternal() && KxSymbol::CheckSelfReference(referred, symbol)) {
                Warn(kDxfReadSelfReferenceId, block->name);
                symbol->DeleteDrawItem(e);
            }
            e = next;
        }
        // Tested after the removals, so a block that held nothing but references to itself also
        // counts as empty.
        if (!symbol->GetDrawItems()) {
            Warn(kDxfReadEmptyBlockId, block->name);
            symbol->AddDrawItem(DxfReadPointItem(m_pTable, *Services().GetLayers()), 0);
        }
        // The base point was scaled with the same factor as the vertices, so both are in one unit
        // when the symbol is shifted. The fit comes last and works on the shifted symbol.
        symbol->SetBasePoint(block->baseX, block->baseY, block->baseZ);
        symbol->ShiftToBase();
        if (m_autoFit) symbol->Adjust();
    }

    // A symbol that the table refuses is dropped; references to it go to the table's symbol of its name.
    std::vector<KxSymbol*> refused;
    for (auto& [block, symbol] : made) {
        // An accepted symbol is left to the table; a refused one stays with this function and is
        // deleted below.
        if (m_pTable->AddSymbol(symbol, m_scope)) continue;
        Warn(kDxfReadExistsId, block->name);
        refused.push_back(symbol);
    }
    for (KxSymbol* gone : refused) {
        for (auto& [block, symbol] : made)
            for (tagDRAWDESC* e = symbol->GetDrawItems(); e; e = e->pNext)
                if (e->nType == kDrawSymbol && e->pResource == gone) {
                    // The refused symbol still exists here, so its name can be read.
                    KxSymbol* held = m_pTable->GetSymbol(gone->GetName(), 0);
                    e->pResource = held ? held : m_pTable->AddNewSymbol(gone->GetName(), 0);
                }
    }
    // Deleted only after all references are redirected, since refused symbols may refer to one
    // another and are walked in the loop above too.
    for (KxSymbol* gone : refused)
        delete gone;
    m_pTable->UpdateSymbolPointers();
    return 1;
}
