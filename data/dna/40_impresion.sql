-- Printing: factory template tables, the print data sets and the box names.
-- Every statement can run again without changing anything.

-- Factory templates (code = template type: 1 MIC, 2 CRT, 3 continuation sheet,
-- 5, 6, 7 their back sides), their objects, text lines ("~" for each blank),
-- assignments and background picture lines.
CREATE TABLE IF NOT EXISTS IMPTE001 (
  codigo integer,
  Nombre varchar(100),
  Ancho double precision,
  Alto double precision,
  TamanoPapel integer,
  MargenIZQ double precision,
  MargenDER double precision,
  MargenARR double precision,
  MargenABA double precision,
  AnchoColumnas double precision,
  TextoColumnas varchar(100),
  GuiasH varchar(100),
  GuiasV varchar(100),
  Imagen integer
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE001_PK ON IMPTE001 (codigo);
CREATE INDEX IF NOT EXISTS IMPTE001_X01 ON IMPTE001 (Nombre);
CREATE TABLE IF NOT EXISTS IMPTE002 (
  IDPlantilla integer,
  Orden integer,
  TipoCampo varchar(20),
  Nombre varchar(100),
  CTop double precision,
  CLeft double precision,
  Height double precision,
  Width double precision,
  Diagonal integer,
  FontCharset integer,
  FontColor integer,
  FontHeight integer,
  FontName varchar(20),
  FontStyle integer,
  ParentFont integer,
  HAlign varchar(50),
  FrameWidth varchar(50),
  FrameColor varchar(50),
  Shape varchar(50),
  DataField varchar(50),
  DataSetName varchar(50),
  DataSet varchar(50),
  CampoDocumento integer,
  FontSize integer,
  Oculto integer,
  SinAjuste integer
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE002_PK ON IMPTE002 (IDPlantilla, orden);
CREATE INDEX IF NOT EXISTS IMPTE002_01 ON IMPTE002 (nombre);
CREATE TABLE IF NOT EXISTS IMPTE003 (
  IDPlantilla integer,
  Orden integer,
  Ordinal integer,
  Texto varchar(250)
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE003_PK ON IMPTE003 (IDPlantilla, orden, ordinal);
CREATE INDEX IF NOT EXISTS IMPTE003_01 ON IMPTE003 (texto);
CREATE TABLE IF NOT EXISTS IMPTE006 (
  CodigoPlantilla integer,
  Empresa integer,
  Pais integer,
  tipo varchar(240),
  solodatos integer
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE006_PK ON IMPTE006 (CodigoPlantilla, Empresa, Pais, tipo);
CREATE TABLE IF NOT EXISTS IMPTE009 (
  IDPlantilla integer NOT NULL,
  orden integer NOT NULL,
  Linea varchar(200)
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE009_PX ON IMPTE009 (IDPlantilla, orden);

-- Print data sets: 1 the MIC face sheet (its own boxes and those of the CRT it
-- carries), 2 the CRT, 3 the continuation sheet (two CRTs: the second one's
-- boxes end in "B", with the sheet's sums and carried totals). One field per
-- box; "Pie" holds the copy legend.
CREATE TABLE IF NOT EXISTS IMPTE004 (
  codigo integer,
  Nombre varchar(100),
  Lineas integer
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE004_PK ON IMPTE004 (codigo);
CREATE INDEX IF NOT EXISTS IMPTE004_X01 ON IMPTE004 (Nombre);
CREATE TABLE IF NOT EXISTS IMPTE005 (
  codigoJuego integer,
  orden integer,
  Nombre varchar(100),
  Tipo varchar(100),
  largo integer,
  TipoDato integer
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE005_PK ON IMPTE005 (codigoJuego, orden);
CREATE INDEX IF NOT EXISTS IMPTE005_X01 ON IMPTE005 (Nombre);
INSERT INTO IMPTE004 (codigo, Nombre, Lineas) VALUES (1, 'XMLCabezalMIC', 0) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE004 (codigo, Nombre, Lineas) VALUES (2, 'XMLCabezalCRT', 0) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE004 (codigo, Nombre, Lineas) VALUES (3, 'XMLMicCrt', 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 1, 'CAMPO1-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 2, 'CAMPO2-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 3, 'CAMPO3-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 4, 'CAMPO3-2', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 5, 'CAMPO4-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 6, 'CAMPO5-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 7, 'CAMPO6-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 8, 'CAMPO7-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 9, 'CAMPO8-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 10, 'CAMPO9-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 11, 'CAMPO10-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 12, 'CAMPO11-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 13, 'CAMPO12-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 14, 'CAMPO13-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 15, 'CAMPO14-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 16, 'CAMPO15-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 17, 'CAMPO15-1', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 18, 'CAMPO15-2', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 19, 'CAMPO16-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 20, 'CAMPO17-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 21, 'CAMPO18-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 22, 'CAMPO19-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 23, 'CAMPO20-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 24, 'CAMPO21-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 25, 'CAMPO22-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 26, 'CAMPO23-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 27, 'CAMPO24-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 28, 'CAMPO25-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 29, 'CAMPO26-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 30, 'CAMPO27-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 31, 'CAMPO28-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 32, 'CAMPO29-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 33, 'CAMPO30-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 34, 'CAMPO30-1', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 35, 'CAMPO30-2', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 36, 'CAMPO31-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 37, 'CAMPO32-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 38, 'CAMPO33-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 39, 'CAMPO34-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 40, 'CAMPO35-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 41, 'CAMPO36-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 42, 'CAMPO37-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 43, 'CAMPO38-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 44, 'CAMPO39-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 45, 'CAMPO40-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (1, 46, 'Pie', 'String', 50, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 1, 'CAMPO1-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 2, 'CAMPO2-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 3, 'CAMPO3-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 4, 'CAMPO4-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 5, 'CAMPO5-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 6, 'CAMPO6-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 7, 'CAMPO7-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 8, 'CAMPO8-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 9, 'CAMPO9-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 10, 'CAMPO10-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 11, 'CAMPO11-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 12, 'CAMPO12-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 13, 'CAMPO13-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 14, 'CAMPO14-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 15, 'CAMPO15-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 16, 'CAMPO15-1', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 17, 'CAMPO15-2', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 18, 'CAMPO15-3', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 19, 'CAMPO15-4', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 20, 'CAMPO15-5', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 21, 'CAMPO15-6', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 22, 'CAMPO15-7', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 23, 'CAMPO15-8', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 24, 'CAMPO15-9', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 25, 'CAMPO15-10', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 26, 'CAMPO15-11', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 27, 'CAMPO15-12', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 28, 'CAMPO15-13', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 29, 'CAMPO15-14', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 30, 'CAMPO15-15', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 31, 'CAMPO15-16', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 32, 'CAMPO15-17', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 33, 'CAMPO15-18', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 34, 'CAMPO16-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 35, 'CAMPO17-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 36, 'CAMPO18-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 37, 'CAMPO19-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 38, 'CAMPO20-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 39, 'CAMPO21-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 40, 'CAMPO22-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 41, 'CAMPO23-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 42, 'CAMPO24-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (2, 43, 'Pie', 'String', 50, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 1, 'CAMPO4-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 2, 'CAMPO5-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 3, 'CAMPO6-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 4, 'CAMPO23-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 5, 'CAMPO23-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 6, 'CAMPO24-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 7, 'CAMPO24-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 8, 'CAMPO25-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 9, 'CAMPO25-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 10, 'CAMPO26-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 11, 'CAMPO26-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 12, 'CAMPO27-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 13, 'CAMPO27-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 14, 'CAMPO28-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 15, 'CAMPO28-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 16, 'CAMPO29-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 17, 'CAMPO29-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 18, 'CAMPO30-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 19, 'CAMPO30-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 20, 'CAMPO30-1', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 21, 'CAMPO30-1B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 22, 'CAMPO30-2', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 23, 'CAMPO30-2B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 24, 'CAMPO31-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 25, 'CAMPO31-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 26, 'CAMPO32-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 27, 'CAMPO32-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 28, 'CAMPO33-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 29, 'CAMPO33-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 30, 'CAMPO34-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 31, 'CAMPO34-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 32, 'CAMPO35-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 33, 'CAMPO35-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 34, 'CAMPO36-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 35, 'CAMPO36-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 36, 'CAMPO37-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 37, 'CAMPO37-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 38, 'CAMPO38-0', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 39, 'CAMPO38-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 40, 'CAMPO42-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 41, 'CAMPO43-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 42, 'CAMPO44-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 43, 'CAMPO45-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 44, 'CAMPO46-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 45, 'CAMPO47-0B', 'String', 240, 1) ON CONFLICT DO NOTHING;
INSERT INTO IMPTE005 (codigoJuego, orden, Nombre, Tipo, largo, TipoDato) VALUES (3, 46, 'Pie', 'String', 50, 1) ON CONFLICT DO NOTHING;

-- Box names of the printed forms, by document type: 1 the MIC/DTA face sheet,
-- 2 the CRT, 3 a CRT carried by a MIC (its boxes on the face sheet and the first
-- CRT of a continuation sheet), 4 the second CRT of a continuation sheet. A box
-- code is the number printed on the form, with a letter for a part of it; the
-- name is "CAMPO" number "-" part (0 the whole box, 1 for A, 2 for B ...), with
-- "B" appended for document 4. tieneVariasLineas: one line per row of the
-- print query (the goods of a CRT).
CREATE TABLE IF NOT EXISTS IMPTE008 (
  codigo_campo varchar(30),
  documento integer,
  nombre_campo varchar(50),
  tieneVariasLineas integer
);
CREATE UNIQUE INDEX IF NOT EXISTS IMPTE008_PK ON IMPTE008 (documento, codigo_campo);
-- Nombre y domicilio del porteador
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('1', 1, 'CAMPO1-0', 0) ON CONFLICT DO NOTHING;
-- Rol de contribuyente (porteador)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('2', 1, 'CAMPO2-0', 0) ON CONFLICT DO NOTHING;
-- Transito aduanero: si
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('3', 1, 'CAMPO3-0', 0) ON CONFLICT DO NOTHING;
-- Transito aduanero: no
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('3B', 1, 'CAMPO3-2', 0) ON CONFLICT DO NOTHING;
-- Numero del manifiesto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('4', 1, 'CAMPO4-0', 0) ON CONFLICT DO NOTHING;
-- Hoja
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('5', 1, 'CAMPO5-0', 0) ON CONFLICT DO NOTHING;
-- Fecha de emision
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('6', 1, 'CAMPO6-0', 0) ON CONFLICT DO NOTHING;
-- Aduana, ciudad y pais de partida
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('7', 1, 'CAMPO7-0', 0) ON CONFLICT DO NOTHING;
-- Ciudad y pais de destino final
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('8', 1, 'CAMPO8-0', 0) ON CONFLICT DO NOTHING;
-- Camion original: nombre y domicilio del propietario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('9', 1, 'CAMPO9-0', 0) ON CONFLICT DO NOTHING;
-- Rol de contribuyente (propietario)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('10', 1, 'CAMPO10-0', 0) ON CONFLICT DO NOTHING;
-- Placa del camion
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('11', 1, 'CAMPO11-0', 0) ON CONFLICT DO NOTHING;
-- Marca y numero
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('12', 1, 'CAMPO12-0', 0) ON CONFLICT DO NOTHING;
-- Capacidad de arrastre
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('13', 1, 'CAMPO13-0', 0) ON CONFLICT DO NOTHING;
-- Ano
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('14', 1, 'CAMPO14-0', 0) ON CONFLICT DO NOTHING;
-- Semirremolque / remolque: placa
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15', 1, 'CAMPO15-0', 0) ON CONFLICT DO NOTHING;
-- Marca de remolque
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15A', 1, 'CAMPO15-1', 0) ON CONFLICT DO NOTHING;
-- Marca de semirremolque
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15B', 1, 'CAMPO15-2', 0) ON CONFLICT DO NOTHING;
-- Camion sustituto: nombre y domicilio del propietario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('16', 1, 'CAMPO16-0', 0) ON CONFLICT DO NOTHING;
-- Rol de contribuyente (sustituto)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('17', 1, 'CAMPO17-0', 0) ON CONFLICT DO NOTHING;
-- Placa del camion sustituto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('18', 1, 'CAMPO18-0', 0) ON CONFLICT DO NOTHING;
-- Marca y numero (sustituto)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('19', 1, 'CAMPO19-0', 0) ON CONFLICT DO NOTHING;
-- Capacidad de arrastre (sustituto)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('20', 1, 'CAMPO20-0', 0) ON CONFLICT DO NOTHING;
-- Ano (sustituto)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('21', 1, 'CAMPO21-0', 0) ON CONFLICT DO NOTHING;
-- Semirremolque / remolque sustituto: placa
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('22', 1, 'CAMPO22-0', 0) ON CONFLICT DO NOTHING;
-- Firma y sello del porteador, lugar y fecha
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('39', 1, 'CAMPO39-0', 0) ON CONFLICT DO NOTHING;
-- Numero de DTA, ruta y plazo de transporte
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('40', 1, 'CAMPO40-0', 0) ON CONFLICT DO NOTHING;
-- Nombre y domicilio del remitente
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('1', 2, 'CAMPO1-0', 0) ON CONFLICT DO NOTHING;
-- Numero
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('2', 2, 'CAMPO2-0', 0) ON CONFLICT DO NOTHING;
-- Nombre y domicilio del porteador
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('3', 2, 'CAMPO3-0', 0) ON CONFLICT DO NOTHING;
-- Nombre y domicilio del destinatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('4', 2, 'CAMPO4-0', 0) ON CONFLICT DO NOTHING;
-- Lugar y pais de emision
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('5', 2, 'CAMPO5-0', 0) ON CONFLICT DO NOTHING;
-- Nombre y domicilio del consignatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('6', 2, 'CAMPO6-0', 0) ON CONFLICT DO NOTHING;
-- Lugar, pais y fecha en que el porteador se hace cargo de las mercancias
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('7', 2, 'CAMPO7-0', 0) ON CONFLICT DO NOTHING;
-- Lugar, pais y plazo de entrega
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('8', 2, 'CAMPO8-0', 0) ON CONFLICT DO NOTHING;
-- Notificar a
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('9', 2, 'CAMPO9-0', 0) ON CONFLICT DO NOTHING;
-- Porteadores sucesivos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('10', 2, 'CAMPO10-0', 0) ON CONFLICT DO NOTHING;
-- Cantidad y clase de bultos, marcas y numeros, tipo de mercancias, contenedores y accesorios
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('11', 2, 'CAMPO11-0', 1) ON CONFLICT DO NOTHING;
-- Peso bruto (kg) y peso neto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('12', 2, 'CAMPO12-0', 0) ON CONFLICT DO NOTHING;
-- Volumen en m3
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('13', 2, 'CAMPO13-0', 0) ON CONFLICT DO NOTHING;
-- Valor y moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('14', 2, 'CAMPO14-0', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15', 2, 'CAMPO15-0', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Flete: tramo origen - frontera
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15A', 2, 'CAMPO15-1', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Monto remitente
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15B', 2, 'CAMPO15-2', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15C', 2, 'CAMPO15-3', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Monto destinatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15D', 2, 'CAMPO15-4', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15E', 2, 'CAMPO15-5', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Monto remitente (cruce)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15F', 2, 'CAMPO15-6', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15G', 2, 'CAMPO15-7', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Monto destinatario (cruce)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15H', 2, 'CAMPO15-8', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15I', 2, 'CAMPO15-9', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Flete: tramo frontera - destino
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15J', 2, 'CAMPO15-10', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Monto remitente
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15K', 2, 'CAMPO15-11', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15L', 2, 'CAMPO15-12', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Monto destinatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15M', 2, 'CAMPO15-13', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15N', 2, 'CAMPO15-14', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Total remitente
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15O', 2, 'CAMPO15-15', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15P', 2, 'CAMPO15-16', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Total destinatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15Q', 2, 'CAMPO15-17', 0) ON CONFLICT DO NOTHING;
-- Gastos a pagar: Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('15R', 2, 'CAMPO15-18', 0) ON CONFLICT DO NOTHING;
-- Declaracion del valor de las mercancias
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('16', 2, 'CAMPO16-0', 0) ON CONFLICT DO NOTHING;
-- Documentos anexos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('17', 2, 'CAMPO17-0', 0) ON CONFLICT DO NOTHING;
-- Instrucciones sobre formalidades de aduana
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('18', 2, 'CAMPO18-0', 0) ON CONFLICT DO NOTHING;
-- Monto del flete externo
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('19', 2, 'CAMPO19-0', 0) ON CONFLICT DO NOTHING;
-- Monto de reembolso contra entrega
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('20', 2, 'CAMPO20-0', 0) ON CONFLICT DO NOTHING;
-- Nombre y firma del remitente, fecha
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('21', 2, 'CAMPO21-0', 0) ON CONFLICT DO NOTHING;
-- Declaraciones y observaciones
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('22', 2, 'CAMPO22-0', 0) ON CONFLICT DO NOTHING;
-- Nombre, firma y sello del porteador, fecha
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('23', 2, 'CAMPO23-0', 0) ON CONFLICT DO NOTHING;
-- Nombre y firma del destinatario, fecha
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('24', 2, 'CAMPO24-0', 0) ON CONFLICT DO NOTHING;
-- Numero del manifiesto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('4', 3, 'CAMPO4-0', 0) ON CONFLICT DO NOTHING;
-- Hoja
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('5', 3, 'CAMPO5-0', 0) ON CONFLICT DO NOTHING;
-- Fecha de emision
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('6', 3, 'CAMPO6-0', 0) ON CONFLICT DO NOTHING;
-- Numero del conocimiento (CRT)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('23', 3, 'CAMPO23-0', 0) ON CONFLICT DO NOTHING;
-- Aduana de destino
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('24', 3, 'CAMPO24-0', 0) ON CONFLICT DO NOTHING;
-- Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('25', 3, 'CAMPO25-0', 0) ON CONFLICT DO NOTHING;
-- Origen de las mercaderias
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('26', 3, 'CAMPO26-0', 0) ON CONFLICT DO NOTHING;
-- Valor FOT
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('27', 3, 'CAMPO27-0', 0) ON CONFLICT DO NOTHING;
-- Flete en US$
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('28', 3, 'CAMPO28-0', 0) ON CONFLICT DO NOTHING;
-- Seguro en US$
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('29', 3, 'CAMPO29-0', 0) ON CONFLICT DO NOTHING;
-- Tipo de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('30', 3, 'CAMPO30-0', 0) ON CONFLICT DO NOTHING;
-- Tipo de bultos (codigo)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('30A', 3, 'CAMPO30-1', 0) ON CONFLICT DO NOTHING;
-- Tipo de bultos (descripcion)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('30B', 3, 'CAMPO30-2', 0) ON CONFLICT DO NOTHING;
-- Cantidad de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('31', 3, 'CAMPO31-0', 0) ON CONFLICT DO NOTHING;
-- Peso bruto (kg)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('32', 3, 'CAMPO32-0', 0) ON CONFLICT DO NOTHING;
-- Remitente
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('33', 3, 'CAMPO33-0', 0) ON CONFLICT DO NOTHING;
-- Destinatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('34', 3, 'CAMPO34-0', 0) ON CONFLICT DO NOTHING;
-- Consignatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('35', 3, 'CAMPO35-0', 0) ON CONFLICT DO NOTHING;
-- Documentos anexos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('36', 3, 'CAMPO36-0', 0) ON CONFLICT DO NOTHING;
-- Numero de precintos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('37', 3, 'CAMPO37-0', 0) ON CONFLICT DO NOTHING;
-- Marcas y numeros de los bultos, descripcion de las mercaderias
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('38', 3, 'CAMPO38-0', 0) ON CONFLICT DO NOTHING;
-- Numero del conocimiento (CRT)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('23', 4, 'CAMPO23-0B', 0) ON CONFLICT DO NOTHING;
-- Aduana de destino
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('24', 4, 'CAMPO24-0B', 0) ON CONFLICT DO NOTHING;
-- Moneda
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('25', 4, 'CAMPO25-0B', 0) ON CONFLICT DO NOTHING;
-- Origen de las mercaderias
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('26', 4, 'CAMPO26-0B', 0) ON CONFLICT DO NOTHING;
-- Valor FOT
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('27', 4, 'CAMPO27-0B', 0) ON CONFLICT DO NOTHING;
-- Flete en US$
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('28', 4, 'CAMPO28-0B', 0) ON CONFLICT DO NOTHING;
-- Seguro en US$
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('29', 4, 'CAMPO29-0B', 0) ON CONFLICT DO NOTHING;
-- Tipo de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('30', 4, 'CAMPO30-0B', 0) ON CONFLICT DO NOTHING;
-- Tipo de bultos (codigo)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('30A', 4, 'CAMPO30-1B', 0) ON CONFLICT DO NOTHING;
-- Tipo de bultos (descripcion)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('30B', 4, 'CAMPO30-2B', 0) ON CONFLICT DO NOTHING;
-- Cantidad de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('31', 4, 'CAMPO31-0B', 0) ON CONFLICT DO NOTHING;
-- Peso bruto (kg)
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('32', 4, 'CAMPO32-0B', 0) ON CONFLICT DO NOTHING;
-- Remitente
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('33', 4, 'CAMPO33-0B', 0) ON CONFLICT DO NOTHING;
-- Destinatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('34', 4, 'CAMPO34-0B', 0) ON CONFLICT DO NOTHING;
-- Consignatario
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('35', 4, 'CAMPO35-0B', 0) ON CONFLICT DO NOTHING;
-- Documentos anexos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('36', 4, 'CAMPO36-0B', 0) ON CONFLICT DO NOTHING;
-- Numero de precintos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('37', 4, 'CAMPO37-0B', 0) ON CONFLICT DO NOTHING;
-- Marcas y numeros de los bultos, descripcion de las mercaderias
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('38', 4, 'CAMPO38-0B', 0) ON CONFLICT DO NOTHING;
-- Suma de la hoja: cantidad de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('42', 4, 'CAMPO42-0B', 0) ON CONFLICT DO NOTHING;
-- Suma de la hoja: peso bruto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('43', 4, 'CAMPO43-0B', 0) ON CONFLICT DO NOTHING;
-- Transporte: cantidad de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('44', 4, 'CAMPO44-0B', 0) ON CONFLICT DO NOTHING;
-- Transporte: peso bruto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('45', 4, 'CAMPO45-0B', 0) ON CONFLICT DO NOTHING;
-- Total acumulado: cantidad de bultos
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('46', 4, 'CAMPO46-0B', 0) ON CONFLICT DO NOTHING;
-- Total acumulado: peso bruto
INSERT INTO IMPTE008 (codigo_campo, documento, nombre_campo, tieneVariasLineas) VALUES ('47', 4, 'CAMPO47-0B', 0) ON CONFLICT DO NOTHING;
