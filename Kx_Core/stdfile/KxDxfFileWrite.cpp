// KxDxfFile: the writing side: the points collected by Write go out in name order as POINT entities with a
// TEXT of their name, or as INSERTs of their object type's symbol block carrying the chosen point properties as
// attributes. The file is written beside the target and put in its place only when complete.

#include "stdfile/KxDxfFile.h"

#include "dxf/KxDXFWriter.h"
#include "dxf/KxDXFfile.h"
#include "objects/KxLayer.h"
#include "objects/KxLayers.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "points/KxPointArray.h"
#include "stdfile/KxDxfSaveDecision.h"

#include <dxflib/dl_dxf.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <map>
#include <utility>
#include <vector>
#include <system_error>

namespace
{
/// The block of points whose object type has no symbol.
const QString kDxfFileWritePointBlock = QStringLiteral("PUNKT");
/// Smallest text height written; below it no name goes out.
constexpr double kDxfFileWriteMinHeight = 0.005;

/// One point of the export with what its entities need.
struct DxfFileWritePoint
{
    tagPTITEM item;
    std::string layer;
    std::string block;
    double scale = 1.0;
};

/// A block of the export: the symbol that draws it (null: the point block of its own) under the name the object
/// types give it; the blocks the points insert carry the attribute definitions, those nested in them not.
struct DxfFileWriteBlock
{
    KxSymbol* symbol = nullptr;
    QString name;
    bool withAttributes = false;
};

/// The blocks of the symbols `symbol` inserts, directly or through others, so that every insert finds its block.
void DxfFileWriteNested(KxDXFWriter& writer, const KxSymbol& symbol, std::map<std::string, DxfFileWriteBlock>& blocks)
{
    std::vector<KxSymbol*> nested;
    symbol.GetNestedSymbols(&nested);
    for (KxSymbol* inner : nested)
        if (inner)
            blocks.emplace(writer.BlockName(inner->GetName()), DxfFileWriteBlock{inner, inner->GetName(), false});
}

QString DxfFileWriteTrimmed(const char16_t* name)
{
    return QString::fromUtf16(name, KxStdFile::kNameLength).trimmed();
}

/// The value of attribute row `row` of a point (see KxDxfSaveDecision).
QString DxfFileWriteValue(const tagPTITEM& item, int row, int digits)
{
    switch (row) {
    case 0:
        return DxfFileWriteTrimmed(item.name);
    case 1:
        return QString::number(item.x, 'f', digits);
    case 2:
        return QString::number(item.y, 'f', digits);
    case 3:
        return (item.validity & KxStdFile::kValidHeight) ? QString::number(item.z, 'f', digits) : QString();
    case 4:
        return item.info.pObjType ? item.info.pObjType->GetCode() : QString();
    case 5:
        return item.info.pObjType ? item.info.pObjType->GetShortDesc() : QString();
    case 6:
        return item.info.pObjType ? item.info.pObjType->GetDescription() : QString();
    default:
        return item.info.attributes.split(u'|').value(row - KxDxfSaveDecision::kFixedRows);
    }
}

/// The layer name of `mask` for the layer `name`: the mask's "*" stands for the name; an empty mask keeps it.
std::string DxfFileWriteMasked(const QString& mask, const std::string& name)
{
    if (mask.isEmpty())
        return name;
    return KxDXFWriter::ToDxfText(KxLayer::GetNameFromMask(mask, QString::fromLatin1(name)));
}
/// A POINT on the points' layer and, when the height allows, a TEXT of the name on the names' layer.
void DxfFileWritePointEntities(KxDXFWriter& writer, const KxDxfSaveDecision& save, const DxfFileWritePoint& point)
{
    const tagPTITEM& item = point.item;
    const double z = save.zeroZ ? 0.0 : item.z;
    DL_WriterA& dw = writer.GetWriter();
    writer.GetDxf().writePoint(
        dw, DL_PointData(item.x, item.y, z),
        DL_Attributes(DxfFileWriteMasked(save.layerMasks.value(1), point.layer), 256, -1, "BYLAYER", 1.0));
    if (save.textHeight < kDxfFileWriteMinHeight)
        return;
    writer.GetDxf().writeText(
        dw,
        DL_TextData(item.x, item.y, z, item.x, item.y, z, save.textHeight, 1.0, 0, 0, 0,
                    KxDXFWriter::ToDxfText(DxfFileWriteTrimmed(item.name)), "STANDARD", 0.0),
        DL_Attributes(DxfFileWriteMasked(save.layerMasks.value(0), point.layer), 256, -1, "BYLAYER", 1.0));
}

/// The ATTRIBs of the flagged rows, one below the other beside the insert point.
void DxfFileWriteAttributes(KxDXFWriter& writer, const KxDxfSaveDecision& save, const DxfFileWritePoint& point,
                            double z)
{
    DL_WriterA& dw = writer.GetWriter();
    const bool subclasses = writer.HasHandles() != 0;
    const tagPTITEM& item = point.item;
    const double height = save.attributeTextHeight;
    const double distance = save.fixedDistance ? save.distance : height;
    int line = 0;
    for (int row = 0; row < static_cast<int>(save.attributeFlags.size()); ++row) {
        if (!save.attributeFlags[static_cast<std::size_t>(row)])
            continue;
        dw.entity("ATTRIB");
        if (subclasses)
            dw.subClass("AcDbEntity");
        dw.entityAttributes(
            DL_Attributes(DxfFileWriteMasked(save.layerMasks.value(row), point.layer), 256, -1, "BYLAYER", 1.0));
        if (subclasses)
            dw.subClass("AcDbText");
        dw.dxfReal(10, item.x + distance);
        dw.dxfReal(20, item.y - line * 1.5 * height);
        dw.dxfReal(30, z);
        dw.dxfReal(40, height);
        dw.dxfString(1, KxDXFWriter::ToDxfText(DxfFileWriteValue(item, row, save.digits)));
        if (subclasses)
            dw.subClass("AcDbAttribute");
        dw.dxfString(2, KxDXFWriter::ToDxfText(save.attributeNames.value(row)));
        dw.dxfInt(70, save.visible ? 0 : 1);
        ++line;
    }
}

/// An INSERT of the point's block and, with attribute rows, its ATTRIBs and SEQEND.
void DxfFileWriteInsert(KxDXFWriter& writer, const KxDxfSaveDecision& save, const DxfFileWritePoint& point,
                        bool withAttributes)
{
    DL_WriterA& dw = writer.GetWriter();
    const bool subclasses = writer.HasHandles() != 0;
    const tagPTITEM& item = point.item;
    const double z = save.zeroZ ? 0.0 : item.z;
    const DL_Attributes byLayer(point.layer, 256, -1, "BYLAYER", 1.0);
    dw.entity("INSERT");
    if (subclasses)
        dw.subClass("AcDbEntity");
    dw.entityAttributes(byLayer);
    if (subclasses)
        dw.subClass("AcDbBlockReference");
    if (withAttributes)
        dw.dxfInt(66, 1);
    dw.dxfString(2, point.block);
    dw.dxfReal(10, item.x);
    dw.dxfReal(20, item.y);
    dw.dxfReal(30, z);
    if (point.scale != 1.0) {
        dw.dxfReal(41, point.scale);
        dw.dxfReal(42, point.scale);
        dw.dxfReal(43, point.scale);
    }
    if (!withAttributes)
        return;
    DxfFileWriteAttributes(writer, save, point, z);
    dw.entity("SEQEND");
    if (subclasses)
        dw.subClass("AcDbEntity");
    dw.entityAttributes(byLayer);
}

/// The blocks of the export: a symbol's own block, or the point block with a POINT and the definitions.
void DxfFileWriteBlocks(KxDXFWriter& writer, const std::map<std::string, DxfFileWriteBlock>& blocks,
                        const QString& attDefs)
{
    for (const auto& [block, drawn] : blocks) {
        if (drawn.symbol) {
            drawn.symbol->WriteToDxf(&writer, &drawn.name, drawn.withAttributes ? &attDefs : nullptr);
            continue;
        }
        writer.WriteBlockBegin(block, writer.HasBlockAttributes() ? 2 : 0);
        writer.GetDxf().writePoint(writer.GetWriter(), DL_PointData(0.0, 0.0, 0.0),
                                   DL_Attributes("0", 0, -1, "BYBLOCK", 1.0));
        writer.WriteAttDefs(&attDefs);
        writer.GetDxf().writeEndBlock(writer.GetWriter(), block);
    }
}
} // namespace

