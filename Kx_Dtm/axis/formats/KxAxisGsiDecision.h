#pragma once
// KxAxisGsiDecision: the addition constant of a Leica GSI8 road file (dialog 18050, "Achse von GSI laden" or
// "Achse als GSI speichern"). GSI8 words hold eight digits, so the file's coordinates are taken relative to a
// constant (cx, cy): on loading it is added to every coordinate of the file, on saving subtracted. The decision
// carries the centre that the dialog's first row shows and the proposed constant, which stands when nobody decides.
//
// Proposal: loading: round((reference centre - alignment centre) / 100000) * 100000 per coordinate, the reference
// being the project's extent when there is one, else the alignment's own (then 0); saving:
// round((project centre - 50000) / 100000) * 100000. Halves round away from zero.

#include "utilities/KxDecision.h"

#include <QString>

class KxAxisGsiDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18050;
    static constexpr int kSave = 0;
    static constexpr int kLoad = 1;

    /// Loading (mode 1): centre is the alignment's extent centre (the file's coordinates), reference the project's
    /// extent centre (hasReference 0: none). Saving (mode 0): centre is the project's extent centre (reference not
    /// used).
    KxAxisGsiDecision(int mode, double centreX, double centreY, bool hasReference, double referenceX,
                      double referenceY);

    int GetMode() const { return m_mode; }
    double GetCentreX() const { return m_centreX; }
    double GetCentreY() const { return m_centreY; }

    /// The proposed constant of one coordinate.
    static double ProposeLoad(double centre, bool hasReference, double reference);
    static double ProposeSave(double centre);
    /// The third row of the dialog: the first row plus (loading) or minus (saving) the constant.
    static double ThirdRow(int mode, double centre, double constant);
    /// The caption: 18050 "Achse von GSI laden" or 18051 "Achse als GSI speichern".
    static QString Title(int mode);

    /// The answer: the constant (m).
    double cx = 0.0;
    double cy = 0.0;

private:
    int m_mode;
    double m_centreX;
    double m_centreY;
};
