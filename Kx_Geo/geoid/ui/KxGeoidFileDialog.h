#pragma once
// KxGeoidFileDialog: dialog 23800 "Geoiddatei bearbeiten", which edits a geoid point file without changing the
// project's geoid: "L&aden..." reads a point file into the list (its reference-system line, or the user's choice,
// gives the system of the points), "&Speichern..." writes the points to a file and closes. OK and Cancel ask 23803
// first when more than two points were entered or changed. When the dialog is destroyed the project's system has
// its previous geoid again. Settings LONG and LATI in section "KxGeoidFileDialog".

#include "geoid/ui/KxGeoidDialog.h"

class KxGeoidFileDialog : public KxGeoidDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23800,
        kLoad = 23810,
        kSave = 23811,
    };

    KxGeoidFileDialog(kxw::Wnd* parent, KxCoorBase* base, KxFeedback* feedback = nullptr);
    ~KxGeoidFileDialog() override;

    bool OnInitDialog() override;
    /// "L&aden...": the chosen point file into the list.
    void OnLoad();
    /// "&Speichern...": the points into a file, then the dialog closes.
    void OnSave();
    void OnOK() override;
    void OnCancel() override;

    KXW_DECLARE_MAP();
};
