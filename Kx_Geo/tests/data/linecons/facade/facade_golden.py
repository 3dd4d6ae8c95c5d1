# The golden computation list of the facade points (run: python3 facade_golden.py > facade-cut-list.lst): the
# numbers of facade_dialog_oracle.py (parallel 0) laid out as the templates "Geo.CalcFacade2" and "Geo.CalcFacade3"
# of data/ORTELA.GON lay them out (the line kind's first character dropped, blanks at the ends cut).
from facade_dialog_oracle import compute

out = ["  Fassadenpunkte einschneiden  Nordfassade Haus 3",
       "  Fassade %-30s  Parallele %8.3f m" % ("Haus", 0.0),
       "  Winkel in gon; Zenitwinkel korrigiert um Erdkrümmung (Erdkr.) und Refraktion (Refr.)"]
head = ["  Zielpunkt         Richtung   Strecke [m] Zenit      Erdkr.     Refr.      Korr.      Zenit korr.",
        "                    i-t [m]   dH [m]      Korr. [m] dH korr.    Rechts [m]       Hoch [m]         Höhe [m]"]
station = None
for r in compute(0.0):
    if r["station"] != station:
        station = r["station"]
        out.append("  Standpunkt %-16s" % station)
        out += head
    out.append("  %-16s  %9.5f  %10.3f  %9.5f  %9.6f  %9.6f  %9.6f  %9.5f"
               % (r["name"], r["hz"], r["d"], r["v"], r["rcorr"], r["kcorr"], r["zcorr"], r["v2"]))
    out.append("  %17s %8.4f  %10.4f  %8.4f  %10.4f  %15.4f  %15.4f  %10.4f"
               % ("", r["it"], r["rise"], r["hcorr"], r["crise"], r["x"], r["y"], r["h"]))
print("\n".join(line.rstrip() for line in out))
