#pragma once
// KxNivCheckDialog: "Prüfung eines Nivelliers" (template 22220), the modal check of a level's line of sight by the
// two-set-up test (KxNivCheck). While the user types the four readings the dialog shows both height differences, the
// reading that the second fore sight should have and the verdict; the picture shows the set-up of the field being
// typed (KxNivCheckPicture). OK writes the test to the list file.
//
// UI thread only.

#include "framework/ui/KxDialog.h"
#include "niv/KxNivCheck.h"
#include "platform/KxMessageMap.h"

#include <memory>

class KxSketchCtrl;

class KxNivCheckDialog : public KxDialog
{
public:
    enum : unsigned
    {
        kTemplate = 22220,
        kPicture = 22221,
        kBack1 = 22222,
        kFore1 = 22223,
        kRise1 = 22224,
        kBack2 = 22225,
        kFore2 = 22226,
        kRise2 = 22227,
        kNominal = 22228,
        kVerdict = 22229,
    };

    explicit KxNivCheckDialog(kxw::Wnd* parent);
    ~KxNivCheckDialog() override;

    /// The geodetic facade's command: the dialog without a parent, modal; 1 when it ended with OK.
    static int Run(kxw::Wnd* parent);

    /// Which reading the picture shows: 1 back1, 2 fore1, 3 back2, 4 fore2.
    int GetFocusState() const { return m_focusState; }
    /// The state the picture draws: the focus state, 4 becoming 5 while the verdict is shown.
    int PictureState() const;
    const KxNivCheck::Readings& GetReadings() const { return m_readings; }

    /// Recomputes the results for the field of the state and repaints the picture when needed.
    void UpdateResults(int state);

    KXW_DECLARE_MAP();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(kxw::DataExchange& dx) override;
    void OnOK() override;

private:
    void ReadFields();
    void OnFocusBack1() { UpdateResults(1); }
    void OnFocusFore1() { UpdateResults(2); }
    void OnFocusBack2() { UpdateResults(3); }
    void OnFocusFore2() { UpdateResults(4); }
    void OnChange() { UpdateResults(m_focusState); }

    KxNivCheck::Readings m_readings;
    int m_focusState = 1;
    std::unique_ptr<KxSketchCtrl> m_pPicture;
};
