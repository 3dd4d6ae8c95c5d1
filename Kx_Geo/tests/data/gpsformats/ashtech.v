Year: 2024   Day: 075
Start: 08:15:30                       End: 10:15:30

KNOWN Station
Station: REF1
  LAT  : N 47 30 12.34567   LONG : E  8 30 12.34567  ELLIP. HT:  512.345
Antenna Height:
  Slant:        1.6000
  Radius:       0.2000
UNKNOWN Station
Station: P100
  LAT  : S 33 52 04.00000   LONG : W 70 40 12.00000  ELLIP. HT:  100.000
Antenna Height:
  Slant:        1.5000
  Radius:       0.0000
  delta X:          123.4567  +/-0.0012
  delta Y:         -234.5678  +/-0.0013
  delta Z:           45.6789  +/-0.0014
