// KxLinkCtrl: the link text and opening its URL.

#include "framework/ui/KxLinkCtrl.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

// Shows an address as a link in a QLabel and opens the full URL on activation; the label's own
// href is only a dummy, and Open builds the target from prefix and address.
QLabel* KxLinkCtrl::label() const
{
    return qobject_cast<QLabel*>(GetWidget());
}

QWidget* KxLinkCtrl::CreateWidget()
{
    auto* l = new QLabel;
    l->setTextFormat(Qt::RichText);
    l->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return l;
}

void KxLinkCtrl::ConnectWidget()
{
    if (QLabel* l = label())
        QObject::connect(l, &QLabel::linkActivated, Context(), [this](const QString&) { Open(); });
}

void KxLinkCtrl::SetURL(const QString& url)
{
    m_url = url;
    QString shown = url;
    const int query = int(shown.indexOf(QLatin1Char('?')));
    // Only the shown text loses the query: "name?subject=Hi" appears as "name", while m_url keeps
    // everything for Open.
    if (query >= 0)
        shown.truncate(query);
    if (QLabel* l = label())
        l->setText(QStringLiteral("<a href=\"#\">%1</a>").arg(shown.toHtmlEscaped()));
}

void KxLinkCtrl::SizeToContent()
{
    if (QLabel* l = label())
        l->resize(l->sizeHint());
}

bool KxLinkCtrl::Open() const
{
    return QDesktopServices::openUrl(QUrl(GetFullURL()));
}
