#pragma once
// KxAxisLandXmlGradient: one ProfAlign of a LandXML alignment read into the gradient of an alignment. Its children
// are the break points, each with station and elevation in its text: PVI (no rounding), ParaCurve (parabolic
// rounding of the length attribute), UnsymParaCurve (read as a symmetric parabola of lengthIn plus lengthOut, with
// warning 16074) and CircCurve (circular rounding of the radius attribute); other children are skipped. A gradient
// element runs from each break point to the next; a parabolic rounding of length D between the grades g1 and g2
// (percent) gets the radius |D / ((g1 - g2) / 100)|. A station below its predecessor's (16075) drops the elements
// that end at the predecessor and at it. Circular and parabolic roundings in one gradient (16076) are all read as
// parabolas; circular ones alone switch the alignment to circular roundings. Warnings go to the feedback's notes
// (sender "Axis"). UI thread.

#include <QString>

#include <cstdint>

class KxAxis;
class KxFeedback;
class KxXMLReader;

class KxAxisLandXmlGradient
{
public:
    /// The warnings' texts: 16073 more than one gradient, 16074 unknown rounding, 16075 station going back,
    /// 16076 mixed roundings.
    static QString Text(unsigned id);

    /// Reads the ProfAlign at which the reader stands (open; it stays open) into the alignment's gradient, the
    /// values times the length factor. 1 when read; 0 when its name is neither empty nor gradientName (silently) or
    /// the alignment has a gradient already (16073 with alignmentName and the ProfAlign's name).
    static int LoadLandXMLVt(KxXMLReader& reader, KxAxis& axis, const QString& alignmentName,
                             const QString& gradientName, double lengthFactor, KxFeedback& feedback);
};
