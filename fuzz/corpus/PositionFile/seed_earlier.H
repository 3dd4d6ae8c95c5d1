P|Neu|Oberboden|1|Planum|2|||Seite|3|ERDE||  |15|25||40
PAlt             Oberboden              1.5Planum                 1.0
