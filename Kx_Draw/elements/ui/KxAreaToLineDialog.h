#pragma once
// KxAreaToLineDialog: "Flächenumringe extrahieren", the task that turns the outlines of the selected areas into
// polylines (KxAreaOutlines), replacing the areas or in addition, on the layer and with the pen chosen (colour,
// weight and line type optionally those of each area). One undo step.
//
// Settings section "AreaToLineDialog": COLORBYPARENT, WEIGHTBYPARENT, STYLEBYPARENT, PEN, STYLE; the choice of
// replacing or adding is not kept (it starts with replacing).
//
// UI thread only.

#include "engine/ui/KxDrawDialog.h"

#include <QString>
#include <memory>

class KxDrawDialogLink;
class KxFeedback;

class KxAreaToLineDialog : public KxDrawDialog
{
public:
    static constexpr unsigned kTemplateId = 12110;
    static constexpr unsigned kTaskId = 33056;
    static constexpr unsigned kReplaceRadio = 12111;
    static constexpr unsigned kAddRadio = 12112;
    static constexpr unsigned kCountText = 11960;
    static constexpr unsigned kCountString = 12111;
    static constexpr unsigned kLayerBar = 10510;

    KxAreaToLineDialog(kxw::Wnd* view, KxDrawSheet* sheet);
    ~KxAreaToLineDialog() override;

    /// The view command: null when the sheet has no selected area or the window cannot be made.
    static std::unique_ptr<KxDrawDialogLink> Start(kxw::Wnd* view, KxDrawSheet* sheet, KxFeedback& feedback);

    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback; }
    /// 0 replace the areas, 1 add the polylines.
    int GetAddMode() const { return m_nAdd; }

    bool OnInitDialog() override;
    void OnOK() override;
    void CatchCoords(double x, double y, double tolerance, int flags, const QString* name, double z,
                     tagDRAWDESC* element) override;
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    KxFeedback& Feedback() const;
    void OnStyleButton();

    KxFeedback* m_pFeedback = nullptr;
    int m_nAdd = 0;
};
