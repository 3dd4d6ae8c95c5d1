#include "instruments/KxLeicaPtsFile.h"

#include "files/KxFileAPI.h"
#include "objects/KxObjectType.h"
#include "objects/KxObjectTypes.h"
#include "utilities/KxNumbers.h"

#include <QByteArray>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <vector>

namespace
{
/// Bytes of the temporary file copied into the target at a time.
constexpr qint64 kLeicaPtsCopyBlock = 1 << 20;

/// A blank, or a CR or LF inside a line (a file of LF lines may hold a CR): written into CR LF lines, a line end
/// would end the point's line there and make a point of what follows.
bool IsLeicaPtsSeparator(QChar c)
{
    return c == u' ' || c == u'\r' || c == u'\n';
}

/// The fields of a line separated by single blanks (two blanks in a row make an empty field).
void SplitLeicaPtsFields(QStringView line, std::vector<QStringView>& fields, std::size_t maximum)
{
    fields.clear();
    const QChar* at = line.begin();
    const QChar* const end = line.end();
    while (fields.size() < maximum) {
        const QChar* const blank = std::find_if(at, end, IsLeicaPtsSeparator);
        fields.emplace_back(at, blank);
        if (blank == end)
            return;
        at = blank + 1;
    }
}

double LeicaPtsValue(QStringView field)
{
    return GetDouble(field.utf16(), 0, field.size());
}

/// The line number right-aligned in the 16 characters of a name.
void LeicaPtsName(std::int64_t number, char16_t* name)
{
    int place = KxStdFile::kNameLength;
    do {
        name[--place] = static_cast<char16_t>(u'0' + number % 10);
        number /= 10;
    } while (number > 0 && place > 0);
    std::fill(name, name + place, u' ');
}
} // namespace

KxLeicaPtsFile::KxLeicaPtsFile()
{
    SetType(kType);
    m_nBatch = 3;
    m_bExtraText = 0;
}

KxLeicaPtsFile::~KxLeicaPtsFile() = default;

// ---- Open and close ------------------------------------------------------------------------------------

int KxLeicaPtsFile::Open(const QString& path, int mode)
{
    SetFileName(path);
    m_lastLine = 0;
    m_pendingLines = 0;
    m_failed = false;
    m_pending.reset();
    m_writing = mode != 0 && mode != 1;
    SetEstimatedSize(m_writing ? 0.0 : KxFileAPI::SizeOf(path));
    if (!KxFile::Open(path, mode, 13, 26))
        return 0;
    if (!m_writing)
        return 1;
    const QFileInfo target(path);
    m_pending = std::make_unique<QTemporaryFile>(target.absolutePath() + u'/' + target.fileName() +
                                                 QStringLiteral(".XXXXXX"));
    if (m_pending->open())
        return 1;
    m_pending.reset();
    KxFile::Close(KxFile::kDiscard);
    return 0;
}

int KxLeicaPtsFile::Close(int mode)
{
    if (!m_writing)
        return KxStdFile::Close(mode);
    m_writing = false;
    const int result = WritePending(mode);
    m_pending.reset();
    return result;
}

int KxLeicaPtsFile::WritePending(int mode)
{
    if (!IsOpen())
        return 0;
    // No point writes nothing, not even a count; a cancel or a failure keeps the old file.
    if (m_failed || m_pendingLines == 0 || !m_pending || !m_pending->flush()) {
        KxStdFile::Close(KxFile::kDiscard);
        return m_failed ? 0 : 1;
    }
    const QString count = QString::number(m_pendingLines);
    if (KxStdFile::Write(reinterpret_cast<const char16_t*>(count.utf16()), count.size(), 2) <= 0 ||
        !CopyPendingLines()) {
        KxStdFile::Close(KxFile::kDiscard);
        return 0;
    }
    return KxStdFile::Close(mode);
}

