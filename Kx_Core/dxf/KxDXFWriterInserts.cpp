// KxDXFWriter: the blocks of the symbols with their records, the inserts of symbol elements with their attributes,
// the attribute definitions of the blocks and the hyperlinks of symbols.

#include "dxf/KxDXFWriter.h"

#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDxfStream.h"
#include "files/KxNamedEntries.h"
#include "files/KxFileAPI.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxArrays.h"

#include <dxflib/dl_attributes.h>

#include <cmath>
#include <numbers>

namespace
{
// Text of the default attribute names, separated by "|": the first seven are fixed names, the
// eighth is a format that takes a running number.
constexpr unsigned kDxfWriterInsertsTagsId = 6027;
/// The attribute indexes of the values that are no attribute of the object type.
constexpr std::size_t kDxfWriterInsertsFirstValue = 7;
/// Line distance of stacked attributes, in text heights.
constexpr double kDxfWriterInsertsLineDistance = 1.3;
/// The attribute flag that writes an attribute.
constexpr unsigned kDxfWriterInsertsWritten = 1;

// Returns one trimmed field of a "|" separated text, or an empty string when the text has fewer
// fields: "Tree|12" gives "12" for index 1 and nothing for index 2. The index must be 0 or more.
QString DxfWriterInsertsPart(const QString& text, qsizetype index)
{
    const QStringList parts = text.split(u'|');
    return index < parts.size() ? parts.at(index).trimmed() : QString();
}
} // namespace

// Tells whether at least one attribute is to be written. Only the flag value 1 counts, the same
// test that WriteAttDefs and WriteAttributes make for each index.
int KxDXFWriter::HasBlockAttributes() const
{
    return std::find(m_attrFlags.begin(), m_attrFlags.end(), kDxfWriterInsertsWritten) != m_attrFlags.end() ? 1 : 0;
}

// Turns the configured text height into drawing units by the sheet's scale; without a sheet or a
// positive scale 0.01 is taken. A height of 2.5 at 0.01 gives 0.25.
double KxDXFWriter::AttributeTextHeight() const
{
    const double xScale = m_pSheet && m_pSheet->GetXScale() > 0.0 ? m_pSheet->GetXScale() : 0.01;
    return m_attrHeight / xScale / 1000.0;
}

// Finds the tag of an attribute: first the symbol's own entry, then the configured name, then the
// default text. WriteAttDefs and WriteAttributes both ask here, so that a block's definitions and
// its inserts' attributes carry the same tags.
QString KxDXFWriter::AttributeName(std::size_t index, const QString* entry) const
{
    if (index >= kDxfWriterInsertsFirstValue && entry) {
        // Fields 0 and 1 of an entry are symbol and code, so the value with index 7 has its tag in
        // field 2.
        const QString tag = DxfWriterInsertsPart(*entry, static_cast<qsizetype>(index) - 5);
        if (!tag.isEmpty()) return tag;
    }
    if (index < static_cast<std::size_t>(m_attrNames.size()) && !m_attrNames.at(static_cast<qsizetype>(index)).isEmpty())
        return m_attrNames.at(static_cast<qsizetype>(index));
    const QStringList defaults = kxw::StringTable::Load(kDxfWriterInsertsTagsId).split(u'|');
    if (index < kDxfWriterInsertsFirstValue) return defaults.value(static_cast<qsizetype>(index));
    // Values without a name are numbered from 1: index 7 gives 1, index 9 gives 3.
    return kxw::Format(defaults.value(7), static_cast<int>(index - 6));
}

// Without a filter every symbol passes; an empty filter lets none through. The filter holds the
// symbols' addresses as integers, so a different symbol object of the same name does not pass.
bool KxDXFWriter::PassesSymbolFilter(const KxSymbol* symbol) const
{
    if (!m_pSymbolFilter) return true;
    const auto key = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(symbol));
    for (std::int64_t i = 0; i < m_pSymbolFilter->GetSize(); ++i)
        if ((*m_pSymbolFilter)[i] == key) return true;
    return false;
}

// Only the filter's side is trimmed here, so the code has to come trimmed, as DxfWriterInsertsPart
// returns it.
bool KxDXFWriter::PassesCodeFilter(const QString& code) const
{
    if (!m_pCodeFilter) return true;
    for (std::int64_t i = 0; i < m_pCodeFilter->GetSize(); ++i)
        if ((*m_pCodeFilter)[i].trimmed() == code) return true;
    return false;
}

// Returns the first entry for this symbol and code, or null. The pointer leads into
// m_symbolAttributes and holds only while that list is unchanged.
const QString* KxDXFWriter::EntryOf(const QString& symbol, const QString& code) const
{
    for (const QString& entry : m_symbolAttributes)
        if (DxfWriterInsertsPart(entry, 0) == symbol && DxfWriterInsertsPart(entry, 1) == code) return &entry;
    return nullptr;
}

