/*
 * Turns the entity callbacks of the DXF reader into lines, areas, texts, symbols and images of a
 * drawing. An entity that one record describes in full is drawn inside its callback, while
 * polylines, splines, MTEXT, inserts and hatches stay pending until Convert is called for them.
 * Both paths share the style members filled by TakeStyle, the extrusion and the range, so a style
 * has to be in place before a drawing method runs. Coordinates stay in file units through geometry
 * and range test and are multiplied by the scale factor on the way into the drawing. Images wait
 * longest: they are stored with their layer and placed when linkImage brings the file name.
 */
#include "dxf/KxDxfDrawingImport.h"

#include "app/KxReports.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawDesc.h"
#include "dxf/KxDXFReader.h"
#include "dxf/KxDxfGeometry.h"
#include "dxf/KxDxfParser.h"
#include "dxf/KxDxfStyle.h"
#include "dxf/KxDxfText.h"
#include "objects/KxDataSetTable.h"
#include "objects/KxLayer.h"
#include "objects/KxLineTypes.h"
#include "objects/KxSymbol.h"
#include "objects/KxSymbols.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QRect>

#include <cmath>
#include <memory>

namespace
{
// The order of the placeholders differs between messages, and the arguments of Warn have to follow
// it: 5313 takes the block name and then x and y, 5314 takes x and y and then the name.
const KxDataSetTableString kStringsDxfDrawingImport[] = {
    {5301, "Schraffurumrandung enthält weniger als drei Kanten -> nicht darstellbar"},
    {5302, "Schraffurumrandung definiert eine Aussparung -> nicht darstellbar"},
    {5303, "Schraffurumrandung enthält eine Ellipse -> nicht darstellbar"},
    {5304, "Schraffurumrandung enthält einen Spline -> nicht darstellbar"},
    {5305, "Schraffurfaktor des Musters %s sehr klein -> Faktor wird mit %d multipliziert"},
    {5313, "Der Block %s an der Position x=%.4f y=%.4f hat eine negative Skalierung, die eine Spiegelung in AutoCAD "
           "verursacht. In ORTELA wird der Block ohne Spiegelung übernommen."},
    {5314, "Der Einfügepunkt x=%.4f y=%.4f des Blocks %s liegt außerhalb des Koordinatenbereichs der Zeichnung. "
           "Daher wird der Block nicht als Symbol geladen, sondern in seine Bestandteile zerlegt."},
    {5315, "Die Polylinie %s enthält Bögen und liegt nicht horizontal, sondern in einer Raumebene. Die Bogensegmente "
           "können daher nicht abgebildet werden und werden als Geraden übernommen."},
    {5316, "Die Polylinie stellt ein Netz dar und wird nicht importiert."},
    {5317, "Die Polylinie enthält keine Punkte und wird daher nicht importiert."},
    {5318, "Der Bogen %s liegt nicht horizontal, sondern in einer Raumebene, und kann daher nicht direkt übernommen "
           "werden. Er wird daher durch eine Polylinie angenähert."},
    {5319, "Der Kreis %s liegt nicht horizontal, sondern in einer Raumebene, und kann daher nicht direkt übernommen "
           "werden. Er wird daher durch eine Polylinie angenähert."},
    {5320, "Der Text '%s' enthält Unicode Zeichen, die nicht verarbeitet werden können."},
    {5323, "Der Spline %s von DXF-Datei wird in ORTELA immer als Polylinie über seine Stützpunkte dargestellt."},
    {5321, "Die Bilddatei %s konnte nicht gefunden werden."},
    {5326, "Es wurden %Id Multilinien von DXF eingelesen. Alle Multilinien werden nur als einfache Polylinien "
           "erzeugt."},
    {5328, "Der Block %s ist zu tief verschachtelt oder enthält zu viele Elemente; er wurde nur zum Teil zerlegt."},
};
// These ids have to agree with the numbers in the table above, since Warn loads its text by id
// alone.
constexpr unsigned kDxfDrawingHatchIslandId = 5302;
constexpr unsigned kDxfDrawingHatchFactorId = 5305;
constexpr unsigned kDxfDrawingMirroredId = 5313;
constexpr unsigned kDxfDrawingOutsideId = 5314;
constexpr unsigned kDxfDrawingFlattenedId = 5315;
constexpr unsigned kDxfDrawingTiltedArcId = 5318;
constexpr unsigned kDxfDrawingTiltedCircleId = 5319;
constexpr unsigned kDxfDrawingUnicodeId = 5320;
constexpr unsigned kDxfDrawingSplineId = 5323;
constexpr unsigned kDxfDrawingExplosionCutId = 5328;
constexpr unsigned kDxfDrawingImageMissingId = 5321;
// Degrees per radian, so 1.5707963 becomes 90.
constexpr double kDxfDrawingDegree = 57.2957795;
// In file units: it is compared with the radius before scaling.
constexpr double kDxfDrawingSmallCircle = 0.001;
constexpr int kDxfDrawingPointSymbol = 99;

/// 0xRRGGBB as the file writes colours, turned into the suite's 0x00BBGGRR.
std::uint32_t DxfDrawingSwapRedBlue(std::uint32_t rgb)
{
    // The outer bytes change places, green stays and the top byte is dropped: 0xFF8000 becomes
    // 0x0080FF.
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}
} // namespace

