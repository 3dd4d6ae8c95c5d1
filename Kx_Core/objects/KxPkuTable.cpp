/*
 * Reads and writes the point renaming table and converts names through it in either direction.
 * Load and MakeEntry bring names into right-justified 16-character fields, so that Convert can
 * compare them place by place. The first matching entry wins, which makes the order of the entries
 * their precedence. Object information stays text until Convert or Save interprets it with the
 * object types passed in.
 */
#include "objects/KxPkuTable.h"

#include "objects/KxObjectTypes.h"

#include "files/KxFile.h"
#include "files/KxFileAPI.h"
#include "utilities/KxStrings.h"

#include <algorithm>

namespace kxpku
{
using Field = std::array<char16_t, 16>;

/// The text from `start` (at most `width` characters) at the start of a blank field, then right-justified.
Field NameField(const QString& line, int start, int width)
{
    Field field;
    field.fill(u' ');
    const QString part = line.mid(start, width);
    std::copy(part.utf16(), part.utf16() + part.size(), field.begin());
    StrMove(field.data(), 16, 0);
    return field;
}

bool IsWildcard(char16_t c)
{
    return c == u'*' || c == u'?';
}

// A wildcard stands for exactly one place, which may be blank, and not for a run of characters:
// "P*" matches "P7" but not "P07". Wildcard characters in the name itself have no special meaning.
bool Matches(const Field& pattern, const Field& name)
{
    for (int j = 0; j < 16; ++j)
        if (!IsWildcard(pattern[j]) && pattern[j] != name[j])
            return false;
    return true;
}
} // namespace kxpku

int KxPkuTable::Load(const QString& path)
{
    char16_t lineEnd = 13;
    if (path.isEmpty() || KxFileAPI::LinesInFile(path, &lineEnd, 1, -1) < 1)
        return 0;
    m_entries.clear();
    KxFile file;
    if (!file.Open(path, 1, 13, 26))
        return 0;
    QString line;
    for (uint64_t n = 1; file.Read(line, n, 0) >= 0; ++n)
        AddLine(line);
    file.Close(0);
    return 1;
}

KxPkuTable::Entry KxPkuTable::MakeEntry(const QString& fieldName, const QString& officeName, const QString& info)
{
    const auto field = [](const QString& name) {
        // Leading blanks are skipped before the cut to 16 characters, so that they do not use up
        // places of the name.
        qsizetype start = 0;
        while (start < name.size() && name[start] == u' ')
            ++start;
        return kxpku::NameField(name, int(start), 16);
    };
    Entry entry;
    entry.fieldName = field(fieldName);
    entry.officeName = field(officeName);
    entry.info = info;
    entry.oldLayout = 0;
    return entry;
}

QString KxPkuTable::PlainInfo(const Entry& entry, KxObjectTypes& types)
{
    if (entry.info.isEmpty() || !entry.oldLayout) return entry.info;
    tag_OBJINFO info;
    types.ObjInfoFromString(entry.info, &info, 1, 1);
    return KxObjectTypes::ObjInfoToString(info);
}

int KxPkuTable::Save(const QString& path, int mode, KxObjectTypes& types) const
{
    if (m_entries.empty()) return 0;
    KxFile file;
    if (!file.Open(path, mode, 13, 26)) return 0;
    for (const Entry& entry : m_entries) {
        QString line = QString::fromUtf16(entry.fieldName.data(), 16) + QString::fromUtf16(entry.officeName.data(), 16);
        const QString info = PlainInfo(entry, types);
        if (!info.isEmpty()) line += u'|' + info;
        file.Write(line, 2);
    }
    file.Close(0);
    return 1;
}

void KxPkuTable::AddLine(const QString& line)
{
    const qsizetype length = line.size();
    if (length <= 8 || line.startsWith(u'!'))
        return;
    Entry entry;
    // A line of 24 characters is still narrow, one of 25 is wide with an office name cut short.
    // Narrow lines keep the entry's default oldLayout of 1, so their information is read as the
    // old block.
    if (length > 24) {
        entry.fieldName = kxpku::NameField(line, 0, 16);
        entry.officeName = kxpku::NameField(line, 16, 16);
        if (length > 32) {
            entry.oldLayout = line[32] == u'|' ? 0 : 1;
            entry.info = line.mid(33);
        }
    } else {
        entry.fieldName = kxpku::NameField(line, 0, 8);
        entry.officeName = kxpku::NameField(line, 8, 8);
        if (length > 16)
            entry.info = line.mid(17);
    }
    m_entries.push_back(std::move(entry));
}

int KxPkuTable::Convert(char16_t name[16], tag_OBJINFO* info, int direction, KxObjectTypes& types) const
{
    kxpku::Field n;
    std::copy(name, name + 16, n.begin());
    StrMove(n.data(), 16, 0);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return kxpku::Matches(direction ? e.fieldName : e.officeName, n);
    });
    if (found == m_entries.end())
        return 0;
    // The template is copied because it is filled in below, while the entry must stay unchanged
    // for later names.
    const kxpku::Field& pattern = direction ? found->fieldName : found->officeName;
    kxpku::Field out = direction ? found->officeName : found->fieldName;
    if (info && !found->info.isEmpty()) {
        tag_OBJINFO given;
        types.ObjInfoFromString(found->info, &given, found->oldLayout, 1);
        if (given.pObjType && !given.pObjType->IsDefault())
            KxObjectTypes::CopyObjInfo(info, given);
    }
    const auto wildcards = std::count_if(out.begin(), out.end(), kxpku::IsWildcard);
    // Only the characters that wildcards matched stay, without leading zeros, right-justified.
    for (int j = 0; j < 16; ++j)
        if (n[j] == pattern[j])
            n[j] = u' ';
    for (char16_t& c : n) {
        if (c == u' ')
            continue;
        if (c != u'0')
            break;
        c = u' ';
    }
    const int first = static_cast<int>(StrMove(n.data(), 16, 0));
    const int count = 16 - first;
    int s = 15;
    const auto take = [&]() { return s >= 0 ? n[static_cast<size_t>(s--)] : u' '; };
    for (int t = 15; t >= 0; --t) {
        char16_t& c = out[static_cast<size_t>(t)];
        if (c == u'*') {
            const char16_t taken = take();
            c = taken == u' ' ? u'0' : taken;
        } else if (c == u'?') {
            c = take();
        }
        // Blanks are filled only when more characters remain than the template has wildcards. With
        // pattern "P***" and template "1*", "P123" leaves "123": the "*" takes 3, the literal 1
        // stays, and 2 and 1 go to its left, giving "1213".
        if (count > wildcards && c == u' ')
            c = take();
    }
    std::copy(out.begin(), out.end(), name);
    return 1;
}
