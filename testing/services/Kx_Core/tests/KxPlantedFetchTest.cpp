// Tests may fetch the services: not counted.
TEST(KxPlantedFetch, Tolerance)
{
    EXPECT_GT(KxServices::Get().Tolerance(), 0);
}
