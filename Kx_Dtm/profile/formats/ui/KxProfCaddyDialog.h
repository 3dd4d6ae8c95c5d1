#pragma once
// KxProfCaddyDialog: the import of CADdy cross sections (variant 1) and longitudinal profiles (variant 0) into
// the profiles of one alignment name (template 17070 "Import CADdy Profile": the alignment box with its history
// in "ProfImpoDialog"). The export needs no dialog: SaveFile writes the file at once. The reading and writing
// are KxProfCaddyFile's; this dialog hands them its feedback.
//
// UI thread only.

#include "profile/formats/ui/KxProfExchangeDialog.h"

class KxFeedback;
class KxProfilesFacade;

class KxProfCaddyDialog : public KxProfExchangeDialog
{
public:
    static constexpr unsigned kTemplateId = 17070;

    KxProfCaddyDialog(KxProfilesFacade& profiles, int variant, kxw::Wnd* parent = nullptr);

    int GetVariant() const { return m_variant; }
    /// Remembers the path; true when the file has a station line (else the message 17070 was shown).
    bool CheckFile(const QString& path);
    /// Writes the profiles of the variant (see KxProfCaddyFile::Write): 1 when written, 0 on a write error.
    static int SaveFile(KxProfilesFacade& profiles, const QString& path, int openMode, int variant,
                        KxFeedback& feedback);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    int m_variant;
};