// The second member of a pair is null for a symbol's plain block and points to the entry for a
// block with attributes. SymbolBlockNames and WriteSymbolBlocks both walk this list, which keeps
// the block records and the blocks in step.
std::vector<std::pair<KxSymbol*, const QString*>> KxDXFWriter::SymbolBlocks() const
{
    // Every symbol of the table that passes the filter, then, with block attributes, one block per symbol and
    // object-type code of the entries.
    std::vector<std::pair<KxSymbol*, const QString*>> blocks;
    KxSymbols* table = m_pSheet ? m_pSheet->GetSymbols() : nullptr;
    if (!table) return blocks;
    for (KxSymbol* symbol : KxNamedEntries::Of<KxSymbol>(table))
        if (PassesSymbolFilter(symbol) && !symbol->GetName().trimmed().isEmpty()) blocks.emplace_back(symbol, nullptr);
    if (!HasBlockAttributes()) return blocks;
    for (const QString& entry : m_symbolAttributes) {
        KxSymbol* symbol = table->GetSymbol(DxfWriterInsertsPart(entry, 0), 0);
        if (!symbol || !PassesSymbolFilter(symbol) || !PassesCodeFilter(DxfWriterInsertsPart(entry, 1))) continue;
        if (!symbol->GetName().trimmed().isEmpty()) blocks.emplace_back(symbol, &entry);
    }
    return blocks;
}

// The entry "Tree|12|Height" gives the block name "Tree_12". WriteInsert puts the same name
// together from symbol and code, so a change here has to be made there too, or inserts would name
// blocks that do not exist.
QString KxDXFWriter::BlockNameOf(const KxSymbol* symbol, const QString* entry)
{
    return entry ? DxfWriterInsertsPart(*entry, 0) + u'_' + DxfWriterInsertsPart(*entry, 1) : symbol->GetName();
}

std::vector<std::string> KxDXFWriter::SymbolBlockNames()
{
    std::vector<std::string> names;
    for (const auto& [symbol, entry] : SymbolBlocks())
        names.push_back(BlockName(BlockNameOf(symbol, entry)));
    return names;
}

void KxDXFWriter::WriteSymbolBlocks()
{
    for (const auto& [symbol, entry] : SymbolBlocks()) {
        const QString name = BlockNameOf(symbol, entry);
        symbol->WriteToDxf(this, entry ? &name : nullptr, entry);
    }
}

// Writes the ATTDEF entities of a block and returns 1 in each case, also when there is nothing to
// write. Outside an export run each field of the entry is itself a tag; in a run the flags choose
// the attributes and AttributeName supplies the tags.
int KxDXFWriter::WriteAttDefs(const QString* entry)
{
    if (!m_pWriter || !HasBlockAttributes()) return 1;
    KxDxfStream& dw = *m_pWriter;
    // Layer 0 and colour 0 inside a block mean that the definition follows the insert that uses
    // it.
    const DL_Attributes attributes("0", 0, -1, -1, "BYLAYER");
    if (!m_bRun) {
        // The frame's callers name their tags themselves: one invisible definition per tag.
        if (!entry) return 1;
        for (const QString& part : entry->split(u'|')) {
            const std::string tag = ToDxfText(part.trimmed());
            if (tag.empty()) continue;
            WriteEntityHead("ATTDEF", attributes, "AcDbText");
            WritePoint3(10, 0.0, 0.0, 0.0);
            dw.dxfReal(40, 0.1);
            dw.dxfString(1, "");
            if (HasHandles()) dw.dxfString(100, "AcDbAttributeDefinition");
            dw.dxfString(3, tag);
            dw.dxfString(2, tag);
            dw.dxfInt(70, 1);
        }
        return 1;
    }
    const double height = AttributeTextHeight();
    const std::string style = std::to_string(m_attrStyle);
    int k = 0;
    for (std::size_t index = 0; index < m_attrFlags.size(); ++index) {
        if (m_attrFlags[index] != kDxfWriterInsertsWritten) continue;
        const std::string tag = ToDxfText(AttributeName(index, entry));
        // Lines go down by 1.3 text heights. k counts written attributes only, so switched-off
        // ones leave no gap: the third line at height 0.25 lies at -0.65.
        const double y = -k * kDxfWriterInsertsLineDistance * height;
        ++k;
        WriteEntityHead("ATTDEF", attributes, "AcDbText");
        WritePoint3(10, 1.0, y, 0.0);
        dw.dxfReal(40, height);
        dw.dxfString(1, "");
        dw.dxfReal(50, 0.0);
        dw.dxfReal(41, 1.0);
        dw.dxfReal(51, 0.0);
        dw.dxfString(7, style);
        dw.dxfInt(71, 0);
        dw.dxfInt(72, 0);
        WritePoint3(11, 1.0, y, 0.0);
        if (HasHandles()) dw.dxfString(100, "AcDbAttributeDefinition");
        dw.dxfString(3, tag);
        dw.dxfString(2, tag);
        dw.dxfInt(70, m_attrVisible ? 0 : 1);
        if (HasHandles()) dw.dxfInt(280, 0);
    }
    return 1;
}

