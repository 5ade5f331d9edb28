#!/usr/bin/env python3
"""Writes data/dna/42_plantillas_fabrica.sql: the factory print templates.

    python3 scripts/genero_plantillas.py > data/dna/42_plantillas_fabrica.sql

Each numbered box of the MIC/DTA, its continuation sheet and the CRT is a
frame (shape), its number and printed title (text) and a text box bound to the
box's field of the print data set. Positions are given here in millimetres
from the page margins and stored in report units (3.779 to the millimetre).
"""

U = 3.779
FUENTE = "DejaVu Sans"
A4 = (210, 297)
MARGEN = 5


class Plantilla:
    def __init__(self, codigo, nombre, juego):
        self.codigo, self.nombre, self.juego = codigo, nombre, juego
        self.objetos = []  # (fields dict, text lines)

    def _obj(self, tipo, nombre, x, y, w, h, **k):
        o = dict(TipoCampo=tipo, Nombre=nombre, CLeft=x * U, CTop=y * U, Width=w * U, Height=h * U,
                 Diagonal=0, FontCharset=1, FontColor=0, FontHeight=-11, FontName=FUENTE, FontStyle=0,
                 ParentFont=0, HAlign="", FrameWidth="", FrameColor="", Shape="", DataField="",
                 DataSetName="", DataSet="")
        lineas = k.pop("lineas", [])
        o.update(k)
        self.objetos.append((o, lineas))

    def marco(self, nombre, x, y, w, h):
        self._obj("TfrxShapeView", nombre, x, y, w, h, FrameWidth="1", FrameColor="clBlack",
                  Shape="skRectangle")

    def linea(self, nombre, x, y, w, h):
        self._obj("TfrxLineView", nombre, x, y, w, h, FrameWidth="1", FrameColor="clBlack")

    def texto(self, nombre, x, y, w, h, lineas, alto=-8, estilo=0, alinea="haLeft"):
        self._obj("TfrxMemoView", nombre, x, y, w, h, lineas=lineas, FontHeight=alto, FontStyle=estilo,
                  HAlign=alinea)

    def dato(self, nombre, x, y, w, h, campo, alto=-11, alinea="haLeft", estilo=0):
        self._obj("TfrxMemoView", nombre, x, y, w, h, lineas=["[%s. %s ]" % (self.juego, campo)],
                  FontHeight=alto, FontStyle=estilo, HAlign=alinea, DataField=campo,
                  DataSetName=self.juego, DataSet=self.juego)

    def caja(self, num, titulo, campo, x, y, w, h, alto=-11, alinea="haLeft", sufijo=""):
        """A numbered box: frame, number and title, and the bound text below the title."""
        clave = num + sufijo
        self.marco("Marco" + clave, x, y, w, h)
        self.texto("Titulo" + clave, x, y, w, 3.6, ["%s %s" % (num, titulo)], alto=-8)
        if campo:
            self.dato("Campo" + clave, x, y + 3.2, w, h - 3.2, campo, alto=alto, alinea=alinea)

    def pie(self, y):
        self.dato("Pie", 0, y, 200, 5.5, "Pie", alto=-12, alinea="haCenter", estilo=1)

    def sql(self):
        def q(s):
            return "'" + str(s).replace("'", "''") + "'"

        def n(v):
            return ("%.3f" % v).rstrip("0").rstrip(".") if isinstance(v, float) else str(v)

        out = ["-- %d %s" % (self.codigo, self.nombre),
               "INSERT INTO IMPTE001 (codigo, Nombre, Ancho, Alto, TamanoPapel, MargenIZQ, MargenDER, MargenARR, "
               "MargenABA, AnchoColumnas, TextoColumnas, GuiasH, GuiasV, Imagen) VALUES (%d, %s, %d, %d, 9, %d, %d, "
               "%d, %d, 0, '', '', '', 0) ON CONFLICT DO NOTHING;"
               % (self.codigo, q(self.nombre), A4[0], A4[1], MARGEN, MARGEN, MARGEN, MARGEN)]
        cols = ["TipoCampo", "Nombre", "CTop", "CLeft", "Height", "Width", "Diagonal", "FontCharset", "FontColor",
                "FontHeight", "FontName", "FontStyle", "ParentFont", "HAlign", "FrameWidth", "FrameColor", "Shape",
                "DataField", "DataSetName", "DataSet"]
        for i, (o, lineas) in enumerate(self.objetos):
            vals = [q(o[c]) if isinstance(o[c], str) else n(o[c]) for c in cols]
            out.append("INSERT INTO IMPTE002 (IDPlantilla, Orden, %s) VALUES (%d, %d, %s) ON CONFLICT DO NOTHING;"
                       % (", ".join(cols), self.codigo, i, ", ".join(vals)))
            for k, l in enumerate(lineas):
                assert len(l) <= 250, l
                out.append("INSERT INTO IMPTE003 (IDPlantilla, Orden, Ordinal, Texto) VALUES (%d, %d, %d, %s) "
                           "ON CONFLICT DO NOTHING;" % (self.codigo, i, k, q(l.replace(" ", "~"))))
        return "\n".join(out)


