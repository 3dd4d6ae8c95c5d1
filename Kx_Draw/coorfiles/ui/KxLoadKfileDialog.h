#pragma once
// KxLoadKfileDialog ("Punkte laden"): the suite's file dialog narrowed to the point-file types, the proposed type
// preselected, with up to three check boxes below the file list: write a list ("Protokoll erstellen", kept in
// section "LoadKFile"), take only the points inside the active polyline, take only the points within the height
// range of the active polyline. Without a polyline both line boxes are disabled; the height-range box needs a
// fully three-dimensional polyline. The dialog only chooses: the caller loads with the path, type and options.
//
// UI thread only.

#include "coorfiles/ui/KxCoorFileDialog.h"

#include <QString>

class KxCoorLine;
class KxFeedback;

class KxLoadKfileDialog : public KxCoorFileDialog
{
public:
    static constexpr unsigned kHelpId = 10550;
    /// Check boxes.
    static constexpr int kListBox = 10550;
    static constexpr int kInsideLineBox = 10551;
    static constexpr int kHeightRangeBox = 10552;

    /// `type` the proposed point type; `offerList` shows the list box; `line` the active polyline (not owned;
    /// may be null).
    KxLoadKfileDialog(const QString& fileName, unsigned type, int offerList, KxCoorLine* line,
                      kxw::Wnd* parent = nullptr);
    ~KxLoadKfileDialog() override;

    /// The type of the chosen filter entry; without one the type guessed from the chosen path.
    unsigned GetChosenType(KxFeedback& feedback) const;
    int GetListWanted() const { return m_bList; }
    /// The line options; 0 without a polyline, the height range also 0 when it is not fully three-dimensional.
    int GetInsideLine() const { return m_pLine ? m_bInside : 0; }
    int GetInHeightRange() const { return m_bLine3D ? m_bHeightRange : 0; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void AddBoxes();
    void ExchangeBoxes();

    KxCoorLine* m_pLine;
    int m_bOfferList;
    int m_bLine3D;
    int m_bList = 0;
    int m_bInside;
    int m_bHeightRange;
};
