// The free functions of the drawing tables' family (KxDataSetTable.h).

#include "objects/KxDataSetTable.h"

#include "app/KxCoreServices.h"
#include "app/KxReports.h"
#include "platform/KxFormat.h"
#include "platform/KxResourceRegistry.h"
#include "platform/KxStringTable.h"
#include "app/KxDataFiles.h"
#include "utilities/KxNumbers.h"
#include "utilities/KxServices.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

namespace
{
/// Width to which an old-layout line is padded with blanks.
constexpr int kDataSetTableRecordWidth = 128;
/// Old-layout header: at least this many columns, a size below this.
constexpr int kDataSetTableHeaderWidth = 36;
constexpr double kDataSetTableNoSize = 0.0005;
} // namespace

void KxRegisterTableStrings(kxw::ResourceRegistry& registry, std::span<const KxDataSetTableString> strings)
{
    const QString module = QStringLiteral(KXW_MODULE_NAME);
    for (const KxDataSetTableString& s : strings)
        registry.AddString(module, static_cast<int>(s.id), QString::fromUtf8(s.text));
}

QString KxSectionText(const QString& line)
{
    qsizetype first = 0;
    qsizetype last = line.size();
    while (first < last && line[first] == u'[')
        ++first;
    while (last > first && line[last - 1] == u']')
        --last;
    return line.mid(first, last - first);
}

QString KxTableFileName(unsigned fileIndex, const QString& fallback)
{
    if (!KxServices::IsInstalled()) return QString();
    const QString fileName = QFileInfo(GetFileNameOf(fileIndex)).fileName();
    return fileName.isEmpty() ? fallback : fileName;
}

int KxWriteUnknownName(int silentMode, const QString& module, unsigned textId, const QString& name)
{
    KxReports* reports = silentMode ? KxCoreServices::Get().GetReports(1) : nullptr;
    if (!reports) return 0;
    reports->WriteError(2, module, kxw::Format(kxw::StringTable::Load(textId), name));
    return 1;
}

KxOldLayoutRecord KxReadOldLayoutRecord(const QString& line)
{
    const QString padded = line.leftJustified(kDataSetTableRecordWidth, u' ');
    const auto column = [&padded](int index) { return GetDouble(padded, 6 * index, 6, 1); };
    KxOldLayoutRecord record;
    record.x = column(0);
    record.y = column(1);
    record.pen = column(2);
    record.size = column(3);
    record.rotation = column(4);
    record.number = std::lround(column(5));
    return record;
}

double KxOldLayoutColumn(const QString& line, int column)
{
    const qsizetype start = column - 1;
    if (start >= line.size()) return 0.0;
    return GetDouble(line, start, std::min<qsizetype>(6, line.size() - start), 1);
}

long KxOldLayoutHeaderNumber(const QString& line, long largestBuiltIn)
{
    if (line.size() < kDataSetTableHeaderWidth) return 0;
    const long number = std::lround(KxOldLayoutColumn(line, 31));
    if (number <= largestBuiltIn || KxOldLayoutColumn(line, 19) >= kDataSetTableNoSize) return 0;
    return number;
}
