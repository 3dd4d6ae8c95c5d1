#pragma once
// The flat feature records into which the NAS (ALKIS) reader maps the features of one or more NAS files, and the
// lists that hold them: points, lines (whose vertices are point records of the point list), presentation texts and
// the owners of parcels. Each record names the file it came from, so that one set of lists can serve several files. The drawing
// import (KxDrawNASImport) reads them; only parcel texts are changed there ("-" to "/").
//
// Texts are wide strings, empty when the file does not carry the value. Coordinates are the file's own (x east,
// y north, metres); 1e100 marks a coordinate that is not set. Angles are degrees counter-clockwise, 0 to 360.

#include "geometry/KxRect.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

/// One point: a point feature, or a vertex the reader made for a line ("NewPoint", "ArcPoint").
struct tagNASPOINT
{
    QString m_Class;         ///< NAS object class the point stands for
    QString m_Name;          ///< point name ("Namenlos" when none is known)
    QString m_FileName;      ///< the NAS file the feature was read from
    QString m_Crs;           ///< reference system name
    QString m_Origin;        ///< Herkunft (or the data acquisition when it has none)
    QString m_AccuracyLevel; ///< Genauigkeitsstufe
    QString m_Trust;         ///< Vertrauenswürdigkeit
    QString m_Reliability;   ///< Lagezuverlässigkeit
    QString m_Marking;       ///< Vermarkungsart
    QString m_Kind;          ///< Art
    double m_X = 1e100;      ///< east (m)
    double m_Y = 1e100;      ///< north (m)
};

/// One line part; its vertices belong to the point list.
struct tagNASLINE
{
    QString m_Id;                         ///< the feature's id (first part of a geometry only)
    QString m_Class;                      ///< NAS object class
    QString m_Name;                       ///< the feature's name
    QString m_FileName;                   ///< the NAS file the feature was read from
    QString m_Crs;                        ///< reference system name
    std::vector<tagNASPOINT*> m_Vertices; ///< in order; not owned
    /// One segment kind per vertex, parallel to m_Vertices; "gml:Arc" at the first of three arc points.
    QStringList m_VertexKinds;
    QString m_Functions;   ///< Funktion
    QString m_Acquisition; ///< Datenerhebung
};

/// One presentation text (label).
struct tagNASTEXT
{
    QString m_Class;       ///< class of the presented feature
    QString m_FileName;    ///< the NAS file the feature was read from
    QString m_Crs;         ///< reference system name
    QString m_Text;        ///< the label text
    QString m_Area;        ///< second text: the official area of a presented parcel, else empty
    QString m_FontSpacing; ///< fontSperrung
    QString m_Scale;       ///< skalierung
    QString m_HorzAlign;   ///< horizontaleAusrichtung ("linksbündig", "zentrisch", "rechtsbündig")
    QString m_VertAlign;   ///< vertikaleAusrichtung ("Basis", "Mitte", "oben")
    QString m_Models;      ///< AdV standard models, separated by "|"
    double m_Angle = 0.0;  ///< rotation (degrees counter-clockwise, 0 to 360)
    double m_X = 1e100;    ///< east (m)
    double m_Y = 1e100;    ///< north (m)
};

/// One owner of parcels: a name number of the land register with its person, address, booking and sheet.
struct tagNASOWNER
{
    QString m_FirstName;
    QString m_LastName;
    QString m_Salutation; ///< "Frau", "Herr", "Firma" or empty
    QString m_Degree;
    QString m_PostTown;
    QString m_PostCode;
    QString m_PoBoxCode;
    QString m_Country;
    QString m_Locality;
    QString m_Street;
    QString m_HouseNumber;
    QString m_Town;
    QString m_PoBox;
    QString m_BookingType;
    QString m_SheetLand;
    QString m_SheetDistrict;
    QString m_SheetNumber;
    QString m_SheetType;
    QString m_SheetKey;
    QStringList m_Parcels; ///< per parcel booked: its key, "|", its official area
};

/// The record lists of a NAS reading; the lists own their records. The point list must outlive the line list,
/// whose vertices point into it. `extents` holds one rectangle per reference system of the mapping's summary.
struct KxNASFeatureLists
{
    std::vector<std::unique_ptr<tagNASPOINT>> points;
    std::vector<std::unique_ptr<tagNASLINE>> lines;
    std::vector<std::unique_ptr<tagNASTEXT>> texts;
    std::vector<KxRect> extents;
    std::vector<std::unique_ptr<tagNASOWNER>> owners;
};
