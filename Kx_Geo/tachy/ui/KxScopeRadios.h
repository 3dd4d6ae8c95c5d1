#pragma once
// KxScopeRadios: the three storage-location radios "&Lokal", "&Regional", "&Global" of a data-set editor. The radio
// of scope s (1 Global, 2 Regional, 3 Lokal) has the id base + s; the radio index of the group (its first radio
// is "&Lokal") is 3 - scope. A location that the store reads and writes gets " <->" in its caption, a read-only
// one " <--"; a location the store does not read is hidden. Tool tips show where a location is stored.
//
// UI thread only.

#include <QPoint>
#include <QtGlobal>

class KxData;
class KxDialog;

class KxScopeRadios
{
public:
    KxScopeRadios(KxDialog& dialog, int base);

    int IdOf(int scope) const { return m_base + scope; }
    /// The id of the first radio of the group ("&Lokal").
    int FirstId() const { return IdOf(3); }
    static int IndexOf(int scope) { return scope < 0 ? 0 : (scope > 3 ? 0 : 3 - scope); }
    static int ScopeOfIndex(int index) { return 3 - index; }

    /// Captions, visibility and tool tips from the store (at initialisation).
    void Mark(const KxData& data);
    /// Each readable location's radio is enabled exactly when its bit (1 << scope) is in `mask`.
    void Enable(const KxData& data, int mask);
    /// Checks the radio of the location index.
    void Check(int index);
    /// The radio index the user checked.
    int Checked() const;
    /// The scope of the visible radio under the screen point (with `enabledOnly` an enabled one); 0 when none.
    int ScopeAt(const QPoint& global, bool enabledOnly = true) const;

    /// False for the repeats of a right press: a press that no widget takes travels up through the parents,
    /// and each of them hands the dialog the same press again (same time and point).
    bool IsNewPress(qint64 time, const QPoint& global);

    /// The decision about a store's changes when its editor closes: location choices made lasting, then the
    /// changes saved after asking. -3: the editor stays open (cancelled, or a file could not be written);
    /// -2: the changes are to be discarded (the caller reads the store again); 0 or 1: the editor closes.
    static int DecideOnClose(KxData& data);

private:
    KxDialog& m_dialog;
    int m_base;
    qint64 m_lastPressTime = -1;
    QPoint m_lastPressPoint;
};
