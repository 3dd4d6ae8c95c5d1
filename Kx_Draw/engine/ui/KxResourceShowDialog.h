#pragma once
// KxResourceShowDialog: the dialog of an overview sheet of drawing resources (symbols, line patterns, hatch
// patterns) - two orders as radio buttons (all entries as seen from the project folder, or by storage scope; not
// stored) and "&Zeigen", which draws the overview onto new pages of the drawing document, shows the first of them
// in the drawing window and ends the dialog. Without a drawing document "&Zeigen" only ends it.
// The derived dialogs register the templates and draw.
//
// UI thread only.

#include "engine/ui/KxResourceOverview.h"
#include "framework/ui/KxDialog.h"

class KxDrawDoc;
class KxDrawFrame;

namespace kxw
{
class ResourceRegistry;
}

class KxResourceShowDialog : public KxDialog
{
public:
    /// The template: the two orders' radio buttons (ids radio and radio + 1), "&Zeigen" and "Abbrechen".
    static void AddTemplate(kxw::ResourceRegistry& r, unsigned templateId, const char16_t* title, int radio,
                            const char16_t* fromProject, const char16_t* byScope);

    void DoDataExchange(kxw::DataExchange& dx) override;
    /// What the last "&Zeigen" drew (no pages without a drawing document).
    const KxResourceOverview::Result& GetResult() const { return m_result; }

protected:
    /// `doc` and `frame` (not owned): where the overview goes; null: the application's drawing document and
    /// frame.
    KxResourceShowDialog(unsigned templateId, int firstRadio, kxw::Wnd* parent, KxDrawDoc* doc, KxDrawFrame* frame);

    void OnOK() override;
    /// Draws the overview of the order into the document.
    virtual KxResourceOverview::Result Draw(KxDrawDoc& doc, int order) = 0;

private:
    int m_nFirstRadio;
    KxDrawDoc* m_pDoc;
    KxDrawFrame* m_pFrame;
    int m_nOrder = 0;
    KxResourceOverview::Result m_result;
};
