#pragma once
// KxLandXMLLoadDecision: what of a LandXML coordinate document is read ("LandXML laden"). It shows what the
// pre-scan found (the header entries, the counts, the feature keys) and is answered with the sections to read,
// the feature keys each followed by the number of the point attribute that takes their values, and the label of
// the feature property that carries the line links; the link method itself is kept in the object types.
//
// Nobody deciding leaves the answer it came with: points, and for type 80 lines and areas, nothing assigned. In
// batch use the dialog is not shown: the stored choices of the last dialog are taken unasked.

#include "stdfile/KxLandXMLFile.h"
#include "utilities/KxDecision.h"

#include <QString>

#include <set>

class KxLandXMLLoadDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7410;

    /// The choice for the document `path` of file type `type` (46 or 80) with what its pre-scan found;
    /// `interactive` 0 is batch use.
    KxLandXMLLoadDecision(int type, QString path, const KxLandXMLScan& scan, int interactive);

    int GetType() const { return m_type; }
    /// Type 80 reads lines and areas; type 46 points only.
    bool HasLines() const { return m_type == 80; }
    const QString& GetPath() const { return m_path; }
    const KxLandXMLScan& GetScan() const { return m_scan; }
    int IsInteractive() const { return m_interactive; }

    /// OK may be given only when something is read.
    bool CanConfirm() const { return points || lines || areas; }

    // The answer.
    bool points = true;
    bool lines = false;
    bool areas = false;
    /// Chosen feature keys each followed by an attribute number: "Pipe|Material|3".
    std::set<QString> assignments;
    /// The label of the feature property whose values link points to lines (empty: none).
    QString linkAttribute;

private:
    int m_type;
    QString m_path;
    const KxLandXMLScan& m_scan;
    int m_interactive;
};
