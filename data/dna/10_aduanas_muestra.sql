-- SAMPLE of customs offices and operative places: a few offices so that a new
-- installation can be tried out. The authority's full catalogue arrives through
-- the online reference-data updates, keyed by the same codes.
CREATE TABLE IF NOT EXISTS DUA00002 (
  Codigo integer NOT NULL,
  Codigo_DNA varchar(10),
  Nombre varchar(250),
  Pais integer
);
CREATE UNIQUE INDEX IF NOT EXISTS DUA00002PX ON DUA00002 (Codigo);
CREATE INDEX IF NOT EXISTS DUA00002X01 ON DUA00002 (Nombre);
-- sample rows
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (1, '001', 'MONTEVIDEO', 858) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (6, '006', 'FRAY BENTOS', 858) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (7, '007', 'PAYSANDU', 858) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (12, '012', 'RIVERA', 858) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (13, '013', 'CHUY', 858) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (101, 'AR001', 'BUENOS AIRES', 32) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (102, 'AR002', 'COLON', 32) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (201, 'BR001', 'URUGUAIANA', 76) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (202, 'BR002', 'SANTANA DO LIVRAMENTO', 76) ON CONFLICT DO NOTHING;
-- Border offices of the neighbour countries facing Uruguay's crossings.
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (103, 'AR003', 'GUALEGUAYCHU', 32) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (104, 'AR004', 'CONCORDIA', 32) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (203, 'BR003', 'CHUI', 76) ON CONFLICT DO NOTHING;
INSERT INTO DUA00002 (Codigo, Codigo_DNA, Nombre, Pais) VALUES (204, 'BR004', 'JAGUARAO', 76) ON CONFLICT DO NOTHING;

-- Operative places inside an office (aduana: the office's code).
CREATE TABLE IF NOT EXISTS TR600099 (
  codigo integer NOT NULL,
  nombre varchar(250),
  aduana integer,
  codigo_dna varchar(10)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600099PX ON TR600099 (codigo);
-- sample rows
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (1, 'PUERTO DE MONTEVIDEO', 1, '0011') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (2, 'AEROPUERTO DE CARRASCO', 1, '0012') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (3, 'PUENTE GENERAL SAN MARTIN', 6, '0061') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (4, 'PUENTE GENERAL ARTIGAS', 7, '0071') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (5, 'TERMINAL DE CARGAS RIVERA', 12, '0121') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (6, 'PASO DE FRONTERA CHUY', 13, '0131') ON CONFLICT DO NOTHING;
-- SAMPLE operative places of the Argentinian and Brazilian offices, so that a
-- manifest to either country can name its entry and destination places; the
-- names are the public crossings and terminals, the codes are placeholders
-- until the authority's catalogue replaces them.
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (101, 'PUERTO DE BUENOS AIRES', 101, 'AR0011') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (102, 'PUENTE INTERNACIONAL GENERAL ARTIGAS', 102, 'AR0021') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (103, 'PUENTE INTERNACIONAL LIBERTADOR GENERAL SAN MARTIN', 103, 'AR0031') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (104, 'PUENTE INTERNACIONAL SALTO GRANDE', 104, 'AR0041') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (201, 'PORTO SECO RODOVIARIO DE URUGUAIANA', 201, 'BR0011') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (202, 'PORTO SECO RODOVIARIO DE SANTANA DO LIVRAMENTO', 202, 'BR0021') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (203, 'PASSO DE FRONTEIRA CHUI', 203, 'BR0031') ON CONFLICT DO NOTHING;
INSERT INTO TR600099 (codigo, nombre, aduana, codigo_dna) VALUES (204, 'PONTE INTERNACIONAL BARAO DE MAUA', 204, 'BR0041') ON CONFLICT DO NOTHING;
