// The program's data folder in the test's Wine prefix, and small file helpers.
#pragma once

#include <windows.h>

#include <string>

// The folder "morvick" in the prefix's roaming application data.
std::string dataFolder();

// Removes the data folder, whether it is a folder with files or a plain file.
void removeDataFolder();

// The Windows path of a Linux path, through Wine's drive Z:.
std::string windowsPath(const std::string& linuxPath);

bool fileExists(const std::string& path);
std::string readWholeFile(const std::string& path);
void writeWholeFile(const std::string& path, const std::string& bytes);

// Holds a file open without sharing from another process until destroyed.
class HeldFile {
  public:
    explicit HeldFile(const std::string& path);
    ~HeldFile();
    bool held() const {
        return held_;
    }

  private:
    PROCESS_INFORMATION process_ = {};
    HANDLE release_ = NULL;
    bool held_ = false;
};
