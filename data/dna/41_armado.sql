-- Box compositions of the factory (TR600017): the boxes of document types 1
-- (MIC face sheet), 2 (CRT) and 3 (a CRT carried by a MIC; its rows also give
-- the second CRT of a continuation sheet, named by IMPTE008 document 4), each
-- made of the print queries' columns. A new installation composes its forms
-- from these until a company saves its own. Also the tags offered to users
-- (TR600022) and the table of edited print queries (IMPTE007).
-- Every statement can run again without changing anything.
CREATE TABLE IF NOT EXISTS TR600017 (
  empresa integer,
  pais integer,
  tipo integer,
  NRO_CAMPO varchar(30),
  orden integer,
  campo varchar(50),
  baja_linea integer,
  valor varchar(200),
  def varchar(1),
  tabla_referencia varchar(50),
  campo_referencia varchar(50),
  base_referencia varchar(50),
  Tipo_formato varchar(250),
  formato varchar(250)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600017PX ON TR600017 (empresa, pais, tipo, NRO_CAMPO, orden);
CREATE INDEX IF NOT EXISTS TR600017X01 ON TR600017 (tipo, NRO_CAMPO, orden);
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '1', 0, 'PORT_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '1', 1, 'PORT_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '1', 2, 'PORT_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '1', 3, 'PORT_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '2', 0, 'PORT_ROL', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '3', 0, 'VALOR FIJO', 0, 'X', '', '', '', '', 'TRUE', 'transito') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '3B', 0, 'VALOR FIJO', 0, 'X', '', '', '', '', 'FALSE', 'transito') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '4', 0, 'NUMERO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '5', 0, 'VALOR FIJO', 0, '1/1', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '6', 0, 'FECHA', 0, '', '', '', '', '', 'FECHA', 'dd/mm/yyyy') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '7', 0, 'ADU_PARTIDA', 1, '', '', '', '', '', 'NOMBREZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '7', 1, 'CIUDAD_PARTIDA', 0, '', '', 'TR600098', 'NOMBRE', 'MIC', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '7', 2, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_CIUDAD_PARTIDA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '7', 3, 'PAIS_PARTIDA', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '8', 0, 'LUG_DESTINO', 0, '', '', 'TR600098', 'NOMBRE', 'MIC', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '8', 1, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_LUG_DESTINO') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '8', 2, 'PAIS_DESTINO', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '9', 0, 'PROP_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '9', 1, 'PROP_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '9', 2, 'PROP_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '10', 0, 'PROP_ROL', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '11', 0, 'CAM_MATRICULA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '12', 0, 'CAM_MARCA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '12', 1, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_MARCA_Y_CHASSIS') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '12', 2, 'CAM_CHASSIS', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '13', 0, 'CAM_ARRASTRE', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '14', 0, 'CAM_ANO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '15', 0, 'CAM_ACOPLADO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
-- Box 15 gives the semi-trailer's plate, its make (15A) and its kind in words
-- (15B). An older reference database loses the bare marks it had there.
DELETE FROM TR600017 WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO IN ('15A', '15B') AND campo = 'VALOR FIJO' AND valor = 'X' AND formato = 'TIPO_SEMI';
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '15A', 0, 'SEMI_MARCA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '15B', 0, 'VALOR FIJO', 0, 'SEMIRREM.', '', '', '', '', 'TRUE', 'ES_SEMIRREMOLQUE') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '15B', 1, 'VALOR FIJO', 0, 'REMOLQUE', '', '', '', '', 'TRUE', 'ES_REMOLQUE') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '39', 0, 'PORT_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '39', 1, 'CIUDAD_ENTRADA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '39', 2, 'FECHA', 0, '', '', '', '', '', 'FECHA', 'dd/mm/yyyy') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '40', 0, 'RUTA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
-- The route box reads the whole route (RUTA): its three stored pieces may cut
-- a word or an escape. An older reference database gets the same.
UPDATE TR600017 SET campo = 'RUTA', baja_linea = 0 WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '40' AND orden = 0 AND campo = 'RUTA1';
DELETE FROM TR600017 WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '40' AND campo IN ('RUTA2', 'RUTA3');
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '16', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '17', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '18', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '19', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '20', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '21', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 1, '22', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '1', 0, 'REM_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '1', 1, 'REM_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '1', 2, 'REM_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '1', 3, 'REM_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '2', 0, 'NUMERO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '3', 0, 'PORT_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '3', 1, 'PORT_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '3', 2, 'PORT_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '3', 3, 'PORT_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '4', 0, 'DEST_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '4', 1, 'DEST_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '4', 2, 'DEST_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '4', 3, 'DEST_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '5', 0, 'LUG_EMISION', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '5', 1, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_LUG_EMISION') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '5', 2, 'PAIS_EMISION', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '6', 0, 'CONS_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '6', 1, 'CONS_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '6', 2, 'CONS_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '6', 3, 'CONS_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '7', 0, 'LUG_CARGA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '7', 1, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_LUG_CARGA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '7', 2, 'PAIS_EMISION', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '7', 3, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_FECHA_CARGA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '7', 4, 'FECHA_CARGA', 0, '', '', '', '', '', 'FECHA', 'dd/mm/yyyy') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '8', 0, 'LUG_DESTINO', 0, '', '', 'TR600098', 'NOMBRE', 'MIC', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '8', 1, 'VALOR FIJO', 0, ' - ', '', '', '', '', 'TRUE', 'HAY_LUG_DESTINO') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '8', 2, 'PAIS_DESTINO', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '9', 0, 'NOT_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '9', 1, 'NOT_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '9', 2, 'NOT_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '9', 3, 'NOT_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '10', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '11', 0, 'CANTIDAD', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '11', 1, 'TIPOBULTO_DESC', 0, '', '', 'DUA00016', 'NOMBRE', 'DNA', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '11', 2, 'DESCRIPCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '12', 0, 'VALOR FIJO', 0, 'BRUTO:', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '12', 1, 'BRUTO', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '12', 2, 'VALOR FIJO', 0, 'NETO:', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '12', 3, 'NETO', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '13', 0, 'VOLUMEN', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '14', 0, 'VALOR', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '14', 1, 'MONEDA', 0, '', '', 'D0000010', 'moneda', 'DNA', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15', 0, 'VALOR FIJO', 0, 'FLETE', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15A', 0, 'LUG_CARGA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15A', 1, 'VALOR FIJO', 0, '-', '', '', '', '', 'TRUE', 'HAY_LUG_CARGA_Y_FRONTERA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15A', 2, 'FRONTERA', 1, '', '', '', '', '', 'NOMBREZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15B', 0, 'VAL_NAC_OR', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15C', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15D', 0, 'VAL_NAC_DEST', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15E', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15F', 0, 'VAL_CRU_OR', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15G', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15H', 0, 'VAL_CRU_DEST', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15I', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15J', 0, 'FRONTERA', 0, '', '', '', '', '', 'NOMBREZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15J', 1, 'VALOR FIJO', 0, '-', '', '', '', '', 'TRUE', 'HAY_FRONTERA_Y_DESTINO') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15J', 2, 'LUG_DESTINO', 1, '', '', 'TR600098', 'NOMBRE', 'MIC', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15K', 0, 'VAL_INT_OR', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15L', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15M', 0, 'VAL_INT_DEST', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15N', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15O', 0, 'VAL_TOT_OR', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15P', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15Q', 0, 'VAL_TOT_DEST', 1, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '15R', 0, 'FLETE_MONEDA_SIGNO', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '16', 0, 'DECL_VALOR', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '16', 1, 'DECL_CONDICION', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '17', 0, 'VALOR FIJO', 0, 'Factura Comercial: ', '', '', '', '', 'TRUE', 'HAY_FACTURA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '17', 1, 'FACT_COM', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 0, 'VALOR FIJO', 0, 'DESDE', '', '', '', '', 'TRUE', 'HAY_DESDE') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 1, 'LUG_CARGA', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 2, 'VALOR FIJO', 0, 'HASTA', '', '', '', '', 'TRUE', 'HAY_HASTA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 3, 'LUG_DESTINO', 0, '', '', 'TR600098', 'NOMBRE', 'MIC', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 4, 'PAIS_DESTINO', 0, '', '', 'DUA00007', 'NOMBRE', 'DNA', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 5, 'VALOR FIJO', 0, 'CRUCE INTERNACIONAL', '', '', '', '', 'TRUE', 'HAY_CRUCE') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 6, 'FRONTERA', 0, '', '', '', '', '', 'NOMBREZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 7, 'VALOR FIJO', 0, ' / ', '', '', '', '', 'TRUE', 'HAY_CRUCE_Y_DESTINO') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '18', 8, 'FRONTERA_DESTINO', 0, '', '', '', '', '', 'NOMBREZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '19', 0, 'FLETE_EXT', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '20', 0, 'REEMBOLSO', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '21', 0, 'REM_NOMBRE', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '22', 0, 'VALOR FIJO', 0, 'FLETE PAGADERO EN ', '', '', '', '', 'TRUE', 'HAY_PAGO') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '22', 1, 'ORIGEN', 0, 'ORIGEN', '', '', '', '', 'TRUE', 'PAGORIGENLIM') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '22', 2, 'DESTINO', 0, 'DESTINO', '', '', '', '', 'TRUE', 'PAGDESTINOLIM') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '22', 3, 'LUG_PAGAR_FLETE', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '23', 0, 'PORT_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '23', 1, 'FECHA', 0, '', '', '', '', '', 'FECHA', 'dd/mm/yyyy') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 2, '24', 0, 'DEST_NOMBRE', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '4', 0, 'NUMERO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '5', 0, 'VALOR FIJO', 0, '1/1', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '6', 0, 'FECHA', 0, '', '', '', '', '', 'FECHA', 'dd/mm/yyyy') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '23', 0, 'NUM_CONOC', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '24', 0, 'ADU_DESTINO', 0, '', '', '', '', '', 'NOMBREZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '25', 0, 'COD_MONEDA', 0, '', '', 'D0000010', 'moneda', 'DNA', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '26', 0, 'ORIGEN', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '27', 0, 'FOB', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '28', 0, 'FLETE', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '29', 0, 'SEGURO', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '30', 0, 'TIPO_BULTO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '30A', 0, 'TIPO_BULTO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '30B', 0, 'TIPO_BULTO', 0, '', '', 'DUA00016', 'NOMBRE', 'DNA', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '31', 0, 'CANT_BULTO', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '32', 0, 'PESO_BRUTO', 0, '', '', '', '', '', 'FLOAT', '#,##0.00') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '33', 0, 'REM_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '33', 1, 'REM_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '33', 2, 'REM_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '33', 3, 'REM_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '34', 0, 'DEST_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '34', 1, 'DEST_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '34', 2, 'DEST_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '34', 3, 'DEST_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '35', 0, 'CONS_NOMBRE', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '35', 1, 'CONS_DIRECCION', 1, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '35', 2, 'CONS_CIUDAD', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '35', 3, 'CONS_PAIS', 0, '', '', '', '', '', 'PAISZEZEZI', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '36', 0, 'VALOR FIJO', 0, 'Factura Comercial: ', '', '', '', '', 'TRUE', 'HAY_FACTURA') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '36', 1, 'FACT_COM', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '37', 0, 'PRECINTOS', 0, '', '', 'TR600013', 'precinto', '', 'LISTA', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '38', 0, 'CANT_BULTO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '38', 1, 'TIPO_BULTO_DESC', 0, '', '', 'DUA00016', 'NOMBRE', 'DNA', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '38', 2, 'VALOR FIJO', 0, '-', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '38', 3, 'DESCRIPCION', 1, '', '', '', '', '', 'RENGCRTSHORT', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '42', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '43', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '44', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '45', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '46', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;
INSERT INTO TR600017 (empresa, pais, tipo, NRO_CAMPO, orden, campo, baja_linea, valor, def, tabla_referencia, campo_referencia, base_referencia, Tipo_formato, formato) VALUES (-1, 0, 3, '47', 0, 'VALOR FIJO', 0, '', '', '', '', '', '', '') ON CONFLICT DO NOTHING;

