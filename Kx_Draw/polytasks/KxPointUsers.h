#pragma once
// KxPointUsers: who still uses project points and lines, asked before a task deletes them (emptied rows of the
// point directory, thinned-out points, lines of the line directory). A task hands in its candidates, learns which
// of them some user still holds, deletes only the free ones and names the kept ones in its one question.
//
// The users a project has of a point: the lines that hold it as a vertex (lines the caller is about to delete or
// replace can be disregarded), the terrain model (validity bit 0x80) and the pipes (a pipe is a generated line
// whose vertices carry its data, so its points are held through that line). Alignments keep their own geometry and
// hold no project point or line. A line is used when it encodes a pipe: deleting it would lose the pipe's shifts.
// Pipe lines are told by the pipe test handed in or installed (the pipe model's line test); without one, pipes
// count as lines.
//
// One pass over the vertices of all lines answers a whole candidate list: O(vertices + candidates log candidates).
//
// UI thread only; the project must not change between construction and the last question.

#include <QString>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class KxCoorBase;
class KxCoorLine;

class KxPointUsers
{
public:
    /// The kinds of user, or-ed in Use::users.
    enum User : unsigned
    {
        kNoUser = 0,
        kLineUser = 1,
        kDtmUser = 2,
        kPipeUser = 4,
    };
    /// One candidate with the users that hold it: the point or line index, the user bits, and the first holding
    /// line in project order (-1 when no line holds it; for a line candidate always -1).
    struct Use
    {
        std::int64_t index = -1;
        unsigned users = kNoUser;
        std::int64_t line = -1;
    };
    /// Tells whether a project line encodes a pipe.
    using PipeTest = std::function<bool(const KxCoorLine&)>;

    explicit KxPointUsers(KxCoorBase& project);

    /// Lines whose vertices do not count (lines the caller deletes or replaces in the same run); any order.
    void IgnoreLines(std::vector<std::int64_t> lines);
    /// How a pipe line is told; without one pipes count as lines.
    void SetPipeTest(PipeTest test) { m_pipeTest = std::move(test); }
    /// The pipe test every new instance starts with (the pipe model installs its line test once; empty: none).
    static void InstallPipeTest(PipeTest test);

    /// The users of each candidate point, in the candidates' order; a point outside the store has none.
    std::vector<Use> PointUsers(std::span<const std::int64_t> points) const;
    /// The candidate points no user holds, ascending and without repeats: the ones a task may delete.
    std::vector<std::int64_t> FreePoints(std::span<const std::int64_t> points) const;
    /// The users of each candidate line, in the candidates' order (kPipeUser for a pipe line).
    std::vector<Use> LineUsers(std::span<const std::int64_t> lines) const;
    /// The candidate lines no user holds, ascending and without repeats.
    std::vector<std::int64_t> FreeLines(std::span<const std::int64_t> lines) const;

    /// The sentence a deleting task adds to its one question about the kept candidates, e.g. "2 Punkte werden
    /// noch verwendet und bleiben erhalten (Linien: 1, Geländemodell: 1)." or "1 Linie wird noch verwendet und
    /// bleibt erhalten (Rohre: 1)." (only the kinds that occur); empty when every use is free. lines: the
    /// candidates are lines. A candidate held by several kinds counts once in the total and once per kind.
    static QString KeptText(const std::vector<Use>& uses, bool lines);

private:
    bool Ignored(std::int64_t line) const;

    KxCoorBase& m_project;
    std::vector<std::int64_t> m_ignored;
    PipeTest m_pipeTest;
};