KXW_REGISTER_RESOURCES(KxDxfDrawingImport)
{
    KxRegisterTableStrings(r, kStringsDxfDrawingImport);
}

// The drawing and the reports are held by reference and pointer and must outlive the import. The
// range gets the scale factor as well, because it is handed unscaled coordinates while the clip
// rectangle is in drawing units.
KxDxfDrawingImport::KxDxfDrawingImport(KxDrawBase& drawing, const KxDxfDrawingSettings& settings, KxReports* reports)
    : m_drawing(drawing), m_settings(settings), m_pReports(reports)
{
    m_range.clipActive = settings.clipActive;
    m_range.clip = settings.clip;
    m_range.scaleFactor = settings.scaleFactor;
}

void KxDxfDrawingImport::Finish()
{
    // The order matters: converting the last pending entity can still add to the drawing, so the
    // polyline buffer is closed after it.
    Flush();
    m_drawing.AddNewPolyLine();
}

// ---- Messages -------------------------------------------------------------------------------------------

template <class... A> void KxDxfDrawingImport::Warn(unsigned id, const A&... args)
{
    // Written as text, so that like messages are gathered by the sum report of the run.
    if (m_pReports)
        m_pReports->WriteError(2, QStringLiteral("DxfRead"), kxw::Format(kxw::StringTable::Load(id), args...));
}

// ---- Pending entity -------------------------------------------------------------------------------------

void KxDxfDrawingImport::TakeStyle()
{
    // The style is kept in members because a pending entity is drawn after further records have
    // come in, when the reader's attributes may describe something else. The line type scale is
    // the one known at this moment.
    const KxDxfEntityStyle style =
        KxDxfStyle::TakeEntityStyle(attributes, sectionName, m_ltScale, m_drawing.GetXScale(), 1);
    m_layerName = style.layerName;
    m_lineStyle = style.lineStyle;
    m_lineStyleScale = style.lineStyleScale;
    m_pen = style.pen;
}

// Has a case for the kinds that stay pending after their callback. A further kind of that sort
// needs a case here, or it is dropped without a message.
void KxDxfDrawingImport::Convert(int type)
{
    switch (type) {
    case kDxfPolyline: PolylineToDrawing(); break;
    case kDxfSpline: SplineToDrawing(); break;
    case kDxfMLine: MLineToDrawing(); break;
    case kDxfMText: MTextToDrawing(); break;
    case kDxfInsert: InsertToDrawing(); break;
    case kDxfHatch: HatchToDrawing(); break;
    default: break;
    }
}

// The callbacks append to these lists, so leftovers would join the next insert or hatch.
void KxDxfDrawingImport::ClearEntity()
{
    m_attributes.clear();
    m_hatchEdgeCounts.clear();
    m_hatchEdges.clear();
}

// More than a test: accepted coordinates also widen the extents in the range, so call it for
// geometry that is about to be drawn. An empty path is refused, which lets callers pass on
// whatever the geometry functions return.
bool KxDxfDrawingImport::Accept(const KxDxfPath& path)
{
    return path.Size() > 0 && KxDxfConversion::AcceptCoordinates(path.xs, path.ys, m_range);
}

// Draws in the current style members and expects a path that Accept has passed.
void KxDxfDrawingImport::DrawPath(const KxDxfPath& path, double lineStyleScale)
{
    const double s = m_settings.scaleFactor;
    m_drawing.SetLayer(m_layerName, 0);
    m_drawing.SetLineStyle(m_lineStyle, lineStyleScale);
    m_drawing.SetPen(m_pen);
    // The first point is added with 0 and its followers with 1, which joins them to one line.
    // Bulges are ratios and stay unscaled: with a factor of 10 the point (2, 3) goes to (20, 30),
    // while a half circle keeps its bulge of 1.
    for (std::size_t i = 0; i < path.Size(); ++i)
        m_drawing.AddToLine(path.xs[i] * s, path.ys[i] * s, i == 0 ? 0 : 1, path.zs[i] * s, 0.0, path.bulges[i]);
    // Each entity is a line of its own, also where the next one starts at this one's end.
    m_drawing.AddNewPolyLine();
}

