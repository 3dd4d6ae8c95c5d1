! Pegel Musterhafen, Auszug ohne Stationszeile
01-06-24   10:00  1.50
01-06-24   10:00  1.55
01-06-24   10:00  1.58
! Kommentar zwischen den Werten
01-06-24   10:30  2.10
01-13-24   10:40  9.99
01-06-24   11:00  1.80
