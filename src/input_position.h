// Where the next reader of standard input starts: right after the byte that
// ended the last number read.
#pragma once

// Before any read. Windows text mode counts each line feed left in the C
// library's read-ahead as a CR LF when asked for the position, so a regular
// file is read in binary mode there instead. That changes no number: CR is
// white space, and a Ctrl-Z ends the reading in either mode.
void prepare_input_position();

// After the last read: bytes that the C library read ahead go back to a file
// that can be repositioned (some C libraries, such as Windows', do not do
// this at exit). On a pipe or a terminal this fails and changes nothing.
void return_read_ahead();
