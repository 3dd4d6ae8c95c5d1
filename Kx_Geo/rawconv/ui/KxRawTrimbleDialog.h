#pragma once
// KxRawTrimbleDialog: the option sheet of Trimble DC files. The where text of a row is a column range
// "first-last", the condition a term over the line; the slope distance, direction and zenith angle of an
// observation stand in columns 37-52, 69-84 and 53-68 under the target name's condition. The presets follow the
// file's version (the records of version V10-7 are "E0" and "D9"). The rows are kept in section "Trimble-Tachy"
// (keys "DT01" to "DT30"), "Kontrollpunkte als Beobachtungen laden" as "CHECKPTS" in "RawTrimbleDialog". OK
// refuses a condition that is no term over columns (5894) on its page.

#include "rawconv/KxRawTrimbleOptions.h"
#include "rawconv/ui/KxRawTachyDialog.h"

class KxRawTrimbleDialog : public KxRawTachyDialog
{
public:
    KxRawTrimbleDialog(const QStringList& files, const QString& description, int versionFlag, kxw::Wnd* parent);

    void LoadParameters() override;
    int SaveParameters() override;

    /// The column codes and conditions of the 39 slots and the check-point switch.
    KxRawTrimbleOptions GetFieldSpecs() const;

protected:
    int CheckPages() override;

private:
    int m_versionFlag;
};
