! Vorlagen der Klickwerkzeuge (Auszug) fuer die Tests
[ToolDlg.CalculatePolar]=Polar
A  Polare Strecken: <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<< <$REDUCE>
A  Standpunkt >>>>>>>>>>>>>>>>  ############.###  ###########.###  ######.###<$NAME1><EAST1><NORTH1><HEIGHT1>
T  >>>>>>>>>>>>>>>>  ###.####  ###.####  ######.###  ######.###  #####.#  #####.###  #####.####<$NAME2><AZIMUTH><AZIMRED><HZDIST><HZDISTCOOR><SCALE><DELTAH><SLOPE>
[ToolDlg.CalculateFollow]=Fortlaufend
A  Fortlaufende Strecken: <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<< <$REDUCE>
A  Anfang >>>>>>>>>>>>>>>>  ############.###  ###########.###  ######.###<$NAME1><EAST1><NORTH1><HEIGHT1>
T  >>>>>>>>>>>>>>>>  ###.####  ######.###  ######.###  #####.#  #####.###  ######.####<$NAME2><AZIMUTH><HZDIST><HZDISTCOOR><SCALE><DELTAH><SDIST>
   Summe  ######.###  ######.###  ######.####  ######.####<HZLEN><HZLENCOOR><3DLEN><3DLENCOOR>