def crt():
    t = Plantilla(2, "CRT", "XMLCabezalCRT")
    t.caja("1", "Nombre y domicilio del remitente", "CAMPO1-0", 0, 0, 100, 30)
    t.marco("MarcoTitulo", 100, 0, 100, 20)
    t.texto("Titulo", 100, 0.5, 100, 8, ["CARTA DE PORTE INTERNACIONAL POR CARRETERA",
                                         "CONHECIMENTO DE TRANSPORTE INTERNACIONAL POR RODOVIA"],
            alto=-10, estilo=1, alinea="haCenter")
    t.texto("Convenio", 100, 8.5, 100, 11.5, [
        "El transporte realizado bajo esta Carta de Porte Internacional está sujeto a las disposiciones del "
        "Convenio sobre el Contrato de Transporte y la Responsabilidad Civil del Porteador en el Transporte "
        "Terrestre Internacional de Mercancías,",
        "las cuales anulan toda estipulación que se aparte de ellas en perjuicio del remitente o del "
        "consignatario."], alto=-7, alinea="haBlock")
    t.caja("2", "Número", "CAMPO2-0", 100, 20, 100, 10, alto=-13, alinea="haCenter")
    t.caja("4", "Nombre y domicilio del destinatario", "CAMPO4-0", 0, 30, 100, 24)
    t.caja("3", "Nombre y domicilio del porteador", "CAMPO3-0", 100, 30, 100, 24)
    t.caja("6", "Nombre y domicilio del consignatario", "CAMPO6-0", 0, 54, 100, 24)
    t.caja("5", "Lugar y país de emisión", "CAMPO5-0", 100, 54, 100, 12)
    t.caja("7", "Lugar, país y fecha en que el porteador se hace cargo de las mercancías", "CAMPO7-0",
           100, 66, 100, 12)
    t.caja("9", "Notificar a", "CAMPO9-0", 0, 78, 100, 24)
    t.caja("8", "Lugar, país y plazo de entrega", "CAMPO8-0", 100, 78, 100, 12)
    t.caja("10", "Porteadores sucesivos", "CAMPO10-0", 100, 90, 100, 12)
    t.caja("11", "Cantidad y clase de bultos, marcas y números, tipo de mercancías, contenedores y accesorios",
           "CAMPO11-0", 0, 102, 140, 60, alinea="haBlock")
    t.caja("12", "Peso bruto en kg. / Peso neto", "CAMPO12-0", 140, 102, 60, 20)
    t.caja("13", "Volumen en m³", "CAMPO13-0", 140, 122, 60, 14)
    t.caja("14", "Valor / Moneda", "CAMPO14-0", 140, 136, 60, 26)
    gastos(t)
    t.caja("16", "Declaración del valor de las mercancías", "CAMPO16-0", 110, 162, 90, 14)
    t.caja("17", "Documentos anexos", "CAMPO17-0", 110, 176, 90, 28)
    t.caja("19", "Monto del flete externo", "CAMPO19-0", 0, 204, 55, 18)
    t.caja("20", "Monto de reembolso contra entrega", "CAMPO20-0", 55, 204, 55, 18)
    t.caja("18", "Instrucciones sobre formalidades de aduana", "CAMPO18-0", 110, 204, 90, 18)
    t.caja("21", "Nombre y firma del remitente o su representante", "CAMPO21-0", 0, 222, 110, 30)
    t.texto("Fecha21", 1, 246.5, 40, 4, ["Fecha"], alto=-8)
    t.caja("22", "Declaraciones y observaciones", "CAMPO22-0", 110, 222, 90, 30)
    t.caja("23", "Nombre, firma y sello del porteador o su representante", "CAMPO23-0", 0, 252, 100, 29)
    t.texto("Recibo23", 1, 267, 98, 8, [
        "Las mercancías consignadas en esta Carta de Porte fueron recibidas por el porteador aparentemente en "
        "buen estado, bajo las condiciones generales que figuran al dorso."], alto=-7, alinea="haBlock")
    t.texto("Fecha23", 1, 276, 40, 4, ["Fecha"], alto=-8)
    t.caja("24", "Nombre y firma del destinatario o su representante", "CAMPO24-0", 100, 252, 100, 29)
    t.texto("Fecha24", 101, 276, 40, 4, ["Fecha"], alto=-8)
    t.pie(281.5)
    return t


