#pragma once
// KxExplodeLines: the change of the task "Polylinien zerlegen": every line of more than one segment gets one
// two-vertex line per segment, named after the line with a running number ("%s_%Id": L12_1, L12_2, ...; a name
// keeps its last 16 characters), with the line's object information and, on an arc segment, its radius and arc
// kind. The segment lines are appended after the project's lines; the exploded lines are removed when asked to
// (their points stay). A line that encodes a pipe is not removed (KxPointUsers): removing it would lose the pipe.
// The whole run is one undo group; a run the user stops is rolled back completely.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxCoorLine;
class KxFeedback;

class KxExplodeLines
{
public:
    struct Result
    {
        /// Lines that were exploded.
        std::int64_t explodedLines = 0;
        /// Segment lines made.
        std::int64_t segments = 0;
        /// Exploded lines removed from the project.
        std::int64_t removedLines = 0;
        /// The sentence about exploded lines kept because something still uses them; empty when none.
        QString keptText;
        /// The run was stopped and rolled back: the project is unchanged.
        bool stopped = false;
    };

    KxExplodeLines(KxCoorBase& project, KxFeedback& feedback);

    /// Explodes the lines (project line indices, in that order); lines of two vertices stay as they are. With
    /// deleteLines the exploded lines are removed.
    Result Run(const std::vector<std::int64_t>& lines, bool deleteLines);

    /// The segment line k (1 to vertex count - 1, from vertex k - 1 to vertex k) of the line; null when none.
    static std::unique_ptr<KxCoorLine> Segment(KxCoorLine& line, std::int64_t k);

private:
    /// Appends the segments of the line; their number.
    std::int64_t AppendSegments(KxCoorLine& line);
    /// Removes the exploded lines no user holds (from the highest index down); their number.
    std::int64_t RemoveLines(const std::vector<std::int64_t>& exploded, Result& result);

    KxCoorBase& m_project;
    KxFeedback& m_feedback;
};
