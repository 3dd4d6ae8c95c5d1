#pragma once
// KxFieldEvent: an editor macro event whose text line is its keyword and a fixed list of fields. Each tool's
// event class names its type code, keyword and field kinds ("i" integer, "r" real, "t" text, "0" the fixed
// field "00", written and skipped when read) and reaches its values by index; writing, reading and copying
// are done here for all of them.
//
// UI thread only.

#include "editor/KxRecordEvent.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

class KxFieldEvent : public KxRecordEvent
{
public:
    /// kinds: one letter per field, in the order of the text line.
    KxFieldEvent(std::uint8_t type, const char* keyword, const char* kinds);

    QString Format() override;
    /// Accepts a line whose first field is exactly the keyword; a missing field reads as 0 or empty.
    int Parse(const QString& line) override;
    void CopyTo(KxRecordEvent& event) const override;
    /// The dialog the program installed for the type (KxRecordEventDialogs); 2 when it installed none.
    int ShowDialog() override;

    const QString& Keyword() const { return m_Keyword; }
    int FieldCount() const { return int(m_Kinds.size()); }
    /// The kind letter of a field ("i", "r", "t" or "0").
    char FieldKind(int field) const { return m_Kinds[field].toLatin1(); }

    std::int64_t GetInt(int field) const { return m_Values[size_t(field)].integer; }
    double GetReal(int field) const { return m_Values[size_t(field)].real; }
    const QString& GetText(int field) const { return m_Values[size_t(field)].text; }
    void SetInt(int field, std::int64_t value) { m_Values[size_t(field)].integer = value; }
    void SetReal(int field, double value) { m_Values[size_t(field)].real = value; }
    void SetText(int field, const QString& value) { m_Values[size_t(field)].text = value; }

protected:
    /// Six integer fields from `first` on (find options, sort parameters); shortValues stores them as 16-bit.
    std::array<int, 6> GetSix(int first) const;
    void SetSix(int first, const std::array<int, 6>& values, bool shortValues = true);
    /// The text of a text field as it is written (derived classes shorten file names here).
    virtual QString WrittenText(int field) const { return GetText(field); }
    /// Takes a text field as it was read; fields: all parts of the line after the keyword.
    virtual void TakeText(int field, const QString& text) { SetText(field, text); }
    /// A field that the line does not hold (its default after the line was read).
    virtual void TakeMissing(int field);

private:
    struct Value
    {
        std::int64_t integer = 0;
        double real = 0.0;
        QString text;
    };
    std::uint8_t m_OwnType;
    QString m_Keyword;
    QString m_Kinds;
    std::vector<Value> m_Values;
};
