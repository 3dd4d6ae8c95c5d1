// KxCoorBulkChanges: removing and validating positions and heights of chosen points, and setting their height, with
// the undo records that replay them.

#include "coorbase/KxCoorBulkChanges.h"

#include "coorbase/KxCoorDatumChange.h"
#include "coorbase/KxCoorDisplay.h"
#include "coorbase/KxCoorLineTable.h"
#include "coorbase/KxCoorObjTypes.h"
#include "coorbase/KxCoorPointAccess.h"
#include "coorbase/KxCoorProjectUndo.h"
#include "coorbase/KxCoorSelection.h"

#include "app/KxCoreServices.h"
#include "coorbase/KxCoorSubModels.h"
#include "coorbase/KxCoorUndo.h"
#include "points/KxPointArray.h"

#include <cmath>
#include <cstring>

namespace kxcoorvalidity
{
constexpr unsigned kNothingDonePicture = 1050;
constexpr unsigned kNothingDoneText = 1004;
/// The old height of a point without one in a set-height block.
constexpr double kNoHeight = -1e20;

bool HasPosition(std::uint32_t validity, double, double)
{
    return (validity & KxPointArray::kPosition) == KxPointArray::kPosition;
}
bool LacksPosition(std::uint32_t validity, double, double)
{
    return (validity & KxPointArray::kPosition) != KxPointArray::kPosition;
}
bool HasHeight(std::uint32_t validity, double, double)
{
    return (validity & KxPointArray::kHeight) != 0;
}
bool LacksHeight(std::uint32_t validity, double, double)
{
    return (validity & KxPointArray::kHeight) == 0;
}
bool HasZeroHeight(std::uint32_t validity, double z, double tolerance)
{
    return (validity & KxPointArray::kHeight) != 0 && std::abs(z) < tolerance;
}
bool Any(std::uint32_t, double, double)
{
    return true;
}

/// A block of the point indices followed by `cells` zeroed cells of values, which the values pointer addresses.
std::uint64_t* IndexBlock(const std::vector<std::int64_t>& points, std::size_t cells, double** values)
{
    std::uint64_t* block = KxCoorUndo::NewBlock(points.size() + cells);
    std::memcpy(block, points.data(), points.size() * sizeof(std::int64_t));
    *values = reinterpret_cast<double*>(block + points.size());
    return block;
}
} // namespace kxcoorvalidity

std::vector<std::int64_t> KxCoorBulkChanges::ChosenPoints(int choice, bool (*test)(std::uint32_t, double, double),
                                                          double tolerance) const
{
    std::vector<std::int64_t> points;
    if (!m_state.points) return points;
    for (std::int64_t i = 0; i < m_state.points->GetCount(); ++i) {
        const bool chosen = choice == 0   ? i == m_parts.selection.GetActivePoint()
                            : choice == 1 ? m_parts.selection.IsSelPoint(i) != 0
                                          : true;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        if (!chosen) continue;
        const std::uint32_t validity = m_state.points->GetPoint(i, &x, &y, &z);
        if (test(validity, z, tolerance)) points.push_back(i);
    }
    return points;
}

void KxCoorBulkChanges::ChangeValidity(const std::vector<std::int64_t>& points, bool heights, int remove, int undo)
{
    const auto n = static_cast<std::int64_t>(points.size());
    double* values = nullptr;
    std::uint64_t* block = kxcoorvalidity::IndexBlock(points, points.size() * (heights ? 1 : 2), &values);
    for (std::int64_t k = 0; k < n; ++k) {
        double xyz[3] = {};
        m_state.points->GetPoint(points[static_cast<std::size_t>(k)], &xyz[0], &xyz[1], &xyz[2]);
        if (heights) {
            values[k] = xyz[2];
        } else {
            values[k] = xyz[0];
            values[n + k] = xyz[1];
        }
    }
    if (heights)
        m_state.points->RemoveElevation(points.data(), values, n, remove);
    else
        m_state.points->RemovePosition(points.data(), values, values + n, n, remove);
    m_parts.subModels.ForgetGeoPositions();
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (!memory) {
        delete[] block;
        return;
    }
    memory->SaveRecord(0, n, remove ? 1 : -1, block, heights ? kCoorUndoHeights : kCoorUndoPositions);
}

