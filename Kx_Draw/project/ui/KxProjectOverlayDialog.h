#pragma once
// KxProjectOverlayDialog: "Projekte einblenden", the choice of the other open projects that are drawn under a
// project (the document's overlays). Every other open project is a row (name and path) with a check box, set
// while it already is an overlay. On OK, checked projects that lie apart from this project's extent doubled about
// its centre are named in a question first; the overlays are then replaced by the checked projects. The dialog
// is resizable; its size is kept under "WIDTH" and "HEIGHT" of section "ProjectOverlay" (user scope).
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <memory>

class KxCoorDoc;
class KxListCtrl;

class KxProjectOverlayDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 11495;
    static constexpr int kListId = 11495;

    KxProjectOverlayDialog(KxCoorDoc* document, kxw::Wnd* parent);
    ~KxProjectOverlayDialog() override;

    KxListCtrl* GetList() const { return m_pList.get(); }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    /// The checked projects whose extent lies apart from `extent`, one name a line.
    QString FarAwayProjects(const class KxRect& extent);

    KxCoorDoc* m_pDoc = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
