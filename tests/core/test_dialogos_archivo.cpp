// The desktop file dialogs and the program's database files: a dialog never
// opens in their folder, and one browsing it leaves the database library's
// locks on them in place, so another process that opens and closes the
// database never takes it for unused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/dbconn.h"
#include "core/dialogos_archivo.h"
#include "core/mensajes.h"
#include "platform/almacen_certificados.h"
#include "platform/archivos_protegidos.h"
#include "platform/curl_cliente.h"
#include "platform/xml_doc.h"
#include "support/dialogos_grabados.h"
#include "support/odbc_entorno.h"

namespace {

// Whether another process could take the write lock that a database's last
// user takes before it checkpoints and removes the write-ahead log (the
// byte range of the readers' shared lock).
bool otro_proceso_toma_escritura(const QString &ruta)
{
    const QByteArray archivo = QFile::encodeName(ruta);
    const pid_t hijo = fork();
    if (hijo == 0) {
        const int fd = ::open(archivo.constData(), O_RDWR);
        struct flock l {};
        l.l_type = F_WRLCK;
        l.l_whence = SEEK_SET;
        l.l_start = 0x40000002;
        l.l_len = 510;
        const bool libre = fd >= 0 && fcntl(fd, F_GETLK, &l) == 0 && l.l_type == F_UNLCK;
        _exit(libre ? 0 : 1);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

// Another program opens the database, reads and closes it (a backup, a look
// with a command-line client); its output, or the error.
QString otro_programa(const QString &ruta, const QString &sql)
{
    QProcess p;
    p.start("python3", {"-c",
                        "import sqlite3, sys\n"
                        "c = sqlite3.connect(sys.argv[1])\n"
                        "print(c.execute(sys.argv[2]).fetchall()[0][0])\n"
                        "c.close()\n",
                        ruta, sql});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return "error: " + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// Opens one desktop dialog (and goes to the folder `voy_a`, when given) and,
// once it has listed its folder with every entry's icon and kind, cancels it;
// the folder it opened at.
QString abro_y_cancelo(const std::function<QString()> &dialogo, const QString &voy_a = {})
{
    QString mostrada;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        espera.stop();
        mostrada = d->directory().absolutePath();
        if (!voy_a.isEmpty())
            d->setDirectory(voy_a);
        auto *modelo = d->findChild<QFileSystemModel *>();
        const QModelIndex raiz = modelo->index(d->directory().absolutePath());
        (void)QTest::qWaitFor([&] { return modelo->rowCount(raiz) > 0; }, 3000);
        for (int i = 0; i < modelo->rowCount(raiz); ++i) {
            modelo->data(modelo->index(i, 0, raiz), Qt::DecorationRole);
            modelo->type(modelo->index(i, 0, raiz));
        }
        QTest::qWait(400);
        for (int i = 0; i < modelo->rowCount(raiz); ++i)
            modelo->type(modelo->index(i, 0, raiz));
        d->reject();
    });
    espera.start();
    dialogo();
    return mostrada;
}

// Opens one desktop dialog, types `nombre` and presses its OK; whether the
// dialog stayed open (the name refused), and what it gave.
QPair<bool, QString> elijo_por_nombre(const std::function<QString()> &dialogo, const QString &nombre)
{
    bool sigue_abierto = false;
    QTimer espera;
    espera.setInterval(20);
    QObject::connect(&espera, &QTimer::timeout, [&] {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!d)
            return;
        espera.stop();
        // The name typed, as a user who knows it would.
        auto *campo = d->findChild<QLineEdit *>("fileNameEdit");
        ASSERT_TRUE(campo);
        campo->setText(nombre);
        static_cast<QDialog *>(d)->accept();  // as its OK button does
        sigue_abierto = d->isVisible();
        if (sigue_abierto)
            d->reject();
    });
    espera.start();
    const QString elegido = dialogo();
    return {sigue_abierto, elegido};
}

class DialogosArchivo : public ::testing::Test {
protected:
    void SetUp() override
    {
        preparo_odbc_pruebas();
        ASSERT_TRUE(bases.isValid());
        ruta = bases.filePath("mic.db");
        antes = QDir::currentPath();
        // As the run command starts the program: in the databases' folder.
        QDir::setCurrent(bases.path());
        db = conecto();
        db->exec("create table clientes (nombre varchar(40))");
        db->exec("insert into clientes values ('PRIMERO')");
    }
    void TearDown() override
    {
        db.reset();
        QDir::setCurrent(antes);
    }
    std::unique_ptr<DBConn> conecto() const
    {
        auto c = std::make_unique<DBConn>();
        TDBParameters p;
        p.Path = ruta;
        p.Alias = "MIC";
        if (!c->Connect(p))
            ADD_FAILURE() << c->lastError().toStdString();
        return c;
    }

