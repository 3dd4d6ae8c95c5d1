#pragma once
// KxUniGeo2: the page "Format" (dialog 7320) of the geographic format editor: the columns, condition
// and output template of the mode "3D" and, for geographic coordinates, "Nur Lage"; the sample line with
// its marker line, the proposed condition and the write test.
//
// UI thread only.

#include "stdfile/ui/KxUniFormatPage.h"

#include <QString>
#include <cstdint>

class KxUniGeoDialog;

class KxUniGeo2 : public KxUniFormatPage
{
public:
    static constexpr unsigned kTemplateId = 7320;
    static constexpr int kFirstLabelId = 7321, kSecondLabelId = 7322, kThirdLabelId = 7323;

    explicit KxUniGeo2(KxUniGeoDialog* sheet);
    ~KxUniGeo2() override;

    void LoadSample();
    void LoadModes();

    bool OnInitDialog() override;
    bool OnSetActive() override;

protected:
    Format Edited() const override;
    /// Longitude and latitude (or X and Y) always, the height in mode "3D" only.
    bool NeedsCoordinate(int axis) const override;
    /// A changed coordinate column proposes the condition anew.
    void AfterColumnChange(int edit) override;
    void OnModeChange() override;

private:
    void ShowMode(int mode);
    void ProposeCondition();

    KxUniGeoDialog* m_pSheet = nullptr;
};
