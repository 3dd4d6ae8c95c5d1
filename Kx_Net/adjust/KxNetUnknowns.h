#pragma once
// KxNetUnknowns: the vector of unknowns of a network adjustment and its numbering. Slots number the full vector
// from 1: the coordinate components point after point (1D the height of point i is slot i; 2D and 3D component c of
// point i is slot d*(i-1)+c with c 1 easting, 2 northing, 3 height), then the additional unknowns kind after kind
// (addition constants, horizontal-distance scales, orientations of the direction sets, GNSS scales, WGS X, Y and Z
// rotations, slope-distance scales). Unknown numbers are the slotNumbers less those of fixed components (control
// records with a standard error below 1e-6 in magnitude): a fixed component has unknown 0. Also the settings of the
// additional unknowns (kinds 7 to 13) and their assignment to the observation groups 0 to 9, with the questions of
// that assignment through the feedback. Baselines of a group may carry a GNSS scale (parts per thousand) and three
// small rotations about the WGS axes (milliradians); a scale needs two, a rotation three control records of each
// component among the ends of its baselines.

#include <QString>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

class KxFeedback;
struct KxNetInput;

class KxNetUnknowns
{
public:
    /// The additional kinds in slot order; the setting kind is this plus 7 but for the orientations.
    enum Additional
    {
        kConstant = 0,
        kDistanceScale,
        kOrientation,
        kGnssScale,
        kRotationX,
        kRotationY,
        kRotationZ,
        kSlopeScale,
        kAdditionalKinds
    };
    using GroupTable = std::array<std::int64_t, 10>;

    /// Takes the numbering of the network's control records and direction sets; the assignment of additional
    /// unknowns and their settings stay.
    void Reset(const KxNetInput& input);

    /// Stores mode + 1 for kinds 7 and 8 when on and the network has horizontal distances, 9 to 12 with GNSS
    /// baselines, 13 with slope distances; 0 in every other case. Returns the stored setting.
    double SetAdditionalUnknown(const KxNetInput& input, bool on, int mode, int kind);
    /// The setting of kind 7 to 13 (0 off, 1 one common unknown, 2 assigned per group); 0 for other kinds.
    double GetSetting(int kind) const;

    /// Assigns the additional unknowns to the groups (the addition constants and horizontal-distance scales with
    /// their checks, questions and the per-group decisions). 1 when complete, 0 when the user cancelled.
    int SetupAdditionalUnknowns(const KxNetInput& input, KxFeedback& feedback);

