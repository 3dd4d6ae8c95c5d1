#pragma once
// KxNetSigmaFactors: the multipliers of the a-priori standard errors by observation kind and group, without a
// window. After an adjustment the test loop holds, per kind and group, the ratio of the a-posteriori to the
// a-priori standard error; Rows proposes it for every kind and group the network holds, Apply multiplies the
// standard errors of one row through the facade (an undo record of the table), List reports the applied ones in
// "Network.FactorApriori1" (head) and "Network.FactorApriori2" (a row per multiplier).
//
// Keys: 10 + mark for the control coordinates (mark 1 easting, 2 northing, 3 height), kind x 10 + group for the
// kinds 2 to 8, and 90, 100, 110 + group for the DX, DY and DZ components of the GNSS baselines.

#include <QString>
#include <vector>

class KxNetFacade;
class KxNetwork;
class KxReports;

class KxNetSigmaFactors
{
public:
    struct Row
    {
        QString kind;  ///< the plural kind text ("Eastings", "Horizontal distances", "GNSS baselines (DX)", ...)
        QString group; ///< "-" for control coordinates, else the group number
        int key = 0;
        double factor = 1.0; ///< the proposed multiplier (1 without a statistic of the kind and group)
    };
    /// What Apply did with a multiplier.
    enum Outcome
    {
        kIgnored = -1, ///< 0.0001 or less: not allowed
        kUnchanged = 0, ///< within 0.0001 of 1
        kApplied = 1,
    };

    /// One row per control mark with a weighted record (standard error above 1e-8 m), per kind 2 to 8 and group
    /// that has records, then per baseline component and group; in that order.
    static std::vector<Row> Rows(const KxNetwork& network);
    /// Multiplies the standard errors of the row's kind and group (control: mark; baselines: one component) by the
    /// multiplier in ten-thousandths (rounded), logged in the project's undo memory.
    static Outcome Apply(KxNetFacade& facade, int key, double multiplier);
    /// True when Apply changes something with the multiplier.
    static bool Changes(double multiplier);
    /// The example of a change: "1 mgons -> %.2f mgons" for directions, gyro azimuths and zenith angles in gon,
    /// "1.00\"   -> %.2f\"" for them in degrees, "1 mm    -> %.2f mm" for the others.
    static QString Example(int key, double multiplier, bool gon);
    /// The report of the rows and their multipliers (only those that change something); nothing when a template
    /// is missing.
    static void List(const std::vector<Row>& rows, const std::vector<double>& multipliers, bool gon,
                     KxReports& reports);
};
