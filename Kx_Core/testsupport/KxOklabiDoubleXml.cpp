/*
 * Turns a data set into XML and back. Write walks the objects and emits one element per value,
 * with a type number that tells the reader how to interpret the text. Read first parses the whole
 * file into plain structs, then leaves a function in the input that later builds the objects in a
 * data set. The two halves mirror each other: element names, attribute names, point order and
 * number layout must change on both sides together.
 */
#include "KxOklabiDoubleXml.h"

#include "okstra/OklabiAusnahme.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <map>
#include <memory>

namespace
{
// The reader compares element names without their namespace, but finds "id" and "href" by the GML
// and XLink names here, so a file with other namespace names would lose its ids and relations.
const char kDoubleXmlOkstra[] = "http://schema.okstra.de/okstra";
const char kDoubleXmlGml[] = "http://www.opengis.net/gml/3.2";
const char kDoubleXmlLink[] = "http://www.w3.org/1999/xlink";

QString DoubleXmlNumber(double value)
{
    // Seventeen significant digits bring a double back bit for bit when it is read; 0.1 is written
    // as 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

// Z is written for each point, because DoubleXmlPoints cuts the list into groups of three.
QString DoubleXmlPos(const Oklabi::Koordinate& point)
{
    return DoubleXmlNumber(point.X()) + QLatin1Char(' ') + DoubleXmlNumber(point.Y()) + QLatin1Char(' ')
        + DoubleXmlNumber(point.Z());
}

QString DoubleXmlPosList(const std::vector<Oklabi::Koordinate>& points)
{
    QStringList positions;
    for (const Oklabi::Koordinate& point : points) positions.append(DoubleXmlPos(point));
    return positions.join(QLatin1Char(' '));
}

// Calls itself for rings, since a ring is a geometry of its own: each one appears as a nested
// "Geometrie" element within "Surface".
void DoubleXmlWriteGeometry(QXmlStreamWriter& xml, const Oklabi::Geometrie& geometry)
{
    xml.writeStartElement(kDoubleXmlGml, QStringLiteral("Geometrie"));
    if (geometry.IstGeschlossen()) xml.writeAttribute(QStringLiteral("geschlossen"), QStringLiteral("1"));
    for (const Oklabi::Geometrie::Teil& part : geometry.GibTeile()) {
        // The point test comes first, so a part with art 1 is a "Point" whatever its linienart. A
        // linienart of 4 shares "LineString" with plain lines and is told apart by the "spline"
        // attribute.
        const char* name = part.art == 1 ? "Point" : part.linienart == 2 ? "Arc" : "LineString";
        xml.writeStartElement(kDoubleXmlGml, QString::fromLatin1(name));
        if (part.linienart == 4) xml.writeAttribute(QStringLiteral("spline"), QStringLiteral("1"));
        if (!part.nutzbar) xml.writeAttribute(QStringLiteral("unbrauchbar"), QStringLiteral("1"));
        if (part.linienart == 2 && part.art == 2) {
            const Oklabi::GeoKreisbogen& arc = part.bogen;
            // These four values are stored beside the three points so that the reader can restore
            // them as they were instead of relying on what it derives from the points.
            xml.writeAttribute(QStringLiteral("typ"), QString::number(arc.typ));
            xml.writeAttribute(QStringLiteral("radius"), DoubleXmlNumber(arc.radius));
            xml.writeAttribute(QStringLiteral("richtung"), arc.richtung ? QStringLiteral("1") : QStringLiteral("0"));
            xml.writeAttribute(QStringLiteral("laenge"), DoubleXmlNumber(arc.laenge));
            // The order is start, centre, end; DoubleXmlReadGeometry picks the points by these
            // positions.
            xml.writeTextElement(kDoubleXmlGml, QStringLiteral("posList"),
                                 DoubleXmlPosList({arc.start, arc.zentrum, arc.ende}));
        } else {
            xml.writeTextElement(kDoubleXmlGml, part.art == 1 ? QStringLiteral("pos") : QStringLiteral("posList"),
                                 DoubleXmlPosList(part.punkte));
        }
        xml.writeEndElement();
    }
    if (!geometry.GibRinge().empty()) {
        xml.writeStartElement(kDoubleXmlGml, QStringLiteral("Surface"));
        for (const Oklabi::Geometrie& ring : geometry.GibRinge()) DoubleXmlWriteGeometry(xml, ring);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Must be called while the property's start tag is still open for attributes, because a relation
// is written as an attribute and not as text. The cast to KxOklabiDoubleObject is unchecked, so a
// relation has to point to an object of the double.
void DoubleXmlWriteContent(QXmlStreamWriter& xml, const Oklabi::AnyType::Wert& value)
{
    if (const auto* object = std::get_if<Oklabi::Fachobjekt*>(&value)) {
        xml.writeAttribute(kDoubleXmlLink, QStringLiteral("href"),
                           QLatin1Char('#') + static_cast<KxOklabiDoubleObject*>(*object)->Id());
    } else if (const auto* geometry = std::get_if<Oklabi::Geometrie>(&value)) {
        DoubleXmlWriteGeometry(xml, *geometry);
    } else if (const auto* flag = std::get_if<bool>(&value)) {
        xml.writeCharacters(*flag ? QStringLiteral("true") : QStringLiteral("false"));
    } else if (const auto* integer = std::get_if<std::int32_t>(&value)) {
        xml.writeCharacters(QString::number(*integer));
    } else if (const auto* number = std::get_if<double>(&value)) {
        xml.writeCharacters(DoubleXmlNumber(*number));
    } else if (const auto* text = std::get_if<Oklabi::Text>(&value)) {
        xml.writeCharacters(*text);
    } else if (const auto* date = std::get_if<Oklabi::Datum>(&value)) {
        xml.writeCharacters(date->GibText());
    } else if (const auto* point = std::get_if<Oklabi::Koordinate>(&value)) {
        xml.writeCharacters(DoubleXmlPos(*point));
    }
}

// A null value marks a property that is present but unset: its type is kept and the element stays
// empty.
void DoubleXmlWriteValue(QXmlStreamWriter& xml, const QString& name, Oklabi::eTyp type,
                         const Oklabi::AnyType::Wert* value)
{
    xml.writeStartElement(kDoubleXmlOkstra, name);
    xml.writeAttribute(QStringLiteral("typ"), QString::number(type));
    if (!value)
        xml.writeAttribute(QStringLiteral("unbelegt"), QStringLiteral("1"));
    else
        DoubleXmlWriteContent(xml, *value);
    xml.writeEndElement();
}
// ---- Reading ---------------------------------------------------------------------------------------------

std::vector<Oklabi::Koordinate> DoubleXmlPoints(const QString& text)
{
    // Empty pieces are skipped, so repeated spaces do no harm. Numbers left over after the last
    // full group of three are dropped: seven numbers give two points.
    const QStringList numbers = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::vector<Oklabi::Koordinate> points;
    for (qsizetype i = 0; i + 2 < numbers.size(); i += 3)
        points.emplace_back(numbers[i].toDouble(), numbers[i + 1].toDouble(), numbers[i + 2].toDouble());
    return points;
}

// Expects the reader on the start tag of a "Geometrie" element and leaves it on the matching end
// tag, which is what lets the ring loop below call it again for the next ring.
Oklabi::Geometrie DoubleXmlReadGeometry(QXmlStreamReader& xml)
{
    Oklabi::Geometrie geometry;
    if (xml.attributes().value(QStringLiteral("geschlossen")) == QLatin1String("1")) geometry.Schliesse();
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (name == QLatin1String("Surface")) {
            while (xml.readNextStartElement()) geometry.FuegeRingHinzu(DoubleXmlReadGeometry(xml));
            continue;
        }
        Oklabi::Geometrie::Teil part;
        part.art = name == QLatin1String("Point") ? 1 : 2;
        part.linienart = name == QLatin1String("Arc") ? 2 : xml.attributes().hasAttribute(QStringLiteral("spline")) ? 4 : 1;
        part.nutzbar = !xml.attributes().hasAttribute(QStringLiteral("unbrauchbar"));
        // Copied before the reader moves on, because afterwards xml.attributes() would give those
        // of the inner "pos" or "posList" element.
        const QXmlStreamAttributes attributes = xml.attributes();
        xml.readNextStartElement();
        const std::vector<Oklabi::Koordinate> points = DoubleXmlPoints(xml.readElementText());
        // The reader stands at the end of the inner element here; this moves it to the end of the
        // part, so that the outer loop finds the next sibling.
        xml.skipCurrentElement();
        if (part.linienart == 2 && points.size() == 3) {
            // The file holds start, centre, end, while Erzeuge is given start, end, centre, hence
            // the indices 0, 2, 1. The stored values then replace whatever the call put into these
            // fields.
            part.bogen = Oklabi::GeoKreisbogen::Erzeuge(points[0], points[2], points[1]);
            part.bogen.typ = attributes.value(QStringLiteral("typ")).toInt();
            part.bogen.radius = attributes.value(QStringLiteral("radius")).toDouble();
            part.bogen.richtung = attributes.value(QStringLiteral("richtung")) == QLatin1String("1");
            part.bogen.laenge = attributes.value(QStringLiteral("laenge")).toDouble();
        } else {
            // An "Arc" without exactly three points also lands here and keeps them as ordinary
            // points.
            part.punkte = points;
        }
        geometry.FuegeTeilHinzu(part);
    }
    return geometry;
}

/// One property value read; relations by the id they refer to.
struct DoubleXmlValue
{
    QString property;
    Oklabi::eTyp type = Oklabi::eTypUndefiniert;
    QString text;
    Oklabi::Geometrie geometry;
    // The id without its leading "#"; empty when the element has no link.
    QString reference;
    bool unset = false;
};

// An object as the file describes it, held until a data set exists in which it can be created.
struct DoubleXmlObject
{
    QString type;
    QString id;
    std::vector<DoubleXmlValue> values;
};

// Converts the text according to the type number; `referred` matters only for a relation and may
// be null.
Oklabi::AnyType DoubleXmlValueOf(const DoubleXmlValue& value, Oklabi::Fachobjekt* referred)
{
    switch (value.type) {
    // Text other than "true" reads as false.
    case Oklabi::eTypBool: return Oklabi::AnyType::Erzeuge(value.text == QLatin1String("true"));
    case Oklabi::eTypInt: return Oklabi::AnyType::Erzeuge(static_cast<std::int32_t>(value.text.toInt()));
    case Oklabi::eTypDouble: return Oklabi::AnyType::Erzeuge(value.text.toDouble());
    case Oklabi::eTypText: return Oklabi::AnyType::Erzeuge(value.text);
    case Oklabi::eTypDatum: {
        const QStringList parts = value.text.split(QLatin1Char('.'));
        // The text is split at the dots and passed on in reverse: "05.03.2021" becomes Datum(2021,
        // 3, 5).
        return Oklabi::AnyType::Erzeuge(Oklabi::Datum(parts.value(2).toInt(), parts.value(1).toInt(), parts.value(0).toInt()));
    }
    case Oklabi::eTypKoordinate: return Oklabi::AnyType::Erzeuge(DoubleXmlPoints(value.text).at(0));
    case Oklabi::eTypGeometrie: return Oklabi::AnyType::Erzeuge(value.geometry);
    case Oklabi::eTypObjekt: return Oklabi::AnyType::Erzeuge(referred);
    // Gives a value that carries its type and no content.
    default: return Oklabi::AnyType(value.type);
    }
}

/// The value type a "typ" number names; a number of no type reads as a value of no type (unset).
Oklabi::eTyp DoubleXmlType(int number)
{
    switch (number) {
    case Oklabi::eTypBool:
    case Oklabi::eTypInt:
    case Oklabi::eTypDouble:
    case Oklabi::eTypText:
    case Oklabi::eTypDatum:
    case Oklabi::eTypKoordinate:
    case Oklabi::eTypGeometrie:
    case Oklabi::eTypUndefiniert:
    case Oklabi::eTypObjekt: return static_cast<Oklabi::eTyp>(number);
    default: return Oklabi::eTypUndefiniert;
    }
}

// Expects the reader on the root's start tag. The loops also end on malformed XML, so the caller
// has to check hasError() before it uses the result.
std::vector<DoubleXmlObject> DoubleXmlReadObjects(QXmlStreamReader& xml)
{
    std::vector<DoubleXmlObject> objects;
    while (xml.readNextStartElement()) {
        DoubleXmlObject object{xml.name().toString(), xml.attributes().value(kDoubleXmlGml, QStringLiteral("id")).toString(), {}};
        while (xml.readNextStartElement()) {
            DoubleXmlValue value;
            value.property = xml.name().toString();
            value.type = DoubleXmlType(xml.attributes().value(QStringLiteral("typ")).toInt());
            // Drops the "#": "#o3" becomes "o3", and a missing link stays empty.
            value.reference = xml.attributes().value(kDoubleXmlLink, QStringLiteral("href")).toString().mid(1);
            value.unset = xml.attributes().hasAttribute(QStringLiteral("unbelegt"));
            if (value.type == Oklabi::eTypGeometrie) {
                xml.readNextStartElement();
                value.geometry = DoubleXmlReadGeometry(xml);
                xml.skipCurrentElement();
            } else {
                // Also needed for relations and unset values, whose text is empty, because it
                // moves the reader to the end of the element. A child element here raises an XML
                // error.
                value.text = xml.readElementText();
            }
            object.values.push_back(value);
        }
        objects.push_back(std::move(object));
    }
    return objects;
}

// Takes the first two parts between dots: "2.17" gives 2 and 17. A missing or non-numeric part
// counts as 0.
Oklabi::Version DoubleXmlVersion(const QString& text)
{
    return Oklabi::Version(text.section(QLatin1Char('.'), 0, 0).toInt(), text.section(QLatin1Char('.'), 1, 1).toInt());
}
} // namespace

void KxOklabiDoubleXml::Write(QIODevice& device, KxOklabiDoubleData& data, const QStringList& header)
{
    QXmlStreamWriter xml(&device);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    // Declared before the root is started, so that the declarations stand on the root element and
    // hold for everything inside it.
    xml.writeNamespace(kDoubleXmlOkstra, QStringLiteral("okstra"));
    xml.writeNamespace(kDoubleXmlGml, QStringLiteral("gml"));
    xml.writeNamespace(kDoubleXmlLink, QStringLiteral("xlink"));
    xml.writeStartElement(kDoubleXmlOkstra, QStringLiteral("Datenbestand"));
    xml.writeAttribute(QStringLiteral("version"), data.GibVersion().GibText(false));
    xml.writeAttribute(QStringLiteral("fbl"), QStringLiteral("%1.%2").arg(data.Fbl().GibHauptversion()).arg(data.Fbl().GibUnterversion()));
    xml.writeAttribute(QStringLiteral("bundesland"), data.Fbl().GibBundesland());
    // The part before the first "=" goes into the attribute name and all the rest into the value:
    // "4=a=b" becomes kopf4="a=b".
    for (const QString& item : header)
        xml.writeAttribute(QStringLiteral("kopf") + item.section(QLatin1Char('='), 0, 0), item.section(QLatin1Char('='), 1));
    for (KxOklabiDoubleObject* object : data.Objects()) {
        xml.writeStartElement(kDoubleXmlOkstra, object->GibObjektartname());
        xml.writeAttribute(kDoubleXmlGml, QStringLiteral("id"), object->Id());
        for (const auto& [name, value] : object->Values()) {
            if (value.IstUnbelegt()) DoubleXmlWriteValue(xml, name, value.GibTyp(), nullptr);
            // A property with several values becomes several elements of the same name, in order.
            for (const Oklabi::AnyType::Wert& one : value.Werte()) DoubleXmlWriteValue(xml, name, value.GibTyp(), &one);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
}

bool KxOklabiDoubleXml::Read(const QString& path, KxOklabiDouble::Input& input, QString* error)
{
    QFile file(path);
    // A file that cannot be opened returns false without setting an error text.
    if (!file.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Datenbestand")) {
        if (error) *error = QStringLiteral("kein Datenbestand");
        return false;
    }
    const QXmlStreamAttributes root = xml.attributes();
    // Version, list and header are filled in before the objects are parsed, so they may have
    // changed even when the result is false.
    input.version = DoubleXmlVersion(root.value(QStringLiteral("version")).toString());
    const Oklabi::Version fbl = DoubleXmlVersion(root.value(QStringLiteral("fbl")).toString());
    input.fbl = Oklabi::FblVersion(fbl.GibHauptversion(), fbl.GibUnterversion(), root.value(QStringLiteral("bundesland")).toString());
    // The number behind "kopf" is the key: "kopf4" fills header[4].
    for (const QXmlStreamAttribute& attribute : root)
        if (attribute.name().startsWith(QLatin1String("kopf")))
            input.header[attribute.name().mid(4).toInt()] = attribute.value().toString();
    // The whole content is parsed now, so malformed XML is reported here and not when the data set
    // is filled.
    const std::vector<DoubleXmlObject> objects = DoubleXmlReadObjects(xml);
    if (xml.hasError()) {
        if (error) *error = xml.errorString();
        return false;
    }
    // Captures its own copy of the parsed objects, since it runs after this function has returned.
    input.fill = [objects](KxOklabiDoubleData& data) {
        std::map<QString, KxOklabiDoubleObject*> byId;
        // All objects are created before any value is set, so a relation may point to an object
        // further down the file. The ids in the file serve only as keys here; Add numbers the new
        // objects itself.
        for (const DoubleXmlObject& object : objects) byId[object.id] = data.Add(object.type);
        for (const DoubleXmlObject& object : objects)
            for (const DoubleXmlValue& value : object.values) {
                const auto referred = byId.find(value.reference);
                // A link to an unknown id, or no link at all, gives a null target.
                Oklabi::Fachobjekt* target = referred == byId.end() ? nullptr : referred->second;
                const Oklabi::AnyType any = value.unset ? Oklabi::AnyType(value.type) : DoubleXmlValueOf(value, target);
                // Appends instead of replacing, so that repeated elements gather into one property
                // with several values. A property that the type lacks throws here.
                byId[object.id]->FuegeHinzu(value.property, any);
            }
    };
    return true;
}
