#pragma once
// KxEllipsoid: one earth ellipsoid (semi-major axis a in metres and second eccentricity squared e'² =
// a²/b² − 1) with its standard number, and the geometry a datum takes from it: the radii of curvature and the
// meridian arc. The minor axis b = a / sqrt(1 + e'²) is derived on every call; setting a keeps e'².
//
// Angles: degrees on the interface, turned into radians with the exact factor 180/π (the shortened
// 57.2957795 of older code moves a meridian arc by up to 2.5 mm near 80°).
//
// The ellipsoid table (KxEllipsoids) owns its ellipsoids; reference systems only point to them.

#include <QString>

class KxFeedback;
class KxReports;

class KxEllipsoid
{
public:
    /// Named "Ohne Name", a = 6378137 m, b = 6356752.314 m, number 0.
    KxEllipsoid();
    /// Parses an "E-" line: number in columns 2–3, a in 4–16, e'² in 17–32, the name from column 35.
    explicit KxEllipsoid(const QString& line);
    /// Name through SetName, a and b in metres, number 0.
    KxEllipsoid(const QString& name, double a, double b);

    const QString& GetName() const { return m_name; }
    /// Copies the text with "|" and "!" turned into "!" (dropped while nothing was copied yet) and ";" into
    /// ",", trimmed on both sides; whether the name is not empty.
    bool SetName(const QString& name);
    /// Semi-major axis a (metres); setting it keeps e'².
    double GetMajorAxis() const { return m_a; }
    void SetMajorAxis(double a) { m_a = a; }
    /// Semi-minor axis b (metres); setting it recomputes e'² with the current a and answers it.
    double GetMinorAxis() const;
    double SetMinorAxis(double b);
    /// Kind 2: e'²; any other kind: e² = (a² − b²)/a².
    double GetEccentricitySq(int kind) const;
    void SetEccentricitySq(double value, int kind);
    /// Flattening f = (a − b)/a.
    double GetFlattening() const;
    void SetFlattening(double f) { SetMinorAxis((1.0 - f) * m_a); }

    /// Standard number (> 0), 0 user-defined, −1 shown as taken from the old file.
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    bool IsStandard() const { return m_number > 0; }
    /// GRS 1980 and WGS 1984.
    bool IsGeocentric() const { return m_number == 14 || m_number == 15; }
    /// "Standard (n)", "Benutzerdefiniert", "Von RefSys.DAT" or empty.
    QString GetOriginText() const;
    /// The number ("%d") of a standard ellipsoid, else "name;a;b" with three decimals.
    QString GetKey() const;

    /// |a − a'| ≤ 0.001 m and |b − a'/sqrt(1 + e'²')| < 0.001 m.
    bool HasSameAxes(double a, double secondEccSq) const;
    /// The same name (exact), |a − a'| ≤ 0.001 m and |b − b'| < 0.001 m.
    bool IsEqual(const QString& name, double a, double b) const;
    /// Name first when asked, then a and b with 0.0005 m tolerance: −1, 0, 1. No other: −1.
    int Compare(const KxEllipsoid* other, bool withName) const;
    /// Asks question 23218 when b > a + 0.0005 m or an axis lies outside 6350 … 6400 km; true when usual or
    /// accepted.
    bool CheckDimensions(KxFeedback& feedback) const;
    /// A copy of name, a, e'² and number, without copied-from link; the caller owns it.
    KxEllipsoid* Clone() const;
    const KxEllipsoid* GetCopiedFrom() const { return m_copiedFrom; }
    void SetCopiedFrom(const KxEllipsoid* from) { m_copiedFrom = from; }

    /// Sets the fields of one entry of the ellipsoid list ("$ELLI", "MAJOR", "MINOR", "EXC1", "EXC2", "FLAT",
    /// "IFLAT", "$ORIGIN", "ELLNO") on the loaded template.
    void Report(KxReports& reports) const;

    /// Radius of curvature at the latitude (degrees): kind 1 the meridian radius M, 2 the prime-vertical radius
    /// N, other kinds the mean radius sqrt(M·N); metres.
    double GetRadius(double latitude, int kind) const;

    /// The meridian arc and its inverse.
    struct ArcResult
    {
        double a = 0.0;             ///< major axis (m)
        double b = 0.0;             ///< minor axis (m)
        double secondEccSq = 0.0;   ///< e'²
        double sectionRadius = 0.0; ///< radius of the normal section in the azimuth at the latitude (m)
    };
    /// Direction ≥ 0: `arc` receives the meridian arc from the equator to `latitude` (degrees). Direction < 0:
    /// `latitude` receives the latitude of the arc `arc` (metres), iterated until the arc is met within
    /// 1e-6 m. `azimuth` (degrees) chooses the normal section of `out.sectionRadius`. 0 when |latitude| > 90°
    /// or a < 1 m; else 1.
    int MeridianArc(double& latitude, double azimuth, ArcResult& out, double& arc, int direction) const;

private:
    double ArcOf(double phi) const;
    double ArcScale() const;

    QString m_name;
    double m_a = 6378137.0;
    double m_secondEccSq = 0.0;
    int m_number = 0;
    const KxEllipsoid* m_copiedFrom = nullptr;
};
