/*
 * Fills a JobXMLPoint from a point record of a JobXML file, or from a point of the program for the
 * export. ReadPoint resets the object, takes the attributes of the record's element and hands each
 * child to ReadChild, which fills fields directly or passes the element to a reader of its own.
 * Many values also go into the features list as text under a key of the form "feature|attribute|".
 * The methods share one reader and one rule: whoever opens an element closes it, so a called
 * method leaves the element it was given open.
 */
#include "stdfile/JobXMLPoint.h"

#include "objects/KxObjectType.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "stdfile/KxXMLError.h"
#include "stdfile/KxXMLReader.h"
#include "utilities/KxCodePages.h"
#include "utilities/KxFeedback.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxStrings.h"

#include <QByteArray>

namespace
{
// The %s and %d are filled through kxw::Format, so a changed text has to keep its placeholders in
// number and order. The literals are UTF-8 because of the umlauts.
void RegisterStringsJobXMLPoint(kxw::ResourceRegistry& registry)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    const struct
    {
        int id;
        const char* text;
    } strings[] = {
        {7551, "Die Datei %s ist keine gültige JOBXML Datei"},
        {7554, "Fehler beim Lesen von Datei %s: %s"},
        {7555, "Der Punkt %s hat keine gültigen Koordinaten."},
        {7556, "JobXML Export"},
        {7557, "Attribut %d"},
    };
    for (const auto& s : strings)
        registry.AddString(module, s.id, QString::fromUtf8(s.text));
}

const QString kJobXmlPointModule = QStringLiteral("JobXML");

// Text from the reader is a byte string, the features hold QString; reader text passes through
// here on its way into them.
QString JobXmlPointWide(const std::string& text)
{
    return GetGenericString(QByteArray::fromStdString(text));
}

/// The element was written as an empty-element tag: nothing to read in it.
bool JobXmlPointEmpty(const KxXMLReader& reader)
{
    return reader.state() == KxXML::stEmpty;
}

/// The element's single word (empty at an empty element).
std::string JobXmlPointWord(KxXMLReader& reader)
{
    std::string word;
    reader.read(word);
    return word;
}
} // namespace

KXW_REGISTER_RESOURCES(JobXMLPoint)
{
    RegisterStringsJobXMLPoint(r);
}

JobXMLPoint::JobXMLPoint()
{
    Init();
}

JobXMLPoint::JobXMLPoint(const QString& pointName, double x, double y, double z, std::uint32_t pointValidity,
                         const tag_OBJINFO& info, std::set<QString> selection, int attributeCount)
{
    Init();
    validity = pointValidity;
    // The text fields hold byte strings, as they do after reading, so the program's wide strings
    // are converted here.
    name = GetAnsiString(pointName.trimmed());
    if (info.pObjType)
        code = GetAnsiString(info.pObjType->GetCode());
    east = x;
    north = y;
    elevation = z;
    if (info.attributes.isEmpty())
        return;
    // Keys count from 1 and parts from 0: for n = 2 the key is "Attribut 2" and the part index 1.
    // The selection has to spell its keys as string 7557 gives them, otherwise the attribute is
    // left out.
    for (int n = 1; n <= attributeCount; ++n) {
        const QString key = kxw::Format(kxw::LoadString(7557), n);
        if (selection.find(key) == selection.end())
            continue;
        const QString part = StrPart(info.attributes, n - 1, u'|');
        // An empty part adds no feature, so the list can be shorter than the selection.
        if (!part.isEmpty())
            features.emplace_back(key, part);
    }
}

void JobXMLPoint::Init()
{
    validity = 0;
    name.clear();
    code.clear();
    designLineName.clear();
    stakeoutMethod.clear();
    dtmDesignName.clear();
    dtmName.clear();
    method.clear();
    surveyMethod.clear();
    north = east = elevation = 0.0;
    features.clear();
    // The position starts at -1 and not at 0, so an unread value does not look like a position on
    // the equator.
    latitude = longitude = height = -1.0;
    hasWgs84 = deleted = checkShot = isStakeout = hasDtmDesign = hasDtmRelative = false;
    designKind = 0;
    deltaNorth = deltaEast = deltaElevation = 0.0;
    linearDeltaStation = linearDeltaOffset = linearDeltaElevation = 0.0;
    station = offset = 0.0;
    relVerticalOffset = relDeltaElevation = 0.0;
    antennaId = 0;
    precisionHz = precisionVt = 0.0;
    satellites = positionsUsed = 0;
    pdop = hdop = vdop = 0.0;
    prismConstant = prismDistance = 0.0;
    hasDistanceOffset = false;
    offsetLeftRight = offsetInOut = offsetDownUp = 0.0;
}

