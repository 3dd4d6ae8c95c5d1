// KxDrawOkstraExchange: the OKSTRA import (plan objects drawn through the drawing state, kind by kind) and
// export (the element list walked once per kind, each element written by the mapping of its layer, else of its
// layer and resource).

#include "okstra/KxDrawOkstraExchange.h"

#include "app/KxCoreServices.h"
#include "drawing/KxDrawBase.h"
#include "drawing/KxDrawResources.h"
#include "drawing/KxDrawTexts.h"
#include "objects/KxLayer.h"
#include "objects/KxObjectTypes.h"
#include "objects/KxPatterns.h"
#include "okstra/KxOkstraFile.h"
#include "okstra/OklabiAusnahme.h"
#include "platform/KxResourceRegistry.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"

#include <array>
#include <exception>

namespace
{
constexpr unsigned kOkstraVonLayerId = 6956;
constexpr unsigned kOkstraVonLayerTypeId = 5207;
constexpr unsigned kOkstraSavingId = 5208;
constexpr unsigned kOkstraTreeNameMaskId = 5209;
constexpr unsigned kOkstraTreeCodeId = 5210;
constexpr unsigned kOkstraLibraryFailedId = 8002;
constexpr unsigned kOkstraWriteFailedId = 8004;
constexpr unsigned kOkstraPicture = 1090;
/// Attribute slots that the tree object type needs.
constexpr int kOkstraTreeSlots = 20;
// Degrees per radian, 180 / pi: the drawing holds angles in degrees and the export divides by
// this, so 90 becomes about 1.5708.
constexpr double kOkstraDegreesPerRadian = 57.2957795;

// The placeholders are filled in the order of the arguments in Export: the exception's text first
// and, in the second message, the file path after it.
const kxw::ResourceRegistry::StringEntry kStringsDrawOkstraExchange[] = {
    {5208, "Speichere OKSTRA"},
    {5209, "BAUM_****#"},
    {5210, "OKSTRA_BAUM"},
    {6956, "Von Layer"},
    {8002, "Ausnahme in der Oklabi: %s\n\nDas Schreiben wird abgebrochen."},
    {8004, "Ausnahme in KxOkstraFile: %s\n\nDas Schreiben auf Datei %s wird abgebrochen."},
};

void RegisterStringsDrawOkstraExchange(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    registry.AddStrings(module, kStringsDrawOkstraExchange);
}

/// The attributes of the tree object type, in their order.
const std::array<const char*, 19> kOkstraTreeAttributes = {
    "Lage",
    "Baumgattung",
    "Baumart",
    "Stammumfang",
    "Stammdurchmesser",
    "Kronendurchmesser",
    "Wurzelhalsdurchmesser",
    "Stammhoehe",
    "Baumhoehe",
    "Baumscheibe",
    "Pflanzjahr",
    "gefaellt",
    "Datum_der_Faellung",
    "letzte_Baumschau",
    "Schiefstand",
    "Zustandsbeurteilung",
    "Lagebeschreibung",
    "Bestandstatus",
    "Schutzstatus",
};

/// The fields of the enabled mapping of the key; empty when the key is missing or disabled.
QStringList OkstraEnabledFields(const KxOkstraCodeMap& table, const QString& key)
{
    const auto found = table.find(key);
    // The second member of the entry is its enabled switch, the first its text. An enabled entry
    // with an empty text gives one empty field and not an empty list, so callers that test
    // isEmpty() still treat it as a mapping.
    if (found == table.end() || !found->second.second) return {};
    return found->second.first.split(u'|');
}

/// The fields of the first entry when it is enabled.
QStringList OkstraFirstFields(const KxOkstraCodeMap& table)
{
    // Used for trees and slopes, which have one mapping for the whole kind. If the first entry is
    // disabled, later ones are not tried.
    if (table.empty() || !table.begin()->second.second) return {};
    return table.begin()->second.first.split(u'|');
}

// A mapping with too few fields is allowed: value() gives an empty text for an index past the end.
QString OkstraField(const QStringList& fields, int index)
{
    return fields.value(index).trimmed();
}

double OkstraNumber(const QStringList& fields, int index)
{
    return GetDouble(OkstraField(fields, index), 0, 0, 1);
}

std::uint32_t OkstraPenWord(const QStringList& fields, int index)
{
    return static_cast<std::uint32_t>(GetInt(OkstraField(fields, index)));
}

// Elements without a height are drawn at 0 and not at the marker value. The marker is compared
// exactly because it is a fixed constant and not a computed number.
double OkstraZ(double z)
{
    return z == kOkstraMissing ? 0.0 : z;
}

// Position means x and y; a missing height is no reason to skip an element, as OkstraZ replaces
// it.
bool OkstraHasPosition(double x, double y)
{
    return x != kOkstraMissing && y != kOkstraMissing;
}

/// The enabled mapping text of the element: by its layer name, and when that key is missing by the layer name,
/// "|" and the resource name. Null when nothing is to be written.
const QString* OkstraExportMapping(const KxOkstraCodeMap& table, const QString& layer, const QString& resource)
{
    // The second lookup depends on the first key being absent, not on its being disabled: a
    // disabled entry "Wege" stops the export of that layer even if "Wege|Linie" is enabled. The
    // result points into the table, so the table must stay unchanged while it is used.
    auto found = table.find(layer);
    if (found == table.end()) found = table.find(layer + u'|' + resource);
    if (found == table.end() || !found->second.second) return nullptr;
    return &found->second.first;
}

// An element without a layer gets an empty name, so its second key in OkstraExportMapping is "|"
// and the resource name.
QString OkstraLayerName(const tagDRAWDESC* e)
{
    return e->pLayer ? e->pLayer->GetName() : QString();
}

std::vector<tagPOLYVERTEX> OkstraRealVertices(const tagDRAWDESC* e)
{
    std::vector<tagPOLYVERTEX> vertices;
    KxDrawBase::GetVerticesOfPolyline(e, vertices, 1);
    return vertices;
}

/// The real vertices of border line 1 or 2 of a slope.
std::vector<tagPOLYVERTEX> OkstraSlopeBorder(const tagDRAWDESC* slope, int which)
{
    // The border is an element of its own that has to be freed here; its vertices are copied out
    // first. A slope without this border gives an empty vector.
    tagDRAWDESC* border = KxDrawBase::GetSlopeLine(slope, which);
    std::vector<tagPOLYVERTEX> vertices;
    if (border) vertices = OkstraRealVertices(border);
    KxDrawBase::FreeElement(border);
    return vertices;
}

/// The object information of an exported tree: the type of the code (created when missing) and the values.
tag_OBJINFO OkstraTreeInfo(const QStringList& parts, KxObjectTypes* types)
{
    tag_OBJINFO info;
    // The parts are name, code and values: "B1|OKSTRA_BAUM|x|y" gives the type of OKSTRA_BAUM and
    // the attributes "x|y". A text without a bar has no code, so the type is not set and the
    // attributes are empty.
    if (types && parts.size() > 1) info.pObjType = types->GetObjectType(parts.at(1), 1, 1);
    info.attributes = parts.mid(2).join(u'|');
    return info;
}
} // namespace

