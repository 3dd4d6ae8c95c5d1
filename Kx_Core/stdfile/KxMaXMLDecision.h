#pragma once
// KxMaXMLDecision: the options of a MAXML coordinate file that its sheet sets ("MaXML Import"): the code
// attributes to transfer (on entry the file's attribute entries, on exit the ticked ones, each followed by its
// slot) and, for a file read with lines, how further lines are built from the points' codes and which attribute
// carries the line code. Nobody deciding leaves no attribute chosen and the line building handed in.

#include "utilities/KxDecision.h"

#include <QString>

#include <set>
#include <vector>

class KxMaXMLFile;

class KxMaXMLDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7602;

    /// `lines`: the file is read as points and lines (the line page is shown).
    explicit KxMaXMLDecision(bool lines);

    bool HasLines() const { return m_lines; }

    /// The file the sheet serves (its name on the first page); may be null.
    KxMaXMLFile* file = nullptr;
    /// The attribute entries the attribute page lists ("code|attribute|", ".|Code|").
    std::set<QString> offered;

    // ---- The answer
    int pointCode = 0;
    /// The ticked entries, each followed by its slot counted from 1 ("Tree|Species|2").
    std::set<QString> chosen;
    int lineMethod = 0;
    int lineEqual = 0;
    int lineDivide = 0;
    std::vector<QString> lineCodes;
    /// The attribute whose value becomes the line code ("Code" the code itself).
    QString lineAttribute;

private:
    bool m_lines;
};
