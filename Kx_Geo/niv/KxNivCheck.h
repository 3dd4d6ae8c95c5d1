#pragma once
// KxNivCheck: the check of a level's line of sight by the two-set-up test. Two staves about 50 m apart are read once
// with the instrument in the middle, which gives the true height difference dH1 = back1 - fore1, and once with the
// instrument close to the back staff, dH2 = back2 - fore2. The second fore reading should have been back2 - dH1; the
// deviation dH1 - dH2 is tolerated below t = 2 × 10^(2 - L) m, where L is the longest of the four reading texts (at
// least 3 characters): readings typed as 1.2345 give 4 decimals and t = 0.0002 m, readings typed as 1.234 give
// 3 decimals and t = 0.002 m. The readings are kept as typed, since their lengths matter.
//
// The dialog (niv/ui/KxNivCheckDialog) shows Evaluate's texts while the user types and WriteReport on OK.

#include <QString>

class KxReports;

class KxNivCheck
{
public:
    /// The strings of the results (string ids of the levelling dialogs).
    enum Text : unsigned
    {
        kNominalText = 22221,   ///< "Der Sollwert des zweiten Vorblicks beträgt %s m."
        kToleratedText = 22222, ///< "Die Abweichung von %s m kann toleriert werden."
        kAdjustText = 22223,    ///< "Das Fadenkreuz ist auf den Sollwert zu verschieben."
        kDistanceText = 22224,  ///< " ca. 25 m " (the picture's distances)
        kSightLetters = 22193,  ///< "RV": the letters of back and fore sights
    };

    /// The four readings as typed (m).
    struct Readings
    {
        QString back1; ///< back reading, instrument in the middle
        QString fore1; ///< fore reading, instrument in the middle
        QString back2; ///< back reading, instrument at the back staff
        QString fore2; ///< fore reading, instrument at the back staff
    };

    struct Result
    {
        bool row1 = false;    ///< back1 and fore1 typed
        bool row2 = false;    ///< back2 and fore2 typed
        double rise1 = 0.0;   ///< dH1 (m), 0 without row 1
        double rise2 = 0.0;   ///< dH2 (m), 0 without row 2
        int decimals = 1;     ///< of the results: L - 2
        double tolerance = 0; ///< t (m)
        QString rise1Text;    ///< dH1 as shown, empty without row 1
        QString rise2Text;    ///< dH2 as shown, empty without row 2
        QString nominalLine;  ///< the nominal second fore reading, empty unless both rows are typed
        QString verdictLine;  ///< tolerated or adjust; empty while fore2 is shorter than L or a row is missing
        unsigned verdict = 0; ///< kToleratedText, kAdjustText or 0 with the verdict line
    };

    /// L: the longest of the four texts, at least 3.
    static int LongestReading(const Readings& readings);
    /// The decimals of the results: L - 2.
    static int Decimals(const Readings& readings) { return LongestReading(readings) - 2; }
    /// t = 2 × 10^(2 - L) (m).
    static double Tolerance(const Readings& readings);

    /// The results while typing.
    static Result Evaluate(const Readings& readings);

    /// Writes the test to the list file: "Niv.CheckInstrument1" with the readings and both height differences,
    /// then "Niv.CheckInstrument2" with the deviation DIFF when it is tolerated, else "Niv.CheckInstrument3" with the
    /// nominal second fore reading FORE3. 0 when the first template does not load (nothing is written then).
    static int WriteReport(KxReports& reports, const Readings& readings);
};
