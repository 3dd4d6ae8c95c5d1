/*
 * Guards and routes each request to open a file, and runs the project dialog that produces such
 * requests. A path must first pass the extension check; a collection then goes to the application,
 * while the base class finds the template for the rest. The dialog opens all chosen files but the
 * last itself and leaves that one to its caller. Both paths share m_nTaken, which tells the
 * opening code whether the last confirmed dialog took several files.
 */
#include "KxDocManagerKX.h"

#include "OrtelaTexts.h"
#include "app/KxCoreServices.h"
#include "files/KxFullName.h"
#include "files/ui/KxFileDialog.h"
#include "framework/KxDocument.h"
#include "objects/KxObjectTypes.h"
#include "platform/KxIds.h"
#include "project/ui/KxCoorDocTemplate.h"
#include "project/ui/KxDrawApp.h"
#include "stdfile/KxStdType.h"

#include <QFileInfo>

KxDocManagerKX::KxDocManagerKX(const QString& dataHome) : KxDocManager(dataHome)
{
}

bool KxDocManagerKX::IsAcceptedExtension(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix();
    // The dot and the semicolon make the search match whole extensions: "plan.kx" gives ".KX;",
    // which is listed, while "plan.k" gives ".K;", which is not. Without an extension the key is
    // just ";", found in the list, so such a path passes.
    const QString key = (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix) + QLatin1Char(';');
    return QString::fromLatin1(kAcceptedExtensions).contains(key.toUpper());
}

KxMultiDocTemplate* KxDocManagerKX::OpenDocumentFile(const QString& path, KxFeedback& feedback)
{
    if (!IsAcceptedExtension(path)) {
        feedback.Ask(QStringLiteral("DocMgrKx"), 0, 1085, 1, kxortela::Text(kxortela::kForeignExtension));
        return nullptr;
    }
    if (QFileInfo(path).suffix().compare(QStringLiteral("KXM"), Qt::CaseInsensitive) == 0) {
        KxDrawApp* app = KxDrawApp::GetDrawApp();
        if (!app || !app->OpenDocumentCollection(path))
            return nullptr;
        return app->GetCoorTemplate();
    }
    if (m_nTaken > 1)
        KxCoreServices::Get().GetObjectTypes()->EditNewObjectTypes(0);
    return KxDocManager::OpenDocumentFile(path, feedback);
}

QString KxDocManagerKX::PromptTitle(int open)
{
    return kxortela::Text(open ? kxortela::kOpenTitle : kxortela::kSaveTitle);
}

QString KxDocManagerKX::PromptFilter(int open)
{
    return kxortela::Text(open ? kxortela::kOpenFilter : kxortela::kSaveFilter);
}

int KxDocManagerKX::DoPromptFileName(QString& fileName, int open)
{
    // Without a name the dialog starts in the active project's folder (the working folder without one).
    const KxDrawApp* app = KxDrawApp::GetDrawApp();
    const QString folder = app ? app->GetDocumentFolder() : QString();
    KxFullName name;
    name.SetName(fileName.isEmpty() ? folder + QStringLiteral("*.KX") : fileName);
    const unsigned flags = open ? KxFileDialog::kAllowMultiSelect : KxFileDialog::kOverwritePrompt;
    KxFileDialog dialog(open ? 1 : 0, QString(), name.GetName(0, 1), flags, PromptFilter(open), nullptr);
    dialog.m_pTitle = PromptTitle(open);
    dialog.m_nFilterIndex = 1; // the first filter, not all files
    dialog.SetHelpID(11350);
    if (dialog.DoModal() != IDOK)
        return 0;
    // Reset only after OK, so a cancelled dialog keeps the count of the one before.
    m_nTaken = 0;
    KxCoreServices::Get().GetStdType()->InitObjectTypes(1);
    const int chosen = open ? dialog.GetSelectedCount() : 1;
    unsigned position = dialog.GetStartPosition();
    while (position) {
        fileName = open ? dialog.GetNextPathName(position) : dialog.GetPathName();
        // Saving has a single name, so the loop ends after one pass.
        if (!open)
            position = 0;
        ++m_nTaken;
        // With three files chosen, numbers 1 and 2 are opened here and number 3 stays in fileName.
        if (m_nTaken < chosen)
            if (KxDrawApp* app = KxDrawApp::GetDrawApp())
                app->OpenDocumentFile(fileName);
    }
    if (m_nTaken <= 1)
        KxCoreServices::Get().GetStdType()->InitObjectTypes(0);
    return 1;
}