// The first feature with the key wins if it occurs twice. A missing key and a feature with an
// empty value both give an empty string.
QString JobXMLPoint::FeatureValue(const QString& key) const
{
    for (const Feature& feature : features)
        if (feature.first == key)
            return feature.second;
    return QString();
}

// For values that belong to no feature of the file: "." stands in the feature's place, so the
// label "Code" becomes the key ".|Code|".
void JobXMLPoint::AddFeature(const char* label, const QString& value)
{
    features.emplace_back(QStringLiteral(".|") + QString::fromLatin1(label) + QStringLiteral("|"), value);
}

// Goes down three levels: Feature, Attribute, then Name and Value. Elements of other names are
// closed unread on each level. A feature "Tree" with the attribute "Height" gives the key
// "Tree|Height|".
void JobXMLPoint::ReadFeatures(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        if (reader.eName() != "Feature") {
            reader.eClose();
            continue;
        }
        const QString feature = JobXmlPointWide(reader.eAttribute("Name"));
        while (reader.eOpenToEnd()) {
            if (reader.eName() != "Attribute") {
                reader.eClose();
                continue;
            }
            // Name and Value may come in either order, so the pair is collected first and added
            // once the attribute is closed. An attribute without a name is dropped; one with an
            // empty value is kept.
            std::string attribute, value;
            while (reader.eOpenToEnd()) {
                if (reader.eName() == "Name" && !JobXmlPointEmpty(reader))
                    attribute = reader.characterData();
                else if (reader.eName() == "Value" && !JobXmlPointEmpty(reader))
                    value = reader.characterData();
                reader.eClose();
            }
            reader.eClose();
            if (!attribute.empty())
                features.emplace_back(feature + u'|' + JobXmlPointWide(attribute) + u'|', JobXmlPointWide(value));
        }
        reader.eClose();
    }
}

// Expects the reader on the opened record element and leaves closing it to the caller. The
// extended form also reads the computed grid, the stakeout and the WGS84 position.
void JobXMLPoint::ReadPoint(KxXMLReader& reader, bool extended, KxFeedback& feedback)
{
    Init();
    bool deletedMark = false;
    bool methodMark = false;
    const std::string timeStamp = reader.eAttribute("TimeStamp");
    // A time stamp without a "T" adds neither the date nor the time feature.
    const std::size_t t = timeStamp.find('T');
    if (t != std::string::npos) {
        AddFeature("TimeStamp-Date", JobXmlPointWide(timeStamp.substr(0, t)));
        AddFeature("TimeStamp-Time", JobXmlPointWide(timeStamp.substr(t + 1)));
    }
    // The attributes belong to the element the reader stands on, so they are taken before the
    // first child is opened. An ID child met later replaces this number.
    const std::string id = reader.eAttribute("ID");
    if (!id.empty())
        recordId = reader.htoi(id);
    // The one close for each opened child is here, which is why ReadChild may return early.
    while (reader.eOpenToEnd()) {
        ReadChild(reader, extended, deletedMark, methodMark);
        reader.eClose();
    }
    // Decided after the loop, since the Deleted element may stand before or after the coordinates.
    // A deleted point gets no note about missing coordinates.
    if (deletedMark) {
        // The raw reading tells a deleted observation from one without coordinates by the flag.
        validity = 0;
        deleted = true;
        return;
    }
    // One coordinate is enough to avoid the note. Outside the extended form a record with a Method
    // element may lack coordinates without a note.
    if (validity == 0 && (extended || !methodMark))
        feedback.Note(kJobXmlPointModule, kxw::Format(kxw::LoadString(7555), JobXmlPointWide(name)));
}

