#pragma once
// KxProfilesFileChooser: the suite's file dialogs of loading and saving profiles ("Profile laden", "Profile
// speichern") over the profile file types of the file-type registry, as the profile collection asks for them
// (KxProfilesFileDialogs). Loading offers the readable types and wants an existing file; saving offers the
// writable ones and asks before an existing file is overwritten or appended to.

#include "profile/KxProfilesFacade.h"

#include <QString>

namespace kxw
{
class Wnd;
}

class KxProfilesFileChooser : public KxProfilesFileDialogs
{
public:
    /// The titles of the two dialogs.
    static constexpr unsigned kLoadTitle = 18350;
    static constexpr unsigned kSaveTitle = 18351;

    /// parent: the window the dialogs belong to (null: the program's main window).
    explicit KxProfilesFileChooser(kxw::Wnd* parent = nullptr) : m_pParent(parent) {}

    bool ChooseLoadFile(const QString& proposal, QString& path, int& code) override;
    bool ChooseSaveFile(const QString& proposal, QString& path, int& code, int& openMode) override;

private:
    kxw::Wnd* m_pParent;
};
