// Planted: tests are not read.
TEST(KxPlantedMessages, Asks)
{
    feedback.Ask(QStringLiteral("Core"), 0, 0, 0, QStringLiteral("Eine Frage im Test"));
}
