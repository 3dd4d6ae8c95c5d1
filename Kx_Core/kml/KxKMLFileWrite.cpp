// Writing KML documents: the document at Close and the element writers that other writers share.

#include "kml/KxKMLFile.h"

#include "objects/KxLayer.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxStringTable.h"
#include "points/KxPointArray.h"
#include "stdfile/KxObjInfoText.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLFileWriter.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStringList.h"
#include "utilities/KxTime.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace
{
/// Degrees per metre of the LookAt range (the length of one degree of latitude).
constexpr double kKmlWriteMetresPerDegree = 111352.00625633332;
/// The altitude of the LookAt when no point has a height.
constexpr double kKmlWriteDefaultAltitude = 500.0;

std::string KmlWriteAnsi(const QString& text)
{
    return GetAnsiString(text);
}

/// An element that holds one text on the line of its tags.
void KmlWriteText(KxXMLWriter& writer, const char* tag, const QString& text)
{
    // The order is fixed: the tag, then its attributes if it has some, then eOpen, the content and
    // eClose. eClose takes no name, so each open must be matched by exactly one close.
    writer.eTag(tag);
    writer.eOpen(false);
    writer.write(text, false);
    writer.eClose(true);
}

void KmlWriteInt(KxXMLWriter& writer, const char* tag, int value)
{
    writer.eTag(tag);
    writer.eOpen(false);
    writer.write(value, 0);
    writer.eClose(true);
}

void KmlWriteNumber(KxXMLWriter& writer, const char* tag, double value, int decimals)
{
    writer.eTag(tag);
    writer.eOpen(false);
    writer.write(value, decimals);
    writer.eClose(true);
}

// Leaves the element open. The caller owes one eClose(true) once the children are written.
void KmlWriteOpen(KxXMLWriter& writer, const char* tag)
{
    writer.eTag(tag);
    writer.eOpen(true);
}

/// The icon's anchor at its centre. Like every element of the document it is opened and closed, without the
/// empty-element form, so that the document keeps one layout for all elements.
void KmlWriteHotSpot(KxXMLWriter& writer)
{
    writer.eTag("<hotSpot>");
    writer.eAtt("x", "0.5");
    writer.eAtt("xunits", "fraction");
    writer.eAtt("y", "0.5");
    writer.eAtt("yunits", "fraction");
    writer.eOpen(false);
    writer.eClose(true);
}

/// The opaque KML colour aabbggrr of the type: the pen's own RGB colour, else its layer's (0x00BBGGRR both).
QString KmlWriteColour(const KxObjectType* type)
{
    // Without a type the colour stays black, which gives "ff000000".
    std::uint32_t colour = 0;
    if (type) {
        const KxLayer* layer = type->GetLayer();
        const std::uint32_t layerColour = layer ? layer->GetColor() : 0u;
        colour = KxLayer::GetRgbColor(type->GetPen(), layerColour) & 0xFFFFFFu;
    }
    // The stored order is blue, green, red, as KML wants it, so no bytes are swapped. Pure red,
    // 0x0000FF, is padded to six digits and gives "ff0000ff"; without the padding the string would
    // be too short.
    return QStringLiteral("ff%1").arg(colour, 6, 16, QLatin1Char('0'));
}

/// The line weight plus one: the pen's own weight, else its layer's.
int KmlWriteWidth(const KxObjectType* type)
{
    int weight = KxLayer::ExtractWeightInfo(type->GetPen());
    // A negative weight means that the pen has none of its own. The type must not be null here,
    // unlike in KmlWriteColour.
    if (weight < 0) {
        const KxLayer* layer = type->GetLayer();
        weight = layer ? layer->GetWeight() : 0;
    }
    // Shifts the scale so that weight 0 still gives a visible line of width 1.
    return weight + 1;
}

// Both the id of a style and the references to it are built here. They must stay the same text, or
// a placemark would point to a style that does not exist; the underscore keeps the id from being
// empty.
QString KmlWriteStyleId(const QString& code)
{
    return code.isEmpty() ? QStringLiteral("_") : code;
}

/// A tuple "longitude,latitude[,height]" of a point given in packed degrees.
QString KmlWriteTuple(double x, double y, double z, bool withHeight)
{
    // KML separates tuples by white space, so the parts are joined by commas without blanks.
    // Packed degrees are turned back into decimal ones, the reverse of the conversion made on
    // reading.
    QString tuple = FormatDouble(HexToDec(x, 2), 8) + u',' + FormatDouble(HexToDec(y, 2), 8);
    if (withHeight)
        tuple += u',' + FormatDouble(z, 5);
    return tuple;
}

void KmlWriteColourStyle(KxXMLWriter& writer, const QString& colour)
{
    KmlWriteText(writer, "<color>", colour);
    KmlWriteText(writer, "<colorMode>", QStringLiteral("normal"));
}

void KmlWriteLabelScale(KxXMLWriter& writer, const QString& colour, int shown)
{
    KmlWriteOpen(writer, "<LabelStyle>");
    KmlWriteColourStyle(writer, colour);
    // A scale of 0 hides the label on the map while the name stays in the document.
    KmlWriteNumber(writer, "<scale>", shown ? 1.0 : 0.0, 3);
    writer.eClose(true);
}

// The code of a point, as WriteKMLPoints compares it with the code of a folder and as its style
// reference uses it.
QString KmlWriteCode(const tag_OBJINFO& info)
{
    return KxObjectTypes::CodeFromObjInfo(info);
}
} // namespace

