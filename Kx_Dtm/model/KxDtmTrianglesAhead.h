#pragma once
// KxDtmTrianglesAhead: the corners of a list of triangles handed out in turn, each taken some triangles before it is
// handed out, so that the line finder reads ahead the rows of its sides: first the rows noted for its points, then,
// closer to its turn, the table rows those name. On a large net each look-up of a side would otherwise wait for
// memory. Every triangle's corners are taken once, in the order of the list, as a plain loop would take them.

#include <array>
#include <cstdint>
#include <functional>

class KxDtmLineFinder;

class KxDtmTrianglesAhead
{
public:
    /// cornersOf(k, numbers): the three point numbers of triangle k into numbers, false when it has none.
    using Corners = std::function<bool(std::int64_t, std::int64_t*)>;

    KxDtmTrianglesAhead(std::int64_t triangles, const Corners& cornersOf, const KxDtmLineFinder& lines);

    /// The corners of the next triangle of the list (0, 1, ... in turn) into numbers, as cornersOf gives them;
    /// called at most once for each triangle of the list.
    bool Next(std::int64_t* numbers);

private:
    struct Taken
    {
        std::array<std::int64_t, 3> corners{};
        bool any = false;
    };
    /// The triangles taken ahead: the one handed out next and those behind it up to the read-ahead of the notes.
    static constexpr std::int64_t kSlots = 32;

    /// Takes the triangles up to `last` that are not taken yet, reading ahead the rows noted for their points.
    void TakeUpTo(std::int64_t last);
    Taken& SlotOf(std::int64_t triangle);

    std::int64_t m_triangles;
    Corners m_cornersOf;
    const KxDtmLineFinder& m_lines;
    std::array<Taken, kSlots> m_slots{};
    /// The next triangle to hand out and the next to take.
    std::int64_t m_next = 0;
    std::int64_t m_taken = 0;
};