def gastos(t):
    """Box 15: the costs to pay, a table of amounts and currencies for the sender and the receiver."""
    x, y, w, h = 0, 162, 110, 42
    t.marco("Marco15", x, y, w, h)
    t.texto("Titulo15", x, y, w, 3.6, ["15 Gastos a pagar"], alto=-8)
    cols = [(0, 38, ""), (38, 20, "Monto remitente"), (58, 16, "Moneda"), (74, 20, "Monto destinatario"),
            (94, 16, "Moneda")]
    for i, (cx, cw, tit) in enumerate(cols[1:]):
        t.texto("Columna15-%d" % i, cx, y + 3.6, cw, 4, [tit], alto=-7, alinea="haCenter")
    filas = [("CAMPO15-1", 2), ("Cruce", 6), ("CAMPO15-10", 11), ("Total", 15)]
    t.dato("Campo15-0", 1, y + 7.6, w - 2, 4.8, "CAMPO15-0", alto=-10)
    top = y + 12.5
    alto_fila = (y + h - top) / len(filas)
    t.linea("Linea15-h", x, top, w, 0)
    for k, (desc, primero) in enumerate(filas):
        fy = top + k * alto_fila
        if k:
            t.linea("Linea15-h%d" % k, x, fy, w, 0)
        if desc.startswith("CAMPO"):
            t.dato("Campo" + desc[5:], cols[0][0], fy, cols[0][1], alto_fila, desc, alto=-10)
        else:
            t.texto("Fila15-%d" % k, cols[0][0], fy + 0.8, cols[0][1], alto_fila, [desc], alto=-9, estilo=1)
        for j, (cx, cw, _) in enumerate(cols[1:]):
            campo = "CAMPO15-%d" % (primero + j)
            t.dato("Campo" + campo[5:], cx, fy, cw, alto_fila, campo, alto=-10, alinea="haRight" if j % 2 == 0
                   else "haCenter")
    for i, (cx, _, _) in enumerate(cols[1:]):
        t.linea("Linea15-v%d" % i, cx, y + 3.6, 0, h - 3.6)


