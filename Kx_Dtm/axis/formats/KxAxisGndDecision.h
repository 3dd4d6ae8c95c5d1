#pragma once
// KxAxisGndDecision: the coordinate systems of a GND-Edit database whose elements are loaded (dialog 18070,
// "Achsen von GND-Edit (DB AG) laden"): the horizontal system of the horizontal element tables and the height
// system of the height element table. The decision carries the database's file name and the codes of both lists
// with their display texts; the answer starts at the first code of each list, which stands when nobody decides.

#include "utilities/KxDecision.h"

#include <QString>
#include <QStringList>

class KxAxisGndDecision : public KxDecision
{
public:
    static constexpr unsigned kDialogId = 18070;

    KxAxisGndDecision(const QString& fileName, const QStringList& horizontalCodes,
                      const QStringList& horizontalTexts, const QStringList& heightCodes,
                      const QStringList& heightTexts);

    const QString& GetFileName() const { return m_fileName; }
    const QStringList& HorizontalCodes() const { return m_horizontalCodes; }
    const QStringList& HorizontalTexts() const { return m_horizontalTexts; }
    const QStringList& HeightCodes() const { return m_heightCodes; }
    const QStringList& HeightTexts() const { return m_heightTexts; }

    /// The answer: the chosen codes.
    QString horizontal;
    QString height;

private:
    QString m_fileName;
    QStringList m_horizontalCodes;
    QStringList m_horizontalTexts;
    QStringList m_heightCodes;
    QStringList m_heightTexts;
};