// ---- Tables and header ----------------------------------------------------------------------------------

void KxDxfDrawingImport::addLayer(const DL_LayerData& d)
{
    // Comes before the section test, so that a pending entity is completed even when the layer
    // record itself is ignored.
    Flush();
    if (sectionName == "ENTITIES" || sectionName == "OBJECTS") return;
    QString name = KxDXFReader::DecodeText(d.name).trimmed();
    if (name.isEmpty()) name = QStringLiteral("LAYER0");
    const KxDxfEntityStyle style = KxDxfStyle::TakeEntityStyle(attributes, sectionName, m_ltScale, 0.0, 1);
    auto layer = std::make_unique<KxLayer>(name, 0u);
    layer->SetColor(style.colour);
    layer->SetPriority(m_settings.layerPriority);
    layer->SetWeight(style.weightClass);
    if (KxLineTypes* lineTypes = m_drawing.GetLineTypes()) {
        // A nonzero number selects the line type by number; zero means the name gave none, and the
        // line type is looked up by that name.
        const int number = KxDxfStyle::LineStyleOfName(style.lineTypeName, false);
        layer->SetStyle(number ? lineTypes->GetLineType(number, 0) : lineTypes->GetLineType(style.lineTypeName, 1));
    }
    // Bit 4 locks the layer and bit 1 freezes it, which is shown here as hidden. Flags of 5 give a
    // locked and hidden layer, flags of 4 a locked one that is visible if it is switched on.
    layer->SetLock((d.flags & 4) ? 1 : 0);
    layer->SetVisible(extras.layerOn && !(d.flags & 1) ? 1 : 0);
    layer->SetForPrint(extras.layerPlot != 0 ? 1 : 0);
    // The drawing owns the layer once it has taken it. A refused layer stays with the unique_ptr
    // and is deleted at the end of the method.
    if (m_drawing.AddNewLayer(layer.get())) layer.release();
}

// Zero stands for imperial units. Other values leave the metric default in place, which
// HatchToDrawing passes on to find the pattern factor.
void KxDxfDrawingImport::setVariableInt(const std::string& key, int value, int)
{
    if (QString::fromStdString(key).trimmed().toUpper() == QStringLiteral("$MEASUREMENT") && value == 0)
        m_metric = false;
}

// A value that is not finite is ignored and the previous scale stays, 1.0 at first, since it would
// otherwise reach the line style scale of the entities that follow.
void KxDxfDrawingImport::setVariableDouble(const std::string& key, double value, int)
{
    if (QString::fromStdString(key).trimmed().toUpper() == QStringLiteral("$LTSCALE") && std::isfinite(value))
        m_ltScale = value;
}

// ---- Points, lines and curves ---------------------------------------------------------------------------

void KxDxfDrawingImport::addPoint(const DL_PointData& d)
{
    if (!Begin(kDxfPoint)) return;
    // Zero marks the entity as no longer pending: it is dealt with in this call, and later records
    // that test m_type do not attach to it.
    m_type = 0;
    // The path serves the range test alone; the symbol below is placed from the record's own
    // coordinates.
    KxDxfPath point;
    point.Add(d.x, d.y, d.z, 0.0);
    if (!Accept(point)) return;
    const double s = m_settings.scaleFactor;
    m_drawing.SetLayer(m_layerName, 0);
    m_drawing.SetLineStyle(m_lineStyle, 1.0);
    m_drawing.SetPen(m_pen);
    m_drawing.AddSymbol(kDxfDrawingPointSymbol, d.x * s, d.y * s, 1.0, 0.0, d.z * s);
}

void KxDxfDrawingImport::addLine(const DL_LineData& d)
{
    if (!Begin(kDxfLine)) return;
    m_type = 0;
    KxDxfPath line;
    line.Add(d.x1, d.y1, d.z1, 0.0);
    line.Add(d.x2, d.y2, d.z2, 0.0);
    if (Accept(line)) DrawPath(line, m_lineStyleScale);
}

void KxDxfDrawingImport::addArc(const DL_ArcData& d)
{
    // Degenerate arcs leave before Begin, so the pending entity and its style are untouched. The
    // angles are compared as they stand: 0 to 360 differs by 360 and passes.
    if (std::fabs(d.angle1 - d.angle2) < 1e-6 || std::fabs(d.radius) < 1e-6) return;
    if (!Begin(kDxfArc)) return;
    m_type = 0;
    const KxDxfPath arc = KxDxfGeometry::Arc(d.cx, d.cy, d.cz, d.radius, d.angle1, d.angle2, m_extrusion, false);
    if (!Accept(arc)) return;
    // The name in the message is left empty, so the warnings of all tilted arcs have the same text
    // and can be gathered.
    if (arc.approximated) Warn(kDxfDrawingTiltedArcId, QString());
    DrawPath(arc, 1.0);
}

