#pragma once
// KxProfLayoutDialog ("Details zum Layout", template 17640): the layout details of a profile plan that the layout
// page of the plan wizards does not show - the object type of the TS points (longitudinal and line plans), the
// mirroring, the zero point of the offsets (cross-section plans: shift onto the left point or onto the first point
// of an object type) and the thinning of labels, which the page keeps packed in one layout value
// (KxProfThinning). Modal; the page passes its values in, and after OK takes them back with GetValues. Cancel
// changes nothing.
//
// The window opens one pixel right of and below the anchor's top-left corner (the page's button) when one is given.

#include "framework/ui/KxDialog.h"
#include "objects/KxObjectType.h"
#include "platform/KxMessageMap.h"

#include <QString>

#include <memory>

class KxObjectTypePreview;

class KxProfLayoutDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17640;
    static constexpr int kTsType = 17641;
    static constexpr int kTsPreview = 17642;
    static constexpr int kMirror = 17643;
    static constexpr int kZeroShift = 17644;
    static constexpr int kLeftPoint = 17645;
    static constexpr int kTypedPoint = 17646;
    static constexpr int kZeroType = 17647;
    static constexpr int kZeroPreview = 17648;
    static constexpr int kThinning = 17649;
    static constexpr int kSkipPoints = 17650;
    static constexpr int kCount = 17651;
    static constexpr int kCountSpin = 17652;
    static constexpr int kTolerance = 17653;
    static constexpr int kToleranceText = 17654;
    /// The largest count of intermediate points without label: 100 would fill the mode's place of the packed value
    /// and come back as mode 1 with count 0.
    static constexpr int kMaxCount = 99;

    /// cross: a cross-section plan (the zero-point controls instead of the TS controls); thinning packed.
    KxProfLayoutDialog(int cross, const tag_OBJINFO* tsType, double thinning, int mirror, int zeroShift,
                       int shiftTarget, const tag_OBJINFO* zeroType, kxw::Wnd* parent = nullptr,
                       kxw::Wnd* anchor = nullptr);
    ~KxProfLayoutDialog() override;

    /// The values after OK (each pointer may be null); the thinning packed again.
    void GetValues(tag_OBJINFO* tsType, double* thinning, int* mirror, int* zeroShift, int* shiftTarget,
                   tag_OBJINFO* zeroType) const;

    bool OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

private:
    void OnZeroShift();
    void OnShiftTarget();
    void OnThinning();
    void OnThinningMode();
    void OnTsType();
    void OnZeroType();
    void EnableCtrl(int id, bool enable);
    void HideCtrl(int id);
    /// Lets the user choose the type's code (title: the chooser's caption); 1 when the type changed.
    int ChooseType(const QString& title, tag_OBJINFO& info, int preview);

    int m_cross = 0;
    tag_OBJINFO m_tsType;
    tag_OBJINFO m_zeroType;
    int m_thinning = 0;
    int m_thinningMode = 0;
    int m_count = 0;
    QString m_tolerance;
    int m_mirror = 0;
    int m_zeroShift = 0;
    int m_shiftTarget = 0;
    kxw::Wnd* m_anchor = nullptr;
    std::unique_ptr<KxObjectTypePreview> m_preview;
};
