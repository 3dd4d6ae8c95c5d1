#pragma once
// KxProfExchangeDialog: the base of the profile import and export dialogs. It holds what they share: the owning
// profile collection, the file path remembered by the file check, the feedback handed to every computation
// object, the alignment-name box 17001 (a KxEditBox with the history of settings key "AXES", completed with the
// project's alignment names, at most 20 labels, names of at most 16 characters), the point-type button 17061 with
// its preview 17004 (key "INFO", or the key and controls given), the near-axis check box 17002 with its distance
// edit 17003 (keys "ADD" and "DIST"; 17003 is enabled only while 17002 is checked), and the shared settings
// section "ProfImpoDialog" (KxDialog::LoadINI / SaveINI with scope 1).
//
// A format dialog derives from it and uses what its template has: in OnInitDialog it binds its own extra keys
// with LoadINI(key, &member), then calls LoadSharedSettings (binds the shared keys, loads the section), then
// KxProfExchangeDialog::OnInitDialog (data exchange), then InitAxisBox / InitPointType as its template has them.
// In OnOK: UpdateData, TakeAxisName (message 17003 on an empty name), MakeImport (the filing object with the
// dialog's point type and near-axis rule), the reading, StorePointType, SaveINI(1), EndDialog(IDOK).
//
// The string 17001 ("Punktart für Profilpunkte") is registered here, 17003 (no alignment name), 17005 (a line that
// cannot be read) and 17006 (a file that cannot be written) with KxProfExchange, for every format; each format
// registers its own captions and file-check texts.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxDialogFeedback.h"
#include "objects/KxObjectType.h"

#include <QString>

#include <memory>

class KxEditBox;
class KxFeedback;
class KxObjectTypePreview;
class KxProfExchangeImport;
class KxProfilesFacade;

namespace kxw
{
class CmdUI;
}

class KxProfExchangeDialog : public KxDialog
{
public:
    /// The shared controls.
    static constexpr int kAxisBox = 17001;
    static constexpr int kNearAxisCheck = 17002;
    static constexpr int kNearAxisDist = 17003;
    static constexpr int kPreview = 17004;
    static constexpr int kPointTypeButton = 17061;
    /// The caption of the point-type question: "Punktart für Profilpunkte".
    static constexpr unsigned kPointTypeCaption = 17001;

    KxProfExchangeDialog(unsigned templateId, KxProfilesFacade& profiles, kxw::Wnd* parent = nullptr);
    ~KxProfExchangeDialog() override;

    /// Who is asked and told (null: the dialog's own feedback). Not owned.
    void SetFeedback(KxFeedback* feedback) { m_pFeedback = feedback ? feedback : &m_ownFeedback; }
    KxFeedback& Feedback() const { return *m_pFeedback; }
    KxProfilesFacade& Profiles() const { return m_profiles; }
    /// The file the check remembered.
    const QString& GetPath() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }

    /// The values of the shared settings (after LoadSharedSettings; changed by the controls and OnOK).
    const QString& GetAxisHistory() const { return m_axes; }
    const QString& GetAxisName() const { return m_axisName; }
    int GetAdd() const { return m_add; }
    const QString& GetDist() const { return m_dist; }
    const QString& GetInfoText() const { return m_info; }
    const tag_OBJINFO& GetPointInfo() const { return m_pointInfo; }
    void SetPointInfo(const tag_OBJINFO& info) { m_pointInfo = info; }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;

    KXW_DECLARE_MAP();

protected:
    /// Binds AXES, ADD, DIST and INFO to the members and loads the section "ProfImpoDialog".
    void LoadSharedSettings();
    /// Makes the alignment box over control 17001 and fills it from the history.
    void InitAxisBox();
    /// Stores the box's labels into the history and takes the trimmed typed name; false (message 17003, the box
    /// focused) when it is empty.
    bool TakeAxisName();
    /// Turns the INFO text into the point type and shows it in the preview (mode 2).
    void InitPointType();
    /// Asks for the point type with the caption (button handler); the preview follows a change.
    void QueryPointType(tag_OBJINFO& info, unsigned caption, int preview);
    /// Shows the type in the preview control (mode 2).
    void ShowPointType(const tag_OBJINFO& info, int preview);
    /// The point type back into INFO.
    void StorePointType();
    /// The text of an object type for a settings key, and back.
    static QString PointTypeText(const tag_OBJINFO& info);
    static tag_OBJINFO PointTypeOf(const QString& text);
    /// The filing object of an import into the alignment of the typed name, with the point type and, with
    /// nearAxis, the near-axis rule of ADD and DIST.
    std::unique_ptr<KxProfExchangeImport> MakeImport(bool nearAxis) const;
    /// Exchanges 17002 and 17003 (for dialogs that have them).
    void ExchangeNearAxis(kxw::DataExchange& dx);
    /// Shows a message of the module "ProfImEx" (picture 1090) with the text id and the path.
    void Report(unsigned textId, const QString& path) const;

    void OnPointType();
    void OnUpdateNearAxisDist(kxw::CmdUI* ui);

    int m_add = 1;
    QString m_dist;
    QString m_info;
    tag_OBJINFO m_pointInfo;

private:
    KxProfilesFacade& m_profiles;
    KxDialogFeedback m_ownFeedback{this};
    KxFeedback* m_pFeedback = &m_ownFeedback;
    QString m_path;
    QString m_axes;
    QString m_axisName;
    std::unique_ptr<KxEditBox> m_pAxisBox;
    std::unique_ptr<KxObjectTypePreview> m_pPreview;
};
