#pragma once
// KxGeoidEditDialog: dialog 23820 "Geoid bearbeiten", which edits the geoid points of the project's coordinate
// system. It lists the support points of the system's geoid in the geoid's reference system (ETRS89 when the system
// has none) and lets the user change, add and remove points; "&Übernehmen..." compares the points with the previous
// geoid and, when they differ, saves them to a point file to which the system's geoid is redirected (after note
// 23820 unless the geoid already was a point file), and with "Protokoll erstellen und zeigen" lists the geoid.
// Settings LONG and LATI in section "KxGeoidEditDialog".

#include "geoid/ui/KxGeoidDialog.h"

class KxGeoidEditDialog : public KxGeoidDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23820,
        kApply = 23821,
        kReport = 23826,
    };

    KxGeoidEditDialog(kxw::Wnd* parent, KxCoorBase* base, KxFeedback* feedback = nullptr);
    ~KxGeoidEditDialog() override;

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    /// "&Übernehmen...": takes the points over and closes; stays open when the user declines or saving fails.
    void OnApply();
    void OnCancel() override;

    KXW_DECLARE_MAP();

private:
    int m_report = 0;
};
