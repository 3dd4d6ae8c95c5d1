/*
 * Takes its title from string 7600, which KxMaXMLCodes.cpp registers.
 */
#include "stdfile/KxMaXMLDecision.h"

#include "platform/KxStringTable.h"

KxMaXMLDecision::KxMaXMLDecision(bool lines) : KxDecision(kDialogId, kxw::LoadString(7600)), m_lines(lines)
{
}