KXW_REGISTER_RESOURCES(KxDrawOkstraExchange)
{
    RegisterStringsDrawOkstraExchange(r);
}

// ---- Import ----------------------------------------------------------------------------------------------------

std::int64_t KxDrawOkstraExchange::Import(KxOkstraFile& file, const KxOkstraImportTables& tables)
{
    // The file loads its data once, then the six kinds are fetched before anything is drawn.
    // Points, lines, areas and trees are drawn with their own tables, as are texts and slopes. The
    // sum counts drawn elements, except that slopes add 1 for the whole kind.
    KxOkstraPlanData plan;
    file.PlanLoadData();
    file.PlanGetPoints(plan.points);
    file.PlanGetLines(plan.lines);
    file.PlanGetAreas(plan.areas);
    file.PlanGetTexts(plan.texts);
    file.PlanGetTrees(plan.trees);
    file.PlanGetSlopes(plan.slopes);
    std::int64_t drawn = ImportPoints(plan.points, tables.points);
    drawn += ImportLines(plan.lines, tables.lines, false);
    drawn += ImportLines(plan.areas, tables.areas, true);
    drawn += ImportTexts(plan.texts, tables.texts);
    drawn += ImportTrees(plan.trees, tables.trees);
    drawn += ImportSlopes(plan.slopes, tables.slopes);
    return drawn;
}