    QTemporaryDir bases{QDir::tempPath() + "/carvant-bases-XXXXXX"};
    QString ruta, antes;
    std::unique_ptr<DBConn> db;
};

}  // namespace

TEST_F(DialogosArchivo, NoDialogOpensInTheDatabasesFolder)
{
    QTemporaryDir otra;
    protejo_carpeta_de_dialogos(ruta);
    const struct {
        QString dir;
        bool en_otra;  // opens at the folder given
    } casos[] = {
        {QString(), false},
        {".", false},
        {bases.path(), false},
        {ruta, false},
        {bases.filePath("listado.pdf"), false},
        {otra.path(), true},
        {otra.filePath("listado.pdf"), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dir.toStdString());
        const QString carpeta = carpeta_dialogo(c.dir);
        EXPECT_FALSE(carpeta.startsWith(bases.path()));
        if (c.en_otra) {
            EXPECT_EQ(carpeta, c.dir);
        }
        // A file named in the databases' folder keeps its name elsewhere.
        if (c.dir.endsWith(".pdf")) {
            EXPECT_TRUE(carpeta.endsWith("/listado.pdf"));
        }
    }
}

TEST_F(DialogosArchivo, ADialogOverTheDatabasesFolderLeavesTheirLocksAndLaterSavesAreKept)
{
    ASSERT_FALSE(otro_proceso_toma_escritura(ruta)) << "the open connection holds the database";
    TDialogosEscritorio escritorio;
    // Each dialog shown over the databases' folder, as a user who goes there
    // would see it, and at its default start.
    const std::vector<std::function<QString()>> dialogos_escritorio{
        [&] { return escritorio.archivo_abrir("Importar certificado", QString(), "Todos (*)"); },
        [&] { return escritorio.archivo_abrir("Importar MIC desde PDF", bases.path(), "Todos (*)"); },
        [&] { return escritorio.archivo_guardar("Exportar", bases.path(), "Todos (*)"); },
        [&] { return escritorio.directorio("Seleccione Directorio PDF", bases.path()); },
    };
    for (size_t i = 0; i < dialogos_escritorio.size(); ++i) {
        SCOPED_TRACE(i);
        const QString mostrada = abro_y_cancelo(dialogos_escritorio[i]);
        EXPECT_FALSE(mostrada.isEmpty());
        EXPECT_NE(QDir(mostrada).canonicalPath(), QDir(bases.path()).canonicalPath());
        EXPECT_FALSE(otro_proceso_toma_escritura(ruta));
    }
    // A user who goes to the folder itself: its files are listed, none read.
    abro_y_cancelo([&] { return escritorio.archivo_abrir("Importar", QString(), "Todos (*)"); }, bases.path());
    EXPECT_FALSE(otro_proceso_toma_escritura(ruta));

    EXPECT_EQ(otro_programa(ruta, "select count(*) from clientes"), "1");
    db->exec("insert into clientes values ('DESPUES')");
    EXPECT_EQ(otro_programa(ruta, "select count(*) from clientes"), "2");
    db.reset();  // the program ends
    EXPECT_EQ(otro_programa(ruta, "select count(*) from clientes where nombre = 'DESPUES'"), "1");
}

