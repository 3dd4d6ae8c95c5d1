// KxProfilesFacade: loading and saving the profiles by file-type code, through the installed file dialogs or
// directly, and the question whether changed profiles are saved. The exchange formats (codes 110 to 123) are
// reached through their registered functions (KxProfExchange); a code without one answers "not implemented", and
// so does saving an import-only code.

#include "profile/KxProfilesFacade.h"

#include "api/KxProfile.h"
#include "api/KxProject.h"
#include "profile/formats/KxProfExchange.h"
#include "utilities/KxFeedback.h"

namespace kxprofilesfacadefiles
{
constexpr unsigned kSaveQuestion = 18352;
constexpr unsigned kNotVisibleText = 18353;
// Shown by Load when no profile can be drawn and at least one is not of the detail point type.
constexpr unsigned kLoadQuestion = 18357;
constexpr unsigned kLoadHelp = 18350;
// Also the help of the question in LoadFile, since that one can lead on to saving.
constexpr unsigned kSaveHelp = 18351;
constexpr unsigned kQuestionPicture = 1100;
constexpr unsigned kNotePicture = 1055;
/// The message of a function that is not implemented yet (module, no help, its picture).
constexpr unsigned kNotImplementedText = 1003;
constexpr unsigned kNotImplementedPicture = 1065;
/// The LandXML code, whose profiles need no message when none can be drawn.
constexpr int kLandXmlCode = 120;

// One pointer shared by all facades and not owned here: it is never deleted, so whoever installs
// the dialogs must keep them alive until they are replaced or set to null.
KxProfilesFileDialogs* g_dialogs = nullptr;

QString NotAvailableText()
{
    return QStringLiteral("Diese Aufgabe ist in dieser Programmversion nicht verfügbar: der Dateidialog der Profile "
                          "fehlt.");
}

/// A format code without a reader or writer answers as a function not implemented.
int NotImplemented(const QString& module, KxFeedback& feedback)
{
    feedback.Ask(module, 0, kNotImplementedPicture, 0, kNotImplementedText);
    return 0;
}
} // namespace kxprofilesfacadefiles

void KxProfilesFacade::SetFileDialogs(KxProfilesFileDialogs* dialogs)
{
    kxprofilesfacadefiles::g_dialogs = dialogs;
}

KxProfilesFileDialogs* KxProfilesFacade::GetFileDialogs()
{
    return kxprofilesfacadefiles::g_dialogs;
}

// Answers 1 when the caller may go on and drop the contents, 0 when it must stop. An empty or
// unchanged collection passes without a question.
int KxProfilesFacade::SaveModified(KxFeedback& feedback)
{
    if (IsEmpty() || !GetModified()) return 1;
    const std::int64_t answer =
        feedback.Ask(Module(), kxprofilesfacadefiles::kSaveHelp, kxprofilesfacadefiles::kQuestionPicture, 1,
                     kxprofilesfacadefiles::kSaveQuestion);
    // A failed save or a cancelled file choice counts as a stop, so the caller does not delete
    // profiles that were not written.
    if (answer == 1) return Save(feedback) == 1 ? 1 : 0;
    // Answer -2 goes on without saving; every other answer stops.
    return answer == -2 ? 1 : 0;
}

int KxProfilesFacade::Load(KxFeedback& feedback)
{
    KxProfilesFileDialogs* dialogs = GetFileDialogs();
    if (!dialogs) {
        feedback.Ask(Module(), 0, 1050, 0, kxprofilesfacadefiles::NotAvailableText());
        return 0;
    }
    // The name proposed is the last one loaded, else the last one saved, else the project's name.
    // Without a project it can stay empty. Save does the same with the first two swapped.
    if (m_loadName.isEmpty()) m_loadName = !m_saveName.isEmpty() || !m_pProject ? m_saveName : m_pProject->GetName(1);
    QString path;
    int code = 0;
    if (!dialogs->ChooseLoadFile(m_loadName, path, code)) return 0;
    // Comes after the file choice, so a cancelled dialog leaves the undo steps alone. A refusal
    // ends the load before anything is read.
    if (m_pProject && !m_pProject->ClearUndo(feedback)) return 0;
    const std::int64_t before = GetCount();
    if (!LoadFile(path, code, feedback)) return 0;
    // A file that brings only pavement books adds no profile, so there is nothing to test for
    // visibility.
    if (GetCount() <= before) return 1;
    bool detailOnly = true;
    for (auto& profile : m_profiles) {
        // One drawable profile is enough to skip the note, and it may be one that was there before
        // the load.
        if (profile->CanDraw() == 1) return 1;
        detailOnly = detailOnly && profile->GetType() == KxProfile::kDetailPoints;
    }
    // The note does not change the result: the profiles are loaded even if none shows.
    if (!detailOnly && code != kxprofilesfacadefiles::kLandXmlCode)
        feedback.Ask(Module(), kxprofilesfacadefiles::kLoadHelp, kxprofilesfacadefiles::kNotePicture, 0,
                     kxprofilesfacadefiles::kNotVisibleText);
    return 1;
}

