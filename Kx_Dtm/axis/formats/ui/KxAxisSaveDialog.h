#pragma once
// KxAxisSaveDialog: the file dialog of saving alignments ("Achsen speichern", help 18001): the suite's file dialog
// over the alignment formats of the type registry in their list order, the preset save format (setting 33) chosen,
// and below the file type the check box 18002 "&Nur selektierte Achsen (%Id) speichern" (the window grows by its
// row). With at least two alignments the box is enabled when some but not all are selected, or, with none selected
// and an active alignment, as 18003 "&Nur aktivierte Achse speichern"; otherwise it is disabled. It starts
// unchecked. After OK it hands back the format code, the path and the state of the box.
//
// UI thread only.

#include "files/ui/KxFileDialog.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kxw
{
class Button;
}

class KxAxisSaveDialog : public KxFileDialog
{
public:
    static constexpr unsigned kTitle = 18001;
    static constexpr int kSelectedOnlyId = 18002;
    static constexpr unsigned kSelectedText = 18002;
    static constexpr unsigned kActiveText = 18003;

    /// Starts at the proposed file; the numbers of all and of the selected alignments and the name of the active
    /// one (empty: none) decide the check box.
    KxAxisSaveDialog(const QString& proposedFile, std::int64_t axisCount, std::int64_t selectedCount,
                     const QString& activeAxis, kxw::Wnd* parent = nullptr);
    ~KxAxisSaveDialog() override;

    /// Whether the box is enabled, and its text, for the numbers.
    static bool IsSelectedOnlyEnabled(std::int64_t axisCount, std::int64_t selectedCount, bool hasActive);
    static QString SelectedOnlyText(std::int64_t axisCount, std::int64_t selectedCount, bool hasActive);

    /// After OK: the format code of the chosen type (2000 to 2019), the path and whether only the selected (or the
    /// active) alignments are saved.
    int GetFormat() const;
    QString GetPath() const { return GetPathName(); }
    bool GetSelectedOnly() const { return m_bSelectedOnly; }

    bool OnInitDialog() override;
    void OnOK() override;

private:
    void CreateSelectedOnlyBox();

    std::int64_t m_nCount;
    std::int64_t m_nSelected;
    bool m_bActive;
    bool m_bSelectedOnly = false;
    std::unique_ptr<kxw::Button> m_pSelectedOnly;
};