// The mapping's fields are layer, symbol, pen, size and rotation, in this order. Points without an
// enabled mapping or without a position are skipped and not counted.
std::int64_t KxDrawOkstraExchange::ImportPoints(const std::vector<OK_PLANPOINT>& points, const KxOkstraCodeMap& table)
{
    std::int64_t drawn = 0;
    for (const OK_PLANPOINT& point : points) {
        const QStringList fields = OkstraEnabledFields(table, point.key);
        if (fields.isEmpty() || !OkstraHasPosition(point.x, point.y)) continue;
        // The mapping's size is the fallback for a point without one. A size that is not absolute
        // is converted with the scale: 0.02 at an x scale of 0.5 gives 0.02 * 0.5 * 100 = 1.
        // WritePoints does the reverse.
        double size = OkstraNumber(fields, 3);
        if (point.size != kOkstraMissing)
            size = point.absoluteSize ? point.size : point.size * m_draw.GetXScale() * 100.0;
        const double rotation = point.rotation != kOkstraMissing ? point.rotation : OkstraNumber(fields, 4);
        // Layer and pen belong to the drawing state and are not arguments of AddSymbol, so they
        // must be set before it for every point.
        m_draw.SetLayer(OkstraField(fields, 0), KxDrawBase::kLayerDefault);
        m_draw.SetPen(OkstraPenWord(fields, 2));
        m_draw.AddSymbol(OkstraField(fields, 1), point.x, point.y, size, rotation, OkstraZ(point.z), &point.name,
                         nullptr);
        ++drawn;
    }
    return drawn;
}

// Puts layer, line type, pen and weight of a mapping (fields 0 to 3) into the drawing state.
// Lines, areas and slopes share it; their further fields start at 4.
void KxDrawOkstraExchange::SetLineState(const QStringList& fields)
{
    // The text "Von Layer" is no line type's name but stands for the layer's own line type, which
    // the state expresses by a null pointer.
    const QString lineType = OkstraField(fields, 1);
    if (lineType == kxdraw::Text(kOkstraVonLayerId))
        m_draw.SetLineStyle(static_cast<KxLineType*>(nullptr), 1.0);
    else
        m_draw.SetLineStyle(lineType, 1.0);
    m_draw.SetLayer(OkstraField(fields, 0), KxDrawBase::kLayerDefault);
    // Read after SetLayer, so that a pen without a colour of its own gets the colour of the
    // mapping's layer and not that of the element before.
    const KxLayer* layer = m_draw.GetCurrentLayer();
    QString label;
    const int weight = KxLayer::GetBestWeight(OkstraField(fields, 3), label, true);
    const std::uint32_t pen = OkstraPenWord(fields, 2);
    const std::uint32_t layerColour = layer ? layer->GetColor() : 0;
    // Weights from 1 on are passed one lower, and 0 is passed as 0 with the following flag set:
    // weight 3 gives 2 and false, weight 0 gives 0 and true.
    m_draw.SetPen(KxLayer::ComposeWeightColor(KxLayer::GetRgbColor(pen, layerColour), !KxLayer::HasRgbColor(pen),
                                              weight > 0 ? weight - 1 : 0, weight == 0, 1));
}

