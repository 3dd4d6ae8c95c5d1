#pragma once
// KxXMLError: what the XML readers throw: a message number of the string table (7350 to 7391), the
// position where the fault was found and an argument for the message's "%s" (empty when the message
// has none). The argument is ANSI text (Windows-1252), like every text of the XML layer; what() builds
// the full text "Fehler in Zeile %d, Spalte %d: <message>" (string 7378) in UTF-8.
//
// Thrown by value, caught by reference.

#include "stdfile/KxXMLPos.h"

#include <QString>

#include <memory>
#include <string>

class KxXMLError
{
public:
    /// Message numbers of the XML layer (the conversions throw the numbers 7352 to 7364 as plain ints).
    enum Message : int {
        kCannotOpen = 7350,
        kNestedTooDeep = 7351,
        kInvalidCharacter = 7352,
        kInvalidBool = 7353,
        kInvalidInt = 7354,
        kInvalidDouble = 7355,
        kOutOfRange = 7356,
        kIntOutOfRange = 7357,
        kDoubleOutOfRange = 7358,
        kEmptyText = 7359,
        kEmptyDouble = 7360,
        kTextTooShort = 7361,
        kTextTooLong = 7362,
        kInForbiddenList = 7363,
        kNotInList = 7364,
        kUnterminatedString = 7365,
        kUnclosedTag = 7366,
        kTooFewHexDigits = 7367,
        kUnresolvedEntity = 7368,
        kTextExpected = 7369,
        kBoolExpected = 7370,
        kIntExpected = 7371,
        kDoubleExpected = 7372,
        kStartTagExpected = 7373,
        kWrongStartTag = 7374,
        kEndTagExpected = 7375,
        kBadTag = 7376,
        kWrongEndTag = 7377,
        kFullText = 7378,
        kElementNotFound = 7379,
        kNoXmlData = 7390,
        kNoXmlVersion = 7391,
    };

    KxXMLError(int message, const KxXMLPos& position, std::string argument);
    /// Takes over number, position and argument; the copy builds its own text when asked.
    KxXMLError(const KxXMLError& other);
    KxXMLError& operator=(const KxXMLError&) = delete;
    virtual ~KxXMLError();

    /// The full text in UTF-8 (the argument decoded from Windows-1252); valid until the next call or the
    /// error's destruction.
    virtual const char* what() const;
    /// The same text as a QString, ending where what()'s C string ends (at a NUL byte of the argument).
    QString Text() const;

    int GetMessage() const { return m_message; }
    const KxXMLPos& GetPos() const { return m_position; }
    const std::string& GetArgument() const { return m_argument; }

    /// The error handed on without its argument (the reader reported the full text already): GetArgument() is
    /// empty, and GetMessageArgument() still names what the message names.
    static KxXMLError WithoutArgument(const KxXMLError& error);
    /// The argument for the message's "%s" as the user reads it: GetArgument(), or the one an error handed on
    /// without it had.
    const std::string& GetMessageArgument() const { return m_argument.empty() ? m_droppedArgument : m_argument; }

private:
    /// The full text, a NUL byte of the argument included.
    QString FullText() const;

    int m_message;
    KxXMLPos m_position;
    std::string m_argument;
    std::string m_droppedArgument; ///< the argument of the error handed on without it (WithoutArgument)
    mutable std::unique_ptr<char[]> m_text;
};
