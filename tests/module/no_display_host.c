/* A small host written in C that loads the library on a machine without a
 * display and makes the calls a host makes. It prints what each returns and
 * exits 0 when every call that needs a window returned an error code. */
#include "visits/visits.h"

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    void *library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        printf("dlopen: %s\n", dlerror());
        return 3;
    }
    int (*dbSync)(void *, const visits_db_handle *, void *) = (int (*)(void *, const visits_db_handle *, void *))dlsym(library, "DBSync");
    int (*exFVisita)(void *, int) = (int (*)(void *, int))dlsym(library, "EX_F_Visita");
    int (*exFEvacuacao)(void *) = (int (*)(void *))dlsym(library, "EX_F_Evacuacao");
    void (*libExit)(void) = (void (*)(void))dlsym(library, "LibExit");
    const char *(*lastError)(void) = (const char *(*)(void))dlsym(library, "visits_last_error");
    if (!dbSync || !exFVisita || !exFEvacuacao || !libExit || !lastError)
        return 4;
    int refused = 0;
    int dummy = 0;
    visits_db_handle handle = {VISITS_DB_SQLITE, &dummy};
    int rc = dbSync(NULL, &handle, NULL);
    printf("DBSync %d %s\n", rc, lastError());
    refused += rc != 0 && strstr(lastError(), "display") != NULL;
    rc = exFVisita(NULL, 1);
    printf("EX_F_Visita %d %s\n", rc, lastError());
    refused += rc != 0 && strstr(lastError(), "display") != NULL;
    rc = exFEvacuacao(NULL);
    printf("EX_F_Evacuacao %d %s\n", rc, lastError());
    refused += rc != 0 && strstr(lastError(), "display") != NULL;
    libExit();
    dlclose(library);
    return refused == 3 ? 0 : 1;
}