// Fields 4 to 6 are the pattern's name and its two numbers. SetPattern is called even when no
// pattern was found, since the state would otherwise keep the pattern of the area before.
void KxDrawOkstraExchange::SetAreaPattern(const QStringList& fields)
{
    KxPatterns* patterns = m_draw.Services().GetPatterns();
    KxPattern* pattern = patterns ? patterns->GetPattern(OkstraField(fields, 4), 0, -1) : nullptr;
    m_draw.SetPattern(pattern, OkstraNumber(fields, 5), OkstraNumber(fields, 6), 1);
}

// The first vertex goes in with 0 and starts a new line, the others with 1 and continue it.
// Missing heights become 0, and each vertex brings its own bulge.
void KxDrawOkstraExchange::DrawVertices(const std::vector<tagPOLYVERTEX>& vertices)
{
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const tagPOLYVERTEX& v = vertices[i];
        m_draw.AddToLine(v.x, v.y, i == 0 ? 0 : 1, OkstraZ(v.z), 0.0, v.bulge, nullptr, nullptr);
    }
}

// Areas take the same way as lines and differ by the pattern, which must be in the state before
// the vertices are added.
std::int64_t KxDrawOkstraExchange::ImportLines(const std::vector<OK_PLANLINE>& lines, const KxOkstraCodeMap& table,
                                               bool areas)
{
    std::int64_t drawn = 0;
    for (const OK_PLANLINE& line : lines) {
        const QStringList fields = OkstraEnabledFields(table, line.key);
        if (fields.isEmpty()) continue;
        SetLineState(fields);
        if (areas) SetAreaPattern(fields);
        DrawVertices(line.vertices);
        ++drawn;
    }
    return drawn;
}

// The mapping's fields are layer, font number, pen and height. As with points, a text without an
// enabled mapping or a position is skipped.
std::int64_t KxDrawOkstraExchange::ImportTexts(const std::vector<OK_PLANTEXT>& texts, const KxOkstraCodeMap& table)
{
    std::int64_t drawn = 0;
    for (const OK_PLANTEXT& text : texts) {
        const QStringList fields = OkstraEnabledFields(table, text.key);
        if (fields.isEmpty() || !OkstraHasPosition(text.x, text.y)) continue;
        m_draw.SetLayer(OkstraField(fields, 0), KxDrawBase::kLayerDefault);
        m_draw.SetFont(static_cast<int>(GetInt(OkstraField(fields, 1))), 1.0, 90.0);
        // A text's own colour goes before the mapping's pen and is marked as such by kPenOwnColor;
        // colour 0 counts as none.
        m_draw.SetPen(text.colour != 0 ? text.colour | kPenOwnColor : OkstraPenWord(fields, 2));
        // Both alignments share one number: horizontal 2 and vertical 1 give 12, which WriteTexts
        // takes apart again with % 10 and / 10.
        m_draw.SetTextAlign(text.horizontalAlignment + 10 * text.verticalAlignment);
        // A height that is missing, 0 or negative leaves the mapping's height in place. The tenth
        // taken in AddText belongs to the calculation: 0.02 at an x scale of 0.5 gives 0.02 * 0.5
        // / 0.001 = 10 and then 1, the value that WriteTexts turns back into 0.02.
        double height = OkstraNumber(fields, 3);
        if (text.height > 0.0 && text.height != kOkstraMissing)
            height = text.absoluteSize ? text.height : text.height * m_draw.GetXScale() / 0.001;
        const double rotation = text.rotation != kOkstraMissing ? text.rotation : 0.0;
        m_draw.AddText(text.x, text.y, height * 0.1, text.text, rotation, 0, OkstraZ(text.z), 1, 0);
        ++drawn;
    }
    return drawn;
}

// Raises the number of attribute slots to what the tree type needs and does not lower a larger
// one. The setting belongs to the services and not to this drawing, so it stays raised after the
// import.
void KxDrawOkstraExchange::PrepareTreeSlots()
{
    KxCoreServices& services = m_draw.Services();
    if (services.GetSetting(KxCoreServices::kMaxAtt) >= kOkstraTreeSlots) return;
    services.SetSetting(kOkstraTreeSlots, KxCoreServices::kMaxAtt);
    KxObjectTypes* types = services.GetObjectTypes();
    if (!types) return;
    // Every object information of the open projects points into the table: its types grow in place.
    types->GrowAttributeSlots(kOkstraTreeSlots);
    types->SaveData(0);
}

