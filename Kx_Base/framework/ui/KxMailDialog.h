#pragma once
// KxMailDialog ("Meldung an KX", dialog 2440): the user's message to the maker of the suite. The user
// picks the kind of report (2442 to 2444), writes the message in the editor 2447, may choose files to
// attach (2448) and finishes (2450): the settings file and the chosen files are packed into
// <user folder><program>.ZIP and the message is handed to the desktop's mail program (kxw::Mailer),
// which shows it to the user for sending.
//
// Settings in section "BaseError" (user scope): WIDTH, HEIGHT, REPORTTYPE; saved when the object is
// destroyed. The texts and the archive are built by KxMailReport.
//
// The message is written in the suite's editor control (KxEditCtrl in place of item 2447, "Courier New" 9
// points bold, no margins); the control's message 1054 (after each paint) takes its text as the message
// and enables "&Fertigstellen" only while the message is not empty.

#include "framework/KxMailReport.h"
#include "framework/ui/KxDialog.h"

#include <QString>
#include <memory>
#include <vector>

class KxEditCtrl;

class KxMailDialog : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 2440;
    static constexpr unsigned kIconId = 2441;

    /// settingsFile: the settings file to attach; empty takes the user's settings file.
    explicit KxMailDialog(const QString& settingsFile = QString(), kxw::Wnd* parent = nullptr);
    ~KxMailDialog() override;

    int GetReportType() const { return m_nReportType; }
    const QString& GetMessageText() const { return m_strMessage; }
    const QString& GetAttachmentText() const { return m_strAttachText; }
    const QString& GetHeaderText() const { return m_strHeader; }
    /// The archive built by "&Fertigstellen", empty when none.
    const QString& GetArchivePath() const { return m_strArchive; }
    const std::vector<KxMailReport::Attachment>& GetAttachments() const { return m_Attachments; }
    /// The message editor (null before the dialog's window is made).
    KxEditCtrl* GetEditor() const { return m_pEditor.get(); }

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    bool PreTranslateMessage(kxw::Msg& msg) override;
    int ShowProcess(double percent) override;
    using KxDialog::ShowProcess;

    KXW_DECLARE_MAP();

private:
    void OnReportType(unsigned id);
    void OnMessage();
    /// Message 1054 of the editor: its text becomes the message.
    kxw::LRESULT OnEditorChange(kxw::WPARAM wParam, kxw::LPARAM lParam);
    void OnFiles();
    void OnFinish();
    /// Packs the settings file and the attachments; false when packing failed.
    bool PackFiles();
    /// Hands the message to the mail program; false on failure (message 2461).
    bool SendEmail();
    void BuildHeader();
    void BuildAttachmentText();
    void RestoreFinishLabel(const QString& label);
    void CreateEditor();
    /// The editor's lines with their line ends.
    QString EditorText() const;
    void LoadEditor();

    int m_nReportType = 0;
    QString m_strHeader;
    QString m_strMessage;
    int m_nGreetingLength = 0;
    QString m_strFolder;
    QString m_strSettingsFile;
    std::vector<KxMailReport::Attachment> m_Attachments;
    QString m_strAttachText;
    QString m_strArchive;
    double m_dTotalSize = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_bEditorReady = 0;
    std::unique_ptr<KxEditCtrl> m_pEditor;
};
