// KxObjectTypes: line information (tag_LINEINFO), the link method with its line codes, the field widths of
// the old fixed-column layout, horizon and Elling-position codes.

#include "objects/KxObjectTypes.h"

#include "files/KxPersistence.h"
#include "platform/KxFormat.h"
#include "platform/KxStringTable.h"
#include "utilities/KxServices.h"

namespace
{
constexpr unsigned kLineCodesOldCodeLabelId = 6940;
constexpr unsigned kLineCodesEllingParamsId = 6934;
constexpr unsigned kLineCodesMixedId = 7064;
constexpr int kLineCodesOldCodeWidth = 4;
constexpr int kLineCodesLabelWidth = 63;

struct LineCodeKey
{
    const char16_t* key;
    const char16_t* value;
};

constexpr LineCodeKey kLineCodeKeys[KxObjectTypes::kLineCodeCount] = {
    {u"START", u"1"},    {u"CONT", u"2"},   {u"END", u"3"},   {u"ARC", u"4"},
    {u"STARTALL", u"5"}, {u"ENDALL", u"6"}, {u"CLOSE", u"9"},
};

/// The two digits after a two-letter prefix as a number; -1 when they are not two digits.
int LineCodesNumberAfterPrefix(const QString& code)
{
    if (code.size() < 4 || !code.at(2).isDigit() || !code.at(3).isDigit()) return -1;
    return code.mid(2, 2).toInt();
}
} // namespace

// ---- Link method and line codes -----------------------------------------------------------------------------

int KxObjectTypes::GetLinkMethod(int* first, int* second, std::vector<QString>* codes) const
{
    if (first) *first = m_linkFirst;
    if (second) *second = m_linkSecond;
    if (codes) *codes = m_lineCodes;
    return m_linkMethod;
}

void KxObjectTypes::SetLinkMethod(int method, int first, int second, const std::vector<QString>* codes)
{
    m_linkMethod = method;
    m_linkFirst = first;
    m_linkSecond = second;
    if (codes && codes != &m_lineCodes) m_lineCodes = *codes;
}

void KxObjectTypes::GetLinecodes(std::vector<QString>& codes)
{
    codes.clear();
    KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
    for (const LineCodeKey& entry : kLineCodeKeys) {
        QString value = QString::fromUtf16(entry.value);
        QString stored;
        if (persist && persist->LoadKey(2, QStringLiteral("TachyLineLink"), QString::fromUtf16(entry.key), &stored) &&
            !stored.isEmpty())
            value = stored;
        codes.push_back(value);
    }
}

// ---- Line information -----------------------------------------------------------------------------------------

QString KxObjectTypes::LineInfoToString(const tag_LINEINFO& info)
{
    const QString code = CodeFromLineInfo(info);
    if (info.lineCode.isEmpty() && info.attributes.isEmpty()) return code;
    return code + u'|' + info.lineCode + u'|' + info.attributes;
}

QString KxObjectTypes::CodeFromLineInfo(const tag_LINEINFO& info)
{
    return info.pObjType ? info.pObjType->GetCode() : QString();
}

void KxObjectTypes::CopyLineInfo(tag_LINEINFO* to, const tag_LINEINFO& from)
{
    *to = from;
}

void KxObjectTypes::ResetLineInfo(tag_LINEINFO* info)
{
    KxObjectTypes* table = AppTable();
    info->pObjType = table ? table->GetDefObjectType(1) : nullptr;
    info->attributes.clear();
    info->lineCode.clear();
}

int KxObjectTypes::IsEqualInfo(const tag_LINEINFO* a, const tag_LINEINFO* b)
{
    return CodeFromLineInfo(*a) == CodeFromLineInfo(*b) && a->attributes == b->attributes ? 1 : 0;
}

void KxObjectTypes::LineInfoToObjInfo(tag_OBJINFO* to, const tag_LINEINFO& from)
{
    to->pObjType = from.pObjType;
    to->attributes = from.attributes;
}

void KxObjectTypes::ObjInfoToLineInfo(tag_LINEINFO* to, const tag_OBJINFO& from)
{
    to->pObjType = from.pObjType;
    to->attributes = from.attributes;
    to->lineCode.clear();
}

int KxObjectTypes::CompleteInfo(tag_OBJINFO* info, const tag_LINEINFO& from)
{
    tag_OBJINFO given;
    LineInfoToObjInfo(&given, from);
    return CompleteInfo(info, given);
}

// ---- Old fixed-column layout ----------------------------------------------------------------------------------

