// KxProfExchangeWriter: record-by-record writing of a profile exchange file through a staging file beside the
// target, which replaces the target only after a complete write (for an append, a copy of the target's bytes
// comes first); a failed or dropped export removes the staging file and leaves the target as it was.

#include "profile/formats/KxProfExchangeWriter.h"

#include "files/KxFile.h"
#include "profile/formats/KxProfExchange.h"
#include "utilities/KxFeedback.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace kxprofexchangewriter
{
/// KxFile::Write modes: line end after the record with trailing blanks dropped, or as given.
constexpr int kTrimmedLine = 0;
constexpr int kLineAsGiven = 2;
/// KxFile::Close: keep the file.
constexpr int kKeep = 1;
/// KxFile: line end carriage return (written as carriage return and line feed), no end-of-file character.
constexpr char16_t kLineEnd = 13;
constexpr int kAttempts = 100;

/// A new, empty staging file beside the target (exclusive); empty when none can be made.
QString MakeStaging(const QString& target)
{
    const QFileInfo info(target);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString path = info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                             QStringLiteral(".%1-%2.tmp").arg(::getpid()).arg(attempt);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            if (info.exists()) QFile::setPermissions(path, QFile::permissions(target));
            return path;
        }
        if (errno != EEXIST) return QString();
    }
    return QString();
}

/// The target's bytes into the (empty) staging file.
bool CopyInto(const QString& target, const QString& staging)
{
    QFile from(target);
    QFile to(staging);
    if (!from.open(QIODevice::ReadOnly) || !to.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    while (!from.atEnd()) {
        const QByteArray block = from.read(1 << 20);
        if (block.isEmpty() && from.error() != QFileDevice::NoError) return false;
        if (to.write(block) != block.size()) return false;
    }
    return to.flush();
}

bool Rename(const QString& from, const QString& to)
{
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) return false;
    const int dir =
        ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
} // namespace kxprofexchangewriter

KxProfExchangeWriter::KxProfExchangeWriter(KxFeedback& feedback) : m_feedback(feedback) {}

KxProfExchangeWriter::~KxProfExchangeWriter()
{
    Abandon();
}

bool KxProfExchangeWriter::Open(const QString& path, int openMode)
{
    using namespace kxprofexchangewriter;
    Abandon();
    m_records = 0;
    m_failed = false;
    m_target = QFileInfo(path).absoluteFilePath();
    const bool append = openMode == kAppend && QFileInfo::exists(m_target);
    m_staging = MakeStaging(m_target);
    if (m_staging.isEmpty() || (append && !CopyInto(m_target, m_staging))) return Refuse();
    auto file = std::make_unique<KxFile>();
    file->SetFeedback(&m_feedback);
    file->SetWriteInPlace(true);
    file->SetWriteBuffered(true);
    if (!file->Open(m_staging, append ? kAppend : kOverwrite, kLineEnd, 0)) return Refuse();
    if (!append) file->SetEncoding(m_encoding);
    m_file = std::move(file);
    return true;
}

bool KxProfExchangeWriter::Write(const QString& record, bool keepBlanks)
{
    using namespace kxprofexchangewriter;
    if (!m_file || m_failed) return false;
    if (!m_file->Write(record, keepBlanks ? kLineAsGiven : kTrimmedLine)) {
        m_failed = true;
        return false;
    }
    ++m_records;
    return true;
}

bool KxProfExchangeWriter::Close()
{
    using namespace kxprofexchangewriter;
    if (!m_file || m_failed) {
        Abandon();
        return false;
    }
    const bool closed = m_file->Close(kKeep) == 1;
    m_file.reset();
    if (!closed || !Rename(m_staging, m_target)) return Refuse();
    m_staging.clear();
    return true;
}

void KxProfExchangeWriter::Abandon()
{
    if (m_file) m_file->Close(kxprofexchangewriter::kKeep);
    m_file.reset();
    if (!m_staging.isEmpty()) QFile::remove(m_staging);
    m_staging.clear();
}

bool KxProfExchangeWriter::Refuse()
{
    Abandon();
    KxProfExchange::ReportNotWritten(m_feedback, m_target);
    return false;
}
