#pragma once
// KxWgsPoints: what the WGS point file commands compute around the project's own reading and writing - the
// coordinate kind of a file type and, for a project whose reference system is local, whether the file's points fix
// that system. WGS points come cartesian (X, Y, Z, m, earth-centred) or geographic (longitude in x, latitude in y,
// both D.MMSS, ellipsoidal height in z, m).

#include <QString>
#include <memory>

class KxDatum;
class KxFeedback;
class KxPointArray;

class KxWgsPoints
{
public:
    enum Kind : int
    {
        kCartesian = 1,
        kGeographic = 2,
    };
    /// The first user-defined file type.
    static constexpr int kUserTypes = 500;

    /// The kind of a file type: a user-defined type (500 or more) is geographic when the kind part of its
    /// descriptor is "GEO"; of the built-in types only type 1 is geographic.
    static int FileKind(int fileType, const QString& descriptorKind);
    /// The file type in which a converter's output is read: 4 (cartesian) for kind 1, else 1 (geographic).
    static int ConvertedFileType(int kind);
    /// The points of the file with a plan position as WGS 84 cartesian points (same names), geographic ones
    /// converted through the reference system; null when memory is short.
    static std::unique_ptr<KxPointArray> ToWgsCartesian(const KxDatum& datum, const KxPointArray& filePoints, int kind);
    /// Before loading into a project with a local reference system: 1 when the file's points place the local system
    /// on the project's points (a common point at least); else says 21262 and returns 0. 1 at once for a system
    /// that is not local.
    static int CheckLocalControl(const KxDatum& datum, const KxPointArray& filePoints, int kind,
                                 KxPointArray& projectPoints, KxFeedback& feedback);
};