void KxDxfDrawingImport::addCircle(const DL_CircleData& d)
{
    if (!Begin(kDxfCircle)) return;
    m_type = 0;
    // A circle of radius 0.0005 becomes a point symbol, one of exactly 0.001 is still drawn as a
    // circle. addPoint calls Begin again, this time with the kind kDxfPoint, and does its own
    // range test.
    if (d.radius > 0.0 && d.radius < kDxfDrawingSmallCircle) {
        addPoint(DL_PointData(d.cx, d.cy, d.cz));
        return;
    }
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // radii.
    if (!(d.radius > 0.0)) return;
    const KxDxfPath circle = KxDxfGeometry::Circle(d.cx, d.cy, d.cz, d.radius, m_extrusion);
    if (!Accept(circle)) return;
    if (circle.approximated) Warn(kDxfDrawingTiltedCircleId, QString());
    DrawPath(circle, 1.0);
}

void KxDxfDrawingImport::addEllipse(const DL_EllipseData& d)
{
    if (!Begin(kDxfEllipse)) return;
    m_type = 0;
    const KxDxfPath ellipse =
        KxDxfGeometry::Ellipse(d.cx, d.cy, d.cz, d.mx, d.my, d.mz, d.ratio, d.angle1, d.angle2, m_extrusion);
    if (Accept(ellipse)) DrawPath(ellipse, m_lineStyleScale);
}

void KxDxfDrawingImport::PolylineToDrawing()
{
    if (!PolylineReadable(m_pReports)) return;
    // Bit 64 marks a polyface mesh, whose vertex list holds points and face records and cannot be
    // drawn as one line.
    if (m_flags & 64) {
        // Face by face; a face the range refuses ends the mesh, the faces drawn before it stay.
        std::vector<KxDxfPath> faces;
        KxDxfGeometry::PolyfaceFaces(m_vertices, faces);
        for (const KxDxfPath& face : faces) {
            if (!Accept(face)) return;
            DrawPath(face, m_lineStyleScale);
        }
        return;
    }
    const KxDxfPath path = KxDxfGeometry::Polyline(m_flags, m_vertices, m_extrusion);
    if (!Accept(path)) return;
    DrawPath(path, m_lineStyleScale);
    // Straight segments lose nothing when the polyline lies in a tilted plane, so the warning
    // needs arc vertices as well.
    if (path.flattened && path.arcVertices > 0) Warn(kDxfDrawingFlattenedId, QString());
}

// Joins the control points by straight lines, with bit 1 of the flags marking a closed spline. The
// warning comes after the range test, so a spline that is not drawn is not reported.
void KxDxfDrawingImport::SplineToDrawing()
{
    const KxDxfPath path = KxDxfGeometry::SplinePoints(m_vertices, (m_flags & 1) != 0);
    if (!Accept(path)) return;
    DrawPath(path, m_lineStyleScale);
    Warn(kDxfDrawingSplineId, QString());
}

void KxDxfDrawingImport::MLineToDrawing()
{
    KxDxfPath path;
    for (const KxDxfVertex& v : m_vertices)
        path.Add(v.x, v.y, v.z, 0.0);
    // Bit 2 marks a closed multiline. The first vertex is repeated at the end: three vertices give
    // four points.
    if ((m_flags & 2) && !m_vertices.empty()) path.Add(m_vertices[0].x, m_vertices[0].y, m_vertices[0].z, 0.0);
    if (!Accept(path)) return;
    DrawPath(path, m_lineStyleScale);
    ++m_mlines;
}

void KxDxfDrawingImport::add3dFace(const DL_3dFaceData& d)
{
    if (!Begin(kDxf3dFace)) return;
    m_type = 0;
    const KxDxfPath face = FaceOutline(d);
    if (Accept(face)) DrawPath(face, 1.0);
}

