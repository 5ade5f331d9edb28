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