// Writes a symbol as INSERT and, where wanted, its ATTRIB entities with the closing SEQEND. It
// returns 0 before writing anything if the element is no symbol, has no resource or has
// practically no size.
int KxDXFWriter::WriteInsert(const tagDRAWDESC* e, int withAttributes, double shift)
{
    if (!m_pWriter || !e || e->nType != kDrawSymbol || !e->pResource) return 0;
    const auto* symbol = static_cast<const KxSymbol*>(e->pResource);
    const double* d = KxDrawDesc::Slots(e);
    const double size = std::fabs(d[3]);
    // Written as a negated comparison so that a size that is not a number is turned away too.
    if (!(size >= 1e-6)) return 0;
    const QString code = KxDrawBase::GetSymbolCode(e);
    // A symbol without a name is inserted as block "99".
    const QString symbolName = symbol->GetName().trimmed().isEmpty() ? QStringLiteral("99") : symbol->GetName();
    // Without an entry for this symbol and code the insert falls back to the symbol's plain block.
    const QString* entry = HasBlockAttributes() ? EntryOf(symbolName, code.trimmed()) : nullptr;
    const std::string block = BlockName(entry ? symbolName + u'_' + code.trimmed() : symbolName);
    const DL_Attributes attributes = GetAttributes(e);
    const double x = ScaleForPSpace(shift + d[0]);
    const double y = ScaleForPSpace(d[1]);
    const double z = m_zeroHeights ? 0.0 : d[2];
    const double scale = ScaleForPSpace(size);
    // The same flag decides on group 66 and on SEQEND: group 66 announces attributes, and a reader
    // then takes what follows as belonging to the insert up to SEQEND.
    const bool follow = withAttributes && HasBlockAttributes() && KxDrawBase::IsNamedSymbol(e);
    KxDxfStream& dw = *m_pWriter;
    WriteEntityHead("INSERT", attributes, "AcDbBlockReference");
    if (follow) dw.dxfInt(66, 1);
    dw.dxfString(2, block);
    WritePoint3(10, x, y, z);
    if (scale != 1.0) {
        dw.dxfReal(41, scale);
        dw.dxfReal(42, scale);
        dw.dxfReal(43, scale);
    }
    if (d[4] != 0.0) dw.dxfReal(50, d[4]);
    // The link is extended data of the INSERT, so it has to follow the insert's own groups and
    // come before the first ATTRIB.
    WriteHyperlink(e);
    if (!follow) return 1;
    WriteAttributes(e, entry, attributes, x, y, z, scale);
    DL_Attributes end = attributes;
    WriteEntityHead("SEQEND", end, nullptr);
    return 1;
}