// The outline is tested in file units and then copied scaled, because AddArea takes plain x and y
// arrays. It gets no z values.
void KxDxfDrawingImport::addSolid(const DL_SolidData& d)
{
    if (!Begin(kDxfSolid)) return;
    m_type = 0;
    const KxDxfPath outline = KxDxfGeometry::SolidOutline(d.x, d.y, d.z, m_extrusion);
    if (!Accept(outline)) return;
    const double s = m_settings.scaleFactor;
    std::vector<double> xs, ys;
    for (std::size_t i = 0; i < outline.Size(); ++i) {
        xs.push_back(outline.xs[i] * s);
        ys.push_back(outline.ys[i] * s);
    }
    m_drawing.SetLayer(m_layerName, 0);
    m_drawing.SetLineStyle(m_lineStyle, 1.0);
    m_drawing.SetPen(m_pen);
    m_drawing.AddArea(xs.data(), ys.data(), static_cast<std::int64_t>(xs.size()), m_layerName,
                      QStringLiteral("SOLID"), 1.0, 0.0, 0, -1, 0, nullptr);
}

// ---- Texts ----------------------------------------------------------------------------------------------

void KxDxfDrawingImport::addText(const DL_TextData& d)
{
    if (!Begin(kDxfText)) return;
    m_type = 0;
    TextToDrawing(d);
}

// Serves both TEXT entities and the attributes of inserts. It draws in the style members and with
// the current extrusion, so the caller sets the style first.
void KxDxfDrawingImport::TextToDrawing(const DL_TextData& d)
{
    // The justification decides which of the record's two points places the text: the alignment
    // point or the insertion point.
    bool atAlignmentPoint = false;
    const int alignment = KxDxfConversion::TextAlignment(d.hJustification, d.vJustification, &atAlignmentPoint);
    QString text = KxDXFReader::DecodeText(d.text);
    if (text.isEmpty()) return;
    if (KxDxfConversion::ConvertDxfText(text)) Warn(kDxfDrawingUnicodeId, text);
    // Tested again because the conversion works on the string itself and may leave nothing to
    // draw.
    if (text.isEmpty()) return;
    std::vector<double> xs{atAlignmentPoint ? d.apx : d.ipx};
    std::vector<double> ys{atAlignmentPoint ? d.apy : d.ipy};
    std::vector<double> zs{atAlignmentPoint ? d.apz : d.ipz};
    if (!KxDxfGeometry::IsUp(m_extrusion)) KxDxfConversion::TransformByExtrusion(m_extrusion, xs, ys, zs, false);
    if (!KxDxfConversion::AcceptCoordinates(xs, ys, m_range)) return;
    const double s = m_settings.scaleFactor;
    m_drawing.SetLayer(m_layerName, 0);
    m_drawing.SetLineStyle(m_lineStyle, 1.0);
    m_drawing.SetPen(m_pen);
    // The reading library gives neither the oblique angle nor keeps the text upright otherwise.
    m_drawing.SetFont(KxDxfText::FontStyle(0.0), d.xScaleFactor, KxDxfText::Slant(0.0));
    m_drawing.SetTextAlign(alignment);
    // A missing or negative height counts as 1 file unit, so with a factor of 10 the text is 10
    // high.
    const double height = s * (d.height > 0.0 ? d.height : 1.0);
    m_drawing.AddText(xs[0] * s, ys[0] * s, height, text, d.angle * kDxfDrawingDegree, 0, zs[0] * s, 1, 0);
}

void KxDxfDrawingImport::addMTextChunk(const std::string& text)
{
    m_mtextChunks += text;
}

void KxDxfDrawingImport::addMText(const DL_MTextData& d)
{
    // The chunks arrive before the record that ends them: "AB" and "CD" followed by a record with
    // "E" give "ABCDE".
    const std::string text = m_mtextChunks + d.text;
    // Cleared before Begin can refuse the entity; otherwise the chunks of a skipped MTEXT would
    // lead the text of the next one.
    m_mtextChunks.clear();
    if (!Begin(kDxfMText)) return;
    m_mtext = d;
    m_mtext.text = text;
    // The background is copied now, as the text is drawn later, when the reader's extras may
    // belong to another entity.
    m_mtextFill = extras.backgroundFill;
    const auto colour = static_cast<std::uint32_t>(extras.backgroundColor);
    m_mtextColour = m_mtextFill == 1 ? DxfDrawingSwapRedBlue(colour) : colour;
}

