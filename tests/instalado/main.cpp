#include <gtest/gtest.h>
#include <unistd.h>
#include <QCoreApplication>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "instalado/instalado.h"

// Without DOVEZIRUV_INSTALADO_FASE this is the test: it prepares the user
// folder and starts itself in each phase. With it, the process is the
// program: it runs only that phase's test, which builds the program's own
// application object as main() does.
int main(int argc, char **argv)
{
    // Run alone, without the test command's PostgreSQL cluster: again under
    // scripts/con_postgres.sh, which starts a throwaway one for the run (or,
    // without a PostgreSQL server installed, runs it as it is).
    if (qEnvironmentVariableIsEmpty(kFaseInstalado) && qEnvironmentVariableIsEmpty("DOVEZIRUV_PG_PORT") &&
        qEnvironmentVariableIsEmpty("DOVEZIRUV_INSTALADO_CLUSTER")) {
        qputenv("DOVEZIRUV_INSTALADO_CLUSTER", "1");
        std::vector<std::string> args{"bash", DOVEZIRUV_SOURCE_DIR "/scripts/con_postgres.sh",
                                      std::filesystem::read_symlink("/proc/self/exe").string()};
        for (int i = 1; i < argc; ++i)
            args.emplace_back(argv[i]);
        std::vector<char *> c;
        for (std::string &a : args)
            c.push_back(a.data());
        c.push_back(nullptr);
        execvp("bash", c.data());
        std::perror("bash");  // not replaced: the run goes on without PostgreSQL
    }
    ::testing::InitGoogleTest(&argc, argv);
    const QString fase = qEnvironmentVariable(kFaseInstalado);
    if (!fase.isEmpty()) {
        ::testing::GTEST_FLAG(filter) = ("Programa." + fase).toStdString();
        return RUN_ALL_TESTS();
    }
    std::string filtro = ::testing::GTEST_FLAG(filter);
    filtro += filtro.find('-') == std::string::npos ? "-Programa.*" : ":Programa.*";
    ::testing::GTEST_FLAG(filter) = filtro;
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
