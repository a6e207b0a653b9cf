// A singly linked list of XML elements in insertion order; the list owns its
// elements. The empty list is null.
#pragma once

struct XmlNode;

struct ListXml {
    XmlNode* node;
    ListXml* next;
};

ListXml* listxml_empty();
bool listxml_is_empty(const ListXml* list);
// New cell in front of the list; returns the new head.
ListXml* listxml_cons(ListXml* list, XmlNode* node);
void listxml_addstart(ListXml** list, XmlNode* node);
// New cell at the end, found by walking the list.
void listxml_add(ListXml** list, XmlNode* node);
XmlNode* listxml_head(const ListXml* list);
ListXml* listxml_tail(const ListXml* list);
// The first element named name, or null.
XmlNode* listxml_lookup(const ListXml* list, const char* name);
unsigned listxml_len(const ListXml* list);
// Destroys every element and cell and nulls the caller's pointer.
void listxml_destroy(ListXml** list);
