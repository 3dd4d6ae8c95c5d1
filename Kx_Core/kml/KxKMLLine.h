#pragma once
// tagKMLLINE: one polyline of a KML document as the KML file collects it (writing) or reads it: its name, the code
// of its object type, and in order the indices of its vertices in the file's point store, where -1 marks an arc of
// arc type 0 and -2 one of arc type 1 (an arc of 180 degrees or more), with one radius per mark.

#include <QString>

#include <cstdint>
#include <vector>

struct tagKMLLINE
{
    static constexpr std::int64_t kArc = -1;
    static constexpr std::int64_t kLargeArc = -2;

    QString name;
    QString code;
    std::vector<std::int64_t> points;
    std::vector<double> radii;
};
