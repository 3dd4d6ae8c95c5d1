#pragma once
// KxNivFormat6: the profile page of the levelling option sheets: the rows of the centre-line name, the stations
// where profile sights begin and end and the centre-line offset, and the centre line taken while the records name
// none (at most 16 characters, "Achsname" when empty at the start). The station rows are editable only with a
// centre line (a where text or the default name), the offset row only with a centre line and a station text.

#include "rawconv/ui/KxRawTachyRowPage.h"

class KxNivFormat6 : public KxRawTachyRowPage
{
public:
    KxNivFormat6();

    QString defaultCenterLine;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// Reads the texts that decide and enables the station and offset rows.
    void UpdateRows();

    KXW_DECLARE_MAP();
};
