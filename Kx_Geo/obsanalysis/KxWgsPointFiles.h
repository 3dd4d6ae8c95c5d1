#pragma once
// KxWgsPointFiles: loading and saving the project's points as WGS coordinates. The file and its type are asked
// (KxWgsFileDecision); the project reads and writes the file through its reference system, the coordinate kind
// following from the file type (KxWgsPoints::FileKind). A project with a local reference system loads only a file
// whose points place that system on the project's points. The receivers' formats (types 180 to 184) need their
// converters first and are refused here.

#include <QString>

class KxFeedback;
class KxProject;
class KxStdType;

class KxWgsPointFiles
{
public:
    /// Asks for the file (offering `lastFile`) and loads it (mode 1 WGS 84, 0 the local ellipsoid); `lastFile`
    /// becomes the file loaded. 1 when points were loaded; 0 when cancelled, without a registry of file types or a
    /// reference system, for a format that needs a converter, or when the local system cannot be placed (21262).
    static int Load(KxProject& project, KxStdType* registry, QString& lastFile, int mode, KxFeedback& feedback);
    /// Asks for the file (proposed from `lastFile`) and writes the points into it; `lastFile` becomes the chosen
    /// path. The project's save result; 0 when cancelled (`lastFile` unchanged).
    static int Save(KxProject& project, KxStdType* registry, QString& lastFile, int mode, KxFeedback& feedback);
    /// The coordinate kind of the type: for a user format from the kind part of its descriptor.
    static int KindOfType(KxStdType* registry, unsigned type);
};
