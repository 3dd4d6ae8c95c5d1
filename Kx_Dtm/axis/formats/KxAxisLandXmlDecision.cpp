// KxAxisLandXmlDecision: the choice of the alignments and gradients of a LandXML file.

#include "axis/formats/KxAxisLandXmlDecision.h"

#include <QSet>

#include <utility>

// Title can run before any member is set because it is static and gets the mode as an argument.
// The name is trimmed here, as PreselectedRow trims the one it is given.
KxAxisLandXmlDecision::KxAxisLandXmlDecision(int mode, QStringList entries, QString axisName)
    : KxDecision(kDialogId, Title(mode)), m_mode(mode), m_entries(std::move(entries)), m_axisName(axisName.trimmed())
{}

QString KxAxisLandXmlDecision::Title(int mode)
{
    return (mode == kChooseGradient ? QStringLiteral("Gradiente laden") : QStringLiteral("Achsen laden")) +
           QStringLiteral(" von LandXML");
}

QString KxAxisLandXmlDecision::AxisOf(const QString& entry)
{
    const qsizetype bar = entry.indexOf(u'|');
    return bar < 0 ? entry : entry.left(bar);
}

QString KxAxisLandXmlDecision::GradientOf(const QString& entry)
{
    const qsizetype bar = entry.indexOf(u'|');
    // A second bar leaves open where the gradient name starts, so "A|B" gives "B", but "A|B|C"
    // gives an empty text, as does an entry without a bar.
    if (bar < 0 || entry.indexOf(u'|', bar + 1) >= 0) return QString();
    return entry.mid(bar + 1);
}

QStringList KxAxisLandXmlDecision::FirstPerAxis(const QStringList& entries)
{
    QStringList chosen;
    QSet<QString> axes;
    for (const QString& entry : entries) {
        // The first entry of an alignment wins and file order is kept: "A|G1", "A|G2", "B|" gives
        // "A|G1", "B|".
        const QString axis = AxisOf(entry);
        if (axes.contains(axis)) continue;
        axes.insert(axis);
        chosen.append(entry);
    }
    return chosen;
}

int KxAxisLandXmlDecision::PreselectedRow(const QStringList& entries, const QString& axisName)
{
    const QString name = axisName.trimmed();
    for (qsizetype row = 0; row < entries.size(); ++row)
        if (AxisOf(entries[row]) == name) return static_cast<int>(row);
    return -1;
}
