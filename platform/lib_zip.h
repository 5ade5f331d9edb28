#pragma once
// libzip, opened the first time an archive is made (see biblioteca_c.h).
#include <zip.h>
#include <QString>

// libzip's functions that the program calls.
struct LibZip {
    decltype(&::zip_close) close = nullptr;
    decltype(&::zip_discard) discard = nullptr;
    decltype(&::zip_error_fini) error_fini = nullptr;
    decltype(&::zip_error_init) error_init = nullptr;
    decltype(&::zip_file_add) file_add = nullptr;
    decltype(&::zip_open_from_source) open_from_source = nullptr;
    decltype(&::zip_source_buffer) source_buffer = nullptr;
    decltype(&::zip_source_buffer_create) source_buffer_create = nullptr;
    decltype(&::zip_source_close) source_close = nullptr;
    decltype(&::zip_source_free) source_free = nullptr;
    decltype(&::zip_source_keep) source_keep = nullptr;
    decltype(&::zip_source_open) source_open = nullptr;
    decltype(&::zip_source_read) source_read = nullptr;
    decltype(&::zip_source_seek) source_seek = nullptr;
    decltype(&::zip_source_tell) source_tell = nullptr;
    // Why the library could not be opened, in Spanish ("No se pudo cargar la
    // biblioteca de archivos zip (libzip): ..."); empty when it was. When it
    // is not empty, no function may be called.
    QString error;

    template <class R>
    void resuelvo(R r)
    {
        r(close, "zip_close");
        r(discard, "zip_discard");
        r(error_fini, "zip_error_fini");
        r(error_init, "zip_error_init");
        r(file_add, "zip_file_add");
        r(open_from_source, "zip_open_from_source");
        r(source_buffer, "zip_source_buffer");
        r(source_buffer_create, "zip_source_buffer_create");
        r(source_close, "zip_source_close");
        r(source_free, "zip_source_free");
        r(source_keep, "zip_source_keep");
        r(source_open, "zip_source_open");
        r(source_read, "zip_source_read");
        r(source_seek, "zip_source_seek");
        r(source_tell, "zip_source_tell");
    }
};

// The functions, libzip.so.4 opened by the first call of the run (whichever
// thread makes it); it stays for the run.
const LibZip &lib_zip();

// The library is opened from the file `archivo` from the next call on (the
// tests); an empty one restores the system's libzip.so.4.
void busco_libzip_en(const QString &archivo);