-- The data a box may draw on, per document type (the print queries' columns).
CREATE TABLE IF NOT EXISTS TR600022 (
  tipo integer,
  codigo varchar(50),
  descripcion varchar(100)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600022PX ON TR600022 (tipo, codigo);
-- Separators and captions print only where the values they join or name are
-- there (TRUE on the print queries' HAY_ flags). An older reference database
-- gets the same.
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_CIUDAD_PARTIDA' WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '7' AND orden = 2 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_LUG_DESTINO' WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '8' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_MARCA_Y_CHASSIS' WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '12' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_LUG_EMISION' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '5' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_LUG_CARGA' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '7' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_FECHA_CARGA' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '7' AND orden = 3 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_LUG_DESTINO' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '8' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_FACTURA' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '17' AND orden = 0 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_PAGO' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '22' AND orden = 0 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_FACTURA' WHERE empresa = -1 AND pais = 0 AND tipo = 3 AND NRO_CAMPO = '36' AND orden = 0 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_LUG_CARGA_Y_FRONTERA' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '15A' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_FRONTERA_Y_DESTINO' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '15J' AND orden = 1 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_DESDE' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '18' AND orden = 0 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_HASTA' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '18' AND orden = 2 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_CRUCE' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '18' AND orden = 5 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'TRUE', formato = 'HAY_CRUCE_Y_DESTINO' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '18' AND orden = 7 AND campo = 'VALOR FIJO' AND COALESCE(Tipo_formato, '') = '';
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'NUMERO', 'Numero del manifiesto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'FECHA', 'Fecha de emision') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PAIS_DESTINO', 'Pais de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'FECHA_CRUCE', 'Fecha de cruce') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'TRANSITO', 'Transito aduanero (1 = si)') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'ADU_DESTINO', 'Aduana de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CIUDAD_PARTIDA', 'Ciudad de partida') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'RUTA1', 'Ruta 1') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'RUTA2', 'Ruta 2') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'RUTA3', 'Ruta 3') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'RUTA', 'Ruta') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'LUG_DESTINO', 'Ciudad de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PAIS_PARTIDA', 'Pais de partida') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PAIS_ORIGEN', 'Pais de origen') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'LUG_OP_DESTINO', 'Lugar operativo de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'ADU_PARTIDA', 'Aduana de partida') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PAIS_PARTIDA_CALCULADO', 'Aduana de partida o de ingreso') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_NOMBRE', 'Porteador: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_DIRECCION', 'Porteador: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_CIUDAD', 'Porteador: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_PAIS', 'Porteador: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_ROL', 'Porteador: documento exterior') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_PERMISO', 'Porteador: permiso') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_SEGURO', 'Porteador: poliza de seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PORT_SEG_VENCIMIENTO', 'Porteador: vencimiento del seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PROP_NOMBRE', 'Propietario: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PROP_DIRECCION', 'Propietario: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PROP_PAIS', 'Propietario: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PROP_ROL', 'Propietario: rol') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'PROP_DOC', 'Propietario: numero de documento (rol si no tiene)') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_MATRICULA', 'Camion: matricula') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_MARCA', 'Camion: marca') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_ARRASTRE', 'Camion: capacidad de arrastre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_CHASSIS', 'Camion: chasis') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_ANO', 'Camion: ano') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_NRO_SEGURO', 'Camion: poliza de seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_VEN_SEGURO', 'Camion: vencimiento del seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CHO_NOM', 'Chofer: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CHO_DOC', 'Chofer: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'TIPO_SEMI', 'Semirremolque: tipo') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CAM_ACOPLADO', 'Semirremolque: matricula') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CHO_NOM2', 'Segundo chofer: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CHO_DOC2', 'Segundo chofer: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (1, 'CIUDAD_ENTRADA', 'Ciudad de entrada') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'REM_NOMBRE', 'Remitente: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'REM_DIRECCION', 'Remitente: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'REM_PAIS', 'Remitente: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'REM_DOC', 'Remitente: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'REM_CIUDAD', 'Remitente: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PORT_NOMBRE', 'Porteador: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PORT_DIRECCION', 'Porteador: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PORT_CIUDAD', 'Porteador: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PORT_PAIS', 'Porteador: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PORT_ROL', 'Porteador: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PORT_COD_EXT', 'Porteador: documento exterior') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NUMERO', 'Numero del CRT') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FECHA', 'Fecha de emision') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'LUG_EMISION', 'Lugar de emision') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'LUG_DESTINO', 'Ciudad de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PAIS_EMISION', 'Pais de emision') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PAIS_DESTINO', 'Pais de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'LUG_CARGA', 'Lugar de carga') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FECHA_CARGA', 'Fecha de carga') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FLETE_EXT', 'Flete externo') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'REEMBOLSO', 'Reembolso') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FACT_COM', 'Factura comercial') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DECL_CONDICION', 'Condicion de venta declarada') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CONDICION', 'Condicion de venta') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PAGORIGENLIM', 'Flete pagadero en origen (1 = si)') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'PAGDESTINOLIM', 'Flete pagadero en destino (1 = si)') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'ORIGEN', 'Origen de las mercaderias') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FRONTERA_ORIGEN', 'Aduana de frontera de origen') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FRONTERA', 'Aduana de frontera') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FRONTERA_DESTINO', 'Aduana de frontera de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'LUG_PAGAR_FLETE', 'Lugar de pago del flete') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_NAC_OR', 'Tramo nacional: remitente') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_NAC_DEST', 'Tramo nacional: destinatario') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_CRU_OR', 'Cruce: remitente') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_CRU_DEST', 'Cruce: destinatario') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_INT_OR', 'Tramo internacional: remitente') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_INT_DEST', 'Tramo internacional: destinatario') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FLETE', 'Monto del flete') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'SEGURO', 'Monto del seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_TOT_OR', 'Total remitente') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VAL_TOT_DEST', 'Total destinatario') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CODIGOC', 'Codigo interno del CRT') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'FLETE_MONEDA_SIGNO', 'Signo de la moneda del flete') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'BRUTO', 'Peso bruto total') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VALOR', 'Valor total') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DECL_VALOR', 'Valor declarado') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NETO', 'Peso neto total') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'MONEDA', 'Moneda') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CANTIDAD', 'Linea: cantidad de bultos') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'TIPOBULTO_DESC', 'Linea: tipo de bulto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DESCRIPCION', 'Linea: descripcion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VOLUMEN', 'Linea: volumen') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'VOLUMEN_TOTAL', 'CRT: volumen (suma de las lineas)') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DESCRIPCIONLARGA', 'Linea: numero (descripcion larga)') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CONS_NOMBRE', 'Consignatario: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CONS_DIRECCION', 'Consignatario: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CONS_PAIS', 'Consignatario: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CONS_DOC', 'Consignatario: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'CONS_CIUDAD', 'Consignatario: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NOT_NOMBRE', 'Notificar: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NOT_DIRECCION', 'Notificar: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NOT_PAIS', 'Notificar: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NOT_DOC', 'Notificar: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'NOT_CIUDAD', 'Notificar: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DEST_NOMBRE', 'Destinatario: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DEST_DIRECCION', 'Destinatario: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DEST_PAIS', 'Destinatario: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DEST_DOC', 'Destinatario: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (2, 'DEST_CIUDAD', 'Destinatario: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CODIGOC', 'Codigo interno del CRT') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'NUM_CONOC', 'Numero del CRT') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'ORDENMIC', 'Orden en el manifiesto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'ADU_DESTINO', 'Aduana de destino del CRT') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'ORIGEN', 'Origen de las mercaderias') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'FACT_COM', 'Factura comercial') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'REM_NOMBRE', 'Remitente: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'REM_DIRECCION', 'Remitente: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'REM_PAIS', 'Remitente: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'REM_CIUDAD', 'Remitente: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CHO_NOM', 'Chofer: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CHO_DOC', 'Chofer: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'RUTA1', 'Ruta 1') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'RUTA2', 'Ruta 2') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'RUTA3', 'Ruta 3') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'RUTA', 'Ruta') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'FECHA', 'Fecha de emision del manifiesto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'FECHA_CRUCE', 'Fecha de cruce') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'LUG_OP_DESTINO', 'Lugar operativo de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'ADU_DESTINO_MIC', 'Aduana de destino del manifiesto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'NUMERO', 'Numero del manifiesto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PAIS_DESTINO', 'Pais de destino') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_ROL', 'Porteador: documento exterior') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_PERMISO', 'Porteador: permiso') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_SEGURO', 'Porteador: poliza de seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_SEG_VENCIMIENTO', 'Porteador: vencimiento del seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_NOMBRE', 'Porteador: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_DIRECCION', 'Porteador: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_CIUDAD', 'Porteador: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PORT_PAIS', 'Porteador: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'SIGNO_MONEDA', 'Moneda') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'COD_MONEDA', 'Moneda: codigo') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'COD_DGI_MONEDA', 'Moneda: codigo fiscal') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'FOB', 'Valor FOT') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'FLETE', 'Flete') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'SEGURO', 'Seguro') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CANT_BULTO', 'Cantidad de bultos') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'PESO_BRUTO', 'Peso bruto') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'DEST_NOMBRE', 'Destinatario: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'DEST_DIRECCION', 'Destinatario: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'DEST_PAIS', 'Destinatario: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'DEST_CIUDAD', 'Destinatario: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'DEST_DOC', 'Destinatario: documento') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CONS_NOMBRE', 'Consignatario: nombre') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CONS_DIRECCION', 'Consignatario: direccion') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CONS_CIUDAD', 'Consignatario: ciudad') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'CONS_PAIS', 'Consignatario: pais') ON CONFLICT DO NOTHING;
INSERT INTO TR600022 (tipo, codigo, descripcion) VALUES (3, 'TIPO_BULTO_DESC', 'Linea del manifiesto: tipo de bulto') ON CONFLICT DO NOTHING;

