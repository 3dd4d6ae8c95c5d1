/*
 * Exchanges an angle edit with its text, which is written anew from the edit's angle when saving
 * in degrees.
 */
#include "tachy/ui/KxZtoPolarAngle.h"

#include "controls/ui/KxHexEdit.h"
#include "platform/KxDataExchange.h"
#include "stdfile/KxStdFile.h"
#include "tachy/ui/KxInstrumentRows.h"

void KxZtoPolarAngle::Exchange(kxw::DataExchange& dx, int id, KxHexEdit& edit, QString& gonText, int fewer)
{
    DDX_Text(dx, id, edit, gonText);
    if (dx.m_bSaveAndValidate && KxInstrumentRows::InDegrees())
        gonText = KxStdFile::FormatAngle(edit.GetAngle(2), fewer, u'.', 0);
}
