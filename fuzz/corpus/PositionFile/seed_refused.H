HOberboden       P1                              HZ03
H|Lehm|P9|
[A]
POSITION=0|10|||Lehm|||1|Planum|||1||||||
[B]
POSITION=5|1e3|||Oberboden|||1|Planum|||1|Seite||2|AUTOVERTICAL||-1
B|=
