#pragma once
// KxDxfStyle: the appearance of an imported DXF entity in the suite's terms, taken from the attribute set that
// the reading loop reports with it: its layer, the pen word (colour 0x00BBGGRR, weight class, by-layer and
// by-block marks), the line style and its scale. The colour-index table holds the suite's own colours for
// the DXF indexes 1 to 255 (index 7 is black); the writer finds the nearest index in it. Pure; any thread.
//
// Deviations from the plain table, on purpose: colour numbers above 256 count as by layer; a negative colour
// number (a layer that is off) counts by its magnitude.

#include <QString>

#include <cstdint>
#include <string>

class DL_Attributes;

/// The style of one entity.
struct KxDxfEntityStyle
{
    QString layerName;            ///< trimmed, "LAYER0" for an empty name
    std::uint32_t pen = 0;        ///< KxLayer::ComposeWeightColor; bit 31 by block
    int weightClass = 0;          ///< 0 to 9
    std::uint32_t colour = 0;     ///< 0x00BBGGRR; 0 by layer
    QString lineTypeName;         ///< trimmed, "BYLAYER" for an empty name
    int lineStyle = 0;            ///< the suite's line-style number, 0 none
    double lineStyleScale = 1.0;  ///< at least 0.01
    bool inPaperSpace = false;
};

class KxDxfStyle
{
public:
    /// The colour (0x00BBGGRR) of the DXF colour index 1 to 255; 0 for any other index.
    static std::uint32_t ColorOfIndex(int index);
    /// The line style of a line-type name (letter case ignored): 1 continuous, 2 dot, 3 hidden, 4 dashed,
    /// 5 dash-dot, 6 centre, in German or English, with the suffixes 2 and X2; 0 for every other name. With
    /// `onlyContinuous` every name but the continuous ones gives 0.
    static int LineStyleOfName(const QString& name, bool onlyContinuous);
    /// The weight class 0 to 9 of a DXF line weight in hundredths of a millimetre.
    static int WeightClassOfLineWeight(int weight);

    /// The style of an entity with the attribute set `attributes` (texts in the ANSI code page) read in the DXF
    /// section `section`; `ltScale` is the file's $LTSCALE. A line-type name that is a number 1 to 18 is that line
    /// style with the factor 10, or, with `drawingScale` above 0 (drawing mode: the drawing's horizontal scale
    /// number), drawingScale × 1000. `flag` goes to the pen word (KxLayer::ComposeWeightColor).
    static KxDxfEntityStyle TakeEntityStyle(const DL_Attributes& attributes, const std::string& section,
                                            double ltScale, double drawingScale, int flag);
};
