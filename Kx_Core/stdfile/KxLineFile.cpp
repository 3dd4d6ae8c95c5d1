/*
 * Only configures the KxStdFile base in its constructor; all other behaviour is inherited.
 */
#include "stdfile/KxLineFile.h"

KxLineFile::KxLineFile()
{
    m_bExtraText = 0;
    SetType(6);
}
