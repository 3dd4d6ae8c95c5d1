/*
 * Presets the answer to the first code of each list; QStringList::value(0) yields an empty string
 * for an empty list, so a database without any height system still gives a valid decision object.
 */
#include "axis/formats/KxAxisGndDecision.h"

KxAxisGndDecision::KxAxisGndDecision(const QString& fileName, const QStringList& horizontalCodes,
                                     const QStringList& horizontalTexts, const QStringList& heightCodes,
                                     const QStringList& heightTexts)
    : KxDecision(kDialogId, QStringLiteral("Achsen von GND-Edit (DB AG) laden")),
      horizontal(horizontalCodes.value(0)),
      height(heightCodes.value(0)),
      m_fileName(fileName),
      m_horizontalCodes(horizontalCodes),
      m_horizontalTexts(horizontalTexts),
      m_heightCodes(heightCodes),
      m_heightTexts(heightTexts)
{}
