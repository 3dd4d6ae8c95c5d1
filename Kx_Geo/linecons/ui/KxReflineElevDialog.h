#pragma once
// KxReflineElevDialog: "Punkthöhe" (template 23170), the small modal dialog in which the user chooses how the height of
// a measurement-line point is given: typed, as a difference to a reference height, as the line height at the point's
// abscissa, as a height above the line, and either of the last two with a cross slope (KxRefLineElev's modes 0 to 5).
// The line modes can be chosen only when the line has heights at both tie points on the line.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "linecons/KxRefLineElev.h"
#include "platform/KxMessageMap.h"

#include <QString>

class KxReflineElevDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 23170,
        kSingle = 23171,
        kReference = 23172,
        kReferenceHeight = 23173,
        kLine = 23174,
        kAboveLine = 23175,
        kLineSlope = 23176,
        kLineCross = 23177,
        kAboveSlope = 23178,
        kAboveCross = 23179,
    };

    /// lineHeights: the two line modes can be chosen; settings: the mode, reference height and cross slopes shown.
    KxReflineElevDialog(bool lineHeights, const KxRefLineElev::Settings& settings, kxw::Wnd* parent);

    /// After OK: the mode (0 to 5), the reference height (0 unless the mode is 1) and both cross slopes.
    const KxRefLineElev::Settings& GetSettings() const { return m_settings; }

    bool OnInitDialog() override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void UpdateEnabling();
    int RadioIndex() const;
    void Enable(unsigned id, bool on);

    bool m_bLineHeights = false;
    KxRefLineElev::Settings m_settings;
};
