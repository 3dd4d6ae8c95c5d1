-- The coordinate tables of the Access format's tests, run through sqlite3.
-- Punkte: the name in characters 1-4 and attribute 1 in characters 5-8 of Kennung, the project in the code column,
-- heights NULL and -9999, names with blanks at both ends and inside.
CREATE TABLE Punkte (Kennung VARCHAR(20), Rechts DOUBLE, Hoch DOUBLE, Hoehe DOUBLE, Code VARCHAR(10));
INSERT INTO Punkte VALUES ('A1  X1', 100.5, 200.25, 10.0, 'P1');
INSERT INTO Punkte VALUES (' B2 Y2', 101.5, 201.25, 11.0, 'P1');
INSERT INTO Punkte VALUES ('C3', 102.5, 202.25, NULL, 'P1');
INSERT INTO Punkte VALUES ('D4', 103.5, 203.25, -9999, 'P1');
INSERT INTO Punkte VALUES ('E5  Z5', 104.5, 204.25, 14.0, 'P2');
INSERT INTO Punkte VALUES ('A B W6', 105.5, 205.25, 0.0, 'P1');
-- Koord: one column per field; the project column is attribute 1's; X refuses values of a million metres and more.
CREATE TABLE Koord (Name VARCHAR(16), X DOUBLE CHECK (X < 1000000), Y DOUBLE, Z DOUBLE, Code VARCHAR(16),
                    Projekt VARCHAR(32));
INSERT INTO Koord VALUES ('N1', 1.0, 2.0, 3.0, 'C1', 'x'' OR ''1''=''1');
INSERT INTO Koord VALUES ('N2', 1.0, 2.0, 3.0, 'C1', 'x'' OR ''1''=''1');
INSERT INTO Koord VALUES ('N1', 9.0, 9.0, 9.0, 'C9', 'other');
INSERT INTO Koord VALUES ('Q'']', 1.0, 2.0, 3.0, 'C1', 'x'' OR ''1''=''1');
CREATE TABLE Leer (Name VARCHAR(16), X DOUBLE, Y DOUBLE, Z DOUBLE, Code VARCHAR(16));
