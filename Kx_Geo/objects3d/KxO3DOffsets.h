#pragma once
// KxO3DOffsets: where a point lies relative to a spatial line, a plane or a cylinder, and the names of the foot
// points dropped onto them. Coordinates east x, north y, height z in metres; angles in gon. The line's frame is fixed
// by its start and end point: e along the line, f horizontal to its right, t across it and upwards.

#include <QString>

#include <cstdint>

class KxFeedback;
class KxO3Dcylinder;
class KxO3Dplane;

/// A point's offsets from a spatial line (m).
struct KxO3DLineOffset
{
    double lambda = 0.0; ///< station along the line from its start point
    double mu = 0.0;     ///< lateral offset, positive to the right
    double nu = 0.0;     ///< offset across the line, positive upwards
    double lamhz = 0.0;  ///< the horizontal part of lambda
    double radius = 0.0; ///< spatial distance from the line
    double stathz = 0.0; ///< station of the point's plan position along the line's plan direction; 1e100 for a vertical line
    double hdiff = 0.0;  ///< height above the line at that station; 1e100 for a vertical line
};

/// A point's place relative to a plane or a cylinder in the object's local system, and its foot point.
struct KxO3DSurfaceOffset
{
    double u = 0.0, v = 0.0, w = 0.0; ///< local coordinates (m): plane w the signed distance, cylinder w along the axis
    double angle = 0.0;               ///< cylinder: gon 0 to 400 from the local v axis towards u
    double radial = 0.0;              ///< cylinder: distance from the axis minus the radius, positive outside
    double foot[3] = {0.0, 0.0, 0.0}; ///< the foot point on the plane or the mantle
};

class KxO3DOffsets
{
public:
    enum Texts : unsigned
    {
        kSameName = 24732,
        kNamesTooLong = 24733,
    };

    /// The frame of the line from start to end point.
    KxO3DOffsets(const double start[3], const double end[3]);

    KxO3DLineOffset OfLine(double x, double y, double z) const;
    /// The unit vector along the line.
    const double* Along() const { return m_e; }

    static KxO3DSurfaceOffset OfPlane(const KxO3Dplane& plane, double x, double y, double z);
    /// The foot on the mantle keeps the point's bearing about the axis; a point on the axis gets local (r, 0, w).
    static KxO3DSurfaceOffset OfCylinder(const KxO3Dcylinder& cylinder, double x, double y, double z);

    /// The pattern's characters in order with the name in place of the first "*" or "?"; further ones dropped.
    static QString BuildFootName(const QString& pattern, const QString& name);
    /// 1 when the pattern may name the foot points of source names up to `longest` characters: the name it gives
    /// for "1" passes the point store's check (its own message), a name for `longest` letters fits the store (else
    /// 24733), and with unique names on it holds a placeholder beside another character (else 24732). The messages
    /// go to the feedback with the module "O3Ddlgs" and the help id.
    static int CheckFootNames(const QString& pattern, int longest, bool unique, unsigned helpId, KxFeedback& feedback);

private:
    double m_start[3];
    double m_e[3];
    double m_f[3];
    double m_t[3];
};