// ---- The document -----------------------------------------------------------------------------------------------

int KxKMLFile::WriteKMLFile()
{
    // Comes before anything is written, as m_lines is read several times below and must not change
    // in between.
    TakeCurrentLine();
    // Without a point array there is no document to write. That counts as success, and no writer
    // is created.
    if (!m_points)
        return 1;
    try {
        KxXMLFileWriter writer(m_path.toStdWString(), KxXMLFileWriter::Target::WhenComplete);
        WriteDocument(writer);
        // Commit comes last, after both root levels are closed. Its failure is thrown as a number
        // so that it reaches the same handler, and the same message, as the codes thrown during
        // writing.
        if (!writer.Commit())
            throw static_cast<int>(KxXMLError::kCannotOpen);
    } catch (int code) {
        GetFeedback().Ask(QStringLiteral("KMLFile"), 7470, 1085, 1, QStringLiteral("%s: %s"), m_path,
                          kxw::LoadString(static_cast<unsigned>(code)));
        return 0;
    }
    // Without a dialog the success is reported by the result alone.
    if (!GetShowDialog())
        return 1;
    const QString name = QFileInfo(m_path).fileName();
    if (GetType() == kPointType)
        GetFeedback().Ask(QStringLiteral("KMLFile"), 7470, 1050, 0, static_cast<unsigned>(kPointsWrittenText),
                          m_points->GetCount(), name);
    else
        GetFeedback().Ask(QStringLiteral("KMLFile"), 7470, 1050, 0, static_cast<unsigned>(kPointsLinesWrittenText),
                          m_points->GetCount(), static_cast<std::int64_t>(m_lines.size()), name);
    return 1;
}

// WriteKMLStart leaves two elements open and WriteKMLEnd closes them, so whatever is written in
// between must close all that it opens.
void KxKMLFile::WriteDocument(KxXMLWriter& writer)
{
    WriteKMLStart(writer, m_path, m_originSet ? m_origin : KxKMLOrigin::OfProcess());
    KxStringList codes(1);
    // Collects the codes that get a style and, when grouping, a folder: those of the points first,
    // then the empty one if needed, then those of the lines.
    m_points->GetUsedObjCodes(&codes, 0);
    // A point without object type has the empty code: its folder must exist, or the point would not be written.
    for (std::int64_t index = 0; index < m_points->GetCount(); ++index) {
        tag_OBJINFO info;
        m_points->GetInfo(index, &info);
        if (!info.pObjType) {
            codes.IndexOfString(QString(), 1);
            // One entry for the empty code serves all points without a type, so the search can end
            // at the first.
            break;
        }
    }
    // A line may have a code that no point uses. Without this step it would get neither a style
    // nor a folder of its own, and a grouped document would lack the line.
    for (const tagKMLLINE& line : m_lines)
        codes.IndexOfString(line.code, 1);
    // The styles come before the placemarks that refer to them. Labels are switched on in the
    // shared styles when either names or heights are wanted as labels.
    if (m_styles)
        WriteKMLStyles(writer, m_types, m_iconAddress, m_labels || m_labelElev, &codes);
    WriteKMLLookAt(writer, *m_points);
    WriteFolders(writer, codes);
    WriteKMLEnd(writer);
}