def mic():
    t = Plantilla(1, "MIC", "XMLCabezalMIC")
    t.texto("Titulo", 0, 0, 200, 12, [
        "MANIFIESTO INTERNACIONAL DE CARGA POR CARRETERA / DECLARACIÓN DE TRÁNSITO ADUANERO",
        "MANIFESTO INTERNACIONAL DE CARGA RODOVIÁRIA / DECLARAÇÃO DE TRÂNSITO ADUANEIRO"],
        alto=-11, estilo=1, alinea="haCenter")
    t.caja("1", "Nombre y domicilio del porteador", "CAMPO1-0", 0, 12, 100, 28)
    transito(t, 100, 12, 30, 14)
    t.caja("4", "Nº", "CAMPO4-0", 130, 12, 45, 14, alto=-13, alinea="haCenter")
    t.caja("5", "Hoja", "CAMPO5-0", 175, 12, 25, 14, alto=-13, alinea="haCenter")
    t.caja("6", "Fecha de emisión", "CAMPO6-0", 100, 26, 30, 14)
    t.caja("7", "Aduana, ciudad y país de partida", "CAMPO7-0", 130, 26, 70, 14)
    t.caja("2", "Rol de contribuyente", "CAMPO2-0", 0, 40, 100, 14)
    t.caja("8", "Ciudad y país de destino final", "CAMPO8-0", 100, 40, 100, 14)
    t.caja("9", "CAMIÓN ORIGINAL: nombre y domicilio del propietario", "CAMPO9-0", 0, 54, 100, 22)
    t.caja("16", "CAMIÓN SUSTITUTO: nombre y domicilio del propietario", "CAMPO16-0", 100, 54, 100, 22)
    t.caja("10", "Rol de contribuyente", "CAMPO10-0", 0, 76, 50, 10)
    t.caja("11", "Placa de camión", "CAMPO11-0", 50, 76, 50, 10)
    t.caja("17", "Rol de contribuyente", "CAMPO17-0", 100, 76, 50, 10)
    t.caja("18", "Placa de camión", "CAMPO18-0", 150, 76, 50, 10)
    t.caja("12", "Marca y número", "CAMPO12-0", 0, 86, 50, 10)
    t.caja("13", "Capacidad de arrastre (t)", "CAMPO13-0", 50, 86, 50, 10)
    t.caja("19", "Marca y número", "CAMPO19-0", 100, 86, 50, 10)
    t.caja("20", "Capacidad de arrastre (t)", "CAMPO20-0", 150, 86, 50, 10)
    t.caja("14", "Año", "CAMPO14-0", 0, 96, 25, 12)
    t.caja("15", "Semirremolque / remolque: placa y marca", "", 25, 96, 75, 12)
    for k in range(3):
        t.dato("Campo15-%d" % k, 25 + k * 25, 99.2, 25, 8.8, "CAMPO15-%d" % k)
    t.caja("21", "Año", "CAMPO21-0", 100, 96, 25, 12)
    t.caja("22", "Semirremolque / remolque: placa", "CAMPO22-0", 125, 96, 75, 12)
    bloque_crt(t, 108, "", 1)
    t.caja("39", "Firma y sello del porteador", "", 0, 236, 100, 45)
    t.texto("Declaracion39", 1, 240, 98, 22, [
        "Declaramos que las informaciones presentadas en este documento son expresión de verdad, que los datos "
        "referentes a las mercaderías fueron transcriptos exactamente conforme a la declaración del remitente,",
        "las cuales son de su exclusiva responsabilidad, y que esta operación obedece a lo dispuesto en el "
        "Convenio sobre Transporte Internacional Terrestre."],
        alto=-8, alinea="haBlock")
    t.dato("Campo39", 1, 262, 98, 18, "CAMPO39-0")
    t.caja("40", "Nº DTA, ruta y plazo de transporte", "CAMPO40-0", 100, 236, 100, 22)
    t.caja("41", "Firma y sello de la aduana de partida", "", 100, 258, 100, 23)
    t.pie(281.5)
    return t


def transito(t, x, y, w, h):
    """Box 3: customs transit, ticked yes or no."""
    t.marco("Marco3", x, y, w, h)
    t.texto("Titulo3", x, y, w, 3.6, ["3 Tránsito aduanero"], alto=-8)
    for k, (rotulo, campo) in enumerate([("Sí", "CAMPO3-0"), ("No", "CAMPO3-2")]):
        cx = x + k * w / 2
        t.texto("Rotulo" + campo[5:], cx + 1, y + 5, 7, 5, [rotulo], alto=-10)
        t.marco("Cuadro" + campo[5:], cx + 7, y + 5, 6, 6)
        t.dato("Campo" + campo[5:], cx + 7, y + 5, 6, 6, campo, alto=-12, alinea="haCenter")


