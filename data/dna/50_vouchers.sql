-- Factory voucher templates (reference database): kind 1 the page, kind 2 the row repeated
-- once per manifest line, one HTML line per row in orden order. Variables are written
-- <#NAME>. Every statement can run again without changing anything.
CREATE TABLE IF NOT EXISTS TR600114 (
  codigo integer,
  orden integer,
  texto varchar(240)
);
CREATE INDEX IF NOT EXISTS TR600114PX ON TR600114 (codigo, orden);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 0, '<html>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 0);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 1, '<head>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 1);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 2, '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 2);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 3, '<title>Voucher MIC/DTA <#MIC></title>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 3);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 4, '<style>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 4);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 5, 'body {font-family: Arial, Helvetica, sans-serif; font-size: 10pt;}' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 5);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 6, 'h1 {font-size: 14pt;}' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 6);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 7, 'h2 {font-size: 12pt;}' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 7);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 8, 'table {border-collapse: collapse; width: 100%;}' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 8);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 9, 'th, td {border: 1px solid #000000; padding: 3px; text-align: left; vertical-align: top;}' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 9);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 10, 'td.num {text-align: right;}' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 10);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 11, '</style>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 11);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 12, '</head>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 12);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 13, '<body>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 13);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 14, '<h1>Voucher de registro del MIC/DTA <#MIC></h1>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 14);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 15, '<table>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 15);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 16, '<tr><th>Transportista</th><td colspan="3"><#TRANSPORTISTA></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 16);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 17, '<tr><th>MIC/DTA</th><td><#MIC></td><th>Nro DNA</th><td><#DNA></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 17);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 18, '<tr><th>Fecha de cruce</th><td colspan="3"><#FECHA></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 18);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 19, '<tr><th>Ciudad de partida</th><td><#PARTIDA></td><th>Ciudad de destino</th><td><#DESTINO></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 19);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 20, '<tr><th>Camion</th><td><#CAMION></td><th>Semirremolque</th><td><#SEMI></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 20);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 21, '<tr><th>Aduana de partida</th><td><#ZEZEZI_SALIDA></td><th>Aduana de ingreso</th><td><#ZEZEZI_INGRESO></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 21);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 22, '</table>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 22);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 23, '<h2>Carga</h2>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 23);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 24, '<table>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 24);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 25, '<tr><th>CRT</th><th>Nro DNA</th><th>Linea</th><th>Remitente</th><th>Destinatario</th>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 25);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 26, '<th>Descripcion</th><th>Bultos</th><th>Peso bruto</th><th>Valor</th></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 26);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 27, '<#LINEAS>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 27);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 28, '</table>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 28);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 29, '</body>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 29);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 1, 30, '</html>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 1 AND orden = 30);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 2, 0, '<tr><td><#CRT></td><td class="num"><#DNA></td><td class="num"><#LINEA></td>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 2 AND orden = 0);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 2, 1, '<td><#REMITENTE></td><td><#DESTINATARIO></td><td><#DESCRIPCION></td>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 2 AND orden = 1);
INSERT INTO TR600114 (codigo, orden, texto) SELECT 2, 2, '<td class="num"><#BULTOS></td><td class="num"><#BRUTO></td><td class="num"><#VALOR></td></tr>' WHERE NOT EXISTS (SELECT 1 FROM TR600114 WHERE codigo = 2 AND orden = 2);