void JobXMLPoint::ReadChild(KxXMLReader& reader, bool extended, bool& deletedMark, bool& methodMark)
{
    const std::string child = reader.eName();
    // Taken before any content is read, as state() tells where the reader stands at the moment of
    // the call.
    const bool empty = JobXmlPointEmpty(reader);
    if (child == "Name") {
        name = reader.characterData();
    } else if (child == "ID") {
        recordId = reader.htoi(JobXmlPointWord(reader));
    } else if (child == "Code") {
        if (empty)
            return;
        // An empty element leaves the code as Init set it, and only a code with text becomes a
        // feature.
        code = reader.characterData();
        if (!code.empty())
            AddFeature("Code", JobXmlPointWide(code));
    } else if (child == "Deleted") {
        deletedMark = JobXmlPointWord(reader) == "true";
    } else if (child.rfind("Description", 0) == 0) {
        // The test above compares the beginning only, so "Description1" and "Description2" come
        // here too; the feature is named by the element's Name attribute.
        if (!empty)
            features.emplace_back(QStringLiteral(".|") + JobXmlPointWide(reader.eAttribute("Name")) + u'|',
                                  JobXmlPointWide(reader.characterData()));
    } else if (child == "SurveyMethod") {
        surveyMethod = reader.characterData();
        AddFeature("Survey Method", JobXmlPointWide(surveyMethod));
    } else if (child == "Classification") {
        classification = reader.characterData();
    } else if (child == "RTK_Base") {
        AddFeature("RTK Base", JobXmlPointWide(reader.characterData()));
    } else if (child == "Grid" || (extended && child == "ComputedGrid")) {
        // Both kinds of grid fill the same fields: a later one overwrites the coordinates it has,
        // and the validity bits add up.
        ReadGrid(reader);
    } else if (child == "Precision") {
        ReadPrecision(reader);
    } else if (child == "QualityControl1") {
        ReadQuality(reader);
    } else if (extended && child == "Stakeout") {
        ReadStakeout(reader);
    } else if (extended && child == "WGS84") {
        ReadWgs84(reader);
    } else if (child == "Features") {
        ReadFeatures(reader);
    } else if (child == "Method") {
        // The mark is set for an empty Method element too, because ReadPoint asks whether the
        // element was there and not what it said.
        methodMark = true;
        if (!empty)
            method = reader.characterData();
    }
}

void JobXMLPoint::ReadGrid(KxXMLReader& reader)
{
    // Each coordinate has its own validity bit: north and east without an elevation give 1 + 2 =
    // 3, all three give 7. The bit is set only after the number was read.
    const struct
    {
        const char* element;
        double* value;
        std::uint32_t bit;
    } coordinates[] = {{"North", &north, 1u}, {"East", &east, 2u}, {"Elevation", &elevation, 4u}};
    while (reader.eOpenToEnd()) {
        for (const auto& coordinate : coordinates) {
            if (reader.eName() != coordinate.element || JobXmlPointEmpty(reader))
                continue;
            // A grid number that does not read leaves its coordinate unset; the record reads on.
            try {
                double value = 0.0;
                if (reader.read(value)) {
                    *coordinate.value = value;
                    validity |= coordinate.bit;
                }
            } catch (const KxXMLError&) {
            }
        }
        // Also reached after a caught error, so the coordinates that follow are still read.
        reader.eClose();
    }
}

void JobXMLPoint::ReadPrecision(KxXMLReader& reader)
{
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (!JobXmlPointEmpty(reader)) {
            if (child == "Horizontal") {
                precisionHz = reader.f();
                // The field keeps the number itself, the feature its formatted text.
                AddFeature("Precision Hz", FormatDouble(precisionHz, 4));
            } else if (child == "Vertical") {
                precisionVt = reader.f();
                AddFeature("Precision Vt", FormatDouble(precisionVt, 4));
            }
        }
        reader.eClose();
    }
}

void JobXMLPoint::ReadQuality(KxXMLReader& reader)
{
    // The element name serves as the feature label as well, giving the key ".|PDOP|". The number
    // of positions used goes into its field only.
    const struct
    {
        const char* element;
        double* value;
    } dops[] = {{"PDOP", &pdop}, {"HDOP", &hdop}, {"VDOP", &vdop}};
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (!JobXmlPointEmpty(reader)) {
            if (child == "NumberOfSatellites") {
                satellites = reader.i();
                AddFeature("Number of Satellites", FormatDouble(satellites, 0));
            } else if (child == "NumberOfPositionsUsed") {
                positionsUsed = reader.i();
            }
            for (const auto& dop : dops) {
                if (child != dop.element)
                    continue;
                *dop.value = reader.f();
                AddFeature(dop.element, FormatDouble(*dop.value, 6));
            }
        }
        reader.eClose();
    }
}

