// Helpers shared by the tests of the board game's data library.
#pragma once
#include <functional>
#include <string>

// Runs fn while capturing what it writes to standard output / error.
std::string captureStdout(const std::function<void()>& fn);
std::string captureStderr(const std::function<void()>& fn);

// A fresh empty folder under the system temp dir, removed by the destructor.
class LibTempDir {
public:
    LibTempDir();
    ~LibTempDir();
    const std::string& path() const { return dir; }
    std::string file(const std::string& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

void writeTextFile(const std::string& path, const std::string& content);
std::string readTextFile(const std::string& path);
