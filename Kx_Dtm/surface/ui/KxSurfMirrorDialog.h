#pragma once
// KxSurfMirrorDialog (template 18750), "Fahrspur spiegeln": copies a lane of the pavement book, and with the switch
// every lane outside it, to the other side of the alignment, inserted after the lane chosen in the list (the
// alignment: innermost). The copies keep type, crossfall unit and values (with the switch a normal lane's crossfall
// changes its sign; a kerb keeps its height) but carry no vertical alignment: the book's heights keep their one
// reference. The lanes outside the insertion place move outward; new empty placeholder lanes end both sides. The
// book changes on OK only. Modal; both switches start unticked. UI thread only.

#include "framework/ui/KxDialog.h"

class KxLane;
class KxSurface;

class KxSurfMirrorDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 18750;
    /// The caption "Spur '%s' spiegeln".
    static constexpr unsigned kCaptionText = 18750;
    enum : int
    {
        kInsertAfter = 18750,
        kChangeSign = 18751,
        kFollowing = 18752,
    };

    /// The dialog on the lane of the book (neither owned).
    KxSurfMirrorDialog(KxLane* lane, KxSurface* book, kxw::Wnd* parent = nullptr);

    KxSurface* GetSurface() const { return m_pBook; }

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    /// The places to insert after, left to right across the road: the other side's lanes with points and the
    /// alignment (null).
    void FillPlaces();
    /// Copies the lanes (the mirrored one, with the switch those outside it) to the other side after the place.
    void Mirror(int place);

    KxLane* m_pLane = nullptr;
    KxSurface* m_pBook = nullptr;
    int m_bChangeSign = 0;
    int m_bFollowing = 0;
};
