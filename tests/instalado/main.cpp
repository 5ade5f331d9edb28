#include <gtest/gtest.h>
#include <QCoreApplication>

#include "instalado/instalado.h"

// Without DOVEZIRUV_INSTALADO_FASE this is the test: it prepares the user
// folder and starts itself in each phase. With it, the process is the
// program: it runs only that phase's test, which builds the program's own
// application object as main() does.
int main(int argc, char **argv)
{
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
