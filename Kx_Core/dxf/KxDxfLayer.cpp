/*
 * Gives an import row its object-type code, looked up once, and its run of point names. A new
 * start number takes effect only when ResetNextName copies it into the counter that TakeNextName
 * hands out and advances.
 */
#include "dxf/KxDxfLayer.h"

#include "files/KxFileName.h"
#include "objects/KxObjectTypes.h"

namespace
{
constexpr qsizetype kDxfLayerNameLength = 16;
} // namespace

KxDxfLayer::KxDxfLayer(const QString& name, int kind) : m_name(name), m_kind(kind) {}

QString KxDxfLayer::GetKindName(int kind)
{
    static const char* const names[] = {"INSERT", "CIRCLE", "LINE",   "POLY",    "LWPOLY", "POINT",
                                        "ARC",    "3DFACE", "SPLINE", "ELLIPSE", "MLINE"};
    return kind >= kInsert && kind <= kMLine ? QString::fromLatin1(names[kind - 1]) : QString();
}

QString KxDxfLayer::GetCode(KxObjectTypes* types)
{
    if (!m_codeResolved && types) {
        m_code = types->GetCodeOfDxfLayer(m_name);
        m_codeResolved = true;
    }
    return m_code;
}

void KxDxfLayer::SetCode(const QString& code)
{
    m_code = code;
    m_codeResolved = true;
}

void KxDxfLayer::ResetNextName()
{
    // A start of "7" becomes fifteen blanks and "7"; a longer one keeps its first sixteen
    // characters, so the field always has full length.
    m_nextName = m_startNumber.left(kDxfLayerNameLength).rightJustified(kDxfLayerNameLength, u' ');
}

QString KxDxfLayer::TakeNextName()
{
    const QString name = m_nextName;
    // data() detaches the shared string, so `name` keeps the old characters.
    IncrementName(m_nextName.data(), static_cast<int>(kDxfLayerNameLength));
    return name;
}
