#pragma once
// A project face with a few named points for the computations of new points: names, positions, validity bits and
// a reference system; nothing else of a project.

#include "KxPointsOnlyProject.h"

#include <QList>
#include <QString>

class KxPtCalcTaskProject : public KxPointsOnlyProject
{
public:
    struct Point
    {
        QString name;
        KxPoint3D position;
        std::uint32_t validity = 7;
    };
    QList<Point> points;
    KxDatum* datum = nullptr;

    std::int64_t GetPointCount() const override { return points.size(); }
    KxPoint3D GetPoint3D(std::int64_t index) const override { return points.at(index).position; }
    std::uint32_t GetPointValidity(std::int64_t index) const override { return points.at(index).validity; }
    QString GetPointName(std::int64_t index, int) const override { return points.value(index).name; }
    std::int64_t GetPointIndex(const QString& name, std::int64_t range[2]) const override
    {
        for (std::int64_t i = 0; i < points.size(); ++i) {
            if (points[i].name != name) continue;
            if (range) range[0] = range[1] = i;
            return i;
        }
        return -1;
    }
    KxPointArray* GetPointArray() override { return nullptr; }
    KxDatum* GetDatum() const override { return datum; }
};
