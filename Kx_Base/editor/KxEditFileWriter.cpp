/*
 * Encodes text piece by piece into a temporary file that takes the target's place only when Commit
 * succeeds. The calls go Open, then Write for each piece, then Commit. The name held by m_file is
 * the shared state: while it is not empty, Discard, which the destructor also calls, closes and
 * removes the file of that name.
 */
#include "editor/KxEditFileWriter.h"

#include "utilities/KxCodePages.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <unistd.h>

namespace KxEditFileWriterNs
{
// The code-page encodings and the mixed one get the UTF-8 converter too, but Write returns before
// it reaches the encoder for them.
QStringConverter::Encoding ConverterOf(int encoding)
{
    if (encoding == KxEncUtf16LE) return QStringConverter::Utf16LE;
    if (encoding == KxEncUtf16BE) return QStringConverter::Utf16BE;
    return QStringConverter::Utf8;
}

QByteArray ByteOrderMark(int encoding)
{
    switch (encoding) {
    case KxEncUtf8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case KxEncUtf16LE:
        return QByteArray("\xFF\xFE", 2);
    case KxEncUtf16BE:
        return QByteArray("\xFE\xFF", 2);
    default:
        return QByteArray();
    }
}

QString TemporaryName(const QString& target)
{
    const QFileInfo info(target);
    const QString suffix = QString::number(QRandomGenerator::global()->generate(), 36);
    return info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".~") + suffix;
}
} // namespace KxEditFileWriterNs

KxEditFileWriter::KxEditFileWriter(int encoding, bool byteOrderMark)
    : m_encoding(encoding), m_bomPending(byteOrderMark), m_encoder(KxEditFileWriterNs::ConverterOf(encoding))
{
    if (encoding == KxEncAnsi)
        m_codePage = kAnsiCodePage;
    else if (encoding == KxEncDos)
        m_codePage = kCodePageDos;
}

KxEditFileWriter::~KxEditFileWriter()
{
    Discard();
}

bool KxEditFileWriter::Open(const QString& target)
{
    m_target = target;
    for (int attempt = 0; attempt < 8; ++attempt) {
        m_file.setFileName(KxEditFileWriterNs::TemporaryName(target));
        // NewOnly refuses a name that already exists, so each attempt draws a new random suffix.
        if (m_file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return true;
    }
    return false;
}

bool KxEditFileWriter::Write(const char16_t* text, std::int64_t n)
{
    // A pending mark goes out even when n is 0, so one call without text is enough to write it.
    if (m_bomPending) {
        m_bomPending = false;
        if (!WriteBytes(KxEditFileWriterNs::ByteOrderMark(m_encoding))) return false;
    }
    if (n <= 0 || m_encoding == KxEncMixed) return true;
    const QStringView view(text, static_cast<qsizetype>(n));
    if (m_codePage != 0) return WriteBytes(EncodeCodePage(view, m_codePage, nullptr, '?'));
    // The encoder keeps its state between calls, so a surrogate pair split over two pieces still
    // comes out as one character.
    return WriteBytes(m_encoder.encode(view));
}

bool KxEditFileWriter::WriteBytes(const QByteArray& bytes)
{
    return m_file.write(bytes) == bytes.size();
}

bool KxEditFileWriter::Commit()
{
    // The bytes must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (!m_file.isOpen() || !m_file.flush() || ::fsync(m_file.handle()) != 0) return false;
    const QFileInfo target(m_target);
    if (target.exists())
        m_file.setPermissions(QFile::permissions(m_target));
    else
        m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                              QFileDevice::ReadOther);
    m_file.close();
    if (std::rename(QFile::encodeName(m_file.fileName()).constData(), QFile::encodeName(m_target).constData()) != 0)
        return false;
    // With the name empty, the destructor's Discard has nothing to remove.
    m_file.setFileName(QString());
    return true;
}

void KxEditFileWriter::Discard()
{
    if (m_file.fileName().isEmpty()) return;
    m_file.close();
    m_file.remove();
    m_file.setFileName(QString());
}
