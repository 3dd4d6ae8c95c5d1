#pragma once
// KxAdjustUnknownPair: one additional unknown as the settings and unknowns pages of the adjustment wizard show it -
// a check box (determined or not) with two radios (globally, in groups) and the settings row that keeps the choice
// as 0, 1 or 2. The radios follow the box; the box is only offered when the network has the observations the kind
// needs.

#include <QString>

class KxAdjustSession;
class KxStepPage;

namespace kxw
{
class DataExchange;
}

class KxAdjustUnknownPair
{
public:
    /// kind 7 to 13; the row's key and default; the ids of the box and the first radio (the second follows it).
    KxAdjustUnknownPair(int kind, const char* key, const QString& row, unsigned checkId, unsigned radioId)
        : m_kind(kind), m_key(QString::fromLatin1(key)), m_row(row), m_checkId(checkId), m_radioId(radioId)
    {}

    int Kind() const { return m_kind; }
    const QString& Key() const { return m_key; }
    QString* Row() { return &m_row; }

    /// The choice from the row's value v when the needed observations exist: box v > 0.5, radio v > 1.5; else
    /// both cleared.
    void InitFromRow(bool available);
    /// The box and the radios exchanged with the page's controls.
    void Exchange(kxw::DataExchange& dx);
    /// The box enabled when the observations exist; the radios follow the box.
    void UpdateControls(KxStepPage& page, bool available) const;
    /// Reads the box from the page (its click handler) and lets the radios follow it.
    void TakeCheck(KxStepPage& page, bool available);
    /// Hands the choice to the session and writes the stored setting ("%.4f") into the row.
    void Apply(KxAdjustSession& session);
    /// Sets the choice directly (the rotations' own start rule).
    void Set(int check, int radio)
    {
        m_check = check;
        m_radio = radio;
    }
    /// The value part of the row (positions 1 to 9), 0 when it is no number.
    double RowValue() const;

private:
    int m_kind;
    QString m_key;
    QString m_row;
    unsigned m_checkId;
    unsigned m_radioId;
    int m_check = 0;
    int m_radio = 0;
};
