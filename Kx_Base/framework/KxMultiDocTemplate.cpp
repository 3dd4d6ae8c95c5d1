// KxMultiDocTemplate: the document string and the match of a file against the template.

#include "framework/KxMultiDocTemplate.h"

#include "platform/KxStringTable.h"

#include <QDir>

KxMultiDocTemplate::KxMultiDocTemplate(unsigned resourceId, const QString& docString) : m_resourceId(resourceId)
{
    const QString text = docString.isNull() ? kxw::LoadString(resourceId) : docString;
    m_docParts = text.split(QLatin1Char('\n'));
}

QString KxMultiDocTemplate::GetDocString(DocStringIndex index) const
{
    return index < m_docParts.size() ? m_docParts.at(index) : QString();
}

QStringList KxMultiDocTemplate::GetExtensions() const
{
    return GetDocString(filterExt).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString KxMultiDocTemplate::CleanPath(const QString& path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

KxMultiDocTemplate::Confidence KxMultiDocTemplate::MatchDocType(const QString& path, int* openIndex) const
{
    if (openIndex)
        *openIndex = -1;
    const int open = int(m_documents.indexOf(CleanPath(path)));
    if (open >= 0) {
        if (openIndex)
            *openIndex = open;
        return yesAlreadyOpen;
    }
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        const QStringView tail = QStringView(path).mid(dot);
        for (const QString& extension : GetExtensions())
            if (tail.compare(extension, Qt::CaseInsensitive) == 0)
                return yesAttemptNative;
    }
    return yesAttemptForeign;
}

int KxMultiDocTemplate::OpenDocumentFile(const QString& path)
{
    AddDocument(path);
    return 1;
}

void KxMultiDocTemplate::AddDocument(const QString& path)
{
    const QString clean = CleanPath(path);
    if (!m_documents.contains(clean))
        m_documents.append(clean);
}

void KxMultiDocTemplate::RemoveDocument(const QString& path)
{
    m_documents.removeAll(CleanPath(path));
}
