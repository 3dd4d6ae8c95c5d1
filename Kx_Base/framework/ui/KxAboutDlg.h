#pragma once
// KxAboutDlg: the about box of every program (dialog 100 "Über..."): program name, version line with the
// build's release date, word size and character set, the call path shortened to fit its line, the
// holder of the rights with postal address and telephone, the contact e-mail address (with the subject
// "Nachricht aus <program>") and the web address as links; the contact lines and addresses are those of
// the installation (KxContactData). Set the texts before DoModal. UI thread only.

#include "framework/ui/KxDialog.h"
#include "framework/ui/KxLinkCtrl.h"

#include <QDate>
#include <QIcon>
#include <QString>

class QFontMetrics;

class KxAboutDlg : public KxDialog
{
public:
    static constexpr unsigned kTemplateId = 100;
    /// The lines naming the holder of the rights, the postal address and the telephone.
    static constexpr int kHolderId = 1036;
    static constexpr int kAddressId = 1037;
    static constexpr int kPhoneId = 1038;

    KxAboutDlg();
    ~KxAboutDlg() override;

    void SetAppName(const QString& name) { m_strAppName = name; }
    void SetVersion(const QString& version, const QString& extra)
    {
        m_strVersion = version;
        m_strVersionExtra = extra;
    }
    void SetIcon(const QIcon& icon) { m_icon = icon; }

    bool OnInitDialog() override;

    /// "Aufruf: " + the path, shortened until the text is narrower than `width` pixels; empty for a path
    /// of 5 characters or less.
    static QString CallLine(const QString& prefix, const QString& path, const QFontMetrics& metrics, int width);
    /// "Version <version> (<release date>) / 64bit / UNICODE<extra>".
    static QString VersionLine(const QString& version, const QDate& released, const QString& extra);
    /// The contact mail URL (without "mailto:") with the subject "Nachricht aus <program>", blanks as "%20".
    static QString MailAddress(const QString& appName);
    /// The build's release date.
    static QDate ReleaseDate();

    const KxLinkCtrl& MailLink() const { return m_mailLink; }
    const KxLinkCtrl& WebLink() const { return m_webLink; }

private:
    KxLinkCtrl m_mailLink;
    KxLinkCtrl m_webLink;
    QString m_strAppName;
    QString m_strVersion;
    QString m_strVersionExtra;
    QIcon m_icon;
};
