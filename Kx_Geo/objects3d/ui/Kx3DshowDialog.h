#pragma once
// Kx3DshowDialog: "Verzeichnis der 3D-Objekte" (template 24720), the manager of the project's 3D objects: a tree of
// them by kind, the number of each kind, and copying, deleting, renaming and editing objects. Everything happens
// on copies held by the dialog (KxO3DOverviewSet); OK hands the changes to the container as one undo step, Cancel
// leaves it as it was, names included. Editing opens the kind's editing dialog as a child that stores nothing;
// its edited copy replaces the tree's object when it differs. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "platform/KxTreeCtrl.h"

#include <cstdint>
#include <memory>

class KxFeedback;
class KxO3Ddialog;
class KxO3DOverviewSet;
class KxPointsToProjectDialog;
class KxObjects3DFacade;

class Kx3DshowDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24720,
        kTree = 24721,
        kSummary = 24631,
        kDelete = 24724,
        kCopy = 24725,
        kEdit = 24726,
        kRename = 24727,
        kPoints = 24621,
    };
    /// Item data of the tree: 0 the root, 1 to 5 the kind nodes, kEntryData + n the entry n of the set.
    static constexpr std::int64_t kEntryData = 100;

    /// The container's objects in the view; active the index of the project's active 3D object (-1 none).
    Kx3DshowDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t active);
    ~Kx3DshowDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    kxw::TreeCtrl* GetTree() const { return m_pTree.get(); }
    /// The open child editing dialog, null when none.
    KxO3Ddialog* GetEditDialog() const { return m_pEdit.get(); }
    /// The open child points dialog, null when none.
    KxPointsToProjectDialog* GetPointsDialog() const { return m_pPoints.get(); }

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    unsigned Wanted() override;
    int CatchObj3D(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    void OnCopy();
    void OnDelete();
    void OnEdit();
    /// "P&unkte...": the points of the chosen object, of the chosen kind or of all into the project.
    void OnPoints();
    /// "Umbenennen": the name asked in a one-line box; then Rename.
    void OnRename();
    /// The selected object's new name (on its copy; the container learns of it on OK).
    void Rename(const QString& name);
    /// The summary text (24631) for the selected kind, or every kind for the root.
    QString Summary() const;

    KXW_DECLARE_MAP();

private:
    void OnSelChanged(kxw::NMHDR*, kxw::LRESULT*);
    kxw::LRESULT OnChildEnded();
    kxw::LRESULT OnPointsObjectChosen(kxw::WPARAM, kxw::LPARAM lParam);
    void Fill(std::int64_t active);
    kxw::TreeCtrl::Item KindNode(int kind) const;
    kxw::TreeCtrl::Item AddItem(int entry);
    void SelectEntry(int entry);
    void ShowSelection();
    void ShowButtons(bool objectChosen);
    int MayEnd();

    KxObjects3DFacade& m_objects;
    std::int64_t m_nActive = -1;
    std::unique_ptr<kxw::TreeCtrl> m_pTree;
    std::unique_ptr<KxO3DOverviewSet> m_pSet;
    int m_nKind = 0;
    int m_nEntry = -1;
    std::unique_ptr<KxO3Ddialog> m_pEdit;
    std::unique_ptr<KxO3Ddialog> m_pRetiredEdit;
    std::unique_ptr<KxPointsToProjectDialog> m_pPoints;
    std::unique_ptr<KxPointsToProjectDialog> m_pRetiredPoints;
    KxFeedback* m_pFeedback = nullptr;
};
