/*
 * Prepares a vertex file object by switching off extra text and setting its type.
 */
#include "stdfile/KxVertexFile.h"

KxVertexFile::KxVertexFile()
{
    m_bExtraText = 0;
    SetType(7);
}
