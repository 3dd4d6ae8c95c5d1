#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "drawing/KxPolyVertex.h"
#include "dxf/KxDxfStream.h"
#include "files/KxNamedEntries.h"
#include "objects/KxDrawFont.h"
#include "objects/KxLayer.h"
#include "objects/KxLineType.h"
#include "objects/KxLineTypes.h"
#include "objects/KxPattern.h"
#include "objects/KxSymbol.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxTime.h"

#include <dxflib/dl_dxf.h>
#include <dxflib/dl_writer_ascii.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace
{
/// The first running handle: the tables, their fixed records and the library's objects lie below it.
constexpr unsigned long kDxfWriterFirstHandle = 0x40;
/// The $HANDSEED value written first and patched in place by WriteEnd.
constexpr const char* kDxfWriterHandseedPlaceholder = "############";
/// The longest table name of R12 files.
constexpr qsizetype kDxfWriterR12NameLength = 31;
constexpr unsigned kDxfWriterCutNameId = 5332;
/// The longest line the end patch reads before it gives up looking for $HANDSEED.
constexpr qint64 kDxfWriterLineLimit = 16384;

/// The layout the library writes its model and paper space records in: R12, or R2000 for every later version.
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

/// One group of a fixed record: a header variable's name (group 9) when `name` is set, else a value, written
/// as an integer unless `real`.
struct DxfWriterGroup
{
    const char* name;
    int code;
    double value;
    bool real;
};

// The header variables before and after the extents.
constexpr DxfWriterGroup kDxfWriterUnitVariables[] = {
    {"$PSLTSCALE", 70, 1, false}, {"$INSUNITS", 70, 6, false}, {"$INSBASE", 10, 0.0, true},
    {nullptr, 20, 0.0, true},     {nullptr, 30, 0.0, true},
};
constexpr DxfWriterGroup kDxfWriterDisplayVariables[] = {
    {"$PDSIZE", 40, 2.5, true}, {"$LUNITS", 70, 2, false}, {"$LUPREC", 70, 3, false},
    {"$AUNITS", 70, 0, false},  {"$AUPREC", 70, 4, false},
};
// The fixed values of the active viewport: its corners, snap and grid, view direction and target, lens and
// clipping, angles and modes, and the UCS of files with handles.
constexpr DxfWriterGroup kDxfWriterViewportCorners[] = {
    {nullptr, 10, 0.0, true}, {nullptr, 20, 0.0, true}, {nullptr, 11, 1.0, true}, {nullptr, 21, 1.0, true}};
constexpr DxfWriterGroup kDxfWriterViewportGrid[] = {
    {nullptr, 13, 0.0, true},  {nullptr, 23, 0.0, true},  {nullptr, 14, 10.0, true}, {nullptr, 24, 10.0, true},
    {nullptr, 15, 10.0, true}, {nullptr, 25, 10.0, true}, {nullptr, 16, 0.0, true},  {nullptr, 26, 0.0, true},
    {nullptr, 36, 1.0, true},  {nullptr, 17, 0.0, true},  {nullptr, 27, 0.0, true},  {nullptr, 37, 0.0, true}};
constexpr DxfWriterGroup kDxfWriterViewportModes[] = {
    {nullptr, 42, 50.0, true}, {nullptr, 43, 0.0, true}, {nullptr, 44, 0.0, true},  {nullptr, 50, 0.0, true},
    {nullptr, 51, 0.0, true},  {nullptr, 71, 0, false},  {nullptr, 72, 100, false}, {nullptr, 73, 1, false},
    {nullptr, 74, 2, false},   {nullptr, 75, 0, false},  {nullptr, 76, 0, false},   {nullptr, 77, 0, false},
    {nullptr, 78, 0, false}};
constexpr DxfWriterGroup kDxfWriterViewportUcs[] = {
    {nullptr, 281, 0, false},  {nullptr, 65, 1, false},   {nullptr, 110, 0.0, true}, {nullptr, 120, 0.0, true},
    {nullptr, 130, 0.0, true}, {nullptr, 111, 1.0, true}, {nullptr, 121, 0.0, true}, {nullptr, 131, 0.0, true},
    {nullptr, 112, 0.0, true}, {nullptr, 122, 1.0, true}, {nullptr, 132, 0.0, true}, {nullptr, 79, 0, false},
    {nullptr, 146, 0.0, true}};

template <std::size_t N> void DxfWriterGroups(DL_WriterA& dw, const DxfWriterGroup (&groups)[N])
{
    for (const DxfWriterGroup& group : groups) {
        if (group.name) dw.dxfString(9, group.name);
        if (group.real)
            dw.dxfReal(group.code, group.value);
        else
            dw.dxfInt(group.code, static_cast<int>(group.value));
    }
}

/// "Created with ORTELA (Version from ...)", with the date of the program file.
std::string DxfWriterHeaderComment()
{
    KxTime built;
    built.SetTime(QFileInfo(QCoreApplication::applicationFilePath()).lastModified().toSecsSinceEpoch());
    return KxDXFWriter::ToDxfText(QStringLiteral("Created with ORTELA (Version from %1)").arg(built.FormatDate()));
}

/// The pattern slots of an area after its line factor: outline flag, pattern, factor, angle.
const double* DxfWriterAreaSlot(const tagDRAWDESC* e, int which)
{
    return KxDrawDesc::Slots(e) + KxDrawDesc::LineFactorSlot(KxDrawDesc::VertexCount(e)) + 1 + which;
}
/// The element's layer; colour and line type by block for a pen with its highest bit set, else by layer.
DL_Attributes DxfWriterEntityAttributes(const std::string& layer, const tagDRAWDESC* e)
{
    if (e->dwPen & 0x80000000u) return DL_Attributes(layer, 0, -1, "BYBLOCK", 1.0);
    return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0);
}

