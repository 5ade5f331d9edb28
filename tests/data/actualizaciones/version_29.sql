-- An operational database at schema version 29: the tables the upgrade steps
-- 30 to 80 change, in their layout of that time (the columns of steps 16 to 29
-- included), with a few rows.
CREATE TABLE config01 (carv_0 integer);
INSERT INTO config01 (carv_0) VALUES (29);
CREATE TABLE TR600001 (codigo integer, nombre varchar(240));
CREATE TABLE TR600003 (codigo integer, linea integer, numero varchar(20), saldo integer, valor DOUBLE PRECISION);
CREATE TABLE TR600004 (codigo integer, numero varchar(20), origen_mercaderia integer, zezezi_destino integer, pagdestinonac integer, pagdestinolim integer, pagdestinocru integer, imagen_numerada integer);
CREATE TABLE TR600005 (codigo integer, nombre varchar(50));
CREATE TABLE TR600006 (codigo integer, nombre varchar(50), rol varchar(50));
CREATE TABLE TR600007 (codigo integer, numero varchar(20), numero_dna varchar(20), fecha_cruce varchar(8), estado integer, empresa integer, camion integer, mic_aut integer, lastre_aut integer);
CREATE TABLE TR600010 (codigo integer, nombre varchar(240));
CREATE TABLE TR600012 (codigo integer, orden integer, texto varchar(100));
CREATE TABLE TR600013 (codigo integer, orden integer, numero varchar(20));
CREATE TABLE TR600110 (codigo integer, nombre varchar(240));
CREATE TABLE TR600117 (partida integer, destino integer, orden integer, texto varchar(240));
CREATE TABLE IMPTE001 (IDPlantilla integer, nombre varchar(50));
CREATE TABLE IMPTE002 (IDPlantilla integer, campo integer);
CREATE TABLE IMPTE006 (CodigoPlantilla integer, Empresa integer, Pais integer, tipo varchar(10), solodatos integer);
CREATE TABLE iclientes (codigo integer, nombre varchar(240));
INSERT INTO TR600003 (codigo, linea, numero, saldo, valor) VALUES (1, 1, 'UY001', 1, 10.5);
INSERT INTO TR600003 (codigo, linea, numero, saldo, valor) VALUES (1, 2, 'UY001', 0, 20);
INSERT INTO TR600004 (codigo, numero) VALUES (1, 'UY001');
INSERT INTO TR600007 (codigo, numero, estado) VALUES (1, '0001', 0);
INSERT INTO TR600007 (codigo, numero, estado) VALUES (2, '0002', 3);
INSERT INTO TR600110 (codigo, nombre) VALUES (1, 'TRANSPORTES DEL SUR');
INSERT INTO TR600117 (partida, destino, orden, texto) VALUES (1, 2, 1, 'POR RUTA 5');
