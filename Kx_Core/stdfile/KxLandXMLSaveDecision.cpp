/*
 * Starts file type 80 with lines and areas switched on and every other type without them, which
 * Normalize enforces again afterwards.
 */
#include "stdfile/KxLandXMLSaveDecision.h"

#include <utility>

KxLandXMLSaveDecision::KxLandXMLSaveDecision(int type, QString path, int interactive)
    : KxDecision(kDialogId, QStringLiteral("LandXML speichern")), lines(type == 80), areas(type == 80),
      m_type(type), m_path(std::move(path)), m_interactive(interactive)
{}

void KxLandXMLSaveDecision::Normalize()
{
    if (!HasLines()) {
        lines = false;
        areas = false;
    }
}