/// The colour 0x00BBGGRR as 0xRRGGBB.
std::uint32_t DxfWriterRgb(std::uint32_t colour)
{
    return ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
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

int KxDXFWriter::VersionOfFormat(int formatCode)
{
    switch (formatCode) {
    case 0:
        return kR12;
    case 1:
        return k2004;
    default:
        return k2012;
    }
}

const char* KxDXFWriter::AcadVersion(int version)
{
    static const char* const codes[] = {"AC1009", "AC1012", "AC1014", "AC1015", "AC1018", "AC1021", "AC1024"};
    return version >= 0 && version <= k2012 ? codes[version] : "";
}

KxDXFWriter::KxDXFWriter(const QString& path, int version)
    : m_path(path), m_pDxf(std::make_unique<DL_Dxf>()), m_version(std::clamp(version, 0, static_cast<int>(k2012)))
{
    const QByteArray name = QFile::encodeName(path);
    const DL_Codes::version library = DxfWriterLibraryVersion(m_version);
    // The library's own writer gives the DXF object its version; the file is then written through the stream.
    std::unique_ptr<DL_WriterA> probe(m_pDxf->out(name.constData(), library));
    if (!probe) return;
    probe->close();
    probe.reset();
    m_pWriter = std::make_unique<KxDxfStream>(name.constData(), library, m_version >= k2007 ? 1 : 0);
    if (m_pWriter->openFailed()) {
        m_pWriter.reset();
        return;
    }
    if (HasHandles()) m_pWriter->SkipHandles(kDxfWriterFirstHandle);
}

KxDXFWriter::~KxDXFWriter() = default;

DL_WriterA& KxDXFWriter::GetWriter()
{
    return *m_pWriter;
}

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

int KxDXFWriter::WriteStart(const std::vector<std::string>& blockNames, const std::function<void()>& writeBlocks)
{
    if (!m_pWriter) return 0;
    WriteHeaderSection();
    WriteTables(blockNames);
    WriteBlocks(writeBlocks);
    m_pWriter->sectionEntities();
    return 1;
}

void KxDXFWriter::WriteTables(const std::vector<std::string>& blockNames)
{
    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    // R12 has neither APPID nor BLOCK_RECORD tables.
    const bool handles = HasHandles();
    dw.sectionTables();
    WriteViewportTable();
    WriteLineTypeTable();
    WriteLayerTable();
    WriteStyleTable();
    dxf.writeView(dw);
    dxf.writeUcs(dw);
    if (handles) {
        // "PE_URL" names the hyperlinks of the run's inserts and points.
        dw.tableAppid(m_bRun ? 2 : 1);
        dxf.writeAppid(dw, "ACAD");
        if (m_bRun) dxf.writeAppid(dw, "PE_URL");
        dw.tableEnd();
    } else if (m_bRun) {
        // The extended data of R12 viewports names "ACAD".
        dw.tableAppid(1);
        dxf.writeAppid(dw, "ACAD");
        dw.tableEnd();
    }
    dxf.writeDimStyle(dw, 1, 1, 1, 1, 1);
    if (handles) {
        dxf.writeBlockRecord(dw);
        for (const std::string& block : blockNames)
            dxf.writeBlockRecord(dw, block);
        dw.tableEnd();
    }
    dw.sectionEnd();
}

void KxDXFWriter::WriteBlocks(const std::function<void()>& writeBlocks)
{
    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    dw.sectionBlocks();
    for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
        if (!HasHandles()) break;
        dxf.writeBlock(dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
        dxf.writeEndBlock(dw, block);
    }
    if (writeBlocks) writeBlocks();
    dw.sectionEnd();
}

void KxDXFWriter::WriteLineTypeTable()
{
    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    // The library writes its line types BYBLOCK and BYLAYER only for the versions with handles.
    const std::vector<KxLineType*> types = RunLineTypes();
    dw.tableLinetypes(static_cast<int>((HasHandles() ? 3 : 1) + types.size()));
    dxf.writeLinetype(dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
    dxf.writeLinetype(dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
    for (KxLineType* type : types)
        type->WriteToDxf(this);
    dw.tableEnd();
}

std::vector<KxLineType*> KxDXFWriter::RunLineTypes() const
{
    std::vector<KxLineType*> types;
    const KxLineTypes* table = m_bRun && m_pSheet ? m_pSheet->GetLineTypes() : nullptr;
    if (!table) return types;
    std::unordered_set<std::string> names;
    for (KxLineType* type : KxNamedEntries::Of<KxLineType>(table)) {
        const std::string name = LineTypeName(type->GetName());
        if (name == "BYLAYER" || name == "BYBLOCK" || name == "CONTINUOUS") continue;
        if (names.insert(QByteArray::fromStdString(name).toUpper().toStdString()).second) types.push_back(type);
    }
    return types;
}

void KxDXFWriter::WriteStyleTable()
{
    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    KxDrawFont* fonts = m_bRun && m_pSheet ? m_pSheet->GetDrawFonts() : nullptr;
    dw.tableStyle(fonts ? 1 + KxDrawFont::kSlots : 1);
    m_standardStyleHandle = static_cast<unsigned>(dw.getNextHandle());
    dxf.writeStyle(dw, DL_StyleData("STANDARD", 0, 0.0, 1.0, 0.0, 0, 2.5, "txt", ""));
    if (fonts) fonts->WriteToDxf(this);
    dw.tableEnd();
}

void KxDXFWriter::WriteHeaderSection()
{
    DL_WriterA& dw = *m_pWriter;
    const bool handles = HasHandles();
    dw.dxfString(999, DxfWriterHeaderComment());
    dw.sectionHeader();
    dw.dxfString(9, "$ACADVER");
    dw.dxfString(1, AcadVersion(m_version));
    if (handles) {
        dw.dxfString(9, "$HANDSEED");
        dw.dxfString(5, kDxfWriterHandseedPlaceholder);
    }
    dw.dxfString(9, "$MEASUREMENT");
    dw.dxfInt(70, 1);
    // The frame's callers keep the factor 1.
    dw.dxfString(9, "$LTSCALE");
    dw.dxfReal(40, m_bRun && m_lineTypeFactor > 0.0 ? m_lineTypeFactor : 1.0);
    DxfWriterGroups(dw, kDxfWriterUnitVariables);
    // The extents are known before the header: written at once, as "%17.6f" or wider for the values that need
    // more places (beyond 10^10 or -10^9), so that no patch has to fit them into a fixed width.
    const KxRect extents = m_extents.IsRectEmpty() ? KxRect(0.0, 0.0, 0.0, 0.0) : m_extents;
    const auto number = [](double value) {
        return std::string(QByteArray::number(value, 'f', 6).rightJustified(17, ' ').constData());
    };
    const double corners[2][2] = {{extents.left, extents.bottom}, {extents.right, extents.top}};
    for (int i = 0; i < 2; ++i) {
        dw.dxfString(9, i == 0 ? "$EXTMIN" : "$EXTMAX");
        dw.dxfString(10, number(corners[i][0]));
        dw.dxfString(20, number(corners[i][1]));
        dw.dxfReal(30, 0.0);
    }
    dw.dxfString(9, "$PDMODE");
    dw.dxfInt(70, m_bRun && m_mode == kSingleSheet && !m_symbolsAsBlocks ? 3 : 0);
    DxfWriterGroups(dw, kDxfWriterDisplayVariables);
    if (handles) {
        dw.dxfString(9, "$LWDISPLAY");
        dw.dxfInt(290, 1);
    }
    dw.sectionEnd();
}

void KxDXFWriter::WriteViewportTable()
{
    DL_WriterA& dw = *m_pWriter;
    const bool handles = HasHandles();
    // The active viewport shows the extents; a drawing without extents an A4 sheet in landscape.
    const bool empty = m_extents.IsRectEmpty();
    const double height = empty ? 297.0 : std::max(m_extents.Height(), 1e-3);
    const double ratio = empty ? 1.93 : std::max(m_extents.Width(), 1e-3) / height;
    const KxPoint centre = empty ? KxPoint(280.0, 150.0) : m_extents.Center();
    dw.dxfString(0, "TABLE");
    dw.dxfString(2, "VPORT");
    if (handles) {
        dw.dxfHex(5, 0x8);
        dw.dxfString(100, "AcDbSymbolTable");
    }
    dw.dxfInt(70, 1);
    dw.dxfString(0, "VPORT");
    if (handles) {
        dw.handle();
        dw.dxfString(100, "AcDbSymbolTableRecord");
        dw.dxfString(100, "AcDbViewportTableRecord");
    }
    dw.dxfString(2, "*Active");
    dw.dxfInt(70, 0);
    DxfWriterGroups(dw, kDxfWriterViewportCorners);
    dw.dxfReal(12, centre.x);
    dw.dxfReal(22, centre.y);
    DxfWriterGroups(dw, kDxfWriterViewportGrid);
    dw.dxfReal(40, height);
    dw.dxfReal(41, ratio);
    DxfWriterGroups(dw, kDxfWriterViewportModes);
    if (handles) DxfWriterGroups(dw, kDxfWriterViewportUcs);
    dw.tableEnd();
}

void KxDXFWriter::WriteLayerTable()
{
    DL_Dxf& dxf = *m_pDxf;
    DL_WriterA& dw = *m_pWriter;
    // The plain records: colour 7, continuous, the line weight by default.
    const DL_Attributes attributes("", 7, -3, "CONTINUOUS", 1.0);
    dw.tableLayers(static_cast<int>(1 + m_layers.size()));
    dxf.writeLayer(dw, DL_LayerData("0", 0), attributes);
    m_layerHandles[QStringLiteral("0")] = 0x10;
    for (const LayerRecord& record : m_layers) {
        if (record.layer) {
            // A layer without line type gets no record, but its place in the handles (0).
            int handle = 0;
            record.layer->WriteToDxf(this, &handle);
            m_layerHandles[record.layer->GetName()] = handle;
            continue;
        }
        dxf.writeLayer(dw, DL_LayerData(record.name, 0, record.off), attributes);
    }
    dw.tableEnd();
}

int KxDXFWriter::WriteLayerRecord(const KxLayer& layer, const QString& lineType)
{
    if (!m_pWriter) return 0;
    DL_WriterA& dw = *m_pWriter;
    const std::uint32_t colour = layer.GetColor() & KxLayer::kPenRgbMask;
    const int aci = GetBestAciColor(colour);
    const std::uint32_t rgb = DxfWriterRgb(colour);
    // Black and white go by their index alone: the display's background decides how they show.
    const int trueColour = HasHandles() && rgb != 0x000000u && rgb != 0xFFFFFFu ? static_cast<int>(rgb) : -1;
    const int weight = GetWeightOfPenNr(layer.GetWeight());
    const int flags = layer.IsLocked() ? 4 : 0;
    const int handle = HasHandles() ? static_cast<int>(dw.getNextHandle()) : 0;
    // The library cannot write a layer's plot switch and true colour: the record is written here.
    dw.dxfString(0, "LAYER");
    if (HasHandles()) {
        dw.handle();
        dw.dxfHex(330, 2);
        dw.dxfString(100, "AcDbSymbolTableRecord");
        dw.dxfString(100, "AcDbLayerTableRecord");
    }
    dw.dxfString(2, LayerName(&layer));
    dw.dxfInt(70, flags);
    // A layer that is off carries its colour index negative.
    dw.dxfInt(62, layer.GetVisible() ? aci : -aci);
    if (trueColour >= 0) dw.dxfInt(420, trueColour);
    dw.dxfString(6, LineTypeName(lineType));
    if (HasHandles()) {
        dw.dxfInt(290, layer.IsForPrint() ? 1 : 0);
        dw.dxfInt(370, weight);
        dw.dxfHex(390, 0xF);
    }
    return handle;
}

void KxDXFWriter::AddLayer(const std::string& name, bool off)
{
    if (name == "0") return;
    const auto same = [&name](const LayerRecord& record) { return record.name == name; };
    if (std::any_of(m_layers.begin(), m_layers.end(), same)) return;
    m_layers.push_back({name, off, nullptr});
}

void KxDXFWriter::AddLayer(const KxLayer* layer)
{
    if (!layer) return;
    const std::string name = LayerName(layer);
    if (name == "0") return;
    const auto same = [layer](const LayerRecord& record) { return record.layer == layer; };
    if (std::any_of(m_layers.begin(), m_layers.end(), same)) return;
    m_layers.push_back({name, layer->GetVisible() == 0, layer});
}

QString KxDXFWriter::ConvertedName(const QString& name) const
{
    QString converted = m_version == kR12 ? ConvertNameToR12(name) : KxLayer::MakeDxfName(name);
    while (converted.endsWith(u' '))
        converted.chop(1);
    return converted;
}

std::string KxDXFWriter::LayerName(const KxLayer* layer)
{
    if (!layer) return "0";
    const auto known = m_layerNames.find(layer);
    if (known != m_layerNames.end()) return known->second;
    const QString converted = ConvertedName(layer->GetName());
    std::string name = converted.isEmpty() ? std::string("0") : ToDxfText(converted);
    // Each layer keeps its own record.
    if (name != "0") name = DistinctName(name, m_takenLayerNames);
    m_layerNames.emplace(layer, name);
    return name;
}

std::string KxDXFWriter::DistinctName(const std::string& name, std::unordered_set<std::string>& taken) const
{
    // Table names are compared without letter case; a name the conversion made equal to an earlier one's gets a
    // number. In R12 the number replaces the name's last characters.
    std::string distinct = name;
    for (int n = 1; !taken.insert(QByteArray::fromStdString(distinct).toUpper().toStdString()).second; ++n) {
        const std::string suffix = "_" + std::to_string(n);
        distinct = (m_version == kR12 ? name.substr(0, 31 - std::min<std::size_t>(31, suffix.size())) : name) + suffix;
    }
    return distinct;
}

std::string KxDXFWriter::MaskedLayerName(const QString& name)
{
    QString converted = m_version == kR12 ? R12Characters(name) : KxLayer::MakeDxfName(name);
    if (m_version == kR12 && converted.size() > kDxfWriterR12NameLength) {
        converted.truncate(kDxfWriterR12NameLength);
        // Said once per name: the layer table and every entity on the layer ask for it.
        if (m_reportedNames.insert(converted).second)
            ReportError(kDxfWriterCutNameId, converted, static_cast<int>(kDxfWriterR12NameLength));
    }
    converted = converted.trimmed();
    return converted.isEmpty() ? std::string("0") : ToDxfText(converted);
}

std::string KxDXFWriter::LineTypeName(const QString& name) const
{
    QString trimmed = name;
    while (trimmed.endsWith(u' '))
        trimmed.chop(1);
    if (trimmed.isEmpty()) return "BYLAYER";
    const QString upper = trimmed.toUpper();
    if (upper == u"BYLAYER" || upper == u"BYBLOCK" || upper == u"CONTINUOUS") return upper.toStdString();
    return ToDxfText(m_version == kR12 ? ConvertNameToR12(trimmed) : KxLayer::MakeDxfName(trimmed));
}

int KxDXFWriter::WriteEnd()
{
    if (!m_pWriter) return 0;
    m_pWriter->sectionEnd();
    if (HasHandles()) WriteObjectsSection();
    m_pWriter->dxfEOF();
    const unsigned long handseed = m_pWriter->getNextHandle();
    const bool closed = m_pWriter->close();
    m_pWriter.reset();
    return closed && PatchHeader(handseed);
}

void KxDXFWriter::WriteObjectsSection()
{
    KxDxfStream& dw = *m_pWriter;
    // The library writes the objects without their owners: the dictionaries of the named-object dictionary
    // (0x0C), the entries of the plot-style (0x0E), multiline-style (0x17) and layout (0x1A) dictionaries, and
    // the variable dictionary with its two variables, which take the next three handles (the library counts only
    // the first of them: the counter is moved past the others for $HANDSEED).
    // The groups (slopes) take the next handles; the group dictionary (0x0D) lists them.
    const auto groups = static_cast<int>(dw.getNextHandle());
    dw.SkipHandles(static_cast<unsigned long>(groups) + m_groupNames.size());
    std::vector<std::pair<std::string, int>> entries;
    for (std::size_t i = 0; i < m_groupNames.size(); ++i)
        entries.emplace_back(ToDxfText(m_groupNames[i]), groups + static_cast<int>(i));
    dw.SetDictionaryEntries(0x0D, std::move(entries));
    // The run's image dictionary and raster variables hang from the named-object dictionary.
    if (m_bRun) dw.SetDictionaryEntries(0x0C, {{"ACAD_IMAGE_DICT", 0x2F}, {"ACAD_IMAGE_VARS", 0x30}});
    const int variables = static_cast<int>(dw.getNextHandle());
    const std::pair<int, int> owners[] = {{0x0C, 0},
                                          {0x0D, 0x0C},
                                          {0x0E, 0x0C},
                                          {0x0F, 0x0E},
                                          {0x17, 0x0C},
                                          {0x18, 0x17},
                                          {0x19, 0x0C},
                                          {0x1A, 0x0C},
                                          {0x1E, 0x1A},
                                          {0x22, 0x1A},
                                          {0x26, 0x1A},
                                          {variables, 0x0C},
                                          {variables + 1, variables},
                                          {variables + 2, variables}};
    for (const auto& [handle, owner] : owners)
        dw.SetOwner(handle, owner);
    m_pDxf->writeObjects(dw);
    for (std::size_t i = 0; i < m_groupNames.size(); ++i) {
        dw.dxfString(0, "GROUP");
        dw.dxfHex(5, groups + static_cast<int>(i));
        dw.dxfHex(330, 0x0D);
        dw.dxfString(100, "AcDbGroup");
        dw.dxfString(300, "");
        dw.dxfInt(70, 0);
        dw.dxfInt(71, 1);
        for (const unsigned member : m_groupMembers[i])
            dw.dxfHex(340, static_cast<int>(member));
    }
    if (m_bRun) WriteImageObjects();
    m_pDxf->writeObjectsEnd(dw);
    dw.SkipHandles(static_cast<unsigned long>(variables) + 3);
}

int KxDXFWriter::PatchHeader(unsigned long handseed) const
{
    if (!HasHandles()) return 1;
    // $HANDSEED is among the first lines of the header: only the lines up to its value are read, and its
    // placeholder is overwritten in place with a value of the same length.
    QFile file(m_path);
    if (!file.open(QIODevice::ReadWrite)) return 0;
    const QByteArray seed = QByteArray::number(static_cast<qulonglong>(handseed), 16).toUpper().rightJustified(12, '0');
    int after = -1;
    while (!file.atEnd()) {
        const qint64 position = file.pos();
        const QByteArray line = file.readLine(kDxfWriterLineLimit).trimmed();
        if (after > 0) {
            --after;
            continue;
        }
        if (after == 0) {
            if (line != kDxfWriterHandseedPlaceholder || !file.seek(position)) return 0;
            return file.write(seed) == seed.size() && file.flush() ? 1 : 0;
        }
        if (line.toUpper() == "$HANDSEED") after = 1;
        if (line == "ENDSEC") return 0;
    }
    return 0;
}

int KxDXFWriter::WriteHatch(const tagDRAWDESC* area)
{
    if (m_bRun) return WriteHatch(area, 0.0, 1);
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
    const DL_Attributes attributes = DxfWriterEntityAttributes(LayerName(area->pLayer), area);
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
    QString result = R12Characters(name);
    result.truncate(kDxfWriterR12NameLength);
    return result.isEmpty() ? QStringLiteral("L") : result;
}

QString KxDXFWriter::R12Characters(const QString& name)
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
    return result;
}

std::string KxDXFWriter::BlockName(const QString& name)
{
    // Symbol names compare without letter case, as block names do: one block per name, and its inserts show it.
    const QString key = name.toUpper();
    const auto known = m_blockNames.find(key);
    if (known != m_blockNames.end()) return known->second;
    const std::string block =
        DistinctName(ToDxfText(m_version == kR12 ? ConvertNameToR12(name) : KxSymbol::MakeDxfName(name)),
                     m_takenBlockNames);
    m_blockNames.emplace(key, block);
    return block;
}

void KxDXFWriter::WriteBlockBegin(const std::string& name, int flags)
{
    if (!m_pWriter) return;
    DL_WriterA& dw = *m_pWriter;
    dw.sectionBlockEntry();
    if (!HasHandles()) dw.dxfString(8, "0");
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
    if (m_bRun) return WritePolyline(e, kPolyline3D, 1, 0, 0.0);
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
    m_pDxf->writePolyline(*m_pWriter, DL_PolylineData(count, 0, 0, closed ? 1 : 0),
                          DxfWriterEntityAttributes(LayerName(e->pLayer), e));
    for (const tagPOLYVERTEX& v : vertices)
        m_pDxf->writeVertex(*m_pWriter, DL_VertexData(v.x, v.y, v.z, v.bulge));
    m_pDxf->writePolylineEnd(*m_pWriter);
    return 1;
}

int KxDXFWriter::WriteInsert(const tagDRAWDESC* e)
{
    if (m_bRun) return WriteInsert(e, 0, 0.0);
    if (!m_pWriter || !e || e->nType != kDrawSymbol || !e->pResource) return 0;
    const auto* symbol = static_cast<const KxSymbol*>(e->pResource);
    const double* d = KxDrawDesc::Slots(e);
    const double size = std::fabs(d[3]);
    const DL_InsertData data(BlockName(symbol->GetName()), d[0], d[1], d[2], size, size, size, d[4], 1, 1,
                             0.0, 0.0);
    m_pDxf->writeInsert(*m_pWriter, data, DxfWriterEntityAttributes(LayerName(e->pLayer), e));
    return 1;
}

int KxDXFWriter::WriteText(const tagDRAWDESC* e)
{
    if (m_bRun) return WriteText(e, 0.0);
    if (!m_pWriter || !e || e->nType != kDrawText) return 0;
    const double* d = KxDrawDesc::Slots(e);
    const char16_t* text = KxDrawDesc::TextAt(e, KxDrawDesc::kTextSlots);
    const QString content = QString::fromUtf16(text, static_cast<qsizetype>(KxDrawDesc::TextLength(text)));
    int horizontal = 0;
    int vertical = 0;
    DxfWriterJustification(e->nInfo, &horizontal, &vertical);
    const double width = d[KxDrawDesc::kTextWidth] > 0.0 ? d[KxDrawDesc::kTextWidth] : 1.0;
    // The library takes the angle in radians.
    const DL_TextData data(d[0], d[1], d[2], d[0], d[1], d[2], d[KxDrawDesc::kTextHeight], width, 0, horizontal, vertical,
                           ToDxfText(content), "STANDARD", d[KxDrawDesc::kTextAngle] * std::numbers::pi / 180.0);
    m_pDxf->writeText(*m_pWriter, data, DxfWriterEntityAttributes(LayerName(e->pLayer), e));
    return 1;
}
