#pragma once
// KxSnapSettingsDialog: "Punktfang", snapping on or off and the six snap kinds (symbol, vertex, middle of a line,
// centre of a circle or arc, perpendicular foot, intersection of lines: snap-type bits 4 to 128) of the drawing data,
// each with a sample of its marker. Written into the drawing data on OK, and only what changed.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <array>
#include <memory>

class KxDrawData;
class QPainter;

class KxSnapSettingsDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 10120;
    static constexpr int kSnapCheck = 10120;
    /// The kind boxes 10121 to 10126 and their samples 10101 to 10106.
    static constexpr int kFirstKind = 10121;
    static constexpr int kFirstSample = 10101;
    static constexpr int kKinds = 6;

    KxSnapSettingsDialog(KxDrawData& data, kxw::Wnd* parent);
    ~KxSnapSettingsDialog() override;

    /// The snap type of the checked kinds.
    unsigned GetSnapType() const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void PaintSamples(QPainter& painter) const;

    KXW_DECLARE_MAP();

protected:
    /// The kind boxes are enabled exactly while snapping is on.
    void OnSnapClicked();

private:
    KxDrawData& m_data;
    int m_bSnap = 0;
    std::array<int, kKinds> m_bKinds{};
    std::unique_ptr<QObject> m_pEvents;
};
