-- Messaging types each program may use with the customs authority, each valid
-- from desde to hasta (yyyyMMdd, both days included).
CREATE TABLE IF NOT EXISTS TR600115 (
  codigo integer NOT NULL,
  nombre varchar(60),
  desde varchar(8),
  hasta varchar(8),
  programa varchar(30) NOT NULL,
  xapp varchar(60)
);
CREATE UNIQUE INDEX IF NOT EXISTS TR600115PX ON TR600115 (programa, codigo);
INSERT INTO TR600115 (codigo, nombre, desde, hasta, programa, xapp) VALUES (1, 'DAE - Web Service', '20000101', '99991231', 'CARVANT', 'DAE') ON CONFLICT DO NOTHING;
INSERT INTO TR600115 (codigo, nombre, desde, hasta, programa, xapp) VALUES (2, 'DAE - VAN', '20000101', '99991231', 'CARVANT', 'VAN') ON CONFLICT DO NOTHING;
