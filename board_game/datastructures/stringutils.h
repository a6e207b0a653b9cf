// String helpers of the data library.
#pragma once

// Writes a terminator after the last non-blank character and returns a
// pointer to the first non-blank one (the terminator for an all-blank string).
char* trimwhitespace(char* text);
// True when text is at least as long as prefix and begins with it.
bool startsWith(const char* prefix, const char* text);
// Exact-size malloc'ed copy; null when memory runs out.
char* strduplicate(const char* text);
// New malloc'ed string with every occurrence of pattern replaced, found left
// to right without overlaps. A null replacement is the empty string. Null when
// the source or the pattern is null, the pattern is empty, or memory runs out.
char* str_replace(const char* source, const char* pattern, const char* replacement);
// New malloc'ed string from index start to the end; empty past the end.
char* substring(const char* text, unsigned start);
