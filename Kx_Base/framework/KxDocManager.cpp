// KxDocManager: templates, the template for a file, and the shell registration of the file types.

#include "framework/KxDocManager.h"

#include "utilities/KxFrameworkText.h"

#include <QCoreApplication>
#include <QFileInfo>

KxDocManager::KxDocManager(const QString& dataHome) : m_assoc(dataHome)
{
}

KxDocManager::~KxDocManager() = default;

KxMultiDocTemplate* KxDocManager::AddDocTemplate(std::unique_ptr<KxMultiDocTemplate> docTemplate)
{
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

KxMultiDocTemplate* KxDocManager::GetTemplate(int index) const
{
    return index >= 0 && index < GetTemplateCount() ? m_templates[size_t(index)].get() : nullptr;
}

KxMultiDocTemplate* KxDocManager::MatchTemplate(const QString& path, KxMultiDocTemplate::Confidence* confidence,
                                                int* openIndex) const
{
    KxMultiDocTemplate* best = nullptr;
    auto bestConfidence = KxMultiDocTemplate::noAttempt;
    int bestOpen = -1;
    for (const auto& docTemplate : m_templates) {
        int open = -1;
        const auto match = docTemplate->MatchDocType(path, &open);
        if (match > bestConfidence) {
            best = docTemplate.get();
            bestConfidence = match;
            bestOpen = open;
        }
    }
    if (confidence)
        *confidence = bestConfidence;
    if (openIndex)
        *openIndex = bestOpen;
    return best;
}

KxMultiDocTemplate* KxDocManager::OpenDocumentFile(const QString& path, KxFeedback& feedback)
{
    if (!QFileInfo::exists(path)) {
        feedback.Ask(QStringLiteral("WinApp"), 0, 1090, 0, kxframework::Text(1042), path);
        return nullptr;
    }
    auto confidence = KxMultiDocTemplate::noAttempt;
    KxMultiDocTemplate* docTemplate = MatchTemplate(path, &confidence);
    if (!docTemplate)
        return nullptr;
    if (confidence == KxMultiDocTemplate::yesAlreadyOpen)
        return docTemplate;
    return docTemplate->OpenDocumentFile(path) ? docTemplate : nullptr;
}

QStringList KxDocManager::Program() const
{
    return m_program.isEmpty() ? QStringList{QCoreApplication::applicationFilePath()} : m_program;
}

void KxDocManager::RegisterShellFileTypes(int)
{
    for (const auto& docTemplate : m_templates) {
        const QString typeId = docTemplate->GetDocString(KxMultiDocTemplate::regFileTypeId);
        if (typeId.isEmpty())
            continue;
        QString typeName = docTemplate->GetDocString(KxMultiDocTemplate::regFileTypeName);
        if (typeName.isEmpty())
            typeName = typeId;
        // An extension that belongs to another type is left alone.
        QStringList globs;
        for (const QString& extension : docTemplate->GetExtensions()) {
            const QString glob = QLatin1Char('*') + extension.toLower();
            const QString owner = m_assoc.GlobOwner(glob);
            if (owner.isEmpty() || owner == kxw::FileAssoc::MimeTypeOf(typeId))
                globs.append(glob);
        }
        if (!m_assoc.WriteMimeType(typeId, typeName, globs))
            continue;
        m_assoc.WriteDesktopEntry(typeId, typeName, Program());
    }
    m_assoc.UpdateMimeCache();
}

int KxDocManager::UnregisterShellFileTypes()
{
    int removed = 1;
    for (const auto& docTemplate : m_templates) {
        const QString typeId = docTemplate->GetDocString(KxMultiDocTemplate::regFileTypeId);
        if (typeId.isEmpty())
            continue;
        m_assoc.RemoveDesktopEntry(typeId);
        if (m_assoc.HasDesktopEntry(typeId))
            removed = 0;
        if (!m_assoc.HasOtherHandlers(typeId))
            m_assoc.RemoveMimeType(typeId);
    }
    m_assoc.UpdateMimeCache();
    return removed;
}

int KxDocManager::IsRegistered() const
{
    for (const auto& docTemplate : m_templates) {
        const QString typeId = docTemplate->GetDocString(KxMultiDocTemplate::regFileTypeId);
        if (!typeId.isEmpty() && !m_assoc.HasMimeType(typeId))
            return 0;
    }
    return 1;
}

int KxDocManager::DoPromptFileName(QString&, int)
{
    return -1;
}