void KxDxfDrawingImport::MTextToDrawing()
{
    const double s = m_settings.scaleFactor;
    double height = s * m_mtext.height;
    // The test follows the scaling, so this substitute is 1 drawing unit, unlike the default in
    // TextToDrawing, which is scaled.
    if (height < 1e-6) height = 1.0;
    // The angle of the record, or the direction of its x axis where only that is given (radians).
    double angle = m_mtext.angle * kDxfDrawingDegree;
    // A direction of (0, 1) gives 90 degrees. With neither an angle nor a direction the text stays
    // horizontal.
    if (m_mtext.angle == 0.0 && (m_mtext.dirx != 0.0 || m_mtext.diry != 0.0))
        angle = std::atan2(m_mtext.diry, m_mtext.dirx) * kDxfDrawingDegree;
    QString text = KxDXFReader::DecodeText(m_mtext.text);
    int lines = 1;
    // Height and width both go in scaled, since they are measured against each other. The call
    // rewrites the text and sets the number of lines, which the placement below needs.
    if (KxDxfText::MTextLines(text, height, s * m_mtext.width, KxDxfConversion::ArialMeasure(), &lines))
        Warn(kDxfDrawingUnicodeId, text);
    if (text.isEmpty()) return;
    // Position and height go in unscaled here, so that the result can be tested against the range
    // before AddText gets it multiplied by the scale.
    const KxDxfTextPlacement at =
        KxDxfText::MTextPlacement(m_mtext.attachmentPoint, m_mtext.ipx, m_mtext.ipy, m_mtext.height, angle, lines);
    if (!KxDxfConversion::AcceptCoordinates({at.x}, {at.y}, m_range)) return;
    m_drawing.SetLayer(m_layerName, 0);
    m_drawing.SetLineStyle(m_lineStyle, 1.0);
    m_drawing.SetPen(m_pen);
    m_drawing.SetFont(0, 1.0, 90.0);
    m_drawing.SetTextAlign(at.alignment);
    const int background = KxDxfText::DrawingBackgroundMode(m_mtextFill);
    // The colour is handed over for fill values other than 0 and 3; for those two AddText gets
    // null.
    const bool ownColour = m_mtextFill != 0 && m_mtextFill != 3;
    m_drawing.AddText(at.x * s, at.y * s, height, text, angle, 0, m_mtext.ipz * s, background, 0, nullptr, nullptr,
                      nullptr, nullptr, ownColour ? &m_mtextColour : nullptr);
}

// ---- Inserts --------------------------------------------------------------------------------------------

void KxDxfDrawingImport::addAttribute(const DL_AttributeData& d)
{
    // An attribute does not call Begin, so the insert stays pending and keeps its style members;
    // the attribute's own style is stored beside its text.
    if (m_type != kDxfInsert) return;
    const KxDxfEntityStyle style =
        KxDxfStyle::TakeEntityStyle(attributes, sectionName, m_ltScale, m_drawing.GetXScale(), 1);
    m_attributes.push_back({{KxDXFReader::DecodeText(d.tag), KxDXFReader::DecodeText(d.text), extras.attributeFlags},
                            d, style.layerName, style.lineStyle, style.lineStyleScale, style.pen});
}

void KxDxfDrawingImport::InsertToDrawing()
{
    const QString block = KxDXFReader::DecodeText(m_insert.name).trimmed();
    if (block.isEmpty() || IsUnusableBlock(m_insert.name)) return;
    std::vector<double> xs{m_insert.ipx}, ys{m_insert.ipy}, zs{m_insert.ipz};
    double angle = m_insert.angle;
    // Position and angle have to be transformed together, or the symbol would sit in the right
    // place with the wrong rotation.
    if (!KxDxfGeometry::IsUp(m_extrusion)) {
        KxDxfConversion::TransformByExtrusion(m_extrusion, xs, ys, zs, false);
        angle = KxDxfConversion::AngleByExtrusion(m_extrusion, angle, false);
    }
    if (!KxDxfConversion::AcceptCoordinates(xs, ys, m_range)) return;
    const QString symbolName = KxSymbol::MakeDxfName(m_settings.namePrefix + block);
    if (m_insert.sx < 0.0 || m_insert.sy < 0.0) Warn(kDxfDrawingMirroredId, block, m_insert.ipx, m_insert.ipy);

    std::vector<KxDxfAttribute> values;
    for (const Attribute& a : m_attributes)
        values.push_back(a.value);
    // Gets the z value after the extrusion transform, still in file units; the height it returns
    // is scaled when the symbol is added.
    const KxDxfInsertValues taken = KxDxfInsert::DrawingValues(m_settings.attributeNames, values, block, zs[0]);
    if (m_settings.attributeTexts) {
        // Each visible attribute as a text in the attribute's own style; the insert's style comes back after.
        const QString layer = m_layerName;
        const int lineStyle = m_lineStyle;
        const double lineStyleScale = m_lineStyleScale;
        const std::uint32_t pen = m_pen;
        for (const Attribute& a : m_attributes) {
            // Bit 1 marks an invisible attribute.
            if (a.value.flags & 1) continue;
            // TextToDrawing has no style parameters, so the attribute's style is put into the
            // members for the call.
            m_layerName = a.layer;
            m_lineStyle = a.lineStyle;
            m_lineStyleScale = a.lineStyleScale;
            m_pen = a.pen;
            TextToDrawing(a.text);
        }
        // Without this the symbol or the exploded items below would take the layer and pen of the
        // last attribute.
        m_layerName = layer;
        m_lineStyle = lineStyle;
        m_lineStyleScale = lineStyleScale;
        m_pen = pen;
    }

    const double s = m_settings.scaleFactor;
    const double scale = KxDxfInsert::SymbolScale(m_insert.sx);
    bool explode = m_settings.keepLayers != 0;
    // The clip rectangle is in drawing units, hence the scaled position. The test is skipped when
    // the insert is exploded anyway, so no warning appears then.
    if (!explode && KxDxfInsert::OutsideRange(m_settings.clip, xs[0] * s, ys[0] * s)) {
        Warn(kDxfDrawingOutsideId, m_insert.ipx, m_insert.ipy, block);
        explode = true;
    }
    if (explode) {
        ExplodeInsert(symbolName, xs[0] * s, ys[0] * s, zs[0] * s, scale * s, angle);
        return;
    }
    m_drawing.SetLayer(m_layerName, 0);
    m_drawing.SetLineStyle(m_lineStyle, 1.0);
    m_drawing.SetPen(m_pen);
    m_drawing.AddSymbol(symbolName, xs[0] * s, ys[0] * s, scale * s, angle, taken.height * s, &taken.name,
                        &taken.description);
}

