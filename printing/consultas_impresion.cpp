// The built-in print queries: one row for a manifest, one row per goods line
// for a CRT, one row per CRT carried by a manifest. The box compositions name
// their output columns. A code of 0 (no country, no year) comes out as null,
// so that its box prints empty rather than "0"; a manifest without a
// semi-trailer has the semi-trailer kind -1, neither of the kinds a box marks.
#include "printing/tdatos.h"

namespace {

// The route as the manifest window keeps it: one encoded text cut into three
// columns, joined again so that no cut falls inside a word or an escape.
const QString ruta = "COALESCE(M.RUTA1, '') || COALESCE(M.RUTA2, '') || COALESCE(M.RUTA3, '') AS RUTA";

// A flag column: 1 when the condition holds, else 0. The compositions print a
// separator or a caption with the TRUE kind on it only where the values it
// joins or names are there.
QString hay(const QString &condicion, const QString &columna)
{
    return "CASE WHEN " + condicion + " THEN 1 ELSE 0 END AS " + columna;
}

const QString hay_factura = hay("COALESCE(C.FACTURA, '') <> ''", "HAY_FACTURA");

// The sub-selects of a party (iclientes and the transport client's city).
QStringList parte(const QString &prefijo, const QString &columna, bool con_doc, bool con_ciudad)
{
    const QString i = "FROM iclientes I WHERE I.CODIGO = " + columna + ")";
    QStringList l{"(SELECT MAX(I.NOMBRE) " + i + " AS " + prefijo + "_NOMBRE,",
                  "(SELECT MAX(I.DIRECCION) " + i + " AS " + prefijo + "_DIRECCION,",
                  "NULLIF((SELECT MAX(I.PAIS) " + i + ", 0) AS " + prefijo + "_PAIS,"};
    if (con_doc)
        l << "(SELECT MAX(I.NUMERODOCUMENTO) " + i + " AS " + prefijo + "_DOC,";
    if (con_ciudad)
        l << "(SELECT MAX(T1.CIUNOM) FROM TR600001 T1 WHERE T1.CODIGO = " + columna + ") AS " + prefijo + "_CIUDAD,";
    return l;
}

QString sin_coma_final(QStringList l)
{
    QString &u = l.last();
    if (u.endsWith(','))
        u.chop(1);
    return l.join("\r\n");
}

// The truck's towing capacity in tonnes, as the box's caption and the customs
// message give it: a value above 1000 is kilograms.
const QString arrastre =
    "NULLIF(CASE WHEN C.ARRASTRE > 1000 THEN C.ARRASTRE / 1000.0 ELSE C.ARRASTRE END, 0) AS CAM_ARRASTRE";

QString consulta_mic()
{
    // clang-format off
    return QStringList{
        "SELECT M.NUMERO AS NUMERO, M.FECHA_EMISION AS FECHA, NULLIF(M.PAIS_DESTINO, 0) AS PAIS_DESTINO,",
        "M.FECHA_CRUCE AS FECHA_CRUCE, M.TRANSITO AS TRANSITO, M.ZEZEZI_DESTINO AS ADU_DESTINO,",
        "M.CIUDAD_PARTIDA AS CIUDAD_PARTIDA, M.RUTA1 AS RUTA1, M.RUTA2 AS RUTA2, M.RUTA3 AS RUTA3, " + ruta + ",",
        "M.CIUDAD_DESTINO AS LUG_DESTINO, NULLIF(M.PAIS_ORIGEN, 0) AS PAIS_PARTIDA, NULLIF(M.PAIS_ORIGEN, 0) AS PAIS_ORIGEN,",
        "M.LUGAR_OP_DESTINO AS LUG_OP_DESTINO, M.ZEZEZI_PARTIDA + M.ZEZEZI_INGRESO AS ADU_PARTIDA,",
        "M.ZEZEZI_PARTIDA + M.ZEZEZI_INGRESO AS PAIS_PARTIDA_CALCULADO,",
        "EMP.NOMBRE AS PORT_NOMBRE, EMP.DIRECCION AS PORT_DIRECCION, EMP.CIUDAD AS PORT_CIUDAD,",
        "NULLIF(EMP.PAIS, 0) AS PORT_PAIS,",
        "ADEMP.NRO_DOC_EXT AS PORT_ROL, ADEMP.NRO_PERMISO AS PORT_PERMISO, ADEMP.NRO_SEGURO AS PORT_SEGURO,",
        "ADEMP.VENCIMIENTO_SEGURO AS PORT_SEG_VENCIMIENTO,",
        "PROP.NOMBRE AS PROP_NOMBRE, PROP.DIRECCION AS PROP_DIRECCION, NULLIF(PROP.PAIS, 0) AS PROP_PAIS,",
        "PROP.ROL AS PROP_ROL, COALESCE(NULLIF(PROP.NRO_DOC, ''), PROP.ROL) AS PROP_DOC,",
        "C.MATRICULA AS CAM_MATRICULA, C.MARCA AS CAM_MARCA, " + arrastre + ", C.CHASSIS AS CAM_CHASSIS,",
        "NULLIF(C.ANO, 0) AS CAM_ANO, C.NRO_SEGURO AS CAM_NRO_SEGURO, C.VENCIMIENTO_SEGURO AS CAM_VEN_SEGURO,",
        "CH.NOMBRE AS CHO_NOM, CH.NRO_DOC AS CHO_DOC,",
        "COALESCE((SELECT MAX(S.TIPO) FROM TR600011 S WHERE S.CODIGO = M.SEMI), -1) AS TIPO_SEMI,",
        "(SELECT MAX(S.MATRICULA) FROM TR600011 S WHERE S.CODIGO = M.SEMI) AS CAM_ACOPLADO,",
        "(SELECT MAX(S.MARCA) FROM TR600011 S WHERE S.CODIGO = M.SEMI) AS SEMI_MARCA,",
        hay("EXISTS (SELECT 1 FROM TR600011 S WHERE S.CODIGO = M.SEMI AND S.TIPO = 0)", "ES_SEMIRREMOLQUE") + ",",
        hay("EXISTS (SELECT 1 FROM TR600011 S WHERE S.CODIGO = M.SEMI AND S.TIPO > 0)", "ES_REMOLQUE") + ",",
        "(SELECT MAX(C2.NOMBRE) FROM TR600028 C2 WHERE C2.CODIGO = M.SEGUNDOCHOFER) AS CHO_NOM2,",
        "(SELECT MAX(C2.NRO_DOC) FROM TR600028 C2 WHERE C2.CODIGO = M.SEGUNDOCHOFER) AS CHO_DOC2,",
        "(SELECT MAX(CI.NOMBRE) FROM TR600098 CI WHERE CI.CODIGO = M.CIUDAD_ENTRADA) AS CIUDAD_ENTRADA,",
        hay("M.CIUDAD_PARTIDA > 0 AND M.PAIS_ORIGEN > 0", "HAY_CIUDAD_PARTIDA") + ",",
        hay("M.CIUDAD_DESTINO > 0 AND M.PAIS_DESTINO > 0", "HAY_LUG_DESTINO") + ",",
        hay("COALESCE(C.MARCA, '') <> '' AND COALESCE(C.CHASSIS, '') <> ''", "HAY_MARCA_Y_CHASSIS"),
        "FROM TR600007 M, TR600110 EMP, TR600005 C, TR600006 PROP, TR600028 CH, TR600010 ADEMP",
        "WHERE M.CODIGO=[CODIGO] AND M.EMPRESA = EMP.CODIGO AND C.CODIGO = M.CAMION AND PROP.CODIGO = C.PROPIETARIO",
        "AND M.CHOFER = CH.CODIGO AND EMP.CODIGO = ADEMP.CODIGO"}
        .join("\r\n");
    // clang-format on
}

// The freight table of a CRT whose legs were not priced one by one (all six
// leg amounts 0): the freight and insurance typed on the main tab go to the
// international leg and the total, on the side that pays the international
// leg (the destination only when it alone is marked).
const QString sin_desglose_crt =
    "COALESCE(C.VAL_NAC_OR, 0) = 0 AND COALESCE(C.VAL_NAC_DEST, 0) = 0 AND COALESCE(C.VAL_CRU_OR, 0) = 0 "
    "AND COALESCE(C.VAL_CRU_DEST, 0) = 0 AND COALESCE(C.VAL_INT_OR, 0) = 0 AND COALESCE(C.VAL_INT_DEST, 0) = 0";
const QString paga_destino = "(COALESCE(C.PAGDESTINOLIM, 0) = 1 AND COALESCE(C.PAGORIGENLIM, 0) <> 1)";

// The column of one side (origin or destination): `importe` when the CRT has
// no breakdown and that side pays (0 on the other), else `desglose`.
QString sin_desglose(bool destino, const QString &importe, const QString &desglose, const QString &columna)
{
    const QString en_destino = destino ? importe : "0", en_origen = destino ? "0" : importe;
    return "CASE WHEN " + sin_desglose_crt + " THEN CASE WHEN " + paga_destino + " THEN " + en_destino + " ELSE " +
           en_origen + " END ELSE " + desglose + " END AS " + columna;
}

QString consulta_crt()
{
    // clang-format off
    QStringList l{
        "SELECT ICLI.NOMBRE AS REM_NOMBRE, ICLI.DIRECCION AS REM_DIRECCION, NULLIF(ICLI.PAIS, 0) AS REM_PAIS,",
        "ICLI.NUMERODOCUMENTO AS REM_DOC, CLI.CIUNOM AS REM_CIUDAD,",
        "EMP.NOMBRE AS PORT_NOMBRE, EMP.DIRECCION AS PORT_DIRECCION, EMP.CIUDAD AS PORT_CIUDAD,",
        "NULLIF(EMP.PAIS, 0) AS PORT_PAIS,",
        "EMP.NRO_DOC AS PORT_ROL,",
        "(SELECT MAX(AE.NRO_DOC_EXT) FROM TR600010 AE WHERE AE.CODIGO = C.EMPRESA) AS PORT_COD_EXT,",
        "C.NUMERO AS NUMERO, C.FECHAEMISION AS FECHA, C.LUGAR_EMISION AS LUG_EMISION, C.DESTINO AS LUG_DESTINO,",
        "NULLIF(C.PAISORIGEN, 0) AS PAIS_EMISION, NULLIF(C.PAISDESTINO, 0) AS PAIS_DESTINO, C.LUGAR_CARGA AS LUG_CARGA,",
        "C.FECHACARGA AS FECHA_CARGA, C.FLETE_EXTERNO AS FLETE_EXT, C.REEMBOLSO AS REEMBOLSO, C.FACTURA AS FACT_COM,",
        "C.CONDICION AS DECL_CONDICION, C.CONDICION AS CONDICION, C.PAGORIGENLIM AS PAGORIGENLIM,",
        "C.PAGDESTINOLIM AS PAGDESTINOLIM, NULLIF(C.ORIGEN_MERCADERIA, 0) AS ORIGEN, C.ZEZEZI_ORIGEN AS FRONTERA_ORIGEN,",
        "C.ZEZEZI_ORIGEN AS FRONTERA, C.ZEZEZI_DESTINO AS FRONTERA_DESTINO, C.LUGAR_FLETE AS LUG_PAGAR_FLETE,",
        "C.VAL_NAC_OR AS VAL_NAC_OR, C.VAL_NAC_DEST AS VAL_NAC_DEST, C.VAL_CRU_OR AS VAL_CRU_OR,",
        "C.VAL_CRU_DEST AS VAL_CRU_DEST,",
        sin_desglose(false, "COALESCE(C.MONTO_FLETE, 0)", "C.VAL_INT_OR", "VAL_INT_OR") + ",",
        sin_desglose(true, "COALESCE(C.MONTO_FLETE, 0)", "C.VAL_INT_DEST", "VAL_INT_DEST") + ",",
        "C.MONTO_FLETE AS FLETE, C.MONTO_SEGURO AS SEGURO,",
        sin_desglose(false, "COALESCE(C.MONTO_FLETE, 0) + COALESCE(C.MONTO_SEGURO, 0)",
                     "COALESCE(C.VAL_NAC_OR, 0) + COALESCE(C.VAL_CRU_OR, 0) + COALESCE(C.VAL_INT_OR, 0)",
                     "VAL_TOT_OR") + ",",
        sin_desglose(true, "COALESCE(C.MONTO_FLETE, 0) + COALESCE(C.MONTO_SEGURO, 0)",
                     "COALESCE(C.VAL_NAC_DEST, 0) + COALESCE(C.VAL_CRU_DEST, 0) + COALESCE(C.VAL_INT_DEST, 0)",
                     "VAL_TOT_DEST") + ",",
        "C.CODIGO AS CODIGOC,",
        "'U$S' AS FLETE_MONEDA_SIGNO,",
        "(SELECT SUM(L2.PESOBRUTO) FROM TR600003 L2 WHERE L2.NUMERO = C.CODIGO) AS BRUTO,",
        "(SELECT SUM(L2.VALOR) FROM TR600003 L2 WHERE L2.NUMERO = C.CODIGO) AS VALOR,",
        "(SELECT SUM(L2.VALOR) FROM TR600003 L2 WHERE L2.NUMERO = C.CODIGO) AS DECL_VALOR,",
        "(SELECT SUM(L2.PESONETO) FROM TR600003 L2 WHERE L2.NUMERO = C.CODIGO) AS NETO,",
        "(SELECT MAX(L2.MONEDA) FROM TR600003 L2 WHERE L2.NUMERO = C.CODIGO) AS MONEDA,",
        "LIN.BULTOS AS CANTIDAD, LIN.TIPOBULTO AS TIPOBULTO_DESC, LIN.DESCRIPCION AS DESCRIPCION,",
        "LIN.VOLUMEN AS VOLUMEN, LIN.LINEA AS DESCRIPCIONLARGA,",
        "(SELECT SUM(L2.VOLUMEN) FROM TR600003 L2 WHERE L2.NUMERO = C.CODIGO) AS VOLUMEN_TOTAL,",
        hay("COALESCE(C.LUGAR_EMISION, '') <> '' AND C.PAISORIGEN > 0", "HAY_LUG_EMISION") + ",",
        hay("COALESCE(C.LUGAR_CARGA, '') <> '' AND C.PAISORIGEN > 0", "HAY_LUG_CARGA") + ",",
        hay("C.FECHACARGA > '18991230'", "HAY_FECHA_CARGA") + ",",
        hay("C.DESTINO > 0 AND C.PAISDESTINO > 0", "HAY_LUG_DESTINO") + ",",
        hay("C.PAGORIGENLIM = 1 OR C.PAGDESTINOLIM = 1", "HAY_PAGO") + ",", hay_factura + ",",
        hay("COALESCE(C.LUGAR_CARGA, '') <> '' AND C.ZEZEZI_ORIGEN <> 0", "HAY_LUG_CARGA_Y_FRONTERA") + ",",
        hay("C.ZEZEZI_ORIGEN <> 0 AND C.DESTINO > 0", "HAY_FRONTERA_Y_DESTINO") + ",",
        hay("COALESCE(C.LUGAR_CARGA, '') <> ''", "HAY_DESDE") + ",",
        hay("C.DESTINO > 0 OR C.PAISDESTINO > 0", "HAY_HASTA") + ",",
        hay("C.ZEZEZI_ORIGEN <> 0 OR C.ZEZEZI_DESTINO <> 0", "HAY_CRUCE") + ",",
        hay("C.ZEZEZI_ORIGEN <> 0 AND C.ZEZEZI_DESTINO <> 0", "HAY_CRUCE_Y_DESTINO") + ","};
    // clang-format on
    l << parte("CONS", "C.CONSIGNATARIO", true, true) << parte("NOT", "C.NOTIFICAR", true, true)
      << parte("DEST", "C.DESTINATARIO", true, true);
    QString s = sin_coma_final(l);
    return s + "\r\n" +
           QStringList{"FROM TR600004 C, TR600001 CLI, iclientes ICLI, TR600110 EMP, TR600003 LIN",
                       "WHERE C.REMITENTE = CLI.CODIGO AND C.EMPRESA = EMP.CODIGO",
                       "AND C.CODIGO = [CODIGO] AND C.CODIGO = LIN.NUMERO", "AND ICLI.CODIGO = CLI.CODIGO",
                       "ORDER BY LIN.LINEA"}
               .join("\r\n");
}

// One row per CRT and currency of its allocated lines: the amounts (FOB,
// freight, insurance) are summed within one currency only, the packages and
// gross weight over the whole CRT (every row of a CRT carries them). The rows
// of one CRT follow each other; together they take one place on the sheets.
QString consulta_mic_crt()
{
    QStringList l{
        "SELECT C.CODIGO AS CODIGOC, C.NUMERO AS NUM_CONOC, O.ORDEN AS ORDENMIC,",
        // The CRT's office of destination; the manifest's where the CRT names none.
        "COALESCE(NULLIF(C.ZEZEZI_DESTINO, 0), M.ZEZEZI_DESTINO) AS ADU_DESTINO,",
        "NULLIF(C.ORIGEN_MERCADERIA, 0) AS ORIGEN, C.FACTURA AS FACT_COM,",
        "ICL.NOMBRE AS REM_NOMBRE, ICL.DIRECCION AS REM_DIRECCION, NULLIF(ICL.PAIS, 0) AS REM_PAIS,",
        "CL.CIUNOM AS REM_CIUDAD,", "CH.NOMBRE AS CHO_NOM, CH.NRO_DOC AS CHO_DOC,",
        "M.RUTA1 AS RUTA1, M.RUTA2 AS RUTA2, M.RUTA3 AS RUTA3, " + ruta + ",",
        "M.FECHA_EMISION AS FECHA, M.FECHA_CRUCE AS FECHA_CRUCE,",
        "M.LUGAR_OP_DESTINO AS LUG_OP_DESTINO, M.ZEZEZI_DESTINO AS ADU_DESTINO_MIC, M.NUMERO AS NUMERO,",
        "NULLIF(M.PAIS_DESTINO, 0) AS PAIS_DESTINO,",
        "ADEMP.NRO_DOC_EXT AS PORT_ROL, ADEMP.NRO_PERMISO AS PORT_PERMISO, ADEMP.NRO_SEGURO AS PORT_SEGURO,",
        "ADEMP.VENCIMIENTO_SEGURO AS PORT_SEG_VENCIMIENTO,",
        "EMP.NOMBRE AS PORT_NOMBRE, EMP.DIRECCION AS PORT_DIRECCION, EMP.CIUDAD AS PORT_CIUDAD,",
        "NULLIF(EMP.PAIS, 0) AS PORT_PAIS,",
        "A.MONEDA AS SIGNO_MONEDA, A.MONEDA AS COD_MONEDA, A.MONEDA AS COD_DGI_MONEDA,",
        "A.FOB AS FOB, A.FLETE AS FLETE, A.SEGURO AS SEGURO, T.CANT_BULTO AS CANT_BULTO, T.PESO_BRUTO AS PESO_BRUTO,",
        hay_factura + ","};
    l << parte("DEST", "C.DESTINATARIO", true, true) << parte("CONS", "C.CONSIGNATARIO", false, true);
    return sin_coma_final(l) + "\r\n" +
           QStringList{
               "FROM TR600008 O, TR600004 C, TR600001 CL, iclientes ICL, TR600007 M, TR600028 CH, TR600110 EMP,",
               "TR600010 ADEMP,",
               "(SELECT A.COD_CRT, LC.MONEDA AS MONEDA, SUM(A.VALOR) AS FOB, SUM(A.MONTO_FLETE) AS FLETE,",
               "SUM(A.MONTO_SEGURO) AS SEGURO",
               "FROM TR600009 A, TR600003 LC",
               "WHERE A.CODIGO=[CODIGO] AND A.COD_CRT=LC.NUMERO AND A.LINEA=LC.LINEA",
               "GROUP BY A.COD_CRT, LC.MONEDA) A,",
               "(SELECT A.COD_CRT, SUM(A.BULTOS) AS CANT_BULTO, SUM(A.PESOBRUTO) AS PESO_BRUTO",
               "FROM TR600009 A, TR600003 LC",
               "WHERE A.CODIGO=[CODIGO] AND A.COD_CRT=LC.NUMERO AND A.LINEA=LC.LINEA",
               "GROUP BY A.COD_CRT) T",
               "WHERE O.CODIGO=[CODIGO] AND O.COD_CRT=C.CODIGO AND A.COD_CRT = C.CODIGO AND T.COD_CRT = C.CODIGO",
               "AND ICL.CODIGO = CL.CODIGO AND CL.CODIGO = C.REMITENTE",
               "AND M.CODIGO = O.CODIGO AND M.CHOFER = CH.CODIGO",
               "AND (O.OPERACION IS NULL OR O.OPERACION <> 'B')",
               "AND M.EMPRESA = EMP.CODIGO AND EMP.CODIGO = ADEMP.CODIGO",
               "ORDER BY O.ORDEN, C.CODIGO, A.MONEDA"}
               .join("\r\n");
}

}  // namespace

QString Tdatos::consulta_impresion(int tipo)
{
    switch (tipo) {
    case 1:
        return consulta_mic();
    case 2:
        return consulta_crt();
    case 3:
    case 4:
        return consulta_mic_crt();
    default:
        return {};
    }
}
