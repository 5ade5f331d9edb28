-- The reference database's print-box list, before step 66 adds its column.
CREATE TABLE IMPTE008 (documento integer, codigo_campo varchar(10));
INSERT INTO IMPTE008 (documento, codigo_campo) VALUES (2, '11');
INSERT INTO IMPTE008 (documento, codigo_campo) VALUES (1, '11');
INSERT INTO IMPTE008 (documento, codigo_campo) VALUES (2, '12');
