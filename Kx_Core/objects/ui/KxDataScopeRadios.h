#pragma once
// KxDataScopeRadios: the four storage-location radios of a data-set editor over its store: "&Temporär", "&Lokal",
// "&Regional" and "&Global" with consecutive ids from the one of "&Temporär" (the radio of scope s has the id
// first + 4 - s). A location that the store reads and writes gets " <->" in its caption, a read-only one " <--" (the
// temporary location keeps its caption); a location the store does not read is hidden, one it does not ask for is
// left as it is. Tool tips say where a location is stored. A radio is enabled while the shown entry's name exists in
// its location.
//
// UI thread only.

#include <QPoint>
#include <QtGlobal>

class KxData;
class KxDataSet;
class KxDialog;

namespace kxw
{
struct Msg;
}

class KxDataScopeRadios
{
public:
    static constexpr int kScopes = 4;

    KxDataScopeRadios(KxDialog& dialog, int temporaryRadio);

    int IdOf(int scope) const { return m_first + kScopes - scope; }
    /// The scope of a radio's id.
    int ScopeOf(unsigned id) const { return kScopes - (int(id) - m_first); }

    /// Captions, visibility and tool tips from the store (once, when the editor opens).
    void Mark(const KxData& data);
    /// Each location the store reads is enabled when the entry's name exists there; all are disabled without entry.
    void Enable(KxData& data, const KxDataSet* entry);
    /// Checks the radio of the scope and clears the others (0: none checked).
    void Check(int scope);
    /// The scope of the visible and enabled radio under the screen point; 0 when none.
    int ScopeAt(const QPoint& global) const;
    /// The scope of a right press on a radio; 0 for any other message, a press beside the radios and the repeats
    /// of one press (the parents hand the dialog the same press again, with the same time).
    int RightPressed(const kxw::Msg& msg);

private:
    KxDialog& m_dialog;
    int m_first;
    qint64 m_lastPressTime = -1;
};