// Finds the tree type by its code or creates it from the mapping. A type that is already there is
// returned as it is, so the mapping's layer and symbol do not overwrite it. PrepareTreeSlots has
// to run first, because the new type gets 19 attributes.
KxObjectType* KxDrawOkstraExchange::TreeObjectType(const QStringList& fields)
{
    KxObjectTypes* types = m_draw.Services().GetObjectTypes();
    if (!types) return nullptr;
    const QString code = kxdraw::Text(kOkstraTreeCodeId);
    if (KxObjectType* found = types->GetObjectType(code, 0, 1)) return found;
    std::unique_ptr<KxObjectType> type = types->CreateNewObjectType(code);
    if (!type) return nullptr;
    const QString symbol = OkstraField(fields, 1);
    KxDrawResources::GetSymbol(m_draw.GetSymbols(), symbol);
    type->SetLayer(OkstraField(fields, 0));
    type->SetLineType(QStringLiteral("1"), KxDrawResources::GetLineType(m_draw.GetLineTypes(), 1));
    type->SetSymbol(symbol, 1.0, 0.0);
    // Cleared before the names are added, so the type's attributes are exactly the listed ones in
    // their order.
    type->ClearAttributes();
    for (const char* name : kOkstraTreeAttributes)
        type->AddAttribute(QString::fromUtf8(name), 0);
    types->AddObjectType(std::move(type), -1);
    // The table has taken over the new type, and the local pointer is empty after the move; the
    // type is therefore looked up again.
    return types->GetObjectType(code, 0, 1);
}

// Puts the values in the order of the type's attributes, so they fit a type whose attributes were
// changed or reordered. A value the tree lacks still gets its bar: with the attributes Lage and
// Baumart and a tree that knows just Baumart "Linde", the result is "OKSTRA_BAUM||Linde". Values
// whose names the type does not have are left out.
QString KxDrawOkstraExchange::TreeObjectInfo(const KxObjectType* type, const OK_PLANTREE& tree)
{
    QStringList names;
    if (type) {
        for (int i = 0; i < type->GetAttributeCount(0); ++i) {
            QString name;
            type->GetAttributeName(i, &name, 0, 0);
            names << name;
        }
    } else {
        // Without a type the built-in names give the order, the same one a newly created type
        // would have.
        for (const char* name : kOkstraTreeAttributes)
            names << QString::fromUtf8(name);
    }
    QString info = kxdraw::Text(kOkstraTreeCodeId);
    for (const QString& name : names) {
        const auto value = tree.attributes.find(name);
        info += u'|' + (value != tree.attributes.end() ? value->second : QString());
    }
    return info;
}

// One mapping serves all trees, so layer, pen, size and rotation are read once before the loop.
// Without trees or an enabled first entry it returns before slots and object types are touched.
std::int64_t KxDrawOkstraExchange::ImportTrees(const std::vector<OK_PLANTREE>& trees, const KxOkstraCodeMap& table)
{
    const QStringList fields = OkstraFirstFields(table);
    if (trees.empty() || fields.isEmpty()) return 0;
    m_draw.SetLayer(OkstraField(fields, 0), KxDrawBase::kLayerDefault);
    m_draw.SetPen(OkstraPenWord(fields, 2));
    // The slots must be there before the type is created or read, as its attributes go into them.
    PrepareTreeSlots();
    const KxObjectType* type = TreeObjectType(fields);
    // The mapping's size is taken as a tenth, so 25 gives 2.5; trees bring no size of their own
    // that would replace it.
    const double size = OkstraNumber(fields, 3) * 0.1;
    const double rotation = OkstraNumber(fields, 4);
    std::int64_t drawn = 0;
    for (std::size_t i = 0; i < trees.size(); ++i) {
        const OK_PLANTREE& tree = trees[i];
        if (!OkstraHasPosition(tree.x, tree.y)) continue;
        // The number written into the mask is the tree's place in the file, starting at 1. Trees
        // without a position use up their number too: if the second is skipped, the others are
        // numbered 1 and 3.
        QString name = kxdraw::Text(kOkstraTreeNameMaskId);
        SetInt(static_cast<std::int64_t>(i + 1), name);
        const QString info = TreeObjectInfo(type, tree);
        m_draw.AddSymbol(OkstraField(fields, 1), tree.x, tree.y, size, rotation, OkstraZ(tree.z), &name, &info);
        ++drawn;
    }
    return drawn;
}

