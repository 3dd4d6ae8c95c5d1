#pragma once
// KxWgsPointWriter: writes the points of a receiver's WGS point file into a native WGS point file, "Standard-XYZ
// (*.0)" (type 4: name, earth-centred X, Y, Z in metres) or "Standard-LBh (*.1)" (type 1: name, longitude and
// latitude as sexagesimal degrees D.MMSSsssss with the seconds to five decimals, ellipsoidal height in metres),
// each point with validity 7 and its object information. The readers of the receiver formats (KxWgsReceiverReader)
// hand it earth-centred X, Y, Z; a geographic position is turned into them first by GeoToXYZ.
//
// The WGS flag chooses the ellipsoid: 1 WGS 84 (a = 6378137 m, f = 1/298.257223563), 0 the ellipsoid of the
// project's own reference system without datum shift. Before the first point the writer puts the comment naming
// the source file and the reference system ("WGS" or the project datum's name).
//
// The file is written through KxCorFile: a new file goes into a temporary file renamed over the target at Close,
// appending copies the old records first, so a failed write leaves the old file whole. The records are formatted
// as the native file's lines and handed to the file in blocks (one write for many points).

#include "stdfile/KxCorFile.h"

#include <QString>
#include <cstdint>
#include <string>

class KxDatum;
class KxFeedback;
class KxObjectTypes;
struct tag_OBJINFO;

class KxWgsPointWriter
{
public:
    /// The coordinate kind of the target (the import dialogs' combo box order).
    enum Kind : int
    {
        kCartesian = 0,
        kGeographic = 1,
    };
    /// KxFile open modes of the target.
    static constexpr int kOverwrite = 4;
    static constexpr int kAppend = 5;

    /// datum: the project's reference system (not owned, may be null for the WGS flag 1); wgs 1 WGS 84, 0 the
    /// project's ellipsoid.
    KxWgsPointWriter(const KxDatum* datum, int wgs, int kind, KxFeedback& feedback);

    int GetKind() const { return m_kind; }
    int GetWgs() const { return m_wgs; }
    const KxDatum* GetDatum() const { return m_datum; }
    KxFeedback& GetFeedback() const { return m_feedback; }
    /// The native file type written: 4 cartesian, 1 geographic.
    int GetFileType() const { return m_kind == kGeographic ? 1 : 4; }

    /// PKU conversion of names and object information before each point (not owned; null: none).
    void SetPkuConversion(KxObjectTypes* types) { m_pku = types; }
    /// Opens the target (kOverwrite or kAppend); `source` is named in the comment. 1 when open.
    int Open(const QString& target, const QString& source, int openMode);
    /// Closes the target; 1 when everything written reached the file.
    int Close();

    /// Longitude and latitude (decimal degrees), ellipsoidal height (m) on the chosen ellipsoid to X, Y, Z (m);
    /// false for a longitude outside -360.1 to 360.1 or a latitude outside -90.01 to 90.01.
    bool GeoToXYZ(double longitude, double latitude, double height, double xyz[3]) const;
    /// Writes one point (name: 16 characters); the comment goes before the first. 1 when written.
    int WritePoint(const char16_t* name, const double xyz[3], const tag_OBJINFO* info);
    /// Points written since Open.
    std::int64_t GetWritten() const { return m_written; }

    /// Decimal degrees as D.MMSSsssss (seconds rounded to 5 decimals, carried; 360 becomes 0; never -0).
    static double Sexagesimal(double degrees);

private:
    /// The ellipsoid of the WGS flag: semi-major axis (m) and second eccentricity squared.
    void Ellipsoid(double& a, double& secondEccSq) const;
    int WriteComment();
    /// Hands the collected lines to the file; 1 when written.
    int Flush();

    const KxDatum* m_datum;
    int m_wgs;
    int m_kind;
    KxFeedback& m_feedback;
    KxObjectTypes* m_pku = nullptr;
    KxCorFile m_file;
    QString m_source;
    std::int64_t m_written = 0;
    /// Records that did not fit their columns completely (written with what fits).
    std::int64_t m_shortened = 0;
    std::u16string m_block;
};
