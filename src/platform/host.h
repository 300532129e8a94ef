#pragma once
// Small host services: the program folder, the version resource, listing files by
// wildcard, starting another program, and the single-instance lock.
#include <string>
#include <vector>

namespace ostil {

// Folder of the running executable, with a trailing separator.
std::string executableFolder();

// The version resource as "%d.%02d.%02d.%02d", e.g. "2.06.00.00".
std::string versionText();

// Names of the files in folder whose names match the pattern ("*.LNG"), letters of
// any case, in the order the file system returns them. Only regular files.
std::vector<std::string> listMatchingFiles(const std::string& folder, const std::string& pattern);

// True when path names a regular file (an empty path names none).
bool isRegularFile(const std::string& path);

// Starts a program directly (no shell, no arguments, no working folder change).
// Returns false when it could not be started.
bool startProgram(const std::string& path);

// The process's current folder, with a trailing separator.
std::string currentFolder();

// A file named on a program's command line as the desktop hands it over: a whole
// path. A name relative to the current folder is joined to it ("a.BVS" becomes
// "/home/me/a.BVS"), so the start-up rules that judge the name see what they would
// see after a double click; an empty or absolute name stays as it is.
std::string fileArgumentPath(const std::string& argument);

// The part of a path after its last separator.
std::string fileNamePart(const std::string& path);
// The text after the last "." of a name, trimmed and upper-cased ("" without a dot):
// how the programs tell their file kinds apart.
std::string upperExtension(const std::string& name);
// A name to save a file of one kind under: `extension` (upper case, no dot) is added
// when the name does not already end in it ("door" and "door.v2" become "door.BVS"
// and "door.v2.BVS"), so that what a program saves is a file its Open accepts.
std::string withFileKindExtension(const std::string& path, const std::string& extension);

// The folder for this user's lock files, with a trailing separator: the runtime
// folder ($XDG_RUNTIME_DIR) when there is one, else "<tmp>/ostil-<uid>", made with
// mode 0700 when missing. Empty when that folder cannot be trusted: not a folder of
// its own (a link), owned by someone else, or open to others.
std::string privateLockFolder(const std::string& tmp = "/tmp");

// Holds a lock file in the user's lock folder while the process lives; the system
// releases it when the process dies, however it dies. Where no lock can be trusted
// (another user may hold it) the lock counts as acquired: starting twice is better
// than not starting at all.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& name) : SingleInstanceLock(name, privateLockFolder()) {}
    // In a given lock folder (empty: none to be trusted).
    SingleInstanceLock(const std::string& name, const std::string& folder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;
    // False when another process holds the lock.
    bool acquired() const { return acquired_; }
    // The lock file; empty when no lock is held.
    const std::string& path() const { return path_; }

private:
    int fd_ = -1;
    bool acquired_ = false;
    std::string path_;
};

}  // namespace ostil
