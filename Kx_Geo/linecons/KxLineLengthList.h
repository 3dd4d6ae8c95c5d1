#pragma once
// KxLineLengthList: the list "Geo.CalcLenOfLines" of the lengths of chosen polylines: per line its name, its
// billing title, the code of its object type, the names of its first and last points and its plane and space
// lengths, reduced into the observation horizon (with the reduction) and straight from coordinates side by
// side; then the totals over the lines that gave a value. The first list of a run opens a new list file
// section; later ones write into the same list.
//
// UI thread only.

#include <QString>
#include <cstdint>
#include <vector>

class KxProject;
class KxReports;

class KxLineLengthList
{
public:
    /// A line of the list and its billing title.
    struct Row
    {
        std::int64_t line = -1;
        QString title;
    };

    /// Writes the list of the project's rows; 1 when written, 0 when the template is missing.
    int Write(KxProject& project, const std::vector<Row>& rows, bool reduce, KxReports& reports);

private:
    bool m_opened = false;
};
