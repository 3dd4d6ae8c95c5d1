#pragma once
// KxDocManager: the programs' document manager: its document templates, the choice of a template
// for a file, and the registration of the templates' file types in the desktop shell.
//
// Registration (kxw::FileAssoc) per template with a registry type id: a MIME type of its own named
// after the type id, commented with the type name, with a glob for every filter extension that no
// other program's type claims already; and a desktop entry that opens the type with this program.
// Another program's types and defaults are never changed. Unregistration removes the desktop entry,
// and the MIME type unless another program has added itself as a handler of it. Failures are silent
// per template (the rest of that template is skipped).
//
// UI thread only.

#include "framework/KxMultiDocTemplate.h"
#include "platform/KxFileAssoc.h"
#include "utilities/KxFeedback.h"

#include <QStringList>
#include <memory>
#include <vector>

class KxDocManager
{
public:
    /// `dataHome`: the shell's data folder; empty takes the user's (kxw::FileAssoc).
    explicit KxDocManager(const QString& dataHome = QString());
    virtual ~KxDocManager();

    /// Takes the template; the templates keep their order.
    KxMultiDocTemplate* AddDocTemplate(std::unique_ptr<KxMultiDocTemplate> docTemplate);
    int GetTemplateCount() const { return int(m_templates.size()); }
    KxMultiDocTemplate* GetTemplate(int index) const;

    /// The template that takes the file with the best confidence (the first of equals) and that
    /// confidence; `openIndex` (may be null) the open document when it is yesAlreadyOpen.
    KxMultiDocTemplate* MatchTemplate(const QString& path, KxMultiDocTemplate::Confidence* confidence,
                                      int* openIndex = nullptr) const;

    /// Opens a file with the template that takes it best (KxMultiDocTemplate::OpenDocumentFile); a
    /// file of that template that is open already is only found. The template, or null when there is
    /// none or it could not open the file; a file that does not exist is reported through `feedback`.
    /// A program's manager may refuse files first.
    virtual KxMultiDocTemplate* OpenDocumentFile(const QString& path, KxFeedback& feedback);

    /// Asks for the file to open (open non-zero) or to save to; the chosen path in `fileName`. 1 when the user
    /// confirmed, 0 when cancelled; -1 from the base, which has no dialog (a program's manager shows its own).
    virtual int DoPromptFileName(QString& fileName, int open);

    /// The program and its leading arguments that open a registered file (default: this program).
    void SetProgram(const QStringList& program) { m_program = program; }

    /// Registers the file types of every template. `compat` is accepted for the callers; the shell
    /// has no icon numbers, print verbs or new-file entries to write.
    virtual void RegisterShellFileTypes(int compat);
    /// Removes the registration again. 1 when no desktop entry of the templates is left.
    virtual int UnregisterShellFileTypes();
    /// 1 when every template that has a type id finds its type registered.
    int IsRegistered() const;

private:
    QStringList Program() const;

    std::vector<std::unique_ptr<KxMultiDocTemplate>> m_templates;
    kxw::FileAssoc m_assoc;
    QStringList m_program;
};