// After the four line fields the mapping holds the ratio, a switch, the spacing and the borders.
// Line state is set once, and its pen and line type are then handed to each slope.
std::int64_t KxDrawOkstraExchange::ImportSlopes(const std::vector<OK_PLANSLOPE>& slopes, const KxOkstraCodeMap& table)
{
    const QStringList fields = OkstraFirstFields(table);
    if (slopes.empty() || fields.isEmpty()) return 0;
    SetLineState(fields);
    const double ratio = OkstraNumber(fields, 4);
    // The switch in field 5 goes before the number in field 6: with 1 the spacing is -1.0,
    // whatever field 6 says.
    const double spacing = GetInt(OkstraField(fields, 5)) == 1 ? -1.0 : OkstraNumber(fields, 6);
    const int borders = static_cast<int>(GetInt(OkstraField(fields, 7)));
    for (const OK_PLANSLOPE& slope : slopes) {
        // Upper and lower line are temporary elements that this loop owns and frees after
        // CreateSlope. The slope made from them is handed to the drawing, so it is not freed here.
        tagDRAWDESC* upper = KxDrawBase::CreateItemFromVertices(slope.upper, kDrawPolyline, 0);
        tagDRAWDESC* lower = KxDrawBase::CreateItemFromVertices(slope.lower, kDrawPolyline, 0);
        tagDRAWDESC* made =
            KxDrawBase::CreateSlope(upper, lower, spacing, ratio, borders, m_draw.GetPen(), m_draw.GetLineType(), 1.0);
        if (made) m_draw.AddElement(made, 1);
        KxDrawBase::FreeElement(upper);
        KxDrawBase::FreeElement(lower);
    }
    // Reports that slopes were processed and not how many, so three slopes add 1 to the sum in
    // Import.
    return 1;
}

// ---- Export ----------------------------------------------------------------------------------------------------

int KxDrawOkstraExchange::Export(const KxOkstraSaveHeader& header, const KxOkstraExportTables& tables, bool withSlopes,
                                 KxFeedback& feedback)
{
    const QString module = kxdraw::Module();
    feedback.Progress(kxdraw::Text(kOkstraSavingId));
    // PassProgress divides by these counts, so they are taken before the first element is written.
    m_draw.GetElementCount(m_counts, 1);
    KxOkstraFile file(false, false, false, false, &feedback);
    // The drawing itself is converted to UTM for the export and must be converted back afterwards.
    // The flag keeps the way back from running when a failure came before the conversion, for
    // example while the file was being opened.
    bool converted = false;
    int result = 0;
    try {
        // Versions and metadata are set between opening and InitForSave, and the elements follow
        // after it. The XML is written at the end, in one step.
        file.OpenFile(header.path, 4);
        file.SetSchemaVersion(header.schemaVersion);
        file.SetFblVersion(header.fblMajor, header.fblMinor, header.fblCatalogue);
        file.SetMetaData(header.description, header.author, header.organisation, header.authorisation);
        file.InitForSave();
        m_draw.PlanToUtm(0);
        converted = true;
        // False means that the user cancelled: SaveToXML is then left out and the result stays 0.
        if (WriteElements(file, tables, withSlopes, feedback)) {
            file.SaveToXML();
            result = 1;
        }
    } catch (const Oklabi::Ausnahme& failure) {
        // Both handlers report the failure and let the function go on, so that the coordinates are
        // converted back and the progress is ended below; the result is 0.
        feedback.Ask(module, 0, kOkstraPicture, 1, kOkstraLibraryFailedId, failure.GibText());
    } catch (const std::exception& failure) {
        feedback.Ask(module, 0, kOkstraPicture, 1, kOkstraWriteFailedId, QString::fromUtf8(failure.what()),
                     header.path);
    }
    // Stands after the handlers so that it runs after success, after cancelling and after a
    // reported failure alike.
    if (converted) m_draw.UtmToPlan(0);
    feedback.EndProgress();
    return result;
}

