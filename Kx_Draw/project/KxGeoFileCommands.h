#pragma once
// KxGeoFileCommands: the project document's loaders, savers and file transformations of the geodetic part, run
// through the project (KxCoorBase::LoadPolar, ...): tachymeter observations (34284 load, 34290 save), GNSS data
// (34298, 34302), raw tachymeter and levelling data (34266, 34275), their exports for NXO-Net (34433, 34434) and
// the transformation of point and DXF files between reference systems (34246, 34245) or by parameters (34248,
// 34247). A load collects its reports in a summary (observations and GNSS data: closed with 11254 when warnings
// came), then the stations are placed again and the views get hint 4. When the geodetic part is missing, or
// offers no dialog for the command, the user is told that it is not available.
//
// UI thread only.

class KxTaskHost;

class KxGeoFileCommands
{
public:
    /// 1 for a command of this family.
    static int Handles(unsigned id);
    /// Runs the command; its result (1 done, 0 cancelled or failed, -1 not available).
    static int Run(unsigned id, KxTaskHost& host);
};
