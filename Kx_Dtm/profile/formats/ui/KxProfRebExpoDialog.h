#pragma once
// KxProfRebExpoDialog: what the three REB exports (data types 055, 066 and 054) share - the target path and the
// open mode the caller chose, the count of the project's cross sections in control 17023 (text 17022
// "%Id Querprofil(e)"), and the end of OnOK: the dialog ends with OK when the file was written, and stays open
// when it could not be (the message has been shown; an old file is as it was).

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxProfRebExpoDialog : public KxProfExchangeDialog
{
public:
    /// The count label and its text.
    static constexpr int kCountLabel = 17023;
    static constexpr unsigned kCountText = 17022;
    /// The check box "&Datei mit Datenart 99 beenden" of the 066 and 054 exports.
    static constexpr int kEnd99Check = 17026;

    KxProfRebExpoDialog(unsigned templateId, KxProfilesFacade& profiles, const QString& path, int openMode,
                        kxw::Wnd* parent = nullptr);

    int GetOpenMode() const { return m_openMode; }

protected:
    /// Shows the count of cross sections.
    void ShowSectionCount();
    /// Ends the dialog after the export: with OK when written; else it stays open.
    void EndExport(bool written);

private:
    int m_openMode;
};
