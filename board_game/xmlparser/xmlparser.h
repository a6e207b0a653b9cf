// The board game's reader for a line-oriented subset of XML: the first line
// is skipped, and every later line holds one start tag (possibly with its
// text and closing tag, or self-closed) or one closing line beginning with
// "</". Attribute values stand in double quotes; words are separated by
// spaces only.
//
// Limits: a line is read in pieces of 299,999 characters; a start tag is cut
// at 1,023 characters, an attribute name or value at 128 and a text at
// 89,999. A line without a tag (blank, "<>", no "<") is skipped. The end of
// the file closes every element still open.
#pragma once

#include <cstdio>

#include "xmlparser/xmlnode.h"

constexpr size_t XMLPARSER_LINE_SIZE = 300000;
constexpr size_t XMLPARSER_MAX_TAG = 1023;
constexpr size_t XMLPARSER_MAX_ATTRIBUTE = 128;

// The root element, or null: when the file cannot be opened (one line on
// standard error naming the file and the system's message) or holds no
// element. A null name is taken as the empty name.
XmlNode* loadNodeFromFile(const char* fileName);
// The same; *opened tells the two null results apart.
XmlNode* loadNodeFromFileChecked(const char* fileName, bool* opened);
// The next element of the file with all its descendants, or null when the
// next line is a closing line or the file ends first.
XmlNode* loadNode(FILE** file);
// New malloc'ed string: what follows the first "<" up to the next ">" or the
// end of the line.
char* getStartTag(const char* line);
// Stores the text after the line's first ">" up to the next "<" in the node;
// a line that ends first leaves the text empty.
void addData(char* line, XmlNode* node);
// True when the line contains "</" or "/>".
bool isClosed(const char* line);
// Trace hook, switched off: returns 0 and writes nothing.
int debugPrint(const char* format, ...);
