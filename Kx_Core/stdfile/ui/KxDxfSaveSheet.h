#pragma once
// KxDxfSaveSheet: "Punkte im DXF-Format speichern", the save sheet of a DXF coordinate file: the page
// "Allgemein" and, while the points go out as blocks with attributes, the page "Blockattribute". The settings
// (section "DxfSaveDialog") are read when the sheet is made, so a save without the user takes them unchanged,
// and written on OK. It answers the file's save decision (KxDxfSaveDecision).
//
// UI thread only.

#include "framework/ui/KxPropertySheet.h"
#include "stdfile/ui/KxDxfSavePage1.h"
#include "stdfile/ui/KxDxfSavePage2.h"

#include <QString>

class KxDxfSaveDecision;

class KxDxfSaveSheet : public KxPropertySheet
{
public:
    /// The sheet for `path` with `attributeCount` point attributes.
    KxDxfSaveSheet(const QString& path, int attributeCount, kxw::Wnd* parent = nullptr);
    ~KxDxfSaveSheet() override;

    /// Registers and reads the settings; the legacy prefix and suffix keys are read once.
    void LoadSettings();
    /// Adds or removes the attribute page once the sheet is initialised.
    void ShowAttributePage(bool show);
    /// The choices into the decision's answer.
    void TakeAnswer(KxDxfSaveDecision& decision) const;
    /// Shows the sheet (batch use: takes the stored settings unshown); false when it was not confirmed.
    static bool Decide(KxDxfSaveDecision& decision);
    int IsInitialised() const { return m_initialised; }

    bool OnInitDialog() override;
    void OnOK() override;

    KxDxfSavePage1 m_page1;
    KxDxfSavePage2 m_page2;

private:
    int m_initialised = 0;
};