// Position and scale come in already in drawing units. A temporary symbol element is built as
// input for the explosion and is not itself added to the drawing.
void KxDxfDrawingImport::ExplodeInsert(const QString& symbolName, double x, double y, double z, double scale,
                                       double angle)
{
    KxSymbols* symbols = m_drawing.GetSymbols();
    if (!symbols) return;
    tagDRAWDESC* placed = KxDrawBase::AllocElement(kDrawSymbol, 0);
    if (!placed) return;
    placed->pResource = symbols->GetSymbol(symbolName, 1);
    placed->pLayer = m_drawing.SetLayer(m_layerName, 0);
    placed->dwPen = m_pen;
    double* values = KxDrawDesc::Slots(placed);
    // The slots are read by position, so the order x, y, z, scale, angle must be kept.
    values[0] = x;
    values[1] = y;
    values[2] = z;
    values[3] = scale;
    values[4] = angle;
    std::vector<tagDRAWDESC*> items;
    const bool complete = KxDxfInsert::ExplodeSymbolElement(placed, items);
    KxDrawBase::FreeElement(placed);
    // Closes a polyline still in the buffer before finished elements are added.
    m_drawing.AddNewPolyLine();
    for (tagDRAWDESC* item : items)
        m_drawing.AddElement(item, 0);
    // An explosion that was cut short still leaves the items found so far in the drawing; the
    // warning tells that some are missing.
    if (!complete) Warn(kDxfDrawingExplosionCutId, symbolName);
}

// ---- Hatches --------------------------------------------------------------------------------------------

void KxDxfDrawingImport::addHatch(const DL_HatchData& d)
{
    if (!Begin(kDxfHatch)) return;
    m_hatch = d;
}

void KxDxfDrawingImport::addHatchLoop(const DL_HatchLoopData& d)
{
    // The edges of all loops go into one flat list, and these counts divide it: counts of 4 and 3
    // with seven edges mean that the last three belong to the second loop.
    if (m_type == kDxfHatch) m_hatchEdgeCounts.push_back(d.numEdges);
}

void KxDxfDrawingImport::addHatchEdge(const DL_HatchEdgeData& d)
{
    if (m_type == kDxfHatch) m_hatchEdges.push_back(KxDxfHatch::EdgeOfRecord(d));
}

void KxDxfDrawingImport::HatchToDrawing()
{
    const QString pattern = KxDxfHatch::PatternName(m_hatch.solid, KxDXFReader::DecodeText(m_hatch.pattern));
    int doublings = 0;
    const double factor = KxDxfHatch::PatternFactor(m_hatch.solid, m_hatch.scale, m_metric, &doublings);
    // The message names the multiplier and not the number of doublings: 3 doublings are reported
    // as 8.
    if (doublings > 0) Warn(kDxfDrawingHatchFactorId, pattern, static_cast<int>(std::lround(std::ldexp(1.0, doublings))));
    const double s = m_settings.scaleFactor;
    // Each usable boundary becomes an area of its own. One that is skipped or refused does not
    // stop the others, unlike the faces of a mesh in PolylineToDrawing.
    for (const KxDxfHatchBoundary& loop :
         KxDxfHatch::Boundaries(m_hatchEdgeCounts, m_hatchEdges, m_elevation, m_extrusion)) {
        // The boundary carries the id of the message that explains why it cannot be drawn; zero
        // means it has none.
        if (loop.message != 0) {
            Warn(loop.message);
            continue;
        }
        if (loop.island) {
            Warn(kDxfDrawingHatchIslandId);
            continue;
        }
        if (!Accept(loop.path)) continue;
        std::vector<double> xs, ys;
        for (std::size_t i = 0; i < loop.path.Size(); ++i) {
            xs.push_back(loop.path.xs[i] * s);
            ys.push_back(loop.path.ys[i] * s);
        }
        m_drawing.SetLayer(m_layerName, 0);
        m_drawing.SetLineStyle(0, 1.0);
        m_drawing.SetPen(m_pen);
        m_drawing.AddArea(xs.data(), ys.data(), static_cast<std::int64_t>(xs.size()), m_layerName, pattern,
                          factor * s, m_hatch.angle, 0, -1, 0, loop.path.bulges.data());
    }
}

