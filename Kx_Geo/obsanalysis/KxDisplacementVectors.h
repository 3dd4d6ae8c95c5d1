#pragma once
// KxDisplacementVectors: the shifts found per project point (dx east, dy north, dz height, metres) - differences of
// two point sets, coordinate changes of an adjustment, movements between epochs - kept for drawing as arrows.
// A vector follows its point when points are inserted or deleted; a deleted point's vector stays in the list one
// deletion level deeper and comes back when the point is inserted again at its place (undo of the deletion).
//
// Arrows: a 1 cm shift is drawn vector-scale centimetres long on the screen; an arrow of 32 pixels or more gets a
// filled head when 3 x vector scale gives at least one pixel; offsets of 2 pixels or less are not drawn.

#include <QColor>
#include <QList>
#include <QLineF>
#include <QPolygonF>
#include <QString>
#include <cstdint>
#include <optional>

class KxFeedback;
class KxObsPoints;
class QPainter;

/// The screen shape of one arrow (pixels).
struct KxVectorArrow
{
    QLineF line;
    std::optional<QPolygonF> head; ///< the filled triangle, none for a short arrow
};

/// Project to screen: (int((x - x0) * sx + 0.5), int((y0 - y) * sy + 0.5)).
struct KxScreenMapping
{
    double sx = 1;
    double x0 = 0;
    double sy = 1;
    double y0 = 0;
};

class KxDisplacementVectors
{
public:
    /// The shift has a height part.
    static constexpr std::uint32_t kHeight = 4;

    void Clear() { m_vectors.clear(); }
    /// Records, deleted ones included.
    std::int64_t GetCount() const { return m_vectors.size(); }
    /// Appends a live vector; flags always get 1 and 2.
    void Add(std::int64_t pointIndex, double dx, double dy, double dz, std::uint32_t flags);
    /// The point index and values of a live record; -1 for a deleted one (outputs untouched). Throws
    /// kx::InvalidArgument for an index outside the list.
    std::int64_t Get(std::int64_t index, double* dx, double* dy, double* dz, std::uint32_t* flags) const;
    /// The first record (live or deleted) of the point, -1 when none.
    std::int64_t GetIndex(std::int64_t pointIndex) const;
    /// Mean and greatest length of the live vectors (m): plan length with plan, else |dz|; 0 without any.
    double GetAveSize(bool plan) const;
    double GetMaxSize(bool plan) const;
    /// Follows an insertion (delta > 0) or deletion (delta < 0) of |delta| points at the index.
    void UpdatePoints(std::int64_t index, std::int64_t delta);
    /// The text of the first live vector near (x, y) within the tolerance c (m): "dx / dy" or "dx / dy / dz".
    QString GetTipText(const KxObsPoints& points, double x, double y, double tolerance) const;

    /// The arrow from the screen position of a shift (m) with the factor of pixels per metre and the vector scale;
    /// none when it is 2 pixels long or less.
    static std::optional<KxVectorArrow> ArrowOf(QPointF start, double dx, double dy, double pixelsPerMetre,
                                                double vectorScale);
    /// Draws the live vectors (all, or those of one point index) in the colour. The feedback's progress is asked
    /// after each arrow; 0 when it stops, else 1.
    int Draw(QPainter& painter, const KxObsPoints& points, const KxScreenMapping& mapping, QColor color,
             double pixelsPerCm, double vectorScale, std::int64_t onlyPoint, KxFeedback& feedback) const;

private:
    struct Vector
    {
        std::int64_t point;
        double dx;
        double dy;
        double dz;
        std::uint32_t flags;
        std::int64_t level = 0; ///< 0 live; 1 or more while the point is deleted
    };
    void DeleteOne(std::int64_t index);
    void InsertOne(std::int64_t index);
    double SizeOf(const Vector& v, bool plan) const;

    QList<Vector> m_vectors;
};