// The chain stops at the first writer that returns false, so cancelling during the lines also
// skips areas, texts, trees and slopes. The order matches the progress ranges, which run from 0 to
// 100 without a gap.
bool KxDrawOkstraExchange::WriteElements(KxOkstraFile& file, const KxOkstraExportTables& tables, bool withSlopes,
                                         KxFeedback& feedback)
{
    return WritePoints(file, tables.points, feedback) && WriteLines(file, tables.lines, false, feedback) &&
           WriteLines(file, tables.areas, true, feedback) && WriteTexts(file, tables.texts, feedback) &&
           WriteTrees(file, tables.trees, feedback) && (!withSlopes || WriteSlopes(file, feedback));
}

// Asks for progress at every 100th element, and cancelling takes effect there. With 400 elements
// in the range from 20 to 40, the 100th gives 20 + 20 * 100 / 400 = 25. The counts are stored by
// type, starting with type 1 at index 0.
bool KxDrawOkstraExchange::PassProgress(std::int64_t n, unsigned type, double from, double to,
                                        KxFeedback& feedback) const
{
    if (n % 100 != 0) return true;
    const std::int64_t count = m_counts[type - 1];
    return feedback.Progress(from + (to - from) * static_cast<double>(n) / static_cast<double>(count));
}

bool KxDrawOkstraExchange::WritePoints(KxOkstraFile& file, const KxOkstraCodeMap& table, KxFeedback& feedback)
{
    std::int64_t n = 0;
    for (tagDRAWDESC* e = m_draw.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        // Counted before the mapping is looked up, because the count it is compared with includes
        // symbols that are not exported.
        if (!PassProgress(++n, kDrawSymbol, 0.0, 20.0, feedback)) return false;
        const QString* mapping = OkstraExportMapping(
            table, OkstraLayerName(e), KxDrawResources::SymbolName(static_cast<const KxSymbol*>(e->pResource)));
        if (!mapping) continue;
        // Slots 0 to 2 hold the position, 3 the size and 4 the rotation in degrees. The rotation
        // is copied first, so that normalising it does not change the drawing.
        const double* d = KxDrawDesc::Slots(e);
        double rotation = d[4];
        AdaptCyclically(0.0, &rotation, 360.0, 180.0);
        // The size is converted back against ImportPoints: 1 at an x scale of 0.5 gives 1 / 0.5 /
        // 100 = 0.02.
        file.PlanWritePoint(KxDrawBase::GetSymbolName(e), d[0], d[1], d[2], *mapping, d[3] / m_draw.GetXScale() / 100.0,
                            rotation / kOkstraDegreesPerRadian);
    }
    return true;
}

