#pragma once
// KxHyperlinkList: the hyperlinks of an attribute text ("|"-separated parts, a part may hold several links
// separated by ">"), split into pictures (BMP, GIF, JPG, JPEG, PNG, TIF, TIFF) and other links in their order,
// and a relative link made absolute on the folder of the active document.
//
// Plain computation, no window.

#include <QString>
#include <QStringList>

class KxHyperlinkList
{
public:
    /// The links of `text`: the parts from 2 (with `skipHead`, the symbol's name and code) or 0 on, as many as
    /// the text has separators but at most `maxAttributes`; every entry that is a link.
    static KxHyperlinkList Split(const QString& text, int skipHead, int maxAttributes);
    /// 1 for a link whose extension names a picture format the preview shows.
    static int IsPicture(const QString& link);
    /// A link holding "mailto:", "http" or "www." (any case) and an absolute path stay (0); a relative path is
    /// joined to `folder` (1), its letters keeping their case; "\" counts as a separator.
    static int MakeAbsolute(QString& link, const QString& folder);

    QStringList pictures;
    QStringList others;
};