void JobXMLPoint::ReadStakeout(KxXMLReader& reader)
{
    // Set by the element's mere presence; designKind stays 0 unless one of its children names a
    // kind.
    isStakeout = true;
    designKind = 0;
    while (reader.eOpenToEnd()) {
        ReadDesign(reader, reader.eName());
        reader.eClose();
    }
}

void JobXMLPoint::ReadDesign(KxXMLReader& reader, const std::string& design)
{
    // These four share one table of numbers and the line name. RoadDesign differs in two ways: it
    // sets no designKind and its StakeoutMethod is not taken.
    const bool alongLine = design == "LineDesign" || design == "ArcDesign" || design == "AlignmentDesign" ||
                           design == "RoadDesign";
    if (design == "PointDesign")
        designKind = 1;
    else if (design == "LineDesign")
        designKind = 2;
    else if (design == "ArcDesign")
        designKind = 3;
    else if (design == "AlignmentDesign")
        designKind = 4;
    else if (design == "DTMDesign")
        hasDtmDesign = true;
    else if (design == "DeltasRelativeToDTM")
        hasDtmRelative = true;
    // The numbers of each design element by the name of its child.
    struct Number
    {
        const char* element;
        double* value;
    };
    // The table depends on the design because child names repeat: DeltaElevation goes to
    // deltaElevation under GridDeltas, to linearDeltaElevation under LinearDeltas and to
    // dtmDeltaElevation under DTMDeltas.
    std::vector<Number> numbers;
    // Stays null for the designs whose Name is not taken, and the loop below then passes over it.
    std::string* nameText = nullptr;
    if (design == "PointDesign") {
        numbers = {{"DesignElevation", &designElevation}};
        nameText = &designName;
    } else if (design == "GridDeltas") {
        numbers = {{"DeltaNorth", &deltaNorth}, {"DeltaEast", &deltaEast}, {"DeltaElevation", &deltaElevation}};
    } else if (alongLine) {
        numbers = {{"Station", &station}, {"Offset", &offset}, {"Elevation", &designElevation}};
        nameText = &designLineName;
    } else if (design == "LinearDeltas") {
        numbers = {{"DeltaStation", &linearDeltaStation},
                   {"DeltaOffset", &linearDeltaOffset},
                   {"DeltaElevation", &linearDeltaElevation}};
    } else if (design == "DTMDesign") {
        numbers = {{"VerticalOffset", &dtmVerticalOffset}};
        nameText = &dtmDesignName;
    } else if (design == "DTMDeltas") {
        numbers = {{"DeltaElevation", &dtmDeltaElevation}};
    } else if (design == "DeltasRelativeToDTM") {
        numbers = {{"DeltaElevation", &relDeltaElevation}, {"VerticalOffset", &relVerticalOffset}};
    } else {
        // An unknown child is left unopened inside; ReadStakeout closes it.
        return;
    }
    while (reader.eOpenToEnd()) {
        const std::string child = reader.eName();
        if (!JobXmlPointEmpty(reader)) {
            if (child == "Name" && nameText)
                *nameText = reader.characterData();
            else if (child == "Code" && design == "PointDesign")
                designCode = reader.characterData();
            else if (child == "StakeoutMethod" && alongLine && design != "RoadDesign")
                stakeoutMethod = reader.characterData();
            else if (child == "DTMName" && design == "DeltasRelativeToDTM")
                dtmName = reader.characterData();
            // None of the text children above appears in a table, so an element is read either as
            // text or as a number and not twice.
            for (const Number& number : numbers)
                if (child == number.element)
                    *number.value = reader.f();
        }
        reader.eClose();
    }
}

void JobXMLPoint::ReadWgs84(KxXMLReader& reader)
{
    // Says that the element was there, not that its numbers were: a child that is missing or empty
    // leaves its value at -1.
    hasWgs84 = true;
    const struct
    {
        const char* element;
        double* value;
    } positions[] = {{"Latitude", &latitude}, {"Longitude", &longitude}, {"Height", &height}};
    while (reader.eOpenToEnd()) {
        for (const auto& position : positions)
            if (reader.eName() == position.element && !JobXmlPointEmpty(reader))
                *position.value = reader.f();
        reader.eClose();
    }
}