int KxObjectTypes::GetOldInfoLen(int field, QString* label)
{
    if (field == 0) {
        if (label) *label = kxw::StringTable::Load(kLineCodesOldCodeLabelId);
        return kLineCodesOldCodeWidth;
    }
    LoadOldInfoLengths();
    const QString& entry = m_oldInfoEntries[static_cast<std::size_t>(field >= 1 && field <= 6 ? field - 1 : 6)];
    if (label) *label = entry.section(u'|', 2, 2).trimmed();
    return entry.section(u'|', 1, 1).trimmed().toInt();
}

void KxObjectTypes::LoadOldInfoLengths()
{
    if (m_oldInfoLoaded) return;
    m_oldInfoLoaded = 1;
    KxPersistence* persist = KxServices::IsInstalled() ? KxServices::Get().GetPersist() : nullptr;
    for (int i = 0; i < kOldInfoFields; ++i) {
        QString& entry = m_oldInfoEntries[static_cast<std::size_t>(i)];
        entry = QStringLiteral("|      0  |") +
                QStringLiteral("Attribute %1").arg(i + 2).leftJustified(kLineCodesLabelWidth);
        QString stored;
        const QString key = QStringLiteral("AL%1").arg(i + 3, 2, 10, QLatin1Char('0'));
        if (persist && persist->LoadKey(1, QStringLiteral("AL:Allgemein"), key, &stored) && !stored.isEmpty())
            entry = stored;
    }
}

// ---- Horizon and Elling-position codes ------------------------------------------------------------------------

int KxObjectTypes::GetHorizon(const QString& code)
{
    if (code.size() != 4) return 0;
    if (code.startsWith(QStringLiteral("EP"))) return -1;
    if (!code.startsWith(QStringLiteral("HZ"))) return 0;
    return std::max(LineCodesNumberAfterPrefix(code), 0);
}

QString KxObjectTypes::GetHorizonCode(int horizon, int mixed)
{
    if (mixed && horizon == 0) return kxw::StringTable::Load(kLineCodesMixedId);
    if (horizon < 0 || horizon > 99) return QString();
    return QStringLiteral("HZ%1").arg(horizon, 2, 10, QLatin1Char('0'));
}

void KxObjectTypes::GetHorizonCode(int horizon, tag_OBJINFO* info, int mixed)
{
    KxObjectTypes* table = AppTable();
    if (!table) return;
    info->pObjType =
        mixed && horizon == 0 ? table->GetDefObjectType(1) : table->GetObjectType(GetHorizonCode(horizon, 0), 1, 1);
}

int KxObjectTypes::IsHorizonCode(const QString& code, int horizon)
{
    const int number = GetHorizon(code);
    return number > 0 && (horizon == 0 || number == horizon) ? 1 : 0;
}

int KxObjectTypes::IsHorizonCode(const tag_OBJINFO& info, int horizon)
{
    return IsHorizonCode(CodeFromObjInfo(info), horizon);
}

int KxObjectTypes::GetEllingPos(const QString& code)
{
    if (!code.startsWith(QStringLiteral("EP"))) return 0;
    return std::max(LineCodesNumberAfterPrefix(code), 0);
}

int KxObjectTypes::GetEllingPos(const tag_OBJINFO& info, int* first, int* second)
{
    const int position = GetEllingPos(CodeFromObjInfo(info));
    if (!first) return position;
    const QString value = GetValueOfAtt(info, 0);
    const QString before = value.section(u'-', 0, 0).trimmed();
    *first = before.isEmpty() ? 1 : before.toInt();
    if (second) *second = value.section(u'-', 1, 1).trimmed().toInt();
    return position;
}

QString KxObjectTypes::GetEllingCode(int position)
{
    if (!IsValidEllingPos(position)) return QString();
    return QStringLiteral("EP%1").arg(position, 2, 10, QLatin1Char('0'));
}

void KxObjectTypes::GetEllingCode(int position, int first, int second, tag_OBJINFO* info)
{
    KxObjectTypes* table = AppTable();
    if (!table) return;
    const QString code = GetEllingCode(position);
    if (code.isEmpty()) {
        info->pObjType = table->GetDefObjectType(1);
        return;
    }
    table->SetDefaultParameters(kxw::StringTable::Load(kLineCodesEllingParamsId));
    info->pObjType = table->GetObjectType(code, 1, 1);
    table->SetDefaultParameters(QString());
    SetValueOfAtt(info, 0, QStringLiteral("%1-%2").arg(first).arg(second, 2, 10, QLatin1Char('0')));
}

int KxObjectTypes::IsEllingCode(const QString& code, int position)
{
    const int number = GetEllingPos(code);
    return number > 0 && (position == 0 || number == position) ? 1 : 0;
}

int KxObjectTypes::IsEllingCode(const tag_OBJINFO& info, int position)
{
    return IsEllingCode(CodeFromObjInfo(info), position);
}
