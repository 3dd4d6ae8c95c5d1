#pragma once
// KxPointsToProjectDialog: "Punkte ins Projekt aufnehmen" (template 24830), the child of the 3D-object overview
// that turns the start and end points of lines and cylinder axes and the centres of circles and spheres into
// project points. One ticked, editable row per point with a proposed name (counting on from the stored "O3DNAME"),
// its coordinates, code and attributes; OK adds every ticked row as one undo step. A row the project refuses keeps
// the dialog open on that row (the points before it stay added). A click on a row makes its object the owner's
// current one. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxFeedback;
class KxListCtrl;
class KxObject3D;

class KxPointsToProjectDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24830,
        kList = 24831,
    };
    /// The message the owner receives when a click made an object current: lParam the object.
    static constexpr unsigned kObjectChosen = 0x0400 + 118;

    /// The points of the objects (not owned; they outlive the dialog) for the owner's view.
    KxPointsToProjectDialog(kxw::Wnd* parent, kxw::Wnd* owner, KxCoorBase* base,
                            std::vector<const KxObject3D*> objects);
    ~KxPointsToProjectDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The object of the row (the row above for a second row), null outside the rows.
    const KxObject3D* ObjectOfRow(int row) const;
    /// The first row of the object becomes the current one.
    void SelectObject(const KxObject3D* object);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    KXW_DECLARE_MAP();

private:
    void Fill();
    /// The ticked rows added from `first` on; the row refused, -1 when all went in.
    int AddRows();
    void SaveSettings();
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListCheck(kxw::WPARAM, kxw::LPARAM);

    std::vector<const KxObject3D*> m_objects;
    /// The object of each row's first row, null for a second row.
    std::vector<const KxObject3D*> m_rowObjects;
    std::unique_ptr<KxListCtrl> m_pList;
    KxFeedback* m_pFeedback = nullptr;
    const KxObject3D* m_pSelected = nullptr;
    int m_nAttributes = 0;
    QString m_strName;
    int m_nWidth = 0;
    int m_nHeight = 0;
};
