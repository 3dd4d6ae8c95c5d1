#pragma once
// KxPlanVectorsBuilder: the vectors kind of a site plan. Every displacement vector of the geodetic data whose point
// has a position inside the plan rectangle is drawn from its point as an arrow at the vectors' own scale (a vector
// of d metres is d / SCALE long on paper, whatever the plan scale): the line, optionally clear of the point's
// symbol, a head (built-in symbol 19) when the head is above 1 mm on paper - at the end, or reversed just outside
// the symbol pointing back at the point - and, with a head, a length label beside the arrow. All on one layer,
// without a density map.

#include "plangen/KxPlanArrowsParams.h"

#include <QString>
#include <functional>
#include <vector>

struct KxPlanBuild;

class KxPlanVectorsBuilder
{
public:
    /// The built-in symbol of the arrow head.
    static constexpr int kHeadSymbol = 19;

    /// The label text of a length (m) with the decimals in the length unit (the measuring library's FormatLength,
    /// handed in by the caller's user interface); empty: the metres with the decimals.
    using LengthText = std::function<QString(double metres, int decimals, int unit)>;

    KxPlanVectorsBuilder(KxPlanBuild& build, const KxPlanArrowsParams& params, LengthText lengthText);

    /// Draws the vectors; progress start + share / 2 after each drawn vector and start + share at the end. 1 to go
    /// on, 0 when the user stopped or a head could not be written.
    int Draw(double start, double share);

private:
    /// The symbol size (mm) of each object type for the clearance; attribute-driven sizes count 0.
    std::vector<double> SymbolSizes() const;
    int DrawVector(std::int64_t point, double east, double north, double height, double factor,
                   const std::vector<double>& sizes);

    KxPlanBuild& m_build;
    KxPlanArrowsParams m_params;
    LengthText m_lengthText;
};
