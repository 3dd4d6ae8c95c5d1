/*
 * Exports a model in one run: Save opens a writer on a temporary file, declares the four layers,
 * has WriteFaces turn the line table into triangles and WriteChains turn line chains into
 * polylines, then moves the finished file to the target path. The order of the names in
 * kLayerNamesText ties the parts together: faces take entry 0, and a chain takes the entry one
 * past its kind. The polylines need the model's point array, so a model without one gets faces
 * only.
 */
#include "model/KxDtmDxfExport.h"

#include "dxf/KxDXFWriter.h"
#include "model/KxDtmBase.h"
#include "model/KxDtmFileTexts.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxTrace.h"
#include "points/KxPointArray.h"
#include "utilities/KxFeedback.h"

#include <QFile>

#include <dxflib/dl_dxf.h>

namespace kxdtmdxfexport
{
const QString kModule = QStringLiteral("DtmBase");
/// The flag of a 3D polyline.
constexpr int kPolyline3d = 8;
/// The text of string 16120; the names are those other programs look for, so they are written as they stand.
const char16_t* const kLayerNamesText = u"DGM_DREIECKE|DGM_AUSSENGRENZEN|DGM_AUSSPARUNGEN|DGM_BRUCHKANTEN";

// Publishes the names under their string number. DxfExportLayers splits the same constant and does
// not ask the registry, so the layers written follow the constant.
void RegisterStringsDtmDxfExport(kxw::ResourceRegistry& registry)
{
    registry.AddString(QStringLiteral(KXW_MODULE_NAME), KxDtmDxfExport::kLayerNames,
                       QString::fromUtf16(kLayerNamesText));
}

/// The four layer names: triangles, outer borders, holes, breaklines.
QStringList DxfExportLayers()
{
    return QString::fromUtf16(kLayerNamesText).split(u'|');
}

DL_Attributes DxfExportAttributes(const QString& layer)
{
    // Colour 256 is BYLAYER in DXF; together with the line type it leaves the look of an entity to
    // its layer.
    return DL_Attributes(KxDXFWriter::ToDxfText(layer), 256, -1, "BYLAYER", 1.0);
}

void WriteFaces(KxDtmBase& model, KxDXFWriter& writer, const QString& layer)
{
    std::int64_t count = 0;
    const std::int64_t* table = model.GetLineTable(&count);
    std::int64_t triangle = 0;
    for (std::int64_t r = 0; r < count; ++r) {
        const std::int64_t* row = table + 5 * r;
        for (int side = 2; side < 4; ++side) {
            const std::int64_t u = row[side];
            if (u <= row[1] || model.IsInvisibleTriangle(row[0], row[1], u) != 0)
                continue;
            double x[3], y[3], z[3];
            const std::int64_t corners[3] = {row[0], row[1], u};
            // Numbers in the line table count from 1, GetPoint counts from 0.
            for (int k = 0; k < 3; ++k)
                model.GetPoint(corners[k] - 1, &x[k], &y[k], &z[k], nullptr, nullptr);
            kxw::Trace(QStringLiteral("KxDtmBase.SaveToDxf: TriNo=%Id l1-l3=%Id %Id %Id"), ++triangle, corners[0], corners[1], corners[2]);
            // A 3DFACE has four corners; repeating the third marks a triangle, which KxDtmDxfFile
            // reads back as one triangle and not two.
            const DL_3dFaceData face(x[0], y[0], z[0], x[1], y[1], z[1], x[2], y[2], z[2], x[2], y[2], z[2]);
            writer.GetDxf().write3dFace(writer.GetWriter(), face, DxfExportAttributes(layer));
        }
    }
}

void WriteChains(KxDtmBase& model, KxDXFWriter& writer, const QStringList& layers, KxFeedback& feedback)
{
    kxw::Trace(QStringLiteral("KxDtmBase.SaveToDxf: Prepare DTM lines"));
    KxDtmLineChains chains;
    if (!model.BuildLineChains(chains, feedback, 0.0, 0.0))
        return;
    const auto n = static_cast<std::int64_t>(chains.ends.size());
    kxw::Trace(QStringLiteral("KxDtmBase.SaveToDxf: %Id DTM lines prepared"), n);
    KxPointArray* store = model.GetPointArray();
    for (std::int64_t chain = 0; chain < n; ++chain) {
        std::vector<std::int64_t> points;
        int kind = KxDtmBase::kOtherKind;
        if (!model.GetChainPoints(chain, chains, points, &kind) || kind < KxDtmBase::kBorderKind ||
            kind > KxDtmBase::kBreakLineKind || points.size() < 2)
            continue;
        // A ring arrives with its first point repeated at the end. The repeat is dropped and flag
        // bit 1 closes the polyline instead: 5, 8, 9, 5 becomes three vertices with flags 8 + 1 =
        // 9.
        const bool closed = points.size() > 2 && points.front() == points.back();
        if (closed)
            points.pop_back();
        const DL_Attributes attributes = DxfExportAttributes(layers.value(kind + 1));
        writer.GetDxf().writePolyline(writer.GetWriter(),
                                      DL_PolylineData(static_cast<int>(points.size()), 0, 0,
                                                      kPolyline3d | (closed ? 1 : 0)),
                                      attributes);
        for (const std::int64_t index : points) {
            double x = 0, y = 0, z = 0;
            // Chain points are already positions in the store, so nothing is subtracted here,
            // unlike in WriteFaces.
            store->GetPoint(index, &x, &y, &z);
            writer.GetDxf().writeVertex(writer.GetWriter(), DL_VertexData(x, y, z, 0.0));
        }
        writer.GetDxf().writePolylineEnd(writer.GetWriter());
    }
}
} // namespace kxdtmdxfexport

KXW_REGISTER_RESOURCES(KxDtmDxfExport)
{
    kxdtmdxfexport::RegisterStringsDtmDxfExport(r);
}

int KxDtmDxfExport::Save(KxDtmBase& model, const QString& path, KxFeedback& feedback)
{
    using namespace kxdtmdxfexport;
    const QStringList layers = DxfExportLayers();
    const QString temporary = path + QStringLiteral(".tmp");
    {
        // The writer lives in this block only, so it is gone before the file is renamed below.
        KxDXFWriter writer(temporary, KxDXFWriter::kR12);
        for (const QString& layer : layers)
            writer.AddLayer(KxDXFWriter::ToDxfText(layer));
        if (!writer.WriteStart()) {
            feedback.Note(kModule, kxdtmfiles::Text(29604).arg(path));
            return 0;
        }
        WriteFaces(model, writer, layers.value(0));
        if (model.GetPointArray())
            WriteChains(model, writer, layers, feedback);
        writer.WriteEnd();
    }
    // QFile::rename does not overwrite, so the old file must go first. The result needs no test: a
    // target that stays makes the rename fail.
    QFile::remove(path);
    if (!QFile::rename(temporary, path)) {
        QFile::remove(temporary);
        feedback.Note(kModule, kxdtmfiles::Text(29604).arg(path));
        return 0;
    }
    return 1;
}
