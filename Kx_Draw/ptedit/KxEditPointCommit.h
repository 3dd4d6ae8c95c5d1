#pragma once
// KxEditPointCommit: what the point edit task does with its entry, without the dialog: the proposal of a new
// point (the next name, the position inside the project's extent), the check of an entry and its record, and the
// write into the project with undo. Coordinates in m (x east, y north, z height); names of up to 16 characters
// (8 under MAX8), stored right-aligned.
//
// A name typed longer than the field (16 characters, 8 under MAX8) is cut to its last characters as the store shows
// names; when the cut name belongs to another point of the project the entry is refused (message 11607) instead of
// merging two points.

#include "objects/KxObjectType.h"
#include "points/KxPointArray.h"

#include <QString>
#include <cstdint>

class KxCoorBase;
class KxFeedback;

class KxEditPointCommit
{
public:
    /// The values of the properties page that the task writes.
    struct Entry
    {
        QString name;
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        std::uint32_t validity = 0;
        tag_OBJINFO info;
        std::uint64_t userSlots[6] = {};
    };
    enum Result
    {
        kRefused = 0,
        kUnchanged = 1,
        kReady = 2,
    };

    /// The name proposed after `last`: cut to 16 characters and counted up in place (P17 -> P18, 0 -> 1).
    static QString ProposeName(const QString& last);
    /// The proposed position: (x, y) unless the project has an extent that does not hold it; then its centre.
    static void ProposePosition(KxCoorBase& project, double* x, double* y);

    /// The height text of the project's terrain model at (x, y) (m), with one decimal fewer than the project's
    /// heights; false without a valid model or outside it.
    static bool ProposeHeight(KxCoorBase& project, double x, double y, QString& height);

    /// Checks the entry for the point `index` (-1: a new point) and builds its record: the validity must not be
    /// 0, the name is trimmed and cut to the field, the project must accept name and values and know the object
    /// type. An edited point keeps its higher validity bits when the low three are unchanged; a record equal to
    /// the stored point gives kUnchanged. Messages go to the feedback.
    static Result Prepare(KxCoorBase& project, std::int64_t index, const Entry& entry, tagPTITEM& record,
                          KxFeedback& feedback);
    /// Writes the record with undo (the point at `index` replaced, -1: added) and makes the point the active one;
    /// its index, or -1 when the project did not take it.
    static std::int64_t Write(KxCoorBase& project, std::int64_t index, const tagPTITEM& record, KxFeedback& feedback);

private:
    /// The name cut into the 16-character field; false (after the message) when a name longer than the field
    /// becomes another point's name by the cut.
    static bool CutName(KxCoorBase& project, std::int64_t index, const QString& typed, char16_t name[17],
                        KxFeedback& feedback);
};
