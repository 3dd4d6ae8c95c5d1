#pragma once
// KxWgsReceiverReader: the readers of the receivers' and office programs' WGS point files, each writing its points
// through a KxWgsPointWriter into a native WGS point file:
//   Leica SKI (*.ASC)      "@#"/"@+" point records with coordinate type 12 (X, Y, Z) or 22/25 (latitude, longitude
//                          as degrees, minutes, seconds with hemisphere words N/S, E/W, height); "@1".."@3" info
//                          lines give the object information of the record before them;
//   Trimble DC (*.DC)      header "00" (unit digit in column 41), code 66 WGS / 68 local positions (decimal degrees),
//                          antenna records 57, 61, "E2";
//   GeoGenius / TTC        the station list of a listing (name, X, Y, Z in fixed columns);
//   Ashtech C-File (*.POS) one position per line (date, time, latitude, longitude in decimal degrees, height); the
//                          hemisphere letter directly after a field (column 55 latitude, 68 longitude) makes S and W
//                          negative, a "W" in column 55 also negates the longitude;
//   LandXML (*.XML)        CgPoint elements with the attributes longitude and latitude (D.MMSS) and ellipsoidHeight.
// Text lines are read in fixed widths (longer lines are cut), so no count or length comes from the file. Every
// reader that stops says why in the error file (file, line, reason); one that finds no point says so.

#include <QString>
#include <cstdint>

class KxObjectTypes;
class KxWgsPointWriter;
struct tag_OBJINFO;

class KxWgsReceiverReader
{
public:
    /// The receiver formats by their WGS point file type.
    enum Format : unsigned
    {
        kAshtech = 180,
        kGeoGenius = 181,
        kLeicaSki = 182,
        kTrimbleDc = 183,
        kLandXml = 184,
    };

    /// writer: the target (opened by Run); types: the object types for the info texts and codes (not owned; null:
    /// the points carry no object information).
    KxWgsReceiverReader(KxWgsPointWriter& writer, KxObjectTypes* types);

    /// The common frame: opens the target (KxWgsPointWriter::kOverwrite or kAppend), reads the source in its
    /// format, closes the target. false when a file does not open, a point cannot be written or the target is
    /// not saved; true otherwise, also when no point was found (said through the feedback).
    bool Run(Format format, const QString& source, const QString& target, int openMode);
    /// Leica SKI only: the point kind whose info lines ("@1".."@3") give the object information, 0 none.
    void SetPointKind(int kind) { m_pointKind = kind; }
    /// Leica SKI: the info lines present in the file, bit n-1 for "@n" (n = 1..3).
    static int ScanSkiInfos(const QString& source);
    /// The format's name as the import report shows it.
    static QString FormatName(Format format);

    /// Points written by the last Run.
    std::int64_t GetWritten() const;

private:
    bool ReadSki(const QString& source);
    bool ReadDc(const QString& source);
    bool ReadStations(const QString& source);
    bool ReadCFile(const QString& source);
    bool ReadCgPoints(const QString& source);

    /// Writes one point; a failed write is noted with file and line. true when written.
    bool Emit(const char16_t* name, const double xyz[3], const tag_OBJINFO* info, std::int64_t line);
    /// The nothing-done message with the source named in the error file.
    void NothingDone(const QString& source);
    void Note(const QString& text);

    KxWgsPointWriter& m_writer;
    KxObjectTypes* m_types;
    int m_pointKind = 0;
    QString m_source;
};