TEST_F(DialogosArchivo, TheDatabaseFilesPickedByNameAreRefusedBeforeAnythingOpensThem)
{
    // Write-ahead logging keeps the log and the shared memory beside the database.
    db->exec("insert into clientes values ('SEGUNDO')");
    ASSERT_TRUE(QFile::exists(ruta + "-wal"));
    ASSERT_TRUE(QFile::exists(ruta + "-shm"));
    protejo_archivo(ruta);
    struct Limpio {
        ~Limpio() { olvido_archivos_protegidos(); }
    } limpio;
    QTemporaryDir otra;
    ASSERT_TRUE(QFile::link(bases.path(), otra.filePath("enlace")));
    // Another name of the same file.
    ASSERT_EQ(::link(QFile::encodeName(ruta).constData(), QFile::encodeName(otra.filePath("copia.xml")).constData()),
              0);
    QFile libre(otra.filePath("libre.xml"));
    ASSERT_TRUE(libre.open(QIODevice::WriteOnly));
    libre.write("<a/>");
    libre.close();

    DialogosGrabados grabados;
    TDialogosEscritorio escritorio;
    XmlDoc xml;
    xml.cargo_texto("<a/>");
    struct Lector {
        const char *nombre;
        // Whether it refused the file.
        std::function<bool(const QString &)> rechaza;
        QString libre;  // a file it takes
    };
    const QList<Lector> lectores = {
        {"open dialog",
         [&](const QString &f) {
             return elijo_por_nombre([&] { return escritorio.archivo_abrir("Importar", otra.path(), "Todos (*)"); }, f)
                 .first;
         },
         libre.fileName()},
        {"save dialog",
         [&](const QString &f) {
             return elijo_por_nombre([&] { return escritorio.archivo_guardar("Exportar", otra.path(), "Todos (*)"); },
                                     f)
                 .first;
         },
         otra.filePath("nuevo.xml")},
        {"xml read", [](const QString &f) { return !XmlDoc().cargo_archivo(f); }, libre.fileName()},
        {"xml write", [&](const QString &f) { return !xml.guardo_archivo(f); }, otra.filePath("nuevo.xml")},
        {"certificate import",
         [&](const QString &f) {
             QString error;
             importo_pkcs12(f, "clave", otra.filePath("almacen"), &error);
             return error.contains("base de datos del programa");
         },
         libre.fileName()},
        {"trusted certificates of a request",
         [](const QString &f) {
             PedidoHttp p;
             p.url = "https://127.0.0.1:9/";
             p.archivo_ca = f;
             return http_ejecuto(p).error_es.contains("base de datos del programa");
         },
         libre.fileName()},
        {"trusted certificates of the mail server",
         [](const QString &f) {
             return pruebo_smtp("127.0.0.1", 9, {}, {}, ModoSmtp::TlsImplicito, 1000, f)
                 .error.contains("base de datos del programa");
         },
         libre.fileName()},
    };
    const QStringList protegidos = {ruta,
                                    ruta + "-wal",
                                    ruta + "-shm",
                                    otra.filePath("enlace/mic.db-wal"),
                                    bases.path() + "/./mic.db-shm",
                                    otra.filePath("copia.xml")};
    for (const Lector &l : lectores) {
        SCOPED_TRACE(l.nombre);
        for (const QString &f : protegidos) {
            SCOPED_TRACE(f.toStdString());
            grabados.mensajes.clear();
            EXPECT_TRUE(l.rechaza(f));
            EXPECT_FALSE(otro_proceso_toma_escritura(ruta));
        }
        EXPECT_FALSE(l.rechaza(l.libre));
    }
    // What the dialogs say, and what a reader says.
    EXPECT_EQ(rechazo_archivo_protegido(ruta + "-wal"),
              QString::fromUtf8("El archivo %1-wal pertenece a una base de datos del programa: no se puede abrir ni "
                                "reemplazar.")
                  .arg(ruta));
    XmlDoc leido;
    EXPECT_FALSE(leido.cargo_archivo(ruta));
    EXPECT_EQ(leido.error(), rechazo_archivo_protegido(ruta));

    // Nothing was lost: a save made now is there when the program ends.
    EXPECT_EQ(otro_programa(ruta, "select count(*) from clientes"), "2");
    db->exec("insert into clientes values ('DESPUES')");
    db.reset();
    EXPECT_EQ(otro_programa(ruta, "select count(*) from clientes where nombre = 'DESPUES'"), "1");
}
