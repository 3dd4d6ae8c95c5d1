/*
 * Presets the load answer, with lines and areas on only for type 80, and keeps the caller's scan
 * by reference.
 */
#include "stdfile/KxLandXMLLoadDecision.h"

#include <utility>

KxLandXMLLoadDecision::KxLandXMLLoadDecision(int type, QString path, const KxLandXMLScan& scan, int interactive)
    : KxDecision(kDialogId, QStringLiteral("LandXML laden")), lines(type == 80), areas(type == 80), m_type(type),
      m_path(std::move(path)), m_scan(scan), m_interactive(interactive)
{}
