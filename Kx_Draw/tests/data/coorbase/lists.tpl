! Vorlagen der Polylinienlisten (Auszug) fuer die Tests
[Line.CalculateArea1]=Flaeche
   Flaechenberechnung <<<<<<<<<<<<<<<< Nr. >>> <$TITLE><$NO>
[Line.CalculateArea2]
   ###  >>>>>>>>>>>>>>>>  ########.###  ########.###  ######.###<NO><$NAME><EAST><NORTH><DISTANCE>
[Line.CalculateArea3]
        Bogen R = ######.###  L = ######.###  Stich = ####.###<RADIUS><LENGTH><RISE>
[Line.CalculateArea4]
   Schwerpunkt ########.### ########.###  Umfang ######.###  Flaeche ########.####<EASTCENT><NORTHCENT><SURROUND><AREA>
[CoorLine.InterpolateElev2]=Hoeheninterpolation
   Hoehen der Polylinie <<<<<<<<<<<<<<<< <$LNAME>
T  >>>>>>>>>>>>>>>>  ########.###  ########.###  ######.###  #####.###  <<<<<<<<<<<<<<<<<< <$PNAME><EAST><NORTH><HEIGHT><LENGTH><$TEXT>
