#pragma once
// KxJobXMLDecision: the options of a JobXML coordinate file that its sheet sets (dialog 7550, "JobXML Import" or
// "JobXML Export"): the constants added on import and subtracted on export, the digits-only names of an export,
// the attribute selection (on entry every key the file offers, on exit the chosen keys each followed by its
// attribute number) and, for a line file, the line building. Nobody deciding keeps what the decision came with:
// the constants "0.000", the point-code conversion off, no attribute chosen and the link method handed in.

#include "stdfile/KxXMLSheetAnswer.h"
#include "utilities/KxDecision.h"

#include <QString>

#include <set>
#include <vector>

class KxJobXMLFile;

class KxJobXMLDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7550;

    /// `load` import (else export); `lines` the file is read as lines (the line page is shown).
    KxJobXMLDecision(bool load, bool lines);

    bool IsLoad() const { return m_load; }
    bool HasLines() const { return m_lines; }

    /// The file the sheet serves (its name and type on the first page); may be null.
    KxJobXMLFile* file = nullptr;
    /// The keys the attribute page lists (import: feature keys met in the file; export: "Attribut n").
    std::set<QString> offered;

    /// What the sheet answers alike with the other XML sheets.
    KxXMLSheetAnswer answer;
    // ---- The answer of this sheet alone
    double constantX = 0.0;
    double constantY = 0.0;
    double constantZ = 0.0;
    int onlyDigits = 0;
    int lastPartOnly = 0;

private:
    bool m_load;
    bool m_lines;
};