void KxKMLFile::WriteFolders(KxXMLWriter& writer, KxStringList& codes)
{
    // Heights appear in labels only when they are written at all.
    const int heightLabels = m_elev && m_labelElev;
    // Any value other than 1 or 2 means no grouping: one folder for all points and one for all
    // lines. The null code passed below switches off the filter by code.
    if (m_groupBy != 1 && m_groupBy != 2) {
        WriteKMLFolder(writer, QStringLiteral("Points"), 1, 1);
        WriteKMLPoints(writer, *m_points, m_styles, m_elev, m_labels, heightLabels, m_decimals, nullptr,
                       m_attributeCount);
        writer.eClose(true);
        WriteKMLFolder(writer, QStringLiteral("Lines"), 1, 1);
        for (const tagKMLLINE& line : m_lines)
            WriteKMLPolyline(writer, line, *m_points, m_styles, 1, m_types);
        writer.eClose(true);
        return;
    }
    // The points are run through once per code, and each folder takes those whose code matches.
    // The work therefore grows with the number of codes times the number of points and lines.
    for (std::int64_t k = 0; k < codes.GetCount(); ++k) {
        const QString code = codes.GetString(k);
        // The type may be missing, for want of a table or of an entry. The folder then has an
        // empty description and is still written, as its points would be lost otherwise.
        const KxObjectType* type = m_types ? m_types->GetObjectType(code, 1, 1) : nullptr;
        const QString description = type ? type->GetDescription() : QString();
        // With the code 101 and the description Tree, grouping 1 gives "101 (Tree)" and grouping 2
        // gives "Tree (101)".
        const QString folder = m_groupBy == 1 ? code + QStringLiteral(" (") + description + u')'
                                              : description + QStringLiteral(" (") + code + u')';
        WriteKMLFolder(writer, folder, 1, 1);
        WriteKMLPoints(writer, *m_points, m_styles, m_elev, m_labels, heightLabels, m_decimals, &code,
                       m_attributeCount);
        for (const tagKMLLINE& line : m_lines)
            if (line.code == code)
                WriteKMLPolyline(writer, line, *m_points, m_styles, 1, m_types);
        writer.eClose(true);
    }
}

// ---- Element writers --------------------------------------------------------------------------------------------

void KxKMLFile::WriteKMLStart(KxXMLWriter& writer, const QString& fileName, const KxKMLOrigin& origin)
{
    // The XML declaration must be the very first thing in the file, ahead of any element.
    writer.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>", false);
    writer.newline();
    writer.eTag("<kml>");
    writer.eAtt("xmlns", "http://www.opengis.net/kml/2.2");
    writer.eOpen(true);
    KmlWriteOpen(writer, "<Document>");
    // Only the last extension is removed: "site.north.kml" gives "site.north".
    KmlWriteText(writer, "<name>", QFileInfo(fileName).completeBaseName());
    KxTime release;
    release.SetDate(origin.release.year(), origin.release.month(), origin.release.day());
    KxTime written;
    const QDate day = origin.written.date();
    const QTime time = origin.written.time();
    written.SetTime(day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second());
    // All five values are put in by one call, so a per cent sign with a digit inside the program
    // name is not mistaken for a placeholder.
    KmlWriteText(writer, "<description>",
                 QStringLiteral("Created by %1 version %2 (%3) on %4 at %5")
                     .arg(origin.program, origin.version, release.FormatDate(), written.FormatDate(),
                          written.FormatTime()));
}

void KxKMLFile::WriteKMLEnd(KxXMLWriter& writer)
{
    // Closes the Document first and then the kml element, the reverse of the order in
    // WriteKMLStart.
    writer.eClose(true);
    writer.eClose(true);
}

// The folder stays open for its placemarks; the caller closes it after the last one.
void KxKMLFile::WriteKMLFolder(KxXMLWriter& writer, const QString& name, int visibility, int open)
{
    KmlWriteOpen(writer, "<Folder>");
    KmlWriteText(writer, "<name>", name);
    KmlWriteInt(writer, "<visibility>", visibility);
    KmlWriteInt(writer, "<open>", open);
}

