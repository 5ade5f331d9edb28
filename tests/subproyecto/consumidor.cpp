/*
 * An empty program that builds only if both headers compile.
 */
#include "core/dbconn.h"
#include "platform/lib_zip.h"

int main() { return 0; }
