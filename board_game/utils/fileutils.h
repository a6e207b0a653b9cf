// Whole-file reading for the data library.
#pragma once

// Reads the text file into buffer (length bytes, the terminator included).
// False, with a line on standard error, when the file cannot be opened or
// closed, or when its text does not fit: the buffer then holds the whole
// lines that fit.
bool fileToString(const char* fileName, char* buffer, int length);
