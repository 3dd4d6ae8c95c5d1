#pragma once
// KxRefSystem: one reference system (geodetic datum): an ellipsoid of the application's ellipsoid table and
// the seven parameters that carry geocentric Cartesian coordinates X of the system into WGS 84:
//     X' = T + (1 + scale·1e-6)·R3(rZ)·R2(rY)·R1(rX)·X      (rotation of the coordinate frame)
// with shifts T in metres, the scale difference in ppm and the rotations held in seconds of arc.
//
// Its text form, the definition line, is "name|ellipsoid key|dX|dY|dZ|scale|rX|rY|rZ|comment".

#include <QList>
#include <QString>
#include <QStringList>

class KxEllipsoid;
class KxEllipsoids;
class KxFeedback;
class KxRefSystems;

class KxRefSystem
{
public:
    KxRefSystem() = default;
    /// From a definition line; the ellipsoid is FindOrAdd of field 1 in the table. Invalid (no ellipsoid)
    /// when the table has none of that key.
    KxRefSystem(const QString& definition, KxEllipsoids& ellipsoids);
    /// The definition line read without a table: no ellipsoid, its key (field 1) into `ellipsoidKey`. Bound to the
    /// ellipsoid that the table's FindOrAdd gives for the key, it is the system the constructor makes.
    static KxRefSystem Unbound(const QString& definition, QString* ellipsoidKey);
    /// This system on the ellipsoid; for none, an empty system (as the constructor leaves it).
    KxRefSystem Bound(KxEllipsoid* ellipsoid) const;
    /// The system of an "R-" line of the old file, its ellipsoid among the old file's ellipsoids; scope 0.
    static KxRefSystem* FromOldLine(const QString& line, KxEllipsoids& ellipsoids);

    const QString& GetName() const { return m_name; }
    /// "|" and "!" become "!" (dropped while nothing was copied yet); trimmed on both sides.
    void SetName(const QString& name);
    /// Name not empty and an ellipsoid set.
    bool IsValid() const { return !m_name.isEmpty() && m_ellipsoid; }

    /// Shifts dX, dY, dZ in metres.
    void GetShifts(double shifts[3]) const;
    void SetShifts(const double shifts[3]);
    /// Rotations in the unit (0 seconds of arc, 1 mgon, 2 mrad, other radians), negated when asked; answers the
    /// scale in ppm, or the factor 1 + ppm·1e-6 when `asFactor`.
    double GetRotations(double rotations[3], int unit, bool negate, bool asFactor) const;
    /// The inverse of GetRotations for the same unit and sign.
    void SetRotations(const double rotations[3], int unit, bool negate);
    /// Scale as factor or in ppm.
    void SetScale(double value, bool asFactor);
    /// A rotation for the dialogs: 4 decimals in seconds of arc (unit 0), 5 in mgon (1), 7 in mrad (2); one
    /// trailing "0" dropped.
    static QString FormatRotation(double value, int unit);
    /// A scale for the dialogs: 4 decimals in ppm (unit 0), 10 as factor (1); one trailing "0" dropped.
    static QString FormatScale(double value, int unit);
    double GetScale() const { return m_scale; }

    const QString& GetComment() const { return m_comment; }
    bool HasComment() const { return !m_comment.isEmpty(); }
    /// "|" become "!", trimmed on the right.
    void SetComment(const QString& comment);
    int GetNumber() const { return m_number; }
    void SetNumber(int number) { m_number = number; }
    bool IsStandard() const { return m_number != 0; }
    /// 0 standard, 1 global, 2 regional, 3 local, 4 temporary, −1 not in the data set.
    int GetScope() const { return m_scope; }
    void SetScope(int scope) { m_scope = scope; }
    QString GetScopeText() const;
    KxEllipsoid* GetEllipsoid() const { return m_ellipsoid; }
    void SetEllipsoid(KxEllipsoid* ellipsoid) { m_ellipsoid = ellipsoid; }
    QString GetEllipsoidName() const;
    QString GetEllipsoidKey() const;

    /// The definition line (KxDatumSystem::FormatDefinition with the ellipsoid key), with "|" and the comment when
    /// asked.
    QString GetDefinition(bool withComment) const;
    /// Its number is listed, or a listed standard system of the table lies on an ellipsoid of the same axes.
    bool IsOneOf(const QList<unsigned>& codes, KxRefSystems& table) const;
    /// Name (as data-set keys) when asked, ellipsoid, scale, then per axis shift and rotation: −1, 0, 1.
    int Compare(const KxRefSystem* other, bool withName, bool ellipsoidWithName) const;
    KxRefSystem* Clone() const { return new KxRefSystem(*this); }

    /// The parameters of the inverse similarity (full rotation matrix): shifts in metres, rotations in the unit
    /// of GetRotations (negated unless `sign`); answers the scale factor, or ppm unless `asFactor`; −ppm of this
    /// system when the matrix cannot be inverted or split (outputs then unchanged); a matrix that is not conformal is
    /// asked about through `feedback`.
    double GetInverseParams(double shifts[3], double rotations[3], int unit, bool sign, bool asFactor,
                            KxFeedback& feedback) const;
    /// The 12 parameters of KxTransformation for the full similarity X → X' (order X, Y, Z, M11, M12, M21, M22,
    /// M33, M13, M23, M31, M32).
    void GetTransformationParams(double params[12]) const;

private:
    /// Fields 0 and 2 to 9 of a definition line: name, shifts, scale, rotations, comment.
    void ReadFields(const QStringList& parts);

    QString m_name;
    double m_shifts[3] = {0.0, 0.0, 0.0};
    double m_scale = 0.0;
    double m_rotations[3] = {0.0, 0.0, 0.0};
    QString m_comment;
    int m_number = 0;
    int m_scope = 0;
    KxEllipsoid* m_ellipsoid = nullptr;
};
