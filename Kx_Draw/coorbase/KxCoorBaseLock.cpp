// KxCoorBase: the lock of the open project and the read-only test before a save.

#include "coorbase/KxCoorBase.h"

#include "coorbase/KxCoorBaseTexts.h"
#include "coorbase/KxCoorDoc.h"
#include "coorbase/KxCoorProjectTexts.h"
#include "files/KxFileAPI.h"
#include "files/KxFullName.h"
#include "utilities/KxFeedback.h"

#include <QFileInfo>

int KxCoorBase::LockCPFile(int lock, const QString* path)
{
    // Unlocking a project that holds no open file counts as success.
    if (!lock) return m_File.IsOpen() ? m_File.Close(0) : 1;
    // The old lock is released before the new path is examined, so a call that fails further down
    // leaves the project without a lock.
    if (m_File.IsOpen()) m_File.Close(0);
    QString target = path ? *path : GetName(1);
    const QFileInfo info(target);
    // Another suffix is replaced while inner dots stay: "dir/plan.v2.dat" becomes
    // "dir/plan.v2.KX". A path ending in ".kx" in any case is used unchanged.
    if (info.suffix().compare(QStringLiteral("KX"), Qt::CaseInsensitive) != 0)
        target = info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".KX");
    if (!KxFileAPI::IsExisting(target)) return 0;
    return m_File.Open(target, 1025, 13, 26);
}

int KxCoorBase::ClearReadOnly(const QString& path, KxFeedback& feedback)
{
    if (!KxFileAPI::IsReadOnly(path)) return 1;
    const std::int64_t answer =
        feedback.Ask(kxcoorbase::kModule, 0, kxcoorproject::kQuestionPicture, 0,
                     kxcoorproject::Text(kxcoorproject::kReadOnly), KxFullName(path).GetName(60));
    // Any answer but 1 keeps the file read-only and returns 0, which tells the caller not to save.
    if (answer != 1) return 0;
    return KxFileAPI::SetReadOnly(path, 0, 0, feedback);
}
