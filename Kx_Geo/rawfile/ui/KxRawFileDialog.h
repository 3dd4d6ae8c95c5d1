#pragma once
// KxRawFileDialog: the file dialog in which the raw measurement files to load and their raw type are chosen
// ("Rohmessdaten laden"): the suite's file dialog for opening several existing files, the offered raw types as
// its only types (the default raw type preselected), and below its own controls the point-code (PKU) check box
// (6371), the "&PKU..." button (6372) and the read-only PKU file field (6373), which keep their distance to the
// bottom edge when the dialog is resized. The check box lives under `PKU` in section "TachyParameters"; Cancel
// stores the value it had at the start. The PKU conversion itself is not part of this library yet: the check
// box stays disabled and off, and the button gives the notice that the function is not implemented.

#include "rawfile/KxZFileChoice.h"

#include "files/ui/KxFileDialog.h"

#include <array>
#include <memory>

namespace kxw
{
class Ctrl;
}

class KxRawFileDialog : public KxFileDialog
{
public:
    static constexpr int kPkuCheck = 6371, kPkuButton = 6372, kPkuFile = 6373;

    explicit KxRawFileDialog(kxw::Wnd* parent = nullptr);
    ~KxRawFileDialog() override;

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

private:
    void CreatePkuControls();

    std::array<std::unique_ptr<kxw::Ctrl>, 3> m_pku;
    int m_pkuFlag = 0;
    int m_pkuFlagAtStart = 0;
    QString m_pkuFileName;
    int m_lastHeight = 0;
    bool m_initialised = false;
};
