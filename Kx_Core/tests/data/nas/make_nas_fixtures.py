#!/usr/bin/env python3
"""Writes the NAS (ALKIS) fixtures of the reader tests into this folder.

The owner lists (owners_*.csv, Windows-1252, CR LF) follow the column table of the owner export. The documents
follow the element tables of the reader: a stock extract whose root carries the prefix "adv:" and
whose properties come with and without it, an update order, and documents the reader must refuse. Run it from any
folder; it writes next to itself. GDAL's NAS driver is the oracle of the feature counts and coordinates that the
tests expect (see nas_oracle.txt, written by nas_oracle.py from `ogrinfo -ro -al`).
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

NAMESPACES = (
    'xmlns="http://www.adv-online.de/namespaces/adv/gid/6.0" '
    'xmlns:adv="http://www.adv-online.de/namespaces/adv/gid/6.0" '
    'xmlns:gml="http://www.opengis.net/gml/3.2" '
    'xmlns:xlink="http://www.w3.org/1999/xlink" '
    'xmlns:wfs="http://www.opengis.net/wfs" '
    'xmlns:gmd="http://www.isotc211.org/2005/gmd" '
    'xmlns:gco="http://www.isotc211.org/2005/gco" '
    'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" '
    'xsi:schemaLocation="http://www.adv-online.de/namespaces/adv/gid/6.0 NAS-Operationen.xsd"'
)
UTM = "urn:adv:crs:ETRS89_UTM32"
EPSG = "urn:ogc:def:crs:EPSG::25832"


def oid(n):
    return "DENW%012dXX" % n


def href(n):
    return "urn:adv:oid:" + oid(n)


def pos_list(pairs):
    return " ".join("%.3f %.3f" % p for p in pairs)


def member(body):
    return "<gml:featureMember>%s</gml:featureMember>\n" % body


def crs_block():
    return (
        "<adv:koordinatenangaben><AA_Koordinatenreferenzsystemangaben>"
        "<crs>%s</crs><anzahlDerNachkommastellen>3</anzahlDerNachkommastellen><standard>false</standard>"
        "</AA_Koordinatenreferenzsystemangaben></adv:koordinatenangaben>\n"
        "<koordinatenangaben><adv:AA_Koordinatenreferenzsystemangaben>"
        '<adv:crs xlink:href="%s"/><anzahlDerNachkommastellen>3</anzahlDerNachkommastellen>'
        "<adv:standard>true</adv:standard>"
        "</adv:AA_Koordinatenreferenzsystemangaben></koordinatenangaben>\n" % (UTM, EPSG)
    )


# The parcel: an exterior and an interior ring of five positions each.
PARCEL_OUTER = [(512000.0, 5700000.0), (512040.0, 5700000.0), (512040.0, 5700030.0), (512000.0, 5700030.0),
                (512000.0, 5700000.0)]
PARCEL_INNER = [(512010.0, 5700010.0), (512010.0, 5700020.0), (512020.0, 5700020.0), (512020.0, 5700010.0),
                (512010.0, 5700010.0)]
# The building: a ring of a straight segment and an arc that share their end points.
BUILDING_LINE = [(512100.0, 5700100.0), (512120.0, 5700100.0), (512120.0, 5700110.0)]
BUILDING_ARC = [(512120.0, 5700110.0), (512110.0, 5700115.0), (512100.0, 5700100.0)]
MULTI = [(512200.5, 5700200.25), (512201.5, 5700201.25), (512202.5, 5700202.25)]


def parcel():
    return member(
        '<adv:AX_Flurstueck gml:id="%s">'
        "<adv:flurstueckskennzeichen>052446___00028______</adv:flurstueckskennzeichen>"
        "<flurstuecksnummer><AX_Flurstuecksnummer><zaehler>28</zaehler><nenner>3</nenner>"
        "</AX_Flurstuecksnummer></flurstuecksnummer>"
        "<amtlicheFlaeche uom=\"m2\">1100</amtlicheFlaeche>"
        '<istGebucht xlink:href="%s"/>'
        "<position><gml:Surface gml:id=\"s1\" srsName=\"%s\"><gml:patches><gml:PolygonPatch>"
        "<gml:exterior><gml:LinearRing><gml:posList>%s</gml:posList></gml:LinearRing></gml:exterior>"
        "<gml:interior><gml:LinearRing><gml:posList>%s</gml:posList></gml:LinearRing></gml:interior>"
        "</gml:PolygonPatch></gml:patches></gml:Surface></position>"
        "<modellart><AA_Modellart><advStandardModell>DLKM</advStandardModell></AA_Modellart></modellart>"
        "</adv:AX_Flurstueck>" % (oid(1), href(20), UTM, pos_list(PARCEL_OUTER), pos_list(PARCEL_INNER)))


def building():
    return member(
        '<AX_Gebaeude gml:id="%s">'
        "<gebaeudefunktion>2000</gebaeudefunktion><adv:gebaeudefunktion>1313</adv:gebaeudefunktion>"
        "<position><gml:Polygon gml:id=\"p2\" srsName=\"%s\"><gml:exterior><gml:Ring><gml:curveMember>"
        "<gml:Curve gml:id=\"c2\"><gml:segments>"
        "<gml:LineStringSegment interpolation=\"linear\"><gml:posList>%s</gml:posList></gml:LineStringSegment>"
        "<gml:Arc interpolation=\"circularArc3Points\"><gml:posList>%s</gml:posList></gml:Arc>"
        "</gml:segments></gml:Curve></gml:curveMember></gml:Ring></gml:exterior></gml:Polygon></position>"
        "</AX_Gebaeude>" % (oid(2), UTM, pos_list(BUILDING_LINE), pos_list(BUILDING_ARC)))


def quality_process_step():
    # the process-step path: the data capture code of the position
    return (
        "<qualitaetsangaben><AX_DQPunktort><herkunft><gmd:LI_Lineage><gmd:processStep><gmd:LI_ProcessStep>"
        "<gmd:description><gco:CharacterString>Erhebung</gco:CharacterString></gmd:description>"
        "<gmd:source><gmd:LI_Source><gmd:description>"
        "<AX_Datenerhebung_Punktort>1000</AX_Datenerhebung_Punktort>"
        "</gmd:description></gmd:LI_Source></gmd:source>"
        "</gmd:LI_ProcessStep></gmd:processStep></gmd:LI_Lineage></herkunft>"
        "<adv:genauigkeitsstufe>2100</adv:genauigkeitsstufe><vertrauenswuerdigkeit>1100</vertrauenswuerdigkeit>"
        "</AX_DQPunktort></qualitaetsangaben>")


def quality_source():
    # the source path: a description and a data capture code; the point-position code is not read here
    return (
        "<qualitaetsangaben><adv:AX_DQPunktort><adv:herkunft><LI_Lineage><gmd:source><gmd:LI_Source>"
        "<gmd:description><gco:CharacterString>Katasterzahlen alt</gco:CharacterString>"
        "<AX_Datenerhebung_Punktort>9999</AX_Datenerhebung_Punktort>"
        "<adv:AX_Datenerhebung>1200</adv:AX_Datenerhebung></gmd:description>"
        "</gmd:LI_Source></gmd:source></LI_Lineage></adv:herkunft>"
        "<lagezuverlaessigkeit>true</lagezuverlaessigkeit><art>Grenzpunkt</art>"
        "</adv:AX_DQPunktort></qualitaetsangaben>")


def point_feature(n, cls, pos, extra):
    return member(
        '<%s gml:id="%s">%s<position><gml:Point gml:id="pt%d" srsName="%s"><gml:pos>%s</gml:pos></gml:Point>'
        "</position></%s>" % (cls, oid(n), extra, n, UTM, "%.3f %.3f" % pos, cls))


def points():
    out = member('<AX_Grenzpunkt gml:id="%s"><punktkennung>324460000500012</punktkennung>'
                 "<abmarkung_Marke>1100</abmarkung_Marke></AX_Grenzpunkt>" % oid(3))
    out += point_feature(4, "AX_PunktortTA", (512000.0, 5700000.0),
                         '<istTeilVon xlink:href="%s"/>%s' % (href(3), quality_process_step()))
    out += point_feature(5, "adv:AX_PunktortAU", (512300.125, 5700300.875),
                         "<name>Punkt 12</name>%s" % quality_source())
    out += member(
        '<AX_Turm gml:id="%s"><position><gml:MultiPoint gml:id="m6" srsName="%s">%s</gml:MultiPoint></position>'
        "</AX_Turm>" % (oid(6), UTM, "".join(
            '<gml:pointMember><gml:Point gml:id="m6_%d"><gml:pos>%.3f %.3f</gml:pos></gml:Point></gml:pointMember>'
            % (i, x, y) for i, (x, y) in enumerate(MULTI))))
    return out


def label():
    return member(
        '<AP_PTO gml:id="%s"><schriftinhalt>Am Markt 3</schriftinhalt><fontSperrung>0.5</fontSperrung>'
        "<skalierung>1.0</skalierung><horizontaleAusrichtung>zentrisch</horizontaleAusrichtung>"
        "<vertikaleAusrichtung>Basis</vertikaleAusrichtung><drehwinkel>0.5</drehwinkel>"
        '<dientZurDarstellungVon xlink:href="%s"/>'
        '<position><gml:Point gml:id="t7" srsName="%s"><gml:pos>512020.000 5700015.000</gml:pos></gml:Point>'
        "</position><modellart><AA_Modellart><advStandardModell>DKKM1000</advStandardModell></AA_Modellart>"
        "</modellart></AP_PTO>" % (oid(7), href(1), UTM))


def owners():
    out = member('<AX_Buchungsstelle gml:id="%s"><buchungsart>1100</buchungsart>'
                 '<istBestandteilVon xlink:href="%s"/><zu xlink:href="%s"/></AX_Buchungsstelle>'
                 % (oid(21), href(30), href(20)))
    out += member('<AX_Buchungsstelle gml:id="%s"><buchungsart>1101</buchungsart>'
                  '<istBestandteilVon xlink:href="%s"/></AX_Buchungsstelle>' % (oid(20), href(31)))
    out += member('<AX_Buchungsblatt gml:id="%s"><buchungsblattkennzeichen>052446000123</buchungsblattkennzeichen>'
                  "<buchungsblattbezirk><AX_Buchungsblattbezirk_Schluessel><adv:land>05</adv:land>"
                  "<bezirk>2446</bezirk></AX_Buchungsblattbezirk_Schluessel></buchungsblattbezirk>"
                  "<buchungsblattnummerMitBuchstabenerweiterung>0000123</buchungsblattnummerMitBuchstabenerweiterung>"
                  "<blattart>1000</blattart></AX_Buchungsblatt>" % oid(30))
    out += member('<AX_Namensnummer gml:id="%s"><istBestandteilVon xlink:href="%s"/>'
                  '<benennt xlink:href="%s"/></AX_Namensnummer>' % (oid(40), href(30), href(50)))
    out += member('<AX_Person gml:id="%s"><nachnameOderFirma>Mustermann</nachnameOderFirma>'
                  "<vorname>Max Peter</vorname><anrede>2000</anrede><akademischerGrad>Dr.</akademischerGrad>"
                  '<hat xlink:href="%s"/></AX_Person>' % (oid(50), href(60)))
    out += member('<AX_Anschrift gml:id="%s"><ort_Post>Musterstadt</ort_Post>'
                  "<postleitzahlPostzustellung>12345</postleitzahlPostzustellung><strasse>Am Markt</strasse>"
                  "<hausnummer>3a</hausnummer><bestimmungsland>Deutschland</bestimmungsland></AX_Anschrift>"
                  % oid(60))
    return out


def stock():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<adv:AX_Bestandsdatenauszug %s>\n" % NAMESPACES
            + crs_block()
            + "<enthaelt><wfs:FeatureCollection>\n"
            + parcel() + building() + points() + label() + owners()
            + "</wfs:FeatureCollection></enthaelt>\n</adv:AX_Bestandsdatenauszug>\n")


def update():
    insert = ('<wfs:Insert><AX_PunktortAU gml:id="%s"><name>Neu</name><position><gml:Point gml:id="u1" '
              'srsName="%s"><gml:pos>512400.000 5700400.000 101.5</gml:pos></gml:Point></position>'
              "</AX_PunktortAU></wfs:Insert>\n" % (oid(90), EPSG))
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            "<AX_NutzerbezogeneBestandsdatenaktualisierung_NBA %s>\n" % NAMESPACES
            + "<geaenderteObjekte><wfs:Transaction>\n" + insert
            + "</wfs:Transaction></geaenderteObjekte>\n</AX_NutzerbezogeneBestandsdatenaktualisierung_NBA>\n")


def refused():
    body = "<enthaelt><wfs:FeatureCollection>%s</wfs:FeatureCollection></enthaelt>" % point_feature(
        91, "AX_PunktortAU", (1.0, 2.0), "")
    return {
        "nodeclaration.xml": "<AX_Bestandsdatenauszug %s>%s</AX_Bestandsdatenauszug>\n" % (NAMESPACES, body),
        "otherroot.xml": '<?xml version="1.0" encoding="UTF-8"?>\n<AX_Benutzungsauftrag %s>%s</AX_Benutzungsauftrag>\n'
                         % (NAMESPACES, body),
        "otherprefix.xml": '<?xml version="1.0" encoding="UTF-8"?>\n<nas:AX_Bestandsdatenauszug '
                           'xmlns:nas="http://www.adv-online.de/namespaces/adv/gid/6.0" %s>%s'
                           "</nas:AX_Bestandsdatenauszug>\n" % (NAMESPACES, body),
    }


# The owner list: the columns in their fixed order with the owner's values, and the parcels booked for it.
OWNER_COLUMNS = [
    ("Anrede", "Herr"), ("Akademischer Grad", "Dr."), ("Vorname", "Max Peter"),
    ("Nachname oder Firma", "Müller; Söhne"), ("Straße", "Am Markt"), ("Hausnummer", "3a"),
    ("PLZ Postzustellung", "12345"), ("Postfach", ""), ("PLZ Postfach", ""), ("Ortsteil", ""),
    ("Ort Postalisch", "Musterstadt"), ("Ort Amtlich", ""), ("Bestimmungsland", "Deutschland"),
    ("Buchungsblattkennzeichen", "052446000123"), ("Buchungsblattnummer", "0000123"), ("Blattart", "1000"),
    ("Land", "05"), ("Bezirk", "2446"), ("Buchungsart", "1100"),
]
OWNER_PARCELS = [("052446___00028______", "1100"), ("052446___00029______", "250"), ("052446___00030__001_", "17")]


def csv_field(value):
    """A field holding ";" or a double quote stands in double quotes, so that it stays one column."""
    if ";" in value or '"' in value:
        return '"' + value.replace('"', '""') + '"'
    return value


def owner_csv(selected):
    """The owner list with the columns of the indexes `selected`; {date} and {time} stand for the clock's."""
    rule = "!" + "-" * 85
    titles = "".join(";" + OWNER_COLUMNS[i][0] for i in selected)
    lines = [rule, "! Folgende Eigentümerdaten wurden von ORTELA am {date} um {time} erzeugt.", rule,
             "Flurstückskennzeichen;Amtliche Fläche " + titles]
    columns = "".join(";" + csv_field(OWNER_COLUMNS[i][1]) for i in selected)
    lines += [key + ";" + area + columns for key, area in OWNER_PARCELS]
    return "".join(line + "\r\n" for line in lines)


def main():
    files = {"stock.xml": stock(), "update.xml": update()}
    files.update(refused())
    for name, text in files.items():
        with open(os.path.join(HERE, name), "w", encoding="utf-8", newline="\n") as out:
            out.write(text)
    owners = {"owners_all.csv": range(19), "owners_none.csv": [], "owners_first.csv": [2]}
    for name, selected in owners.items():
        with open(os.path.join(HERE, name), "w", encoding="cp1252", newline="") as out:
            out.write(owner_csv(list(selected)))


if __name__ == "__main__":
    main()
