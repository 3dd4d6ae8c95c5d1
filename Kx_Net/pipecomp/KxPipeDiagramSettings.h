#pragma once
// KxPipeDiagramSettings: the settings of the single-pipe diagrams as the dialog keeps them in its section
// "ComparePipeDialog" (user scope), with their defaults, and the values a run derives from them: the order of the
// moving average, the scale numbers and the scale choice of a plan kind with its extent from the extent texts.
//
// Texts are read with the suite's lenient number reader, a comma accepted as decimal point. Length units 0 mm ..
// 4 km, time units 0 seconds .. 6 years. UI thread only.

#include "pipecomp/KxPipePlanLayout.h"

#include <QString>
#include <array>

struct KxPipeDiagramSettings
{
    /// The extent texts in the order of the "Data Extents" dialog.
    enum ExtentText
    {
        kLengthMin,
        kLengthMax,
        kShiftMin,
        kShiftMax,
        kSpeedMin,
        kSpeedMax,
        kDistortionMin,
        kDistortionMax,
        kDistortionSpeedMin,
        kDistortionSpeedMax,
    };

    int unit = 0;          ///< UNIT: displacements
    int rateUnit = 0;      ///< UNIT1: displacement rates
    int rateTimeUnit = 5;  ///< UNIT2: per month
    int averageApply = 1;  ///< AVGAPPLY: 0 all data, 1 distortion only
    int averageOrder = 0;  ///< AVGORDER: position in 1, 3, 5, ..., 19
    int scaleType = 0;     ///< SCALETYPE: 0 free, 1 fixed, 2 from the extent texts
    QString lengthScale = QStringLiteral("250");  ///< SCALE1: n of 1:n
    QString shiftScale = QStringLiteral("0.1");   ///< SCALE2: n of 1:n with displacements in metres
    std::array<QString, 10> extents = {QStringLiteral("0.0"),  QStringLiteral("75.0"), QStringLiteral("-20.0"),
                                       QStringLiteral("20.0"), QStringLiteral("-20.0"), QStringLiteral("20.0"),
                                       QStringLiteral("-5.0"), QStringLiteral("5.0"),  QStringLiteral("-5.0"),
                                       QStringLiteral("5.0")};
    int frameFromFile = 0; ///< PARMAM: 0 automatic plan head, 1 from the frame parameter file
    QString frameName;     ///< FRMNAME

    /// The order of the moving average: 1 + 2 x AVGORDER (1: no smoothing).
    int GetOrder() const { return 1 + 2 * averageOrder; }
    /// The length scale number s of the fixed scale.
    double GetLengthScale() const;
    /// The displacement scale number g of the fixed scale: SCALE2 in display units per metre of paper.
    double GetDisplacementScale() const;
    /// The units of the curves.
    KxPipePlanLayout::Units GetUnits() const { return {unit, rateUnit, rateTimeUnit}; }
    /// The scale choice of the plan kind 0-5: its type, the fixed scale numbers and the extent of its texts
    /// (lengths from LENMIN to LENMAX, x from the kind's pair; kind 0 the displacements').
    KxPipePlanLayout::ScaleChoice GetScaleChoice(int kind) const;
    /// The frame parameter file of the diagrams beside the suite's standard frame file: "PIPE" with its extension.
    static QString DefaultFrameName(const QString& standardFrame);
};