int KxDxfFile::WriteExport()
{
    if (!m_save || !m_store)
        return 0;
    const KxDxfSaveDecision& save = *m_save;
    const QFileInfo target(m_path);
    QTemporaryFile temporary(target.absoluteDir().filePath(QStringLiteral("~dxfXXXXXX.tmp")));
    if (!temporary.open())
        return 0;
    const QString temporaryPath = temporary.fileName();
    temporary.close();

    std::vector<DxfFileWritePoint> points;
    std::map<std::string, DxfFileWriteBlock> blocks;
    {
        KxDXFWriter writer(temporaryPath, KxDXFWriter::VersionOfFormat(save.format));
        if (!writer.IsOpen())
            return 0;
        const bool asBlocks = save.exportMode == 1;
        const std::int64_t count = m_store->GetCount();
        points.reserve(static_cast<std::size_t>(count));
        for (std::int64_t position = 0; position < count; ++position) {
            DxfFileWritePoint point;
            m_store->GetPoint(m_store->GetRealIndex(static_cast<std::uint64_t>(position), 0), &point.item);
            const KxObjectType* type = point.item.info.pObjType;
            const KxLayer* layer = type ? type->GetLayer() : nullptr;
            point.layer = writer.LayerName(layer);
            writer.AddLayer(point.layer);
            if (asBlocks) {
                double size = 0.0, rotation = 0.0;
                const QString name = type ? type->GetSymbol(&size, &rotation) : QString();
                KxSymbol* symbol = m_symbols && !name.isEmpty() ? m_symbols->GetSymbol(name, 0) : nullptr;
                point.block = writer.BlockName(symbol ? name : kDxfFileWritePointBlock);
                // The symbols' blocks fill the unit square; the type's size (m) is a tenth of the drawn size.
                point.scale = symbol && size > 0.0 ? size * 10.0 : 1.0;
                if (blocks.emplace(point.block, DxfFileWriteBlock{symbol, name, true}).second && symbol)
                    DxfFileWriteNested(writer, *symbol, blocks);
                // The attributes go on the layers their masks make of the point's layer.
                for (std::size_t row = 0; row < save.attributeFlags.size(); ++row)
                    if (save.attributeFlags[row])
                        writer.AddLayer(DxfFileWriteMasked(save.layerMasks.value(static_cast<qsizetype>(row)), point.layer));
            } else {
                writer.AddLayer(DxfFileWriteMasked(save.layerMasks.value(0), point.layer));
                writer.AddLayer(DxfFileWriteMasked(save.layerMasks.value(1), point.layer));
            }
            points.push_back(std::move(point));
        }
        QStringList tags;
        for (int row = 0; row < static_cast<int>(save.attributeFlags.size()); ++row)
            if (save.attributeFlags[static_cast<std::size_t>(row)])
                tags << save.attributeNames.value(row);
        if (save.layerDefMode == 1 && m_layerTable)
            for (int i = 0; i < m_layerTable->GetLayerCount(1); ++i)
                writer.AddLayer(m_layerTable->GetLayer(i, 1));
        const QString attDefs = tags.join(u'|');
        writer.SetBlockAttributeKinds({asBlocks && !tags.isEmpty() ? 1 : 0});
        std::vector<std::string> blockNames;
        for (const auto& entry : blocks)
            blockNames.push_back(entry.first);
        if (!writer.WriteStart(blockNames, [&]() { DxfFileWriteBlocks(writer, blocks, attDefs); }))
            return 0;
        for (const DxfFileWritePoint& point : points) {
            if (asBlocks)
                DxfFileWriteInsert(writer, save, point, !tags.isEmpty());
            else
                DxfFileWritePointEntities(writer, save, point);
        }
        if (!writer.WriteEnd())
            return 0;
    }
    // The rename replaces the old file in one step; when it fails the old file stays and the temporary one goes.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(temporaryPath).toStdString(), QFile::encodeName(m_path).toStdString(),
                            error);
    if (error)
        return 0;
    temporary.setAutoRemove(false);
    return 1;
}
