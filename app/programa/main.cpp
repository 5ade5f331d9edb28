/*
 * Hands the process arguments to ejecuto_programa and returns its exit status.
 */
#include "app/programa/aplicacion.h"

int main(int argc, char **argv) { return ejecuto_programa(argc, argv); }
