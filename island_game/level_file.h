#pragma once
#include <string>
#include <vector>

class Level;

// The XML text a level is saved as.
std::string levelToXml(const Level& level);
enum class SaveResult { Saved, NameTaken, Failed };
// Writes "<dir>/<level name>.xml" through a temporary file that is put in
// place only while no entry of that name exists, so a file is never replaced:
// NameTaken then, with nothing written. Failed, with one line on standard
// output saying why, when the file cannot be written.
SaveResult saveLevel(const Level& level, const std::string& dir = "levels");
// Reads one level file; null, with one line on standard output, when the file
// is not a usable level file.
Level* loadLevel(const std::string& path);
// Stems of the regular "*.xml" files of a directory, in listing order; hidden
// files, folders, "desktop.ini" and other stray entries are left out.
// Missing folder: empty.
std::vector<std::string> listDirectory(const std::string& dir);

// "<dir>/<name>.xml".
std::string levelFilePath(const std::string& name, const std::string& dir = "levels");
// True when "<dir>/<name>.xml" exists in any form (file, folder, link).
bool levelFileExists(const std::string& name, const std::string& dir = "levels");
// True when a name cannot be used as a file stem inside the levels folder
// (empty, too long, leading dot, "..", path separators, control characters);
// *why, when given, then says which.
bool levelNameProblem(const std::string& name, std::string* why = nullptr);
