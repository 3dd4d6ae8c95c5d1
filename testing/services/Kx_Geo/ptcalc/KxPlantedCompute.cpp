// Fetches the services once, below the ceiling: passes with a hint to lower it. The definition below is no call.
KxServices& KxServices::Get()
{
    return KxCoreServices::Get().Base();
}
