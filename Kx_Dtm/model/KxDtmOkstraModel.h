#pragma once
// KxDtmOkstraModel: a terrain model of an OKSTRA file (XML or CTE) read into the terrain model, and the model
// written as one OKSTRA terrain model, through the suite's OKSTRA file class (Kx_Core/okstra/KxOkstraFile.h).
//
// Reading lets the user choose one of the file's models (KxDtmOkstraLoadDecision) and works on the project's point
// store directly: a corner on a project point in plan (within 0.01 mm) uses that point, any other becomes a new
// project point (named after the corner, or "triangle-corner" such as "17-2" when the corner has none). All
// model points are triangulated, the sides of the file's triangles forced in, what they do not cover hidden, and
// the sides and breaklines of the file get the breakline bit.
// Writing asks for schema version, model type and metadata (KxDtmOkstraSaveDecision) and writes the visible
// triangles with the breakline kinds of their sides, and - from schema version 2 on - the breakline chains.
// Failures of the file class are reported by it. UI thread only.

#include <QString>

class KxDtmBase;
class KxFeedback;
class KxObjectTypes;

class KxDtmOkstraModel
{
public:
    /// The plan distance (m) within which a file position is a project point.
    static constexpr double kSamePoint = 0.00001;

    /// Reads a model of the file: 0 when read; -2 when the file cannot be opened, holds no terrain model, the
    /// choice is cancelled, or the model has no point store.
    /// The object types (may be null) read the corners' object codes of the new points.
    static int Load(KxDtmBase& model, const QString& path, KxObjectTypes* types, KxFeedback& feedback);
    /// Writes the model: 0 when written; -1 when the model has no point store, at most 2 points, no lines or no
    /// extent, or when the file cannot be opened or written; -2 when the dialog is cancelled.
    static int Save(KxDtmBase& model, const QString& path, KxFeedback& feedback);
};