// Writes the flagged attributes as a stack beside the symbol and returns their number. The
// position and scale come in as WriteInsert wrote them, already shifted and scaled; the coordinate
// values are taken from the element itself.
int KxDXFWriter::WriteAttributes(const tagDRAWDESC* e, const QString* entry, const DL_Attributes& insert, double x,
                                 double y, double z, double scale)
{
    const double* d = KxDrawDesc::Slots(e);
    const QString text = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots));
    const double height = ScaleForPSpace(AttributeTextHeight());
    const double xScale = m_pSheet && m_pSheet->GetXScale() > 0.0 ? m_pSheet->GetXScale() : 0.01;
    const double baseAngle = m_attrRotation == 1 ? m_planAngle : d[4];
    const double radians = baseAngle * std::numbers::pi / 180.0;
    // The stack runs at right angles to the text, downwards as it is read: at 0 degrees the
    // direction is (0, -1), at 90 degrees (1, 0).
    double stackX = std::sin(radians);
    double stackY = -std::cos(radians);
    // The first attribute sits beside the symbol: at the fixed distance, or right of the symbol's box.
    double offset = 0.0;
    if (m_fixedDistance) {
        // A distance of 2 at scale 0.01 gives 0.2 drawing units. A negative distance puts the text
        // on the other side of the symbol, and the stack then grows the opposite way.
        offset = ScaleForPSpace(m_attrDistance / xScale / 1000.0);
        if (m_attrDistance < 0.0) {
            stackX = -stackX;
            stackY = -stackY;
        }
    } else {
        KxRect box;
        static_cast<const KxSymbol*>(e->pResource)->GetBoundingBox(&box);
        offset = ScaleForPSpace(box.right * scale + 0.1);
    }
    const double startX = x + offset * std::cos(radians);
    const double startY = y + offset * std::sin(radians);
    const QString code = DxfWriterInsertsPart(text, 1);
    const KxObjectType* type = nullptr;
    // The object type is looked up only when its short or long description is written; the size
    // test comes first because flags 5 and 6 are read.
    if (m_pObjectTypes && m_attrFlags.size() > 6 && (m_attrFlags[5] == 1 || m_attrFlags[6] == 1))
        type = m_pObjectTypes->GetObjectType(code, 0, 1);
    const QString format = QStringLiteral("%.") + QString::number(m_attrDecimals) + QStringLiteral("f");
    // On sheets of type 1 and 2 the height is the element's y coordinate instead of its third one.
    const double height3 = m_pSheet && (m_pSheet->GetType() == 1 || m_pSheet->GetType() == 2) ? d[1] : d[2];
    const QString layerName = e->pLayer ? e->pLayer->GetName() : QString();
    KxDxfStream& dw = *m_pWriter;
    int k = 0;
    for (std::size_t index = 0; index < m_attrFlags.size(); ++index) {
        if (m_attrFlags[index] != kDxfWriterInsertsWritten) continue;
        QString value;
        switch (index) {
        case 0:
            value = DxfWriterInsertsPart(text, 0);
            break;
        case 1:
        case 2:
        case 3:
            // These are the element's own coordinates, so the shift of a plan in the drawing does
            // not show in the written numbers.
            value = kxw::Format(format, index == 1 ? d[0] : index == 2 ? d[1] : height3);
            break;
        case 4:
            value = code;
            break;
        case 5:
            value = type ? type->GetShortDesc() : QString();
            break;
        case 6:
            value = type ? type->GetDescription() : QString();
            break;
        default:
            // Further values start in field 2 of the symbol's text: index 7 reads field 2, index 8
            // field 3.
            value = DxfWriterInsertsPart(text, static_cast<qsizetype>(index) - 5);
        }
        DL_Attributes attributes = insert;
        attributes.setWidth(-1);
        // An attribute with a mask goes to a layer named from that mask and the symbol's layer.
        // CollectMaskedLayers has put the same names into the layer table beforehand, so both have
        // to form them alike.
        if (index < static_cast<std::size_t>(m_layerMasks.size()) && !m_layerMasks.at(static_cast<qsizetype>(index)).isEmpty())
            attributes.setLayer(MaskedLayerName(KxLayer::GetNameFromMask(m_layerMasks.at(static_cast<qsizetype>(index)), layerName)));
        const double px = startX + k * kDxfWriterInsertsLineDistance * height * stackX;
        const double py = startY + k * kDxfWriterInsertsLineDistance * height * stackY;
        ++k;
        WriteEntityHead("ATTRIB", attributes, "AcDbText");
        WritePoint3(10, px, py, z);
        dw.dxfReal(40, height);
        dw.dxfString(1, ToDxfText(value));
        dw.dxfReal(50, baseAngle);
        dw.dxfReal(41, 1.0);
        dw.dxfReal(51, 0.0);
        dw.dxfString(7, std::to_string(m_attrStyle));
        dw.dxfInt(71, 0);
        dw.dxfInt(72, 0);
        WritePoint3(11, px, py, z);
        if (HasHandles()) dw.dxfString(100, "AcDbAttribute");
        dw.dxfString(2, ToDxfText(AttributeName(index, entry)));
        dw.dxfInt(70, m_attrVisible ? 0 : 1);
    }
    return k;
}

// Attaches the first hyperlink among the symbol's values as extended data; number and code, fields
// 0 and 1, are not searched. The groups belong to the entity written last, and each opened brace
// needs its closing one.
void KxDXFWriter::WriteHyperlink(const tagDRAWDESC* e)
{
    if (!m_bHyperlinks || !HasHandles() || e->nType != kDrawSymbol) return;
    const QStringList parts = QString::fromUtf16(KxDrawDesc::TextAt(e, KxDrawDesc::kSymbolSlots)).split(u'|');
    for (qsizetype i = 2; i < parts.size(); ++i) {
        const QString link = parts.at(i).trimmed();
        if (!KxFileAPI::IsHyperlink(link)) continue;
        KxDxfStream& dw = *m_pWriter;
        const std::string text = ToDxfText(link);
        dw.dxfString(1001, "PE_URL");
        dw.dxfString(1000, text);
        dw.dxfString(1002, "{");
        dw.dxfString(1000, text);
        dw.dxfString(1002, "{");
        dw.dxfInt(1071, 1);
        dw.dxfString(1002, "}");
        dw.dxfString(1002, "}");
        return;
    }
}
