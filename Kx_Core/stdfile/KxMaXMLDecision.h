#pragma once
// KxMaXMLDecision: the options of a MAXML coordinate file that its sheet sets ("MaXML Import"): the code
// attributes to transfer (on entry the file's attribute entries, on exit the ticked ones, each followed by its
// slot) and, for a file read with lines, how further lines are built from the points' codes and which attribute
// carries the line code. Nobody deciding leaves no attribute chosen and the line building handed in.

#include "stdfile/KxXMLSheetAnswer.h"
#include "utilities/KxDecision.h"

#include <QString>

#include <set>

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
    /// The answer, the one of every XML sheet; its line building is asked only with lines.
    KxXMLSheetAnswer answer;

private:
    bool m_lines;
};