int KxCoorBulkChanges::ChangeChosenValidity(int choice, bool (*test)(std::uint32_t, double, double), bool heights,
                                            int remove, int undo, int none)
{
    const std::vector<std::int64_t> points = ChosenPoints(choice, test, 0.0);
    if (points.empty()) return none;
    ChangeValidity(points, heights, remove, undo);
    return 1;
}

int KxCoorBulkChanges::RemovePosition(int choice, int undo)
{
    return ChangeChosenValidity(choice, kxcoorvalidity::HasPosition, false, 1, undo, 1);
}

int KxCoorBulkChanges::ValidatePosition(int choice, int undo)
{
    return ChangeChosenValidity(choice, kxcoorvalidity::LacksPosition, false, 0, undo, 0);
}

int KxCoorBulkChanges::RemoveElevation(int choice, int undo)
{
    return ChangeChosenValidity(choice, kxcoorvalidity::HasHeight, true, 1, undo, 1);
}

int KxCoorBulkChanges::ValidateElevation(int choice, int undo)
{
    return ChangeChosenValidity(choice, kxcoorvalidity::LacksHeight, true, 0, undo, 0);
}

int KxCoorBulkChanges::RemoveZ0(int choice, int undo, KxFeedback& feedback)
{
    const std::vector<std::int64_t> points =
        ChosenPoints(choice, kxcoorvalidity::HasZeroHeight, m_state.app->GetTolerance(1, 0));
    if (points.empty()) {
        feedback.Ask(QStringLiteral("CoorBase"), 0, kxcoorvalidity::kNothingDonePicture, 0,
                     kxcoorvalidity::kNothingDoneText);
        return 0;
    }
    ChangeValidity(points, true, 1, undo);
    return 1;
}

int KxCoorBulkChanges::SetElevation(int choice, double height, int undo)
{
    const std::vector<std::int64_t> points = ChosenPoints(choice, kxcoorvalidity::Any, 0.0);
    if (points.empty()) return 0;
    const auto n = static_cast<std::int64_t>(points.size());
    double* values = nullptr;
    std::uint64_t* block = kxcoorvalidity::IndexBlock(points, points.size() + 1, &values);
    for (std::int64_t k = 0; k < n; ++k) {
        double xyz[3] = {};
        const std::uint32_t validity =
            m_state.points->GetPoint(points[static_cast<std::size_t>(k)], &xyz[0], &xyz[1], &xyz[2]);
        values[k] = (validity & KxPointArray::kHeight) ? xyz[2] : kxcoorvalidity::kNoHeight;
    }
    // The block: indices, old heights, the new height.
    values[n] = height;
    m_state.points->SetElevation(points.data(), values + n, n, 1);
    m_parts.subModels.ForgetGeoPositions();
    KxCoorUndo* memory = undo ? m_parts.undo.GetUndo() : nullptr;
    if (memory)
        memory->SaveRecord(0, n, 0, block, kCoorUndoSetHeight);
    else
        delete[] block;
    return 1;
}

int KxCoorBulkChanges::RemoveTaskPointValues(const std::vector<std::int64_t>& points, int heights)
{
    const auto has = heights ? kxcoorvalidity::HasHeight : kxcoorvalidity::HasPosition;
    KxPointArray* store = m_calls.pointArray();
    std::vector<std::int64_t> chosen;
    for (const std::int64_t i : points) {
        if (i < 0 || i >= store->GetCount()) return 0;
        if (has(store->GetValidity(i), 0.0, 0.0)) chosen.push_back(i);
    }
    if (chosen.empty()) return 1;
    // A running task holds the edit lock; the removal is the task's own edit.
    const int locked = m_calls.lockEdit(0);
    ChangeValidity(chosen, heights != 0, 1, 1);
    m_calls.lockEdit(locked);
    return 1;
}
