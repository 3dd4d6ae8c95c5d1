#pragma once
// KxEditAreaDialog: "Fläche", the modeless task that draws a new area element on a drawing sheet or edits one
// through the vertex list and clicks of KxDrawLineDialog. It adds the boundary (visible or not, its line type
// factor), the fill pattern with its factor and angle, optionally counted from the direction of the outline's
// longest side, the name, object code and attributes, the layer and the pen. On OK an open outline is closed by
// repeating its first vertex and the area goes into the sheet as one undo step; an area equal to the edited one
// within 1e-4 is not written; a locked element is refused. The preview shows the area filled with its pattern
// under the outline; with "Füllmuster" unticked the outline only, and the stored area keeps its pattern.
//
// Before the commit the outline is checked (spikes, repeated segments, self-intersections) and, with "Fehlende Höhen
// interpolieren", its missing heights are interpolated by length.
//
// Settings section "NewAreaDialog" (PLANCOR, FACTOR, INTERH; a new area also PEN, SHOW, LFACT, HATCH, HFACT, ANGLE).
//
// UI thread only.

#include "elements/KxAreaElement.h"
#include "elements/ui/KxDrawLineDialog.h"

#include <vector>

class KxLineType;

class KxEditAreaDialog : public KxDrawLineDialog
{
public:
    static constexpr unsigned kTemplateId = 12020;
    static constexpr unsigned kTaskId = 33057;
    static constexpr unsigned kLayerBar = 10510;
    static constexpr unsigned kBoundaryGroup = 12021;
    static constexpr unsigned kLineTypeBox = 12022;
    static constexpr unsigned kVisibleCheck = 12023;
    static constexpr unsigned kPatternGroup = 12024;
    static constexpr unsigned kFillCheck = 12025;
    static constexpr unsigned kPatternBox = 12026;
    static constexpr unsigned kPatternFactorEdit = 12028;
    static constexpr unsigned kAngleEdit = 12030;
    static constexpr unsigned kLongestSideCheck = 11941;
    /// Rows of the property take-over.
    static constexpr int kPatternKey = 19;
    static constexpr int kLineTypeKey = 20;
    static constexpr int kLineFactorKey = 22;
    static constexpr int kPatternFactorKey = 23;
    static constexpr int kPatternAngleKey = 24;
    static constexpr int kLongestSideKey = 25;
    static constexpr int kVisibleKey = 26;

    /// The task on the sheet shown by `view`, opened at (x, y), for a new area (element null) or the element. The
    /// window is made at once.
    KxEditAreaDialog(kxw::Wnd* view, KxDrawSheet* sheet, double x, double y, tagDRAWDESC* element);
    ~KxEditAreaDialog() override;

    /// Command 11931: when the outline can be closed, its first vertex is appended; the area is not committed.
    void OnCloseArea();

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    /// When the dialog's values can be read and the factors are positive: the working element takes them.
    void OnRefreshPreview() override;
    /// The base's element, then the area record (false when the factors are not positive).
    bool ListToElement(bool messages) override;
    /// A ticked row of the property take-over: the boundary line type, its factor (when it differs by more than
    /// 1e-6), the pattern, its factor and angle, the longest-side flag or the boundary-visible flag.
    void TakeImportedValue(int key, const KxImportedProperties& source) override;
    /// With the fill the working element is drawn as the sheet draws the area exactly, under its outline; without
    /// the fill as its outline only.
    void Draw(kxw::DC* dc, const double view[5], const QPoint& origin, std::uint32_t colour,
              const QRegion* clip) override;

    QString GetPatternName() const { return m_strPattern; }
    int IsLongestSide() const { return m_bLongestSide; }
    QString GetAngleText() const { return m_strAngle; }
    KXW_DECLARE_MAP();

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    void ReadAreaRecord(const tagDRAWDESC* element);
    /// The area record of the working element from the dialog's values, the angle counted from the longest side
    /// with `fromLongest`; false (nothing written) when a factor reads below 1e-6.
    bool ApplyAreaRecord(bool fromLongest);
    void FillLineTypeBox();
    /// Selects the dialog's line type in the boundary box ("Von Layer" when none or unknown).
    void SelectLineType();
    void FillPatternBox();
    void OnBoundaryChanged();
    void OnPatternChanged();
    void OnValuesChanged();
    void OnPenButton();

    int m_bVisible = 1;
    QString m_strPattern = QStringLiteral("SOLID");
    QString m_strPatternFactor = QStringLiteral("1.0");
    QString m_strAngle = QStringLiteral("0.0");
    int m_bLongestSide = 0;
    /// The line types of the boundary box by entry; null for "Von Layer".
    std::vector<KxLineType*> m_lineTypes;
    /// The preview fills the area; not stored.
    int m_bFill = 1;
};
