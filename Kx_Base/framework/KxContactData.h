#pragma once
// KxContactData: the addresses of the maker that an installation sets without a rebuild: the holder of
// the rights with postal address and telephone, the contact e-mail and web addresses of the about box,
// the support address of the message to the maker, and the two download addresses of the remote-support
// client. They are the keys of section "MakerContact" in the data folder's "CONFIG.INI" (read through
// the application's settings chain, so a regional or project file may set them too); a key that no file
// holds, or an empty one, gives the built-in example value.
//
// Without an application object every answer is the example value. UI thread only.

#include <QString>

class KxContactData
{
public:
    static constexpr const char16_t* kSection = u"MakerContact";

    /// "HOLDER": the line naming the holder of the rights.
    static QString Holder();
    /// "ADDRESS": the postal address line.
    static QString PostalAddress();
    /// "PHONE": the telephone line.
    static QString Phone();
    /// "MAIL": the contact e-mail address of the about box (without "mailto:").
    static QString ContactMail();
    /// "WEB": the web address of the about box (without the protocol).
    static QString WebAddress();
    /// "SUPPORTMAIL": the recipient of the message to the maker.
    static QString SupportMail();
    /// "VIEWERURL1" before 31 January 2022, "VIEWERURL2" from then on: the download address of the
    /// remote-support client.
    static QString ViewerUrl(bool beforeChange);

    /// The key's value in the section, or `fallback` when it is missing or empty.
    static QString Value(const QString& key, const QString& fallback);
};
