// The XML reader over a text in memory, as the drawing library reads a map service's capabilities answer: it reads
// its own copy of the text, so the caller's string may change or go away; a UTF-8 text arrives in the suite's code
// page.

#include "stdfile/KxXMLStringReader.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

TEST(KxXMLStringReaderCopyTest, TheReaderKeepsItsOwnCopyOfTheText)
{
    auto text = std::make_unique<std::string>("<WMS_Capabilities><Service><Title>Ortho2024</Title></Service>"
                                              "</WMS_Capabilities>");
    KxXMLStringReader reader(*text);
    text->assign("<kaputt>");
    text.reset();
    reader.eOpen("WMS_Capabilities");
    reader.eOpen("Service");
    reader.eOpen("Title");
    EXPECT_EQ(reader.s(), "Ortho2024");
}

TEST(KxXMLStringReaderCopyTest, AUtf8TextArrivesInTheSuitesCodePage)
{
    // "Höhe" in UTF-8, as a service sends it, read as the Windows-1252 text the suite's readers give.
    KxXMLStringReader reader("<r><n>H\xc3\xb6he</n></r>");
    reader.eOpen("r");
    reader.eOpen("n");
    EXPECT_EQ(reader.s(), "H\xf6he");
}
