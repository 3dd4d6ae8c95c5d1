#pragma once
// KxMultiDocTemplate: a document template that recognises its files by any of several extensions.
//
// The template's document string has the framework's seven parts separated by "\n": window title,
// document name, name for a new file, filter name, filter extensions (".KX;.KXZ"), registry type id
// and registry type name. It is string `resourceId` of the string table unless given.
//
// The template keeps the paths of its open documents, so that opening one of them again finds it.
// UI thread only.

#include <QString>
#include <QStringList>

class KxMultiDocTemplate
{
public:
    /// The framework's confidence values of a file match.
    enum Confidence
    {
        noAttempt = 0,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };
    /// Indexes of the document string's parts.
    enum DocStringIndex
    {
        windowTitle = 0,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };

    explicit KxMultiDocTemplate(unsigned resourceId, const QString& docString = QString());
    virtual ~KxMultiDocTemplate() = default;

    unsigned GetResourceId() const { return m_resourceId; }
    /// Part `index` of the document string; empty when it has none.
    QString GetDocString(DocStringIndex index) const;
    /// The filter extensions, each with its leading ".", empty parts left out.
    QStringList GetExtensions() const;

    /// yesAlreadyOpen (with `openIndex` the index of that document) when a document of this path is
    /// open; yesAttemptNative when the path ends in one of the extensions (without regard to case);
    /// else yesAttemptForeign. `openIndex` (may be null) is -1 unless a document was found.
    virtual Confidence MatchDocType(const QString& path, int* openIndex) const;

    /// Opens the file as a document of this template: the base records it among the open documents
    /// and answers 1; a program's template makes its document and view, then calls the base. 0 when
    /// the file cannot be opened.
    virtual int OpenDocumentFile(const QString& path);

    /// The open documents (their paths).
    void AddDocument(const QString& path);
    void RemoveDocument(const QString& path);
    const QStringList& GetDocuments() const { return m_documents; }

private:
    static QString CleanPath(const QString& path);

    unsigned m_resourceId;
    QStringList m_docParts;
    QStringList m_documents;
};
