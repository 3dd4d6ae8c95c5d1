/*
 * Hands the base type 65, the one type for which IsLineFile and IsKsd are both true.
 */
#include "koo/KxKsdLinFile.h"

KxKsdLinFile::KxKsdLinFile(KxPointArray* projectPoints) : KxKooFile(kKsdLineType, projectPoints)
{
}
