#pragma once
// KxAxisLandXmlDecision: which alignments and gradients of a LandXML file are read (dialog 18060, "Achsen laden von
// LandXML" or "Gradiente laden von LandXML"). Each entry is the name of an Alignment, "|" and the name of a ProfAlign
// of its Profile (nothing after "|" for an alignment without one). Mode 0 chooses any number of entries, at most one
// per alignment; mode 1 chooses one entry, preselecting the row of the given alignment's name. Nobody deciding means
// the preselection: in mode 0 the first entry of every alignment, in mode 1 the row of the alignment (none when the
// file has no gradient of that name).

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>

class KxAxisLandXmlDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18060;
    static constexpr int kChooseAxes = 0;
    static constexpr int kChooseGradient = 1;

    /// The decision over the entries in the mode; axisName is the alignment whose gradient is chosen (mode 1).
    KxAxisLandXmlDecision(int mode, QStringList entries, QString axisName = QString());

    int GetMode() const { return m_mode; }
    const QStringList& GetEntries() const { return m_entries; }
    const QString& GetAxisName() const { return m_axisName; }

    /// The title of the dialog: "Achsen laden" or "Gradiente laden", followed by " von LandXML".
    static QString Title(int mode);
    /// The alignment part of an entry (before the first "|").
    static QString AxisOf(const QString& entry);
    /// The gradient part of an entry: the text after the "|" when the entry holds exactly one, else empty.
    static QString GradientOf(const QString& entry);
    /// The entry rows checked at the start in mode 0: one per alignment, its first (the dialog's check rule run
    /// once from row 0 over every row checked).
    static QStringList FirstPerAxis(const QStringList& entries);
    /// The row preselected in mode 1: the first entry of the alignment's name (trimmed), -1 when none.
    static int PreselectedRow(const QStringList& entries, const QString& axisName);

    /// The file the entries come from (shown by the dialog).
    QString path;
    /// The answer: the chosen entries, each "alignment|gradient".
    QStringList chosen;

private:
    int m_mode;
    QStringList m_entries;
    QString m_axisName;
};
