#pragma once
// Kx3DtransDialog: "3D-Objekte transformieren" (template 24750) applies one loaded conformal 3D transformation to
// the ticked 3D objects of the project. The ticks are the objects' own selection flags, shown in a list of one kind
// at a time and set by clicks in the view too (Ctrl inverts); at the start every object is ticked. OK replaces
// each ticked object by its transformed copy, with "&Maßstab anwenden" its sizes scaled, as one undo step. OK
// before a transformation with effect is loaded beeps and opens the load; a transformation that is not conformal
// is refused (24752); no ticked object is 24751. Nothing is persisted. UI thread only.

#include "api/ui/KxTaskDialog.h"
#include "platform/KxMessageMap.h"
#include "transform/KxTransformation.h"

#include <cstdint>
#include <memory>

class KxFeedback;
class KxListCtrl;
class KxObjects3DFacade;

class Kx3DtransDialog : public KxTaskDialog
{
public:
    enum : unsigned
    {
        kTemplate = 24750,
        kSelectAll = 24641,
        kUnselectAll = 24672,
        kKind = 24749,
        kList = 24632,
        kLoad = 24751,
        kName = 24570,
        kType = 24752,
        kApplyScale = 24753,
    };

    /// The container's objects in the view; current the index of the project's active 3D object (-1 none).
    Kx3DtransDialog(KxObjects3DFacade& objects, kxw::Wnd* parent, KxCoorBase* base, std::int64_t current);
    ~Kx3DtransDialog() override;

    void SetFeedback(KxFeedback& feedback) { m_pFeedback = &feedback; }
    KxListCtrl* GetList() const { return m_pList.get(); }
    /// The kind the list shows (1 lines to 5 spheres).
    int GetShownKind() const { return m_nKind; }

    bool OnInitDialog() override;
    void OnOK() override;
    int CatchObj3D(std::int64_t index) override;
    int CatchCoords(double x, double y, double tolerance, unsigned flags) override;
    void Draw(kxw::DC* dc, double pixelX, double orgX, double pixelY, double orgY, std::uint32_t colour,
              double size) override;

    /// "&Laden...": the parameters chosen in the suite's dialog; then as TakeTransformation.
    void OnLoad();
    /// The loaded parameters: shown when conformal, else refused with 24752 (they stay loaded).
    void TakeTransformation(const KxTransformation& transformation);
    void OnSelectAll();
    void OnUnselectAll();
    void OnKindChanged();

    KXW_DECLARE_MAP();

private:
    void OnListClick(kxw::WPARAM wParam, kxw::LPARAM);
    void OnListCheck(kxw::WPARAM wParam, kxw::LPARAM);
    void SelectEvery(int flag);
    void EnableSelectButtons();
    /// The list anew with the objects of the shown kind; the row of the current object, -1 when it has none.
    int FillList();
    void ShowTransformation();
    /// The object becomes current (its kind shown), its tick inverted with invert.
    void MakeCurrent(std::int64_t index, bool invert);
    std::int64_t SelectedCount() const;

    KxObjects3DFacade& m_objects;
    KxTransformation m_transformation;
    std::int64_t m_nCurrent = -1;
    int m_nKind = 0;
    int m_nApplyScale = 0;
    std::unique_ptr<KxListCtrl> m_pList;
    KxFeedback* m_pFeedback = nullptr;
};
