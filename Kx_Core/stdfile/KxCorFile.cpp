/*
 * Construction only picks the format; reading and writing are inherited from KxStdFile.
 */
#include "stdfile/KxCorFile.h"

KxCorFile::KxCorFile(int type)
{
    m_bExtraText = 0;
    SetType(type);
}
