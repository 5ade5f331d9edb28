-- Small catalogues of the customs reference database. Every statement can run
-- again without changing anything: the online updates bring the authority's
-- own rows later, keyed by the same codes.

-- Transport modes (UN/ECE Recommendation 19 codes); carv 1 marks the land mode
-- the manifest window offers. The program finds modes by these names ("VIA
-- CARRETERA" for imported manifests, "VIA FERROVIARIA" and "VIA CARRETERA" for a
-- manifest's previous document).
CREATE TABLE IF NOT EXISTS DUA00003 (
  codigo integer NOT NULL,
  nombre varchar(60),
  costo double precision,
  carv integer
);
CREATE UNIQUE INDEX IF NOT EXISTS DUA00003PX ON DUA00003 (codigo);
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (1, 'VIA MARITIMA', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (2, 'VIA FERROVIARIA', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (3, 'VIA CARRETERA', 0, 1) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (4, 'VIA AEREA', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (5, 'VIA POSTAL', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (6, 'TRANSPORTE MULTIMODAL', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (7, 'INSTALACIONES FIJAS', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00003 (codigo, nombre, costo, carv) VALUES (8, 'VIA FLUVIAL', 0, 0) ON CONFLICT DO NOTHING;

-- Package types (UN/ECE Recommendation 21 codes); granel 1 = bulk cargo.
CREATE TABLE IF NOT EXISTS DUA00016 (
  codigo varchar(3) NOT NULL,
  nombre varchar(42),
  cod_externo varchar(3),
  cod_zezezi varchar(255),
  granel integer
);
CREATE UNIQUE INDEX IF NOT EXISTS DUA00016PX ON DUA00016 (codigo);
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('1A', 'TAMBOR DE ACERO', '', '1A', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BA', 'BARRIL', '', 'BA', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BE', 'ATADO', '', 'BE', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BG', 'BOLSA', '', 'BG', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BL', 'FARDO COMPRIMIDO', '', 'BL', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BN', 'FARDO SIN COMPRIMIR', '', 'BN', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BO', 'BOTELLA', '', 'BO', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('BX', 'CAJA', '', 'BX', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CG', 'JAULA', '', 'CG', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CH', 'ARCON', '', 'CH', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CK', 'TONEL', '', 'CK', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CN', 'CONTENEDOR', '', 'CN', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CR', 'CAJON', '', 'CR', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CS', 'ESTUCHE', '', 'CS', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CT', 'CARTON', '', 'CT', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('CY', 'CILINDRO', '', 'CY', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('DR', 'TAMBOR', '', 'DR', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('IN', 'LINGOTE', '', 'IN', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('JR', 'TARRO', '', 'JR', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('LG', 'TRONCO', '', 'LG', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('NE', 'SIN EMBALAR', '', 'NE', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('PK', 'PAQUETE', '', 'PK', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('PX', 'PALETA', '', 'PX', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('RL', 'CARRETE', '', 'RL', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('RO', 'ROLLO', '', 'RO', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('SA', 'SACO', '', 'SA', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('TN', 'LATA', '', 'TN', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('TU', 'TUBO', '', 'TU', 0) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('VL', 'GRANEL LIQUIDO', '', 'VL', 1) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('VO', 'GRANEL SOLIDO, PARTICULAS GRANDES', '', 'VO', 1) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('VQ', 'GRANEL GAS LICUADO', '', 'VQ', 1) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('VR', 'GRANEL SOLIDO, PARTICULAS GRANULARES', '', 'VR', 1) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('VY', 'GRANEL SOLIDO, PARTICULAS FINAS', '', 'VY', 1) ON CONFLICT DO NOTHING;
INSERT INTO DUA00016 (codigo, nombre, cod_externo, cod_zezezi, granel) VALUES ('ZZ', 'DEFINIDO DE COMUN ACUERDO', '', 'ZZ', 0) ON CONFLICT DO NOTHING;

-- Container qualifiers: ISO 6346 type groups.
CREATE TABLE IF NOT EXISTS TR600119 (
  codigo varchar(4) NOT NULL,
  nombre varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600119PX ON TR600119 (codigo);
INSERT INTO TR600119 (codigo, nombre) VALUES ('GP', 'USO GENERAL') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('VH', 'USO GENERAL VENTILADO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('BU', 'GRANEL SECO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('SN', 'CARGA ESPECIAL') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('RE', 'REFRIGERADO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('RT', 'REFRIGERADO Y CALEFACCIONADO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('RS', 'REFRIGERADO CON EQUIPO PROPIO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('HR', 'TERMICO CON EQUIPO REMOVIBLE') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('HI', 'TERMICO AISLADO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('UT', 'TECHO ABIERTO') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('PL', 'PLATAFORMA') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('PF', 'PLATAFORMA CON TESTEROS FIJOS') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('PC', 'PLATAFORMA CON TESTEROS PLEGABLES') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('TN', 'TANQUE PARA LIQUIDOS NO PELIGROSOS') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('TD', 'TANQUE PARA LIQUIDOS PELIGROSOS') ON CONFLICT DO NOTHING;
INSERT INTO TR600119 (codigo, nombre) VALUES ('TG', 'TANQUE PARA GASES') ON CONFLICT DO NOTHING;
-- The container dialog's default qualifier.
INSERT INTO TR600119 (codigo, nombre) VALUES ('CN', 'CONTAINER') ON CONFLICT DO NOTHING;

-- Container sizes and types: ISO 6346 size-type codes; frio 'T' = refrigerated.
CREATE TABLE IF NOT EXISTS TR600120 (
  codigo varchar(4) NOT NULL,
  nombre varchar(60),
  frio varchar(1),
  teus integer
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600120PX ON TR600120 (codigo);
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('22G1', '20 PIES USO GENERAL', 'F', 1) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('22R1', '20 PIES REFRIGERADO', 'T', 1) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('22U1', '20 PIES TECHO ABIERTO', 'F', 1) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('22P1', '20 PIES PLATAFORMA', 'F', 1) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('22T1', '20 PIES TANQUE', 'F', 1) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('42G1', '40 PIES USO GENERAL', 'F', 2) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('42R1', '40 PIES REFRIGERADO', 'T', 2) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('42U1', '40 PIES TECHO ABIERTO', 'F', 2) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('42P1', '40 PIES PLATAFORMA', 'F', 2) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('45G1', '40 PIES CUBO ALTO USO GENERAL', 'F', 2) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('45R1', '40 PIES CUBO ALTO REFRIGERADO', 'T', 2) ON CONFLICT DO NOTHING;
INSERT INTO TR600120 (codigo, nombre, frio, teus) VALUES ('L5G1', '45 PIES CUBO ALTO USO GENERAL', 'F', 2) ON CONFLICT DO NOTHING;

-- Seal types.
CREATE TABLE IF NOT EXISTS TR600125 (
  codigo varchar(4) NOT NULL,
  nombre varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600125PX ON TR600125 (codigo);
INSERT INTO TR600125 (codigo, nombre) VALUES ('AD', 'ADUANA') ON CONFLICT DO NOTHING;
INSERT INTO TR600125 (codigo, nombre) VALUES ('TR', 'TRANSPORTISTA') ON CONFLICT DO NOTHING;
INSERT INTO TR600125 (codigo, nombre) VALUES ('EL', 'ELECTRONICO') ON CONFLICT DO NOTHING;
INSERT INTO TR600125 (codigo, nombre) VALUES ('OT', 'OTROS') ON CONFLICT DO NOTHING;

-- Proration kinds of freight and insurance over the lines.
CREATE TABLE IF NOT EXISTS TR000015 (
  codigo integer NOT NULL,
  nombre varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR000015PX ON TR000015 (codigo);
INSERT INTO TR000015 (codigo, nombre) VALUES (1, 'PESO BRUTO') ON CONFLICT DO NOTHING;
INSERT INTO TR000015 (codigo, nombre) VALUES (2, 'BULTOS') ON CONFLICT DO NOTHING;
INSERT INTO TR000015 (codigo, nombre) VALUES (3, 'VALOR') ON CONFLICT DO NOTHING;

-- Sale conditions (Incoterms), each valid from desde to hasta (yyyyMMdd, both
-- days included); flete, seguro, gastos: what the price includes. The name is
-- the three-letter term: a CRT keeps the chosen name in a three-character column.
CREATE TABLE IF NOT EXISTS D0000026 (
  codigo integer NOT NULL,
  Condicion varchar(60),
  signo varchar(3),
  flete integer,
  seguro integer,
  gastos integer,
  desde varchar(8),
  hasta varchar(8)
);
CREATE UNIQUE INDEX IF NOT EXISTS D0000026PX ON D0000026 (codigo);
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (1, 'EXW', 'EXW', 0, 0, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (2, 'FCA', 'FCA', 0, 0, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (3, 'FAS', 'FAS', 0, 0, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (4, 'FOB', 'FOB', 0, 0, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (5, 'CFR', 'CFR', 1, 0, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (6, 'CIF', 'CIF', 1, 1, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (7, 'CPT', 'CPT', 1, 0, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (8, 'CIP', 'CIP', 1, 1, 0, '19900101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (9, 'DAF', 'DAF', 1, 0, 0, '19900101', '20101231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (10, 'DDU', 'DDU', 1, 0, 0, '19900101', '20101231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (11, 'DAT', 'DAT', 1, 0, 1, '20110101', '20191231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (12, 'DAP', 'DAP', 1, 0, 1, '20110101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (13, 'DPU', 'DPU', 1, 0, 1, '20200101', '99991231') ON CONFLICT DO NOTHING;
INSERT INTO D0000026 (codigo, Condicion, signo, flete, seguro, gastos, desde, hasta) VALUES (14, 'DDP', 'DDP', 1, 0, 1, '19900101', '99991231') ON CONFLICT DO NOTHING;

-- Personal document types per country; Cod_doc is the customs authority's code.
-- The home country's first three codes are the ones clients have always stored:
-- 1 identity card, 2 R.U.T., 3 passport (their tax-authority types 3, 2 and 5).
CREATE TABLE IF NOT EXISTS TR600112 (
  codigo integer NOT NULL,
  pais integer,
  Cod_doc varchar(20),
  Nombre varchar(100),
  version integer default 0 not null
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600112PX ON TR600112 (codigo);
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (1, 858, 'CI', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (2, 858, 'RUT', 'R.U.T.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (3, 858, 'PAS', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (4, 32, 'CUIT', 'C.U.I.T.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (5, 32, 'DNI', 'D.N.I.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (6, 76, 'CNPJ', 'C.N.P.J.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (7, 76, 'CPF', 'C.P.F.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (8, 600, 'RUC', 'R.U.C.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (9, 600, 'CIP', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (10, 152, 'RUTC', 'R.U.T.') ON CONFLICT DO NOTHING;
-- The identity document and the passport of every country the driver and
-- client windows offer (countries of type 1), after the codes above, which
-- stay as they are. Cod_doc is unique in its first five characters: the
-- messages send those, and a type is found by its Cod_doc in any country.
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (11, 32, 'PASAR', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (12, 68, 'CIBO', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (13, 68, 'PASBO', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (14, 76, 'CIBR', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (15, 76, 'PASBR', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (16, 152, 'CICL', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (17, 152, 'PASCL', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (18, 170, 'CICO', 'CEDULA DE CIUDADANIA') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (19, 170, 'PASCO', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (20, 218, 'CIEC', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (21, 218, 'PASEC', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (22, 600, 'PASPY', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (23, 604, 'DNIPE', 'D.N.I.') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (24, 604, 'PASPE', 'PASAPORTE') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (25, 862, 'CIVE', 'CEDULA DE IDENTIDAD') ON CONFLICT DO NOTHING;
INSERT INTO TR600112 (codigo, pais, Cod_doc, Nombre) VALUES (26, 862, 'PASVE', 'PASAPORTE') ON CONFLICT DO NOTHING;

-- Places within a country (pais: the country's two-letter prefix; lugar: the
-- place's UN/LOCODE code). A sample; the online updates complete it.
CREATE TABLE IF NOT EXISTS DUA00132 (
  pais varchar(2) NOT NULL,
  lugar varchar(3) NOT NULL,
  nombre varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS DUA00132PX ON DUA00132 (pais, lugar);
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'MVD', 'MONTEVIDEO') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'COL', 'COLONIA') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'FZB', 'FRAY BENTOS') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'PDU', 'PAYSANDU') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'STY', 'SALTO') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'RVY', 'RIVERA') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('UY', 'CHY', 'CHUY') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('AR', 'BUE', 'BUENOS AIRES') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('AR', 'ROS', 'ROSARIO') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('AR', 'COR', 'CORDOBA') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('BR', 'SAO', 'SAO PAULO') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('BR', 'POA', 'PORTO ALEGRE') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('BR', 'URG', 'URUGUAIANA') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('PY', 'ASU', 'ASUNCION') ON CONFLICT DO NOTHING;
INSERT INTO DUA00132 (pais, lugar, nombre) VALUES ('CL', 'SCL', 'SANTIAGO') ON CONFLICT DO NOTHING;

-- The customs authority's error codes; codes received in answers are added by
-- the program with the text that came with them.
CREATE TABLE IF NOT EXISTS DUA00047 (
  codigo integer NOT NULL,
  nombre varchar(250),
  tranca varchar(1),
  ocultar integer,
  obs_desp varchar(250)
);
CREATE UNIQUE INDEX IF NOT EXISTS DUA00047PX ON DUA00047 (codigo);

-- Default deposit of a customs office (aduana: the office's code).
CREATE TABLE IF NOT EXISTS TR600014 (
  aduana integer NOT NULL,
  deposito varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600014PX ON TR600014 (aduana);

-- Roles an authorized economic operator plays in a trip, named in a manifest's
-- operators list; codes of up to three letters, as the message carries them.
CREATE TABLE IF NOT EXISTS opecoautoriz (
  codigo varchar(3) NOT NULL,
  nombre varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS opecoautorizPX ON opecoautoriz (codigo);
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('IMP', 'IMPORTADOR') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('EXP', 'EXPORTADOR') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('TRA', 'TRANSPORTISTA') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('DES', 'DESPACHANTE DE ADUANA') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('AGC', 'AGENTE DE CARGA') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('DEP', 'DEPOSITARIO') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('OPP', 'OPERADOR PORTUARIO') ON CONFLICT DO NOTHING;
INSERT INTO opecoautoriz (codigo, nombre) VALUES ('FAB', 'FABRICANTE') ON CONFLICT DO NOTHING;