// Writes one shared style per type in use. Without a table or a code list nothing is written.
void KxKMLFile::WriteKMLStyles(KxXMLWriter& writer, KxObjectTypes* types, const QString& iconAddress,
                               int labelsShown, const KxStringList* usedCodes)
{
    if (!types || !usedCodes)
        return;
    // The first call starts the walk with 1 and the later ones continue it with 0. The position is
    // kept by the table itself, so the body must not start another walk over the same table.
    for (void* data = types->GetNextData(1, -1); data; data = types->GetNextData(0, -1)) {
        const auto* type = static_cast<const KxObjectType*>(data);
        // The second argument 0 makes this a mere search, in contrast to the 1 with which
        // WriteDocument adds codes; that is why the const can be cast away here.
        if (const_cast<KxStringList*>(usedCodes)->IndexOfString(type->GetCode(), 0) < 0)
            continue;
        writer.eTag("<Style>");
        writer.eAtt("id", KmlWriteAnsi(KmlWriteStyleId(type->GetCode())));
        writer.eOpen(true);
        const QString colour = KmlWriteColour(type);
        double size = 0, rotation = 0;
        QString symbol = type->GetSymbol(&size, &rotation);
        KmlWriteOpen(writer, "<IconStyle>");
        KmlWriteColourStyle(writer, colour);
        KmlWriteNumber(writer, "<scale>", size, 3);
        // The heading of an icon turns the opposite way to the symbol's rotation: a rotation of 90
        // gives 270, and one of 0 gives 360, a full turn.
        KmlWriteNumber(writer, "<heading>", 360.0 - rotation, 3);
        KmlWriteHotSpot(writer);
        // Leading minus signs are not part of the image's file name: "-Tree" and "--Tree" both
        // lead to Tree.png. A symbol made of minus signs alone ends up empty and gets no image.
        while (symbol.startsWith(u'-'))
            symbol.remove(0, 1);
        // A type without a symbol has no image to point to.
        if (!symbol.isEmpty()) {
            KmlWriteOpen(writer, "<Icon>");
            KmlWriteText(writer, "<href>", iconAddress + symbol + QStringLiteral(".png"));
            writer.eClose(true);
        }
        writer.eClose(true);
        KmlWriteLabelScale(writer, colour, labelsShown);
        KmlWriteOpen(writer, "<LineStyle>");
        KmlWriteColourStyle(writer, colour);
        KmlWriteInt(writer, "<width>", KmlWriteWidth(type));
        // Closes the LineStyle; the next call closes the Style around it.
        writer.eClose(true);
        writer.eClose(true);
    }
}

// A style without an id, written inside a single placemark when the document has no shared styles.
// It carries the label only, so icon and line keep the viewer's defaults. The type may be null and
// then gives black.
void KxKMLFile::WriteKMLLabelStyle(KxXMLWriter& writer, const KxObjectType* type, int shown)
{
    KmlWriteOpen(writer, "<Style>");
    KmlWriteLabelScale(writer, KmlWriteColour(type), shown);
    writer.eClose(true);
}

