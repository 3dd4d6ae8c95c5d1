/*
 * Sets the record type to 2, the layout KxStdFile then uses.
 */
#include "stdfile/KxProfileFile.h"

KxProfileFile::KxProfileFile()
{
    SetType(2);
}