// Writes polylines or areas, depending on the flag, which also selects the progress range: 20 to
// 40 for lines, 40 to 60 for areas.
bool KxDrawOkstraExchange::WriteLines(KxOkstraFile& file, const KxOkstraCodeMap& table, bool areas,
                                      KxFeedback& feedback)
{
    const unsigned type = areas ? kDrawArea : kDrawPolyline;
    const double from = areas ? 40.0 : 20.0;
    std::int64_t n = 0;
    for (tagDRAWDESC* e = m_draw.GetElements(); e; e = e->pNext) {
        if (e->nType != type) continue;
        if (!PassProgress(++n, type, from, from + 20.0, feedback)) return false;
        // The second part of the mapping key: the pattern's name for an area, the line type's name
        // for a line. A line without a line type of its own uses a fixed text instead, so it can
        // be mapped too.
        QString resource;
        if (areas)
            resource = KxDrawResources::PatternName(KxDrawBase::GetAreaPattern(e));
        else if (e->pResource)
            resource = KxDrawResources::LineTypeName(static_cast<const KxLineType*>(e->pResource));
        else
            resource = kxdraw::Text(kOkstraVonLayerTypeId);
        const QString* mapping = OkstraExportMapping(table, OkstraLayerName(e), resource);
        if (!mapping) continue;
        if (areas)
            file.PlanWriteArea(OkstraRealVertices(e), *mapping);
        else
            file.PlanWritePolyline(OkstraRealVertices(e), *mapping);
    }
    return true;
}

bool KxDrawOkstraExchange::WriteTexts(KxOkstraFile& file, const KxOkstraCodeMap& table, KxFeedback& feedback)
{
    using namespace KxDrawDesc;
    std::int64_t n = 0;
    for (tagDRAWDESC* e = m_draw.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawText) continue;
        if (!PassProgress(++n, kDrawText, 60.0, 80.0, feedback)) return false;
        // The font number takes the place of the resource name, so font 3 on layer "Schrift" is
        // found under "Schrift" or else "Schrift|3".
        const int font = static_cast<int>(FontCode(e));
        const QString* mapping = OkstraExportMapping(table, OkstraLayerName(e), QString::number(font));
        if (!mapping) continue;
        const double* d = Slots(e);
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        // Takes the alignment apart as ImportTexts put it together: 12 gives horizontal 2 and
        // vertical 1.
        const int align = static_cast<int>(e->nInfo);
        file.PlanWriteText(text ? QString::fromUtf16(text) : QString(), d[kTextX], d[kTextX + 1], d[kTextX + 2],
                           *mapping, d[kTextHeight] / m_draw.GetXScale() / 100.0,
                           d[kTextAngle] / kOkstraDegreesPerRadian, font, align % 10, align / 10);
    }
    return true;
}

// Walks the same symbols as WritePoints but looks them up by layer alone, without the symbol's
// name. A symbol whose layer is enabled in both tables is therefore written as a point and as a
// tree.
bool KxDrawOkstraExchange::WriteTrees(KxOkstraFile& file, const KxOkstraCodeMap& table, KxFeedback& feedback)
{
    std::int64_t n = 0;
    for (tagDRAWDESC* e = m_draw.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSymbol) continue;
        if (!PassProgress(++n, kDrawSymbol, 80.0, 90.0, feedback)) return false;
        const auto found = table.find(OkstraLayerName(e));
        if (found == table.end() || !found->second.second) continue;
        const char16_t* text = KxDrawBase::GetPointersOfElement(e, nullptr);
        // Splitting gives at least one part even for an empty text, so reading part 0 as the name
        // needs no check.
        const QStringList parts = (text ? QString::fromUtf16(text) : QString()).split(u'|');
        tag_OBJINFO info = OkstraTreeInfo(parts, m_draw.Services().GetObjectTypes());
        const double* d = KxDrawDesc::Slots(e);
        file.PlanWriteTree(parts.at(0), d[0], d[1], d[2], info);
    }
    return true;
}

// Slopes have no mapping table: once the caller asks for them, each slope of the drawing is
// written, whatever its layer.
bool KxDrawOkstraExchange::WriteSlopes(KxOkstraFile& file, KxFeedback& feedback)
{
    std::int64_t n = 0;
    for (tagDRAWDESC* e = m_draw.GetElements(); e; e = e->pNext) {
        if (e->nType != kDrawSlope) continue;
        if (!PassProgress(++n, kDrawSlope, 90.0, 100.0, feedback)) return false;
        file.PlanWriteSlope(OkstraSlopeBorder(e, 1), OkstraSlopeBorder(e, 2));
    }
    return true;
}
