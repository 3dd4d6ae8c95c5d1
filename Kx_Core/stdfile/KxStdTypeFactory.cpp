// The factory of the file-type registry: the file object for a type number, and for the column
// formats their descriptor (the CSV separator adapted to the file).

#include "stdfile/KxStdType.h"

#include "app/KxCoreApp.h"
#include "files/KxFile.h"
#include "framework/KxQueryBox.h"
#include "stdfile/KxCorFile.h"
#include "stdfile/KxLineFile.h"
#include "stdfile/KxProfileFile.h"
#include "stdfile/KxStdFile.h"
#include "stdfile/KxVertexFile.h"
#include "utilities/KxStrings.h"

#include <QFileInfo>

namespace
{
constexpr unsigned kCsvType = 44;
} // namespace

QString KxStdType::AdaptCsvFormat(const QString& descriptor, const QString& path) const
{
    if (QFileInfo(path).size() < 1)
        return descriptor;
    KxFile file;
    if (!file.Open(path, 0, 13, 26))
        return descriptor;
    QString firstLine;
    file.Read(firstLine, 1, 0);
    file.Close();
    QChar separator = u',';
    for (const QChar c : firstLine) {
        if (c == u',' || c == u';' || c == u'\t') {
            separator = c;
            break;
        }
    }
    QString adapted = descriptor;
    const qsizetype comma = adapted.indexOf(u',');
    if (comma >= 0)
        adapted[comma] = separator;
    return adapted;
}

std::unique_ptr<KxStdFile> KxStdType::MakeFile(unsigned type)
{
    const FileKind kind = IsUser(type) ? FileKind::UniCor : IsUserGeo(type) ? FileKind::UniGeo : KindOf(type);
    switch (kind) {
    case FileKind::Cor:
        return std::make_unique<KxCorFile>(static_cast<int>(type));
    case FileKind::Profile:
        return std::make_unique<KxProfileFile>();
    case FileKind::Line:
        return std::make_unique<KxLineFile>();
    case FileKind::Vertex:
        return std::make_unique<KxVertexFile>();
    case FileKind::UniCor:
    case FileKind::UniGeo:
    case FileKind::Other:
        // Read and written by classes of other subsystems, which are not part of this library.
        if (m_pApp)
            m_pApp->Trace("StdType.CreateStdFile: type %d has no file class here", static_cast<int>(type));
        break;
    case FileKind::None:
        break;
    }
    NotYetImplemented(QStringLiteral("StdType"));
    return nullptr;
}

std::unique_ptr<KxStdFile> KxStdType::CreateStdFile(const QString& path, unsigned type, KxPointArray*, int)
{
    std::unique_ptr<KxStdFile> file = MakeFile(type);
    if (!file)
        return nullptr;
    file->SetFileName(path);
    return file;
}
