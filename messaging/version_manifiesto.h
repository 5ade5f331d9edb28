#pragma once
// A manifest's stored state changed by messaging without the manifest's own
// save (an answer that only marks what stays pending, the clearing of the
// send list): its version moves on, so that a manifest window that loaded it
// before refuses its save instead of writing the old state back.
class DBConn;

void subo_version_manifiesto(DBConn *db, int codigo);
