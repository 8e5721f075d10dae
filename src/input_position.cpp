#include "input_position.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

void prepare_input_position()
{
#ifdef _WIN32
    struct _stat64 status;
    if (_fstat64(_fileno(stdin), &status) == 0 && (status.st_mode & _S_IFMT) == _S_IFREG)
        _setmode(_fileno(stdin), _O_BINARY);
#endif
}

void return_read_ahead()
{
    (void)std::fseek(stdin, 0, SEEK_CUR); // fails on a pipe or a terminal, changing nothing
}