-- The whole goods description (the long text, wrapped in its box) in place of
-- its short copy; the CRT's volume summed over its lines; the owner's tax
-- number; the signature at the place the manifest is issued (its departure
-- city). An older reference database gets the same.
UPDATE TR600017 SET campo = 'DESCRIPCIONLARGA', Tipo_formato = 'RENGCRT' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '11' AND orden = 2 AND campo = 'DESCRIPCION' AND COALESCE(Tipo_formato, '') = '';
UPDATE TR600017 SET Tipo_formato = 'RENGCRT' WHERE empresa = -1 AND pais = 0 AND tipo = 3 AND NRO_CAMPO = '38' AND orden = 3 AND campo = 'DESCRIPCION' AND Tipo_formato = 'RENGCRTSHORT';
UPDATE TR600017 SET campo = 'VOLUMEN_TOTAL' WHERE empresa = -1 AND pais = 0 AND tipo = 2 AND NRO_CAMPO = '13' AND orden = 0 AND campo = 'VOLUMEN';
UPDATE TR600017 SET campo = 'PROP_DOC' WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '10' AND orden = 0 AND campo = 'PROP_ROL';
UPDATE TR600017 SET campo = 'CIUDAD_PARTIDA', tabla_referencia = 'TR600098', campo_referencia = 'NOMBRE', base_referencia = 'MIC' WHERE empresa = -1 AND pais = 0 AND tipo = 1 AND NRO_CAMPO = '39' AND orden = 1 AND campo = 'CIUDAD_ENTRADA';

-- Print queries edited by the print administration, one row per line; type
-- -9999 holds a query while it replaces the stored one. Printing always runs
-- the built-in queries.
CREATE TABLE IF NOT EXISTS IMPTE007 (
  tipo integer,
  orden integer,
  texto varchar(4000)
);
CREATE INDEX IF NOT EXISTS IMPTE007PX ON IMPTE007 (tipo, orden);
