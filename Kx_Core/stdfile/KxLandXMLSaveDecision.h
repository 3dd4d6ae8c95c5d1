#pragma once
// KxLandXMLSaveDecision: what an export to a LandXML coordinate document holds ("LandXML speichern"): points,
// lines (plan features), areas (parcels), and whether the ends of lines and areas carry coordinates besides the
// names of their points. Type 46 writes points only.
//
// Nobody deciding leaves the answer it came with: points, and for type 80 lines and areas with coordinates. In batch
// use the dialog is not shown: the stored choices of the last dialog are taken unasked.

#include "utilities/KxDecision.h"

#include <QString>

class KxLandXMLSaveDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 7420;

    /// The choice for the document `path` of file type `type` (46 or 80); `interactive` 0 is batch use.
    KxLandXMLSaveDecision(int type, QString path, int interactive);

    int GetType() const { return m_type; }
    bool HasLines() const { return m_type == 80; }
    const QString& GetPath() const { return m_path; }
    int IsInteractive() const { return m_interactive; }

    /// The answer made consistent: type 46 without lines and areas.
    void Normalize();
    /// OK may be given only when something is written.
    bool CanConfirm() const { return points || lines || areas; }
    /// The coordinates choice means something only with lines or areas.
    bool CoordinatesApply() const { return lines || areas; }

    // The answer.
    bool points = true;
    bool lines = false;
    bool areas = false;
    bool withCoordinates = true;

private:
    int m_type;
    QString m_path;
    int m_interactive;
};
