/* The C interface of libvisits, the gatehouse visitor register, for hosts
 * written in any language. Call order: load the library, DBSync (again
 * whenever a new connection is handed over), EX_F_Visita and EX_F_Evacuacao
 * any number of times, LibExit once, unload. Every call comes from the host's GUI thread.
 *
 * A non-zero result means the call failed; visits_last_error() then gives
 * the raw message until the next call. No C++ exception crosses this
 * boundary. Loading the library never ends the host: where there is no
 * display (and the host made no QApplication), DBSync, EX_F_Visita and
 * EX_F_Evacuacao return non-zero with the reason. */
#ifndef VISITS_VISITS_H
#define VISITS_VISITS_H

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define VISITS_API __declspec(dllexport)
#else
#define VISITS_API __attribute__((visibility("default")))
#endif

typedef enum visits_db_engine { VISITS_DB_SQLITE = 1, VISITS_DB_POSTGRESQL = 2 } visits_db_engine;

typedef struct visits_db_handle {
    visits_db_engine engine;
    void *connection; /* sqlite3* or PGconn*; the module never closes it */
} visits_db_handle;

/* Opens the visit list: modal != 0 checks the clocks and waits until the
 * window closes; modal == 0 shows it and returns at once. */
VISITS_API int EX_F_Visita(void *reserved, int modal);

/* Opens the evacuation roll call: everyone on site, marked safe one by one,
 * printed at once, stored when it is closed (on the server, or on this
 * workstation until the server answers). Returns when the roll call is
 * closed; while one is open, a second call brings it to the front. The
 * argument is not used. */
VISITS_API int EX_F_Evacuacao(void *application);

/* Hands over the host's open connection. Before the call the host writes its
 * connection parameters as rows of korve.korve_session in that same session. */
VISITS_API int DBSync(void *reserved1, const visits_db_handle *handle, void *reserved3);

/* Destroys the module's shared objects; call it before unloading. */
VISITS_API void LibExit(void);

/* The raw message of the last failed call; "" when it succeeded. */
VISITS_API const char *visits_last_error(void);

#ifdef __cplusplus
}
#endif

#endif