def bloque_crt(t, y, b, tipo):
    """The boxes of one CRT carried by the manifest (23 to 38); `b` is "B" for a sheet's second CRT."""
    c = lambda n: "CAMPO%s-0%s" % (n, b)
    alto38 = 50 if tipo == 1 else 38
    alto_partes = 20 if tipo == 1 else 18
    t.caja("23", "Nº del conocimiento", c(23), 0, y, 50, 14, sufijo=b)
    t.caja("24", "Aduana de destino", c(24), 50, y, 50, 14, sufijo=b)
    t.caja("25", "Moneda", c(25), 100, y, 25, 14, sufijo=b)
    t.caja("26", "Origen de las mercaderías", c(26), 125, y, 75, 14, sufijo=b)
    y += 14
    t.caja("27", "Valor FOT", c(27), 0, y, 50, 12, sufijo=b)
    t.caja("28", "Flete en U$S", c(28), 50, y, 50, 12, sufijo=b)
    t.caja("29", "Seguro en U$S", c(29), 100, y, 50, 12, sufijo=b)
    t.caja("30", "Tipo de bultos", "", 150, y, 50, 12, sufijo=b)
    # The package kind once: its code, and its name beside it.
    t.dato("Campo30-1" + b, 150, y + 3.2, 16, 8.8, "CAMPO30-1" + b)
    t.dato("Campo30-2" + b, 166, y + 3.2, 34, 8.8, "CAMPO30-2" + b)
    y += 12
    t.caja("31", "Cantidad de bultos", c(31), 0, y, 50, 12, sufijo=b)
    t.caja("32", "Peso bruto (kg)", c(32), 50, y, 50, 12, sufijo=b)
    t.caja("37", "Número de precintos", c(37), 100, y, 100, 12, sufijo=b)
    y += 12
    t.caja("33", "Remitente", c(33), 0, y, 100, alto_partes, sufijo=b)
    t.caja("34", "Destinatario", c(34), 100, y, 100, alto_partes, sufijo=b)
    y += alto_partes
    t.caja("35", "Consignatario", c(35), 0, y, 100, alto_partes, sufijo=b)
    t.caja("36", "Documentos anexos", c(36), 100, y, 100, alto_partes, sufijo=b)
    y += alto_partes
    t.caja("38", "Marcas y números de los bultos, descripción de las mercaderías", c(38), 0, y, 200, alto38,
           sufijo=b)
    return y + alto38


def continuacion():
    t = Plantilla(3, "CONTINUACION", "XMLMicCrt")
    t.texto("Titulo", 0, 0, 200, 12, [
        "MANIFIESTO INTERNACIONAL DE CARGA POR CARRETERA / DECLARACIÓN DE TRÁNSITO ADUANERO",
        "HOJA DE CONTINUACIÓN / FOLHA DE CONTINUAÇÃO"], alto=-11, estilo=1, alinea="haCenter")
    t.caja("4", "Nº", "CAMPO4-0", 0, 12, 80, 12, alto=-13, alinea="haCenter")
    t.caja("5", "Hoja", "CAMPO5-0", 80, 12, 40, 12, alto=-13, alinea="haCenter")
    t.caja("6", "Fecha de emisión", "CAMPO6-0", 120, 12, 80, 12)
    y = bloque_crt(t, 24, "", 3)
    y = bloque_crt(t, y, "B", 3)
    totales = [("42", "Suma de la hoja: cantidad de bultos"), ("43", "Suma de la hoja: peso bruto (kg)"),
               ("44", "Transporte: cantidad de bultos"), ("45", "Transporte: peso bruto (kg)"),
               ("46", "Total acumulado: cantidad de bultos"), ("47", "Total acumulado: peso bruto (kg)")]
    for k, (num, titulo) in enumerate(totales):
        t.caja(num, titulo, "CAMPO%s-0B" % num, (k % 2) * 100, y + (k // 2) * 10.5, 100, 10.5, alinea="haRight")
    t.pie(281.5)
    return t


def dorso(codigo, nombre):
    # The back sides hold no objects: the reverse texts of the forms are left
    # to each carrier's own template.
    return Plantilla(codigo, nombre, "")


def main():
    print("-- Factory print templates (reference database): 1 MIC, 2 CRT, 3 continuation sheet and the")
    print("-- three back sides, which hold no objects. Written by scripts/genero_plantillas.py; blanks")
    print("-- of the text lines are stored as \"~\". Every statement can run again without changing anything.")
    for t in [mic(), crt(), continuacion(), dorso(5, "DORSO MIC"), dorso(6, "DORSO CRT"), dorso(7, "DORSO CONT")]:
        print(t.sql())


if __name__ == "__main__":
    main()
