// The main window's CRT actions are registered, so their menu entries and
// tool buttons are enabled.
#include <gtest/gtest.h>

#include "app/acciones.h"

TEST(AccionesCrt, EveryCrtActionHasItsHandler)
{
    for (const char *a : {"nuevo_crt", "modificar_crt", "duplicar_crt", "eliminar_crt", "saldar_crt", "crt_imagenes"})
        EXPECT_TRUE(manejador_accion(a)) << a;
}
