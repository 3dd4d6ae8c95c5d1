#pragma once
// KxFixSigmas: what the control-point editor keeps per network point and coordinate (1 eastings, 2 northings,
// 3 elevations): the standard error of its control record (m; 0 fixed), or, without a record, the standard error
// remembered for when the row is checked again (negative; kRememberedZero stands for a remembered 0), or kNone.
// Storing a value copies it to the coupled coordinates (coupling 1 eastings and northings, 2 all three). Apply turns
// the differences to the network's control records into deleted, replaced and inserted records, logged into the
// undo memory given (the caller opens the undo group).

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxNetwork;
class KxUndoMemory;

class KxFixSigmas
{
public:
    static constexpr double kNone = -999.999;
    static constexpr double kRememberedZero = -0.00000002;
    /// Above this a value holds a control record.
    static constexpr double kRecord = -0.00000001;
    /// Below this a new standard error is stored as 0 (fixed).
    static constexpr double kFixed = 0.00000003;

    struct Counts
    {
        int inserted = 0;
        int replaced = 0;
        int deleted = 0;
    };

    /// One entry per network point for every coordinate the network kind has, loaded from the control records.
    explicit KxFixSigmas(const KxNetwork& network);

    /// Whether the network kind has the coordinate (role 1 to 3).
    bool HasRole(int role) const;
    std::size_t Count() const { return m_count; }
    double Get(int role, std::size_t row) const;
    /// The entries of each control record of the mark (1 easting, 2 northing, 3 height): its standard error; every
    /// other kNone.
    static std::vector<double> Load(const KxNetwork& network, int mark);
    /// The roles whose values follow the role's at the coupling.
    static std::vector<int> CoupledRoles(int role, int coupling);

    /// Stores the value (kNone turns a positive remembered value into its negative) and copies it to the coupled
    /// coordinates.
    void Set(int role, std::size_t row, double value, int coupling);
    /// A checked row: the text (mm), or with an empty text the remembered value (0 when none); the stored value.
    double ReadChecked(int role, std::size_t row, const QString& millimetres, int coupling);
    /// An unchecked row: kNone with an empty text, else minus the text's value (at most kRememberedZero).
    double ReadUnchecked(int role, std::size_t row, const QString& millimetres, int coupling);
    /// A remembered value for an unchecked row: minus the standard error (m), at most kRememberedZero.
    static double Remembered(double metres);

    /// The value in mm with the decimals; empty below -0.5.
    static QString Format(double value, int decimals);

    /// Writes the differences into the network's control block: marks 3, 2, 1, points from the last to the first;
    /// changes of less than tolerance are not written.
    Counts Apply(KxNetwork& network, double tolerance, KxUndoMemory* undo) const;

private:
    /// The record of the point (network index) and mark in the sorted control block, or the place where it would
    /// go; found tells which.
    static std::int64_t FindControlRecord(const KxNetwork& network, std::int64_t point, int mark, bool& found);

    unsigned m_kind = 0;
    std::size_t m_count = 0;
    std::array<std::vector<double>, 4> m_values;
};
