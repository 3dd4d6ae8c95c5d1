#pragma once
// KxLinkCtrl: a link button that opens its URL on the desktop (mailto: or a web address) when clicked.
// The URL is prefix + URL as set by code; the text shown is the URL without its prefix. UI thread only.

#include "platform/KxCtrl.h"

class QLabel;

class KxLinkCtrl : public kxw::Ctrl
{
public:
    KxLinkCtrl() : Ctrl(kxw::Kind::Link) {}

    /// The address without prefix ("info@..." or "www...."); it is also the text shown.
    void SetURL(const QString& url);
    /// The protocol put in front of the address ("mailto:", "https://").
    void SetURLPrefix(const QString& prefix) { m_prefix = prefix; }
    /// The full URL opened on a click.
    QString GetFullURL() const { return m_prefix + m_url; }
    /// Sizes the window to its text.
    void SizeToContent();
    /// Opens the URL as a click does; false when the desktop refuses.
    bool Open() const;

protected:
    QWidget* CreateWidget() override;
    void ConnectWidget() override;

private:
    QLabel* label() const;
    QString m_url;
    QString m_prefix;
};
