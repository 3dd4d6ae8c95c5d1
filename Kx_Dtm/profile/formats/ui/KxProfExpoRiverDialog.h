#pragma once
// KxProfExpoRiverDialog (template 17120, "Export von Gewässerprofilen"): the water-body profile export (code 122,
// export only). The dialog shows the path (17120, read-only) and asks which profiles to write - "&Längsprofile"
// (17121, with their number in 17122) and "&Querprofile" (17123, 17124) -, the separator (17125), whether to shift
// every cross section so that its first point of the zero-point code lies at offset 0 ("&Nullpunkt verschieben
// auf Punkt mit", 17126, the code chosen with "&Objektart..." 17127 and shown in 17128) and whether to mirror the
// profiles ("Profile &spiegeln", 17025). Settings in the shared section "ProfImpoDialog": LONG, CROSS, SHIFTLEFT,
// LEFTCODE and TURN (the separator is not kept). OK writes the file (KxProfRiverFile).

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "profile/formats/KxProfRiverFile.h"

#include <QString>

#include <memory>

class KxFeedback;
class KxObjectTypePreview;
class KxProfilesFacade;

class KxProfExpoRiverDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 17120;
    static constexpr int kPathText = 17120;
    static constexpr int kLongCheck = 17121;
    static constexpr int kLongCount = 17122;
    static constexpr int kCrossCheck = 17123;
    static constexpr int kCrossCount = 17124;
    static constexpr int kSeparator = 17125;
    static constexpr int kShiftCheck = 17126;
    static constexpr int kCodeButton = 17127;
    static constexpr int kPreview = 17128;
    static constexpr int kMirrorCheck = 17025;
    /// "%Id Längsprofil(e)"
    static constexpr unsigned kLongCountText = 17120;

    KxProfExpoRiverDialog(KxProfilesFacade& profiles, const QString& path, int openMode, kxw::Wnd* parent = nullptr);
    ~KxProfExpoRiverDialog() override;

    /// Who is asked and told (null: the dialog's own feedback). Not owned.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_ownFeedback; }
    /// The options as the controls set them (after OK or a click).
    KxProfRiverFile::Options GetOptions() const;
    void SetZeroCode(const QString& code) { m_code = code; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

    KXW_DECLARE_MAP();

private:
    void OnLong();
    void OnCross();
    void OnShift();
    void OnObjectType();
    void Enable(int id, int on);
    void ShowCode();

    KxProfilesFacade& m_profiles;
    QString m_path;
    int m_openMode;
    KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pFeedback = &m_ownFeedback;
    int m_long = 0;
    int m_cross = 1;
    QString m_separator;
    int m_shift = 0;
    QString m_code;
    int m_mirror = 0;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
};