int KxLeicaPtsFile::CopyPendingLines()
{
    if (!m_pending->seek(0))
        return 0;
    SetEstimatedSize(static_cast<double>(m_pendingLines));
    QByteArray carry;
    while (!m_pending->atEnd()) {
        QByteArray block = carry + m_pending->read(kLeicaPtsCopyBlock);
        const qsizetype end = block.lastIndexOf('\n') + 1;
        carry = block.mid(end);
        block.truncate(end);
        const QString text = QString::fromUtf8(block);
        if (KxStdFile::Write(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), 3) <= 0)
            return 0;
        if (!ShowProgress(static_cast<double>(block.count('\n'))))
            return 0;
    }
    return carry.isEmpty() ? 1 : 0;
}

// ---- Records -------------------------------------------------------------------------------------------

std::int64_t KxLeicaPtsFile::Read(char16_t* name, std::uint32_t* validity, std::int64_t line, double* x,
                                  double* y, double* z, tag_OBJINFO* info, QString* /*text*/)
{
    if (validity)
        *validity = 0;
    if (!IsOpen() || m_writing)
        return -1;
    if (line == 1) {
        m_lastLine = 0;
        SetCurrentSize(0);
    }
    const std::int64_t number = m_lastLine + 1;
    // The line's characters without a copy; clouds are large.
    std::u16string_view chars;
    const std::int64_t length = KxFile::ReadFixed(static_cast<std::uint64_t>(number), kLineLength, chars);
    if (length < 0)
        return -1;
    m_lastLine = number;
    if (!ShowProgress(static_cast<double>(length) + 2.0))
        return -1;
    std::vector<QStringView>& fields = m_fields;
    SplitLeicaPtsFields(QStringView(chars.data(), static_cast<qsizetype>(chars.size())), fields,
                        3 + kMaxExtraValues);
    if (fields.size() < 2 || fields[1].isEmpty())
        return length;
    if (name)
        LeicaPtsName(number, name);
    std::uint32_t flags = 0;
    double* outputs[3] = {x, y, z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (!outputs[axis])
            continue;
        *outputs[axis] = axis < fields.size() ? LeicaPtsValue(fields[axis]) : 0.0;
        flags |= 1u << axis;
    }
    if (validity)
        *validity = flags;
    if (info) {
        KxObjectTypes::ResetObjInfo(info);
        // The values hold no separator and none is empty, so up to the first empty one they stand one separator
        // apart: their span with each separator turned into '|' is the attribute text.
        std::size_t last = 3;
        while (last < fields.size() && !fields[last].isEmpty())
            ++last;
        if (last > 3) {
            info->attributes = QStringView(fields[3].begin(), fields[last - 1].end()).toString();
            for (QChar& c : info->attributes) {
                if (IsLeicaPtsSeparator(c))
                    c = u'|';
            }
        }
    }
    return length;
}

QString KxLeicaPtsFile::FormatPoint(double x, double y, double z, const QString& attributes)
{
    QString line = FormatDouble(x, 4) + u' ' + FormatDouble(y, 4) + u' ' + FormatDouble(z, 4);
    std::vector<QString> parts;
    const int count = KxObjectType::AttributesToStrings(attributes, parts);
    if (count == 1 || count == 4) {
        for (int k = 0; k < count; ++k)
            line += u' ' + parts[static_cast<std::size_t>(k)];
    }
    return line;
}

int KxLeicaPtsFile::Write(const char16_t* /*name*/, double x, double y, double z, std::uint32_t validity,
                          const tag_OBJINFO* info, const QString* /*text*/)
{
    if (!(validity & kValidHeight) || !(validity & kValidPosition))
        return 1;
    if (!m_pending || m_failed)
        return 0;
    const QString line = FormatPoint(x, y, z, info ? info->attributes : QString());
    const QByteArray bytes = line.toUtf8() + "\r\n";
    if (m_pending->write(bytes) != bytes.size()) {
        m_failed = true;
        return 0;
    }
    ++m_pendingLines;
    if (ShowProgress(static_cast<double>(line.size())))
        return 1;
    m_failed = true;
    return 0;
}
