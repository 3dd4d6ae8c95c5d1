/*
 * Carries stored dialog settings from old section names to new ones, driven by a table with one
 * row per key. A value is copied only where the new section yields null, so what that section
 * already holds is kept, also on a repeated run.
 */
#include "display/KxDtmViewSections.h"

#include "files/KxPersistence.h"

namespace kxdtmviewsections
{
struct Moved
{
    const char16_t* oldSection;
    const char16_t* key;
    QString (*newSection)();
};

const Moved kMoved[] = {
    {u"DtmGradientDialog", u"DTMGRADIENTVIEW", &KxDtmViewSections::Gradient},
    {u"DtmSlopeDialog", u"DTMSLOPEMODE", &KxDtmViewSections::Slope},
    {u"DtmSlopeDialog", u"DTMSLOPECOLOR", &KxDtmViewSections::Slope},
    {u"DtmSlopeDialog", u"DTMSLOPEVIEW", &KxDtmViewSections::Slope},
    {u"ReportSlopeDialog", u"REPORTMODE", &KxDtmViewSections::ReportSlope},
};

/// The key's text, or null when the section does not hold it.
QString StoredText(KxPersistence& persist, const QString& section, const QString& key)
{
    // U+0001 is the start value; if it is still there after LoadKey, the key counts as not held
    // and the result is null.
    const QString unset = QStringLiteral("\u0001");
    QString text = unset;
    persist.LoadKey(1, section, key, &text);
    return text == unset ? QString() : text;
}
} // namespace kxdtmviewsections

void KxDtmViewSections::TakeOverOldSettings(KxPersistence* persist)
{
    using namespace kxdtmviewsections;
    if (!persist) return;
    for (const Moved& moved : kMoved) {
        const QString key = QString::fromUtf16(moved.key);
        if (!StoredText(*persist, moved.newSection(), key).isNull()) continue;
        QString old = StoredText(*persist, QString::fromUtf16(moved.oldSection), key);
        if (!old.isNull()) persist->SaveKey(1, moved.newSection(), key, &old);
    }
}
