#pragma once
// KxObjectShowDialog ("Objektarten", dialog 10310, OK "&Zeigen"): draws the catalogue of the application's object
// types onto new sheets of the drawing document (KxObjectCatalogue), all types as seen from the project folder or
// grouped by their files, in table order or sorted by description or layer name. Settings: section
// "ObjectShowDialog" ("SHOW", "SORT").
//
// UI thread only.

#include "framework/ui/KxDialog.h"

class KxDrawDoc;
class KxDrawFrame;

class KxObjectShowDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10310;
    /// The first radio buttons of the groups "SHOW" and "SORT".
    static constexpr int kShowRadio = 10311;
    static constexpr int kSortRadio = 10307;

    /// `doc` and `frame` (not owned): where the catalogue goes; null: the application's drawing document and
    /// frame (the frame opened when there is none).
    explicit KxObjectShowDialog(kxw::Wnd* parent, KxDrawDoc* doc = nullptr, KxDrawFrame* frame = nullptr);

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// The catalogue rows drawn by the last OK (the standard type not counted).
    int GetDrawnRows() const { return m_nRows; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void DrawCatalogue();

    KxDrawDoc* m_pDoc;
    KxDrawFrame* m_pFrame;
    int m_nShow = 0;
    int m_nSort = 1;
    int m_nRows = 0;
};
