#pragma once
// KxXMLError: what the XML readers throw: a message number of the string table (7350 to 7379), the
// position where the fault was found and an argument for the message's "%s" (empty when the message
// has none). what() builds the full text "Fehler in Zeile %d, Spalte %d: <message>" (string 7378);
// the texts are narrow strings in UTF-8.
//
// Thrown by value, caught by reference.

#include "stdfile/KxXMLPos.h"

#include <memory>
#include <string>

class KxXMLError
{
public:
    /// Message numbers the readers throw.
    enum Message : int {
        kCannotOpen = 7350,
        kInvalidCharacter = 7352,
        kStartTagExpected = 7373,
        kWrongStartTag = 7374,
        kEndTagExpected = 7375,
        kBadTag = 7376,
        kFullText = 7378,
    };

    KxXMLError(int message, const KxXMLPos& position, std::string argument);
    /// Takes over number, position and argument; the copy builds its own text when asked.
    KxXMLError(const KxXMLError& other);
    KxXMLError& operator=(const KxXMLError&) = delete;
    virtual ~KxXMLError();

    /// The full text; valid until the next call or the error's destruction.
    virtual const char* what() const;

    int GetMessage() const { return m_message; }
    const KxXMLPos& GetPos() const { return m_position; }
    const std::string& GetArgument() const { return m_argument; }

private:
    int m_message;
    KxXMLPos m_position;
    std::string m_argument;
    mutable std::unique_ptr<char[]> m_text;
};
