/*
 * Hands the base type 17, neither line file nor KSD, and turns both dialog flags on.
 */
#include "koo/KxKooPtFile.h"

KxKooPtFile::KxKooPtFile(KxPointArray* projectPoints) : KxKooFile(kKooPointType, projectPoints)
{
    // Inherited members cannot stand in the initializer list, so they are set after the base is
    // built.
    m_bLoadDialog = 1;
    m_bSaveDialog = 1;
}
