#pragma once
// KxComparePipesPage8Opt: "Pipe Displacement Options", the modal choice of the displacement values that the section
// plans draw (3D, lateral, longitudinal, vector length) and of the pipes' displacement line (differences of the
// epochs or distortion rate). A stored choice outside the lists starts as the first item; OK keeps the choices.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

class KxComparePipesPage8Opt : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 29030,
        kMode = 29031,
        kLineType = 29032,
        kModeTexts = 29031,
        kLineTypeTexts = 29033,
    };

    /// mode 0-3, line type 0-1.
    KxComparePipesPage8Opt(int mode, int lineType, kxw::Wnd* parent);
    int GetMode() const { return m_mode; }
    int GetLineType() const { return m_lineType; }

    bool OnInitDialog() override;

protected:
    void DoDataExchange(kxw::DataExchange& dx) override;

private:
    int m_mode;
    int m_lineType;
};