// Sets the first view from all points: the middle is the mean of the positions, and the distance
// follows from their extent.
void KxKMLFile::WriteKMLLookAt(KxXMLWriter& writer, const KxPointArray& points)
{
    double sumX = 0, sumY = 0, sumZ = 0;
    // Start values outside any longitude or latitude, so the first position replaces all four.
    double minX = 999, minY = 999, maxX = -999, maxY = -999;
    std::int64_t positions = 0, heights = 0;
    for (std::int64_t index = 0; index < points.GetCount(); ++index) {
        double x = 0, y = 0, z = 0;
        const std::uint32_t validity = points.GetPoint(index, &x, &y, &z);
        if (validity & kValidPosition) {
            // Unpacked before it is summed, since packed degrees cannot be averaged or subtracted
            // as plain numbers.
            const double longitude = HexToDec(x, 2);
            const double latitude = HexToDec(y, 2);
            sumX += longitude;
            sumY += latitude;
            minX = std::min(minX, longitude);
            maxX = std::max(maxX, longitude);
            minY = std::min(minY, latitude);
            maxY = std::max(maxY, latitude);
            ++positions;
        }
        // Heights have a counter of their own, so points without a height do not pull the mean
        // altitude towards 0.
        if (validity & kValidHeight) {
            sumZ += z;
            ++heights;
        }
    }
    // Without a position there is nothing to look at.
    if (positions == 0)
        return;
    const double altitude = heights ? sumZ / static_cast<double>(heights) : kKmlWriteDefaultAltitude;
    const double extent = std::max(std::fabs(maxX - minX), std::fabs(maxY - minY));
    KmlWriteOpen(writer, "<LookAt>");
    KmlWriteNumber(writer, "<longitude>", sumX / static_cast<double>(positions), 8);
    KmlWriteNumber(writer, "<latitude>", sumY / static_cast<double>(positions), 8);
    KmlWriteNumber(writer, "<altitude>", altitude, 8);
    KmlWriteNumber(writer, "<heading>", 0.0, 3);
    KmlWriteNumber(writer, "<tilt>", 0.0, 3);
    // The larger span is turned into metres and raised by the altitude. A span of 0.01 degrees
    // without heights gives about 1113.5 + 500 = 1613.5. A single point has no span, and the range
    // is then the altitude alone.
    KmlWriteNumber(writer, "<range>", extent * kKmlWriteMetresPerDegree + altitude, 3);
    writer.eClose(true);
}

// A null code writes all points with a validity; otherwise only those whose code equals it, so
// that WriteFolders can call this once per folder.
void KxKMLFile::WriteKMLPoints(KxXMLWriter& writer, KxPointArray& points, int styles, int heights, int nameLabels,
                               int heightLabels, int decimals, const QString* code, int attributeCount)
{
    const bool heightInLabel = heightLabels && heights;
    for (std::int64_t position = 0; position < points.GetCount(); ++position) {
        // The loop counts positions. GetRealIndex gives the index that GetPoint takes, and the two
        // must not be mixed.
        const std::int64_t index = points.GetRealIndex(static_cast<std::uint64_t>(position), 0);
        char16_t name[kNameLength + 1] = {};
        std::uint32_t validity = 0;
        double x = 0, y = 0, z = 0;
        tag_OBJINFO info;
        points.GetPoint(index, name, &validity, &x, &y, &z, &info);
        if (validity == 0 || (code && KmlWriteCode(info) != *code))
            continue;
        const bool hasHeight = (validity & kValidHeight) != 0;
        QString label = QString::fromUtf16(name, kNameLength).trimmed();
        const bool labelHeight = heightInLabel && hasHeight;
        // With a name "12", height 431.25 and two decimals the label is "12 / 431.25", or "431.25"
        // when names are not shown. When neither is shown the name is still written, and the style
        // hides it.
        if (labelHeight)
            label = nameLabels ? label + QStringLiteral(" / ") + FormatDouble(z, decimals) : FormatDouble(z, decimals);
        KmlWriteOpen(writer, "<Placemark>");
        KmlWriteText(writer, "<name>", label);
        WriteKMLDescription(writer, info, attributeCount);
        KmlWriteInt(writer, "<open>", 0);
        KmlWriteInt(writer, "<visibility>", 1);
        if (styles)
            KmlWriteText(writer, "<styleUrl>", u'#' + KmlWriteStyleId(KmlWriteCode(info)));
        else
            WriteKMLLabelStyle(writer, info.pObjType, nameLabels || labelHeight);
        KmlWriteOpen(writer, "<Point>");
        KmlWriteInt(writer, "<extrude>", hasHeight ? 1 : 0);
        // The height stands in the tuple whenever the point has one, but it takes effect only when
        // heights are wanted. With "clampToGround" a viewer ignores it.
        KmlWriteText(writer, "<altitudeMode>",
                     heights && hasHeight ? QStringLiteral("absolute") : QStringLiteral("clampToGround"));
        KmlWriteOpen(writer, "<coordinates>");
        writer.write(KmlWriteTuple(x, y, z, hasHeight), false);
        writer.newline();
        // The three calls close the coordinates, the Point and the Placemark.
        writer.eClose(true);
        writer.eClose(true);
        writer.eClose(true);
    }
}

