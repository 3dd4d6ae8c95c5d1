#pragma once
// KxBackSceneDialog: what the two dialogs over the project's back scenes share: the project and its list of
// scenes, the list control of the rows, the size and column factor kept under "WIDTH", "HEIGHT" and "FACTOR" of
// the dialog's section (written when the dialog is closed other than by OK), the colour shown for a scene's
// default colour and the reading of a ticked column.
//
// UI thread only.

#include "framework/ui/KxDialog.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class KxCoorBase;
class KxDrawSheet;
class KxListCtrl;

class KxBackSceneDialog : public KxDialog
{
public:
    static constexpr int kListId = 12829;

    KxBackSceneDialog(unsigned templateId, KxCoorBase* base, std::vector<std::unique_ptr<KxDrawSheet>>* scenes,
                      kxw::Wnd* parent);
    ~KxBackSceneDialog() override;

    KxListCtrl* GetList() const { return m_pList.get(); }

protected:
    /// Reads the size and factor of the section, lets the dialog start and puts the list on its placeholder with
    /// the titles; false (the dialog ended) when the list cannot be made.
    bool StartList(const QString& section, const QString& titles);
    /// Writes the size and factor.
    void SaveSize();
    /// The colour to show: a scene's default colour as the contrast colour of the back-scene item.
    std::uint32_t ShownColour(std::uint32_t colour) const;
    /// The scene of the row.
    KxDrawSheet* SceneOf(int row) const;
    /// 1 when the text is an "x" (blanks and case aside).
    static int IsTicked(const QString& text);

    KxCoorBase* m_pBase = nullptr;
    std::vector<std::unique_ptr<KxDrawSheet>>* m_pScenes = nullptr;
    std::unique_ptr<KxListCtrl> m_pList;

private:
    int m_nWidth = 0;
    int m_nHeight = 0;
    double m_dFactor = 1.0;
};