    std::int64_t Dimension() const { return m_dimension; }
    std::int64_t PointCount() const { return m_points; }
    /// Number of additional unknowns of a kind.
    std::int64_t Count(Additional kind) const { return m_counts[kind]; }
    /// All slotNumbers: d*n plus every additional unknown.
    std::int64_t SlotCount() const;
    /// Number of fixed components (repeated fixing records count each time).
    std::int64_t FixedCount() const { return static_cast<std::int64_t>(m_fixedSlots.size()); }
    /// The unknown number of a slot: 0 for a fixed component and for slot 0.
    std::int64_t UnknownOfSlot(std::int64_t slot) const;
    /// Index + 1 of the first control record of a coordinate slot, 0 without one (always 0 in temporary mode).
    std::int64_t FindControlRecord(std::int64_t slot) const;
    /// The slot of the component that control record n (from 0) refers to.
    std::int64_t SlotOfControlRecord(const KxNetInput& input, std::int64_t n) const;
    /// The slot of additional unknown `number` (from 1) of a kind.
    std::int64_t AdditionalSlot(Additional kind, std::int64_t number) const;
    /// The unknown number of the group's constant or scale (0 none).
    std::int64_t ConstantOfGroup(int group) const { return group >= 0 && group < 10 ? m_constants[group] : 0; }
    std::int64_t ScaleOfGroup(int group) const { return group >= 0 && group < 10 ? m_scales[group] : 0; }
    /// The unknown number of the group's slope-distance scale (0 none).
    std::int64_t SlopeScaleOfGroup(int group) const { return group >= 0 && group < 10 ? m_slopeScales[group] : 0; }
    /// The unknown number of the group's GNSS scale or WGS rotation (kind kGnssScale to kRotationZ; 0 none).
    std::int64_t GnssOfGroup(Additional kind, int group) const;
    /// Whether every group with observations of the kind (horizontal distances, slope distances or baselines) has
    /// a scale unknown of its own kind: once the set-up assigned them by its group tables, before by the setting.
    bool ScaleInEveryGroup(const KxNetInput& input, int kind) const;
    /// The unknown capacity U of the normal equations (1D n + 1, 2D 2n + sets + 14, 3D 3n + sets + 67).
    std::int64_t Capacity() const;
    /// True when the slot lies behind the coordinate slotNumbers.
    bool IsAdditionalSlot(std::int64_t slot) const { return slot > m_dimension * m_points; }
    /// The text of unknown n ("Easting of 12", "Orientation of direction set 3") and its kind index (0 to 13, -1
    /// when no slot has the number).
    QString UnknownName(const KxNetInput& input, std::int64_t n, int* kind = nullptr) const;

private:
    /// Every group with horizontal distances gets unknown 1 of the constant and the scale when they are on.
    void AssignDistanceUnknowns(const KxNetInput& input);
    /// The rounds of the distances' constants and scales: 1, or 0 when the first decision of a round was
    /// cancelled; confirmed tells whether a decision of the last round was confirmed.
    int SetupDistanceUnknowns(const KxNetInput& input, KxFeedback& feedback, bool& confirmed);
    /// The rounds of the slope-distance scales from fresh assignments: 1; a cancelled decision gives 0 when none
    /// of its round was confirmed before, else -1 (the set-up starts over).
    int SetupSlopeUnknowns(const KxNetInput& input, KxFeedback& feedback);
    /// The same for the GNSS scales and rotations, where confirmed comes from the distances' last round and
    /// gathers the GNSS decisions.
    int SetupGnssUnknowns(const KxNetInput& input, KxFeedback& feedback, bool& confirmed);
    /// Every group with baselines gets unknown 1 of each GNSS kind that is on.
    void AssignGnssUnknowns(const KxNetInput& input);
    /// Clears the GNSS scales (rotations false) or rotations that the control cannot determine, with the
    /// information or question of the first of the family in the round; true when one was cleared.
    bool CheckGnss(const KxNetInput& input, KxFeedback& feedback, bool rotations);
    /// The control records per mark 1 to 3 whose component belongs to an end of an observation of the kind in a
    /// group that uses unknown k of the table (components 1 to `components` marked).
    std::array<std::int64_t, 4> MarkedControls(const KxNetInput& input, int kind, const GroupTable& table,
                                               std::int64_t k, int components) const;
    int AskGroups(const KxNetInput& input, KxFeedback& feedback, int kind,
                  std::initializer_list<std::pair<int, GroupTable*>> kinds, bool& confirmed);
    bool CheckConstants(const KxNetInput& input, KxFeedback& feedback);
    bool CheckScales(const KxNetInput& input, KxFeedback& feedback, int kind, GroupTable& scales, int components,
                     const QString& plural);

    std::int64_t m_dimension = 2;
    std::int64_t m_points = 0;
    std::array<double, 14> m_settings{};
    GroupTable m_constants{};
    GroupTable m_scales{};
    GroupTable m_slopeScales{};
    std::array<GroupTable, 4> m_gnss{}; // GNSS scale, rotations about WGS X, Y, Z
    bool m_assigned = false;            // the group tables hold the last set-up's assignment
    std::array<std::int64_t, kAdditionalKinds> m_counts{};
    std::vector<std::int64_t> m_fixedSlots;          // ascending
    std::vector<std::int64_t> m_controlOfSlot;       // index + 1 of the first control record of each coordinate slot
    std::array<std::int64_t, 4> m_controlsPerMark{}; // control records per mark 1 to 3 (none in temporary mode)
};
