#pragma once
// KxDtmContourLineDecision: the contour that the user turns into project points and polylines (dialog 16330
// "Höhenlinie generieren"): the level, the mask of the point names with its running number, the one name of the
// polylines and the object type of the points. The decision carries the model's visible height range in (the dialog
// proposes its middle and refuses a level outside it) and the project, among whose object types the dialog lets
// the user choose. A decision that nobody takes changes nothing (accepted stays false).

#include "objects/KxObjectType.h"
#include "utilities/KxDecision.h"
#include "utilities/KxNumbers.h"

#include <cstdint>

class KxProject;

class KxDtmContourLineDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 16330;

    KxDtmContourLineDecision(double lowest, double highest, KxProject* project = nullptr)
        : KxDecision(kDialogId, QStringLiteral("Höhenlinie generieren")), lowest(lowest), highest(highest),
          project(project)
    {}

    /// The name of the n-th point: the mask with n in its run of "#" and "*" places (a number too long for the
    /// places keeps its last digits); empty for a mask without places.
    static QString PointName(const QString& mask, std::int64_t n)
    {
        const auto isPlace = [&mask](qsizetype k) { return mask[k] == u'#' || mask[k] == u'*'; };
        qsizetype start = 0;
        while (start < mask.size() && !isPlace(start))
            ++start;
        if (start == mask.size()) return QString();
        qsizetype places = 0;
        while (start + places < mask.size() && isPlace(start + places))
            ++places;
        std::int64_t modulus = 1;
        for (std::int64_t k = 0; k < places && modulus < (std::int64_t{1} << 58); ++k)
            modulus *= 10;
        QString name = mask;
        SetInt(n % modulus, name, start, places);
        return name;
    }

    const double lowest;
    const double highest;
    KxProject* const project;
    /// The answer: true when the user confirmed, with the level (m), the point-name mask and the polyline name.
    bool accepted = false;
    double level = 0.0;
    QString mask;
    QString name;
    /// The object type and attributes of the new points and polylines.
    tag_OBJINFO info;
};