void KxKMLFile::WriteKMLPolyline(KxXMLWriter& writer, const tagKMLLINE& line, const KxPointArray& points, int styles,
                                 int extrude, KxObjectTypes* types)
{
    KmlWriteOpen(writer, "<Placemark>");
    KmlWriteText(writer, "<name>", line.name);
    tag_OBJINFO info;
    // The code text is resolved through the table when there is one, else by the general parser.
    // The result serves only the description below.
    if (types)
        types->ObjInfoFromString(line.code, &info, 0, 1);
    else
        KxObjInfoText::FromString(line.code, &info, 0);
    // With a count of 0 no attributes are listed for a line.
    WriteKMLDescription(writer, info, 0);
    KmlWriteInt(writer, "<open>", 0);
    KmlWriteInt(writer, "<visibility>", 1);
    // Without shared styles a line gets no style at all; points get an inline label style in that
    // case.
    if (styles)
        KmlWriteText(writer, "<styleUrl>", u'#' + KmlWriteStyleId(line.code));
    WriteKMLLineString(writer, line, points, extrude);
    writer.eClose(true);
}

void KxKMLFile::WriteKMLLineString(KxXMLWriter& writer, const tagKMLLINE& line, const KxPointArray& points,
                                   int extrude)
{
    // The tuples are collected first because altitudeMode is written ahead of them and depends on
    // all vertices.
    std::vector<QString> tuples;
    bool fully3D = true;
    for (const std::int64_t entry : line.points) {
        // Negative entries refer to no point and are passed over; the vertices on either side of
        // one are joined directly.
        if (entry < 0)
            continue;
        double x = 0, y = 0, z = 0;
        const bool hasHeight = (points.GetPoint(entry, &x, &y, &z) & kValidHeight) != 0;
        // One vertex without a height is enough to clamp the whole line to the ground, as a
        // missing height would otherwise be drawn at 0. The other tuples keep their heights.
        fully3D = fully3D && hasHeight;
        tuples.push_back(KmlWriteTuple(x, y, z, hasHeight));
    }
    KmlWriteOpen(writer, "<LineString>");
    KmlWriteInt(writer, "<extrude>", extrude ? 1 : 0);
    KmlWriteText(writer, "<altitudeMode>",
                 extrude && fully3D ? QStringLiteral("absolute") : QStringLiteral("clampToGround"));
    KmlWriteOpen(writer, "<coordinates>");
    for (const QString& tuple : tuples) {
        writer.write(tuple, false);
        // The line break also serves as the white space that must separate one tuple from the
        // next.
        writer.newline();
    }
    writer.eClose(true);
    writer.eClose(true);
}

// Without a type the code and description are empty, but both elements are still written, so each
// placemark has the same layout.
void KxKMLFile::WriteKMLDescription(KxXMLWriter& writer, const tag_OBJINFO& info, int attributeCount)
{
    const KxObjectType* type = info.pObjType;
    const QString code = type ? type->GetCode() : QString();
    const QString description = type ? type->GetDescription() : QString();
    writer.eTag("<Snippet>");
    writer.eOpen(false);
    writer.write(code, false);
    writer.write(description, false);
    writer.eClose(true);
    writer.eTag("<description>");
    writer.eOpen(false);
    writer.newline();
    writer.write(code, false);
    writer.newline();
    writer.write(description, false);
    std::vector<QString> values;
    KxObjectType::AttributesToStrings(info.attributes, values);
    // Limited by the number wanted and by the number available. A count of 0 skips the loop.
    const int shown = std::min<int>(attributeCount, static_cast<int>(values.size()));
    for (int i = 0; i < shown; ++i) {
        // An empty value is left out, but the numbers keep their places: with the first and third
        // attributes set, the list shows (1) and (3).
        if (values[static_cast<std::size_t>(i)].isEmpty())
            continue;
        // Names come from the type. Without one the name stays empty, and the number before it
        // still identifies the attribute.
        QString attributeName;
        if (type)
            type->GetAttributeName(i, &attributeName, 0, 0);
        writer.newline();
        writer.write(QStringLiteral("(%1)").arg(i + 1), false);
        writer.write(attributeName + u':', false);
        writer.write(values[static_cast<std::size_t>(i)], false);
    }
    writer.eClose(true);
}
