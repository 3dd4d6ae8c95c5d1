#pragma once
// KxPkuFileDialog: what the raw and the levelling file dialog share: the suite's file dialog for opening several
// existing files with the offered types of a registry as its only types (the default type preselected), and
// below its own controls the point-code (PKU) check box, the "&PKU..." button and the read-only PKU file field
// (three consecutive ids), which keep their distance to the bottom edge when the dialog is resized. The check box
// lives under `PKU` in section "TachyParameters", which both dialogs share. The check box is enabled when the
// object types load a point-code table (their PKU file, shown in the field); without one it stays disabled and
// off. The editor of the table is not part of this library: the button gives the notice that the function is
// not implemented.

#include "rawfile/KxZFileChoice.h"

#include "files/ui/KxFileDialog.h"

#include <array>
#include <memory>

namespace kxw
{
class Ctrl;
}

class KxFileTypeRegistry;
class KxZFileChoiceDecision;

class KxPkuFileDialog : public KxFileDialog
{
public:
    ~KxPkuFileDialog() override;

    /// Answers the choice of a load with the raw or the levelling file dialog in files-only mode; false when it
    /// was cancelled.
    static bool Choose(KxZFileChoiceDecision& decision);

    /// The PKU file; the PKU flag, 0 when that file does not exist or is empty.
    int GetPkuFile(QString& file);
    /// After OK: the type position (1 the standard Z-file), the chosen paths and the PKU choice.
    KxZFileChoice GetChoice();

    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;
    void OnCancel() override;
    void OnSize(int type, kxw::LPARAM size);
    void OnPku();

    KXW_DECLARE_MAP();

protected:
    /// The dialog of the types of `types` with the title string `titleId`; the check box `pkuCheck`, the button
    /// `pkuCheck` + 1 and the field `pkuCheck` + 2 with the caption string `pkuCaptionId`.
    KxPkuFileDialog(const KxFileTypeRegistry& types, unsigned titleId, int pkuCheck, unsigned pkuCaptionId,
                    unsigned helpId, kxw::Wnd* parent);

    int m_pkuFlag = 0;
    int m_pkuFlagAtStart = 0;

private:
    void CreatePkuControls();
    /// Adds (1) or takes away (-1) the room below the file dialog's controls.
    void ChangeRoom(int sign);

    const KxFileTypeRegistry& m_types;
    unsigned m_titleId;
    int m_pkuCheck;
    unsigned m_pkuCaptionId;

    std::array<std::unique_ptr<kxw::Ctrl>, 3> m_pku;
    QString m_pkuFileName;
    int m_lastHeight = 0;
    bool m_initialised = false;
};