int KxProfilesFacade::Save(KxFeedback& feedback)
{
    KxProfilesFileDialogs* dialogs = GetFileDialogs();
    if (!dialogs) {
        feedback.Ask(Module(), 0, 1050, 0, kxprofilesfacadefiles::NotAvailableText());
        return 0;
    }
    if (m_saveName.isEmpty()) m_saveName = !m_loadName.isEmpty() || !m_pProject ? m_loadName : m_pProject->GetName(1);
    QString path;
    int code = 0;
    int openMode = kOpenOverwrite;
    if (!dialogs->ChooseSaveFile(m_saveName, path, code, openMode)) return 0;
    // Kept before the writing starts, so the next dialog proposes this path even when the writing
    // fails.
    m_saveName = path;
    return SaveFile(path, code, openMode, feedback);
}

int KxProfilesFacade::LoadFile(const QString& path, int code, KxFeedback& feedback)
{
    if (GetCount() > 0) {
        // Answer 1 adds the file to the profiles already there, -2 replaces them, and any other
        // answer cancels the load.
        const std::int64_t answer =
            feedback.Ask(Module(), kxprofilesfacadefiles::kSaveHelp, kxprofilesfacadefiles::kNotePicture, 0,
                         kxprofilesfacadefiles::kLoadQuestion, GetCount());
        if (answer == -2) {
            // The save question must come before the deletion; if it is cancelled, the old
            // profiles stay.
            if (!SaveModified(feedback)) return 0;
            DeleteContents();
        } else if (answer != 1) {
            return 0;
        }
    }
    // A failed read ends here, so the load name and the project's name keep their old values.
    if (!LoadFormat(path, code, feedback)) return 0;
    m_loadName = path;
    if (m_pProject) m_pProject->SetNameExt(path, 0, 1);
    // A load counts as a change, so SaveModified will ask about the new contents.
    SetModified(1);
    return 1;
}

int KxProfilesFacade::SaveFile(const QString& path, int code, int openMode, KxFeedback& feedback)
{
    const int result = SaveFormat(path, code, openMode, feedback);
    if (m_pProject) m_pProject->SetNameExt(path, 0, 1);
    return result;
}

int KxProfilesFacade::LoadFormat(const QString& path, int code, KxFeedback& feedback)
{
    // The native code is tested first because it lies outside the range of the exchange codes,
    // which the next line would turn away.
    if (code == kNativeCode) return LoadStandard(path, &feedback);
    // A code outside the range fails without a message; one inside it that has no reader is
    // reported to the user.
    if (code < KxProfExchange::kFirstCode || code > KxProfExchange::kLastCode) return 0;
    const KxProfExchange::LoadFunction* load = KxProfExchange::GetLoadFunction(code);
    if (!load) return kxprofilesfacadefiles::NotImplemented(Module(), feedback);
    // The function may register or unregister formats; it runs on a copy.
    const KxProfExchange::LoadFunction run = *load;
    // Any result of the function other than 1 becomes 0, so callers can test it as a plain yes or
    // no.
    return run(*this, path, feedback) == 1 ? 1 : 0;
}

int KxProfilesFacade::SaveFormat(const QString& path, int code, int openMode, KxFeedback& feedback)
{
    if (code == kNativeCode) return SaveStandard(path, openMode, &feedback);
    if (code < KxProfExchange::kFirstCode || code > KxProfExchange::kLastCode) return 0;
    // This test must stay ahead of the next line, which dereferences the registered function
    // without a null check of its own.
    if (!KxProfExchange::CanSave(code)) return kxprofilesfacadefiles::NotImplemented(Module(), feedback);
    const KxProfExchange::SaveFunction run = *KxProfExchange::GetSaveFunction(code);
    return run(*this, path, openMode, feedback) == 1 ? 1 : 0;
}