// ---- Images ---------------------------------------------------------------------------------------------

void KxDxfDrawingImport::addImage(const DL_ImageData& d)
{
    if (!Begin(kDxfImage)) return;
    m_type = 0;
    // The layer is stored with the image because later entities overwrite m_layerName before the
    // definition arrives.
    m_images.emplace_back(d, m_layerName);
}

void KxDxfDrawingImport::linkImage(const DL_ImageDefData& d)
{
    Flush();
    // Resolved once before the loop, so a missing file is reported once per definition, however
    // many images refer to it.
    const QString file = ImageFile(d.file);
    for (const auto& [image, layer] : m_images)
        if (image.ref == d.ref) ImageToDrawing(image, layer, file);
}

QString KxDxfDrawingImport::ImageFile(const std::string& name)
{
    // A name without folder or drive lies beside the DXF file; a name that is not there is looked for there too.
    const QString stored = KxDXFReader::DecodeText(name);
    // A forward slash does not count here: "img/a.png" is taken relative to the folder of the DXF
    // file, while "C:\img\a.png" is tried as it stands.
    QString file = stored.contains(u'\\') || stored.contains(u':') ? stored : QDir(m_folder).filePath(stored);
    if (!QFileInfo(file).isFile()) {
        // Splits at both kinds of slash, so "C:\img\a.png" is looked for as "a.png" beside the DXF
        // file. If that fails too, this last path is still returned and the image is placed with
        // it.
        const QString base = stored.section(QRegularExpression(QStringLiteral("[\\\\/]")), -1);
        file = QDir(m_folder).filePath(base);
        if (!QFileInfo(file).isFile()) Warn(kDxfDrawingImageMissingId, stored);
    }
    return file;
}

void KxDxfDrawingImport::ImageToDrawing(const DL_ImageData& image, const QString& layer, const QString& file)
{
    // The pixel size is the length of the u vector, the rotation its direction; the corners go round from the
    // insertion point (the lower left corner).
    const double m = std::hypot(image.ux, image.uy);
    // With u = (0, 0.5), 200 by 100 pixels and the insertion point at (0, 0), the pixel size is
    // 0.5 and the angle 90 degrees. The sides are 100 and 50, and the corners (0, 0), (0, 100),
    // (-50, 100) and (-50, 0).
    const double angle = m > 0.0 ? std::atan2(image.uy, image.ux) : 0.0;
    const double c = std::cos(angle);
    const double sn = std::sin(angle);
    const double w = image.width * m;
    const double h = image.height * m;
    const double local[4][2] = {{0.0, 0.0}, {w, 0.0}, {w, h}, {0.0, h}};
    std::vector<double> xs, ys;
    for (const auto& corner : local) {
        xs.push_back(image.ipx + corner[0] * c - corner[1] * sn);
        ys.push_back(image.ipy + corner[0] * sn + corner[1] * c);
    }
    if (!KxDxfConversion::AcceptCoordinates(xs, ys, m_range)) return;
    const double s = m_settings.scaleFactor;
    double degrees = angle * kDxfDrawingDegree;
    // atan2 gives -180 to 180 degrees; -90 becomes 270.
    if (degrees < 0.0) degrees += 360.0;
    const QRect pixels(0, 0, image.width, image.height);
    m_drawing.SetLayer(layer, 0);
    // The image is placed by its upper left corner, the fourth in the list. SetImageAttributes
    // names no image, so it follows directly and only on success; a fade of 50 gives 0.5, no fade
    // gives 1.
    if (m_drawing.AddImage(xs[3] * s, ys[3] * s, m * s, degrees, file, 0, 0, nullptr, nullptr, &pixels))
        m_drawing.SetImageAttributes((100.0 - image.fade) / 100.0);
}
