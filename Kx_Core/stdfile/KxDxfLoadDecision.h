#pragma once
// KxDxfLoadDecision: what of a DXF coordinate file is read ("DXF-Blöcke als Punkte laden", "DXF-Polylinien
// laden"): the layer rows of the file's scan, ticked or not, each with its code and start number (the dialog
// writes them into the file's rows), the block attributes assigned to the point properties (point name, height,
// object-type code, attributes 1 to N), the factor of the DXF coordinates, and whether points near project
// points take those over.
//
// Nobody deciding leaves the rows as the scan made them and the answer below: factor 1, names taken over
// within 1 mm, heights not compared, nothing assigned. In batch use the dialog is not shown: its stored
// settings are taken unasked.

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>

class KxDxfFile;

class KxDxfLoadDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 6000;

    /// The choice for `file` (its rows) of type 14 or 61 at `path`; `tags` are the block-attribute tags the
    /// scan found; `interactive` 0 is batch use.
    KxDxfLoadDecision(KxDxfFile& file, int type, QString path, const QStringList& tags, int interactive);

    KxDxfFile& GetFile() const { return m_file; }
    int GetType() const { return m_type; }
    const QString& GetPath() const { return m_path; }
    /// The names offered for an assignment: "* Blockname", then the tags of the file.
    const QStringList& GetOfferedNames() const { return m_offered; }
    int IsInteractive() const { return m_interactive; }

    // The answer.
    QStringList assignments; ///< one DXF tag (or empty) per point property
    double factor = 1.0;
    int matchPosition = 1;
    double positionTolerance = 0.001; ///< m
    int matchHeight = 0;
    double heightTolerance = 0.003; ///< m
    int matchCode = 0;

private:
    KxDxfFile& m_file;
    int m_type;
    QString m_path;
    QStringList m_offered;
    int m_interactive;
};
